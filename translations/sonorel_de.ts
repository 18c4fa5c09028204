<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About Sonorel</source>
        <translation>Über Sonorel</translation>
    </message>
    <message>
        <source>A chromatic tuner for musicians.
Free software: GNU GPL, version 3 or later.</source>
        <translation>Ein chromatisches Stimmgerät für Musiker.
Freie Software: GNU GPL, Version 3 oder neuer.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CaptureController</name>
    <message>
        <source>No sound is coming from &quot;%1&quot;; the tuner goes on as soon as it comes again.</source>
        <translation>Von „%1“ kommt kein Ton; das Stimmgerät läuft weiter, sobald wieder Ton kommt.</translation>
    </message>
    <message>
        <source>Capture stopped.</source>
        <translation>Aufnahme beendet.</translation>
    </message>
    <message>
        <source>Looking for sound inputs…</source>
        <translation>Suche Toneingänge…</translation>
    </message>
    <message>
        <source>No sound input found — is PulseAudio or PipeWire running?</source>
        <translation>Kein Toneingang gefunden – läuft PulseAudio oder PipeWire?</translation>
    </message>
    <message>
        <source>Looking for devices…</source>
        <translation>Suche Geräte…</translation>
    </message>
    <message>
        <source>No input device</source>
        <translation>Kein Eingabegerät</translation>
    </message>
    <message>
        <source>No sound server</source>
        <translation>Kein Soundserver</translation>
    </message>
    <message>
        <source>&quot;%1&quot; went away; &quot;%2&quot; is chosen until it is back.</source>
        <translation>„%1“ ist weg; bis es zurück ist, wird „%2“ verwendet.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is back.</source>
        <translation>„%1“ ist wieder da.</translation>
    </message>
</context>
<context>
    <name>CaptureFrame</name>
    <message>
        <source>Not Recording</source>
        <translation>Keine Aufnahme</translation>
    </message>
    <message>
        <source>Input level; sound left of the red mark is taken for noise</source>
        <translation>Eingangspegel; was links der roten Marke liegt, gilt als Rauschen</translation>
    </message>
    <message>
        <source>Input level</source>
        <translation>Eingangspegel</translation>
    </message>
    <message>
        <source>&amp;Noise Filter:</source>
        <translation>&amp;Filter:</translation>
    </message>
    <message>
        <source>Sound quieter than this, in dB below full scale, is taken for noise</source>
        <translation>Leiserer Ton als dieser Wert (dB unter Vollaussteuerung) gilt als Rauschen</translation>
    </message>
    <message>
        <source>Slide to set the noise level for the tuner; at the left end, Auto follows the room</source>
        <translation>Schieben, um die Rauschschwelle einzustellen; ganz links folgt „Auto“ dem Raum</translation>
    </message>
    <message>
        <source>Sound Device:</source>
        <translation>Audiogerät:</translation>
    </message>
    <message>
        <source>Choose your sound card</source>
        <translation>Soundkarte wählen</translation>
    </message>
    <message>
        <source>Sound Input:</source>
        <translation>Toneingang:</translation>
    </message>
    <message>
        <source>Choose your input device</source>
        <translation>Eingabegerät wählen</translation>
    </message>
    <message>
        <source>%1 dB</source>
        <translation>%1 dB</translation>
    </message>
    <message>
        <source>off</source>
        <translation>aus</translation>
    </message>
    <message>
        <source>Auto %1</source>
        <translation>Auto %1</translation>
    </message>
    <message>
        <source>Starting…</source>
        <translation>Startet…</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Aufnahme</translation>
    </message>
</context>
<context>
    <name>CaptureText</name>
    <message>
        <source>No usable sound device is selected</source>
        <translation>Kein brauchbares Audiogerät gewählt</translation>
    </message>
    <message>
        <source>A sound file is played as %1 Hz mono only</source>
        <translation>Eine Audiodatei wird nur als %1 Hz mono abgespielt</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot; (%2)</source>
        <translation>„%1“ kann nicht gelesen werden (%2)</translation>
    </message>
    <message>
        <source>Reading &quot;%1&quot; failed (%2)</source>
        <translation>Lesen von „%1“ fehlgeschlagen (%2)</translation>
    </message>
    <message>
        <source>access was refused</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>the sound server asked for a key this user does not have</source>
        <translation>der Soundserver verlangt einen Schlüssel, den dieser Benutzer nicht hat</translation>
    </message>
    <message>
        <source>there is no such device</source>
        <translation>dieses Gerät gibt es nicht</translation>
    </message>
    <message>
        <source>that already exists</source>
        <translation>das gibt es schon</translation>
    </message>
    <message>
        <source>nothing answers at its address</source>
        <translation>unter seiner Adresse antwortet nichts</translation>
    </message>
    <message>
        <source>the sound server&apos;s address is not valid</source>
        <translation>die Adresse des Soundservers ist ungültig</translation>
    </message>
    <message>
        <source>the sound server did not answer in time</source>
        <translation>der Soundserver hat nicht rechtzeitig geantwortet</translation>
    </message>
    <message>
        <source>the connection was cut</source>
        <translation>die Verbindung wurde getrennt</translation>
    </message>
    <message>
        <source>the device was removed</source>
        <translation>das Gerät wurde entfernt</translation>
    </message>
    <message>
        <source>the device is busy</source>
        <translation>das Gerät ist belegt</translation>
    </message>
    <message>
        <source>an input/output error</source>
        <translation>ein Ein-/Ausgabefehler</translation>
    </message>
    <message>
        <source>the sound server speaks another version of its protocol</source>
        <translation>der Soundserver spricht eine andere Version seines Protokolls</translation>
    </message>
    <message>
        <source>the sound server does not support it</source>
        <translation>der Soundserver unterstützt das nicht</translation>
    </message>
    <message>
        <source>the sound server found the request too large</source>
        <translation>die Anfrage ist dem Soundserver zu groß</translation>
    </message>
    <message>
        <source>a module of the sound server failed to start</source>
        <translation>ein Modul des Soundservers ist nicht gestartet</translation>
    </message>
    <message>
        <source>the connection cannot be used after a fork</source>
        <translation>die Verbindung ist nach einem fork nicht mehr nutzbar</translation>
    </message>
    <message>
        <source>the sound server refused the request</source>
        <translation>der Soundserver hat die Anfrage abgelehnt</translation>
    </message>
    <message>
        <source>the sound server failed (its error %1)</source>
        <translation>der Soundserver ist gescheitert (sein Fehler %1)</translation>
    </message>
    <message>
        <source>The sound server went away (%1)</source>
        <translation>Der Soundserver ist weg (%1)</translation>
    </message>
    <message>
        <source>No sound server (%1)</source>
        <translation>Kein Soundserver (%1)</translation>
    </message>
    <message>
        <source>Cannot open a sound stream (%1)</source>
        <translation>Kein Audiostrom möglich (%1)</translation>
    </message>
    <message>
        <source>Cannot play on &quot;%1&quot; (%2)</source>
        <translation>Wiedergabe auf „%1“ nicht möglich (%2)</translation>
    </message>
    <message>
        <source>The sound server has no output &quot;%1&quot;</source>
        <translation>Der Soundserver hat keinen Ausgang „%1“</translation>
    </message>
    <message>
        <source>The default output went away while the tone played</source>
        <translation>Der Standardausgang ist verschwunden, während der Ton spielte</translation>
    </message>
    <message>
        <source>The output &quot;%1&quot; went away while the tone played</source>
        <translation>Der Ausgang „%1“ ist verschwunden, während der Ton spielte</translation>
    </message>
    <message>
        <source>Playing on &quot;%1&quot; failed (%2)</source>
        <translation>Wiedergabe auf „%1“ fehlgeschlagen (%2)</translation>
    </message>
    <message>
        <source>the default output</source>
        <translation>dem Standardausgang</translation>
    </message>
    <message>
        <source>Playing failed (%1)</source>
        <translation>Wiedergabe fehlgeschlagen (%1)</translation>
    </message>
    <message>
        <source>The sound server did not answer within %1 ms</source>
        <translation>Der Soundserver hat nicht binnen %1 ms geantwortet</translation>
    </message>
    <message>
        <source>Cannot start the sound server connection</source>
        <translation>Die Verbindung zum Soundserver kann nicht gestartet werden</translation>
    </message>
    <message>
        <source>The sound device &quot;%1&quot; went away</source>
        <translation>Das Audiogerät „%1“ ist verschwunden</translation>
    </message>
    <message>
        <source>Cannot record from &quot;%1&quot; (%2)</source>
        <translation>Aufnahme von „%1“ nicht möglich (%2)</translation>
    </message>
    <message>
        <source>The sound device &quot;%1&quot; went away (%2)</source>
        <translation>Das Audiogerät „%1“ ist verschwunden (%2)</translation>
    </message>
    <message>
        <source>Reading from &quot;%1&quot; failed (%2)</source>
        <translation>Lesen von „%1“ fehlgeschlagen (%2)</translation>
    </message>
    <message>
        <source>cannot start the sound server connection</source>
        <translation>die Verbindung zum Soundserver kann nicht gestartet werden</translation>
    </message>
    <message>
        <source>The sound server has no input device</source>
        <translation>Der Soundserver hat kein Eingabegerät</translation>
    </message>
    <message>
        <source>The sound device &quot;%1&quot; is no longer available</source>
        <translation>Das Audiogerät „%1“ ist nicht mehr verfügbar</translation>
    </message>
    <message>
        <source>The sound server went away</source>
        <translation>Der Soundserver ist weg</translation>
    </message>
    <message>
        <source>Cannot record from &quot;%1&quot; (no answer within %2 ms)</source>
        <translation>Aufnahme von „%1“ nicht möglich (keine Antwort binnen %2 ms)</translation>
    </message>
</context>
<context>
    <name>CentsGauge</name>
    <message>
        <source>%1 cents</source>
        <translation>%1 Cent</translation>
    </message>
    <message>
        <source>Tuning meter</source>
        <translation>Stimmanzeige</translation>
    </message>
    <message>
        <source>No note yet</source>
        <translation>Noch kein Ton</translation>
    </message>
    <message>
        <source>%1, %2%3</source>
        <translation>%1, %2%3</translation>
    </message>
    <message>
        <source>, held</source>
        <translation>, gehalten</translation>
    </message>
    <message>
        <source>, in tune</source>
        <translation>, gestimmt</translation>
    </message>
    <message>
        <source>A4 = %1 Hz</source>
        <translation>A4 = %1 Hz</translation>
    </message>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Hz</translation>
    </message>
</context>
<context>
    <name>HelpViewer</name>
    <message>
        <source>Sonorel Help</source>
        <translation>Sonorel-Hilfe</translation>
    </message>
    <message>
        <source>&amp;Type the first letters of a word:</source>
        <translation>&amp;Anfangsbuchstaben eines Wortes eingeben:</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;Index</source>
        <translation>&amp;Stichwörter</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Help not found&lt;/h2&gt;&lt;p&gt;The help file &lt;b&gt;%1&lt;/b&gt; could not be found. Reinstall Sonorel, or ask whoever built it where its help was put.&lt;/p&gt;</source>
        <translation>&lt;h2&gt;Hilfe nicht gefunden&lt;/h2&gt;&lt;p&gt;Die Hilfedatei &lt;b&gt;%1&lt;/b&gt; wurde nicht gefunden. Installieren Sie Sonorel neu oder fragen Sie, wer es gebaut hat, wo die Hilfe liegt.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Inhalt</translation>
    </message>
</context>
<context>
    <name>HistoryView</name>
    <message>
        <source>Pitch history</source>
        <translation>Tonhöhenverlauf</translation>
    </message>
    <message>
        <source>&amp;Copy Image</source>
        <translation>Bild &amp;kopieren</translation>
    </message>
    <message>
        <source>Save as &amp;PNG...</source>
        <translation>Als &amp;PNG speichern...</translation>
    </message>
    <message>
        <source>Save as C&amp;SV...</source>
        <translation>Als C&amp;SV speichern...</translation>
    </message>
    <message>
        <source>&amp;Length</source>
        <translation>&amp;Länge</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>now</source>
        <translation>jetzt</translation>
    </message>
    <message>
        <source>−%1 s</source>
        <translation>−%1 s</translation>
    </message>
    <message>
        <source>No note in the last %1 s</source>
        <translation>Kein Ton in den letzten %1 s</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Save the History as PNG</source>
        <translation>Verlauf als PNG speichern</translation>
    </message>
    <message>
        <source>PNG images (*.png)</source>
        <translation>PNG-Bilder (*.png)</translation>
    </message>
    <message>
        <source>Save the History as CSV</source>
        <translation>Verlauf als CSV speichern</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
</context>
<context>
    <name>HistoryWindow</name>
    <message>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
</context>
<context>
    <name>InstrumentPicker</name>
    <message>
        <source>&quot;%1&quot; is not an instrument in the list; the tuner still reads for %2. Pick an instrument from the list.</source>
        <translation>„%1“ ist kein Instrument der Liste; das Stimmgerät misst weiter für %2. Wählen Sie ein Instrument aus der Liste.</translation>
    </message>
</context>
<context>
    <name>KeyboardView</name>
    <message>
        <source>Piano keyboard</source>
        <translation>Klaviatur</translation>
    </message>
    <message>
        <source>No note yet</source>
        <translation>Noch kein Ton</translation>
    </message>
    <message>
        <source>%1 key lit</source>
        <translation>Taste %1 leuchtet</translation>
    </message>
    <message>
        <source>%1, below the keyboard</source>
        <translation>%1, unterhalb der Klaviatur</translation>
    </message>
    <message>
        <source>%1, above the keyboard</source>
        <translation>%1, oberhalb der Klaviatur</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>OFF</source>
        <translation>AUS</translation>
    </message>
    <message>
        <source>Starts and stops listening to the sound input</source>
        <translation>Startet und beendet das Hören auf den Toneingang</translation>
    </message>
    <message>
        <source>*Transpose:</source>
        <translation>*Instrument:</translation>
    </message>
    <message>
        <source>The tuning meter shows how in tune your instrument is. Instruments are in tune when the meter reads 0 cents.</source>
        <translation>Die Stimmanzeige zeigt, wie rein Ihr Instrument gestimmt ist. Bei 0 Cent ist es gestimmt.</translation>
    </message>
    <message>
        <source>The strobe drifts right when the note is sharp and left when it is flat, faster the further off it is, and stands still in tune.</source>
        <translation>Das Stroboskop wandert nach rechts, wenn der Ton zu hoch ist, nach links, wenn er zu tief ist – je weiter daneben, desto schneller –, und steht still, wenn er stimmt.</translation>
    </message>
    <message>
        <source>Plots the note on the treble clef.</source>
        <translation>Zeigt den Ton im Violinschlüssel.</translation>
    </message>
    <message>
        <source>Plots the note on the bass clef</source>
        <translation>Zeigt den Ton im Bassschlüssel</translation>
    </message>
    <message>
        <source>Piano keyboard</source>
        <translation>Klaviatur</translation>
    </message>
    <message>
        <source>*Note: The piano keyboard does not transpose. To synchronize with the tuning meter and musical score, set the dropdown to &apos;piano&apos;.</source>
        <translation>*Hinweis: Die Klaviatur transponiert nicht. Damit sie zur Stimmanzeige und zu den Noten passt, „Piano“ wählen.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Close the tuner</source>
        <translation>Das Stimmgerät schließen</translation>
    </message>
    <message>
        <source>&amp;Tuner</source>
        <translation>&amp;Stimmgerät</translation>
    </message>
    <message>
        <source>O&amp;n</source>
        <translation>&amp;Ein</translation>
    </message>
    <message>
        <source>Switch listening on or off</source>
        <translation>Hören ein- oder ausschalten</translation>
    </message>
    <message>
        <source>O&amp;ff</source>
        <translation>&amp;Aus</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>Ein&amp;stellungen</translation>
    </message>
    <message>
        <source>A4, the middle-C mark, the temperament and the reference tone</source>
        <translation>A4, die Markierung des mittleren C, die Stimmung und der Referenzton</translation>
    </message>
    <message>
        <source>Stead&amp;y needle</source>
        <translation>&amp;Ruhige Nadel</translation>
    </message>
    <message>
        <source>Show the median of the last 0.3 s of the note instead of every block</source>
        <translation>Den Median der letzten 0,3 s des Tons statt jedes Blocks zeigen</translation>
    </message>
    <message>
        <source>S&amp;trobe</source>
        <translation>Stro&amp;boskop</translation>
    </message>
    <message>
        <source>Show a strobe instead of the needle</source>
        <translation>Ein Stroboskop statt der Nadel zeigen</translation>
    </message>
    <message>
        <source>&amp;History</source>
        <translation>&amp;Verlauf</translation>
    </message>
    <message>
        <source>Show the pitch of the last seconds</source>
        <translation>Die Tonhöhe der letzten Sekunden zeigen</translation>
    </message>
    <message>
        <source>&amp;Play reference</source>
        <translation>Referenzton s&amp;pielen</translation>
    </message>
    <message>
        <source>Play the lit key&apos;s note (or A4) until chosen again; click a key to change it</source>
        <translation>Den Ton der leuchtenden Taste (oder A4) spielen, bis erneut gewählt; eine Taste anklicken, um ihn zu ändern</translation>
    </message>
    <message>
        <source>Sta&amp;ge view</source>
        <translation>Büh&amp;nenansicht</translation>
    </message>
    <message>
        <source>The note, the cents and the needle or strobe as large as the window, to read from afar</source>
        <translation>Ton, Cent und Nadel oder Stroboskop fensterfüllend, aus der Ferne lesbar</translation>
    </message>
    <message>
        <source>&amp;Dark</source>
        <translation>&amp;Dunkel</translation>
    </message>
    <message>
        <source>Light letters on a dark ground, for a dim stage</source>
        <translation>Helle Schrift auf dunklem Grund, für eine dunkle Bühne</translation>
    </message>
    <message>
        <source>Spea&amp;k readings</source>
        <translation>Messwerte ansa&amp;gen</translation>
    </message>
    <message>
        <source>Say the note and how far off it is, when it changes</source>
        <translation>Ton und Abweichung ansagen, wenn sie sich ändern</translation>
    </message>
    <message>
        <source>&amp;Listen at start</source>
        <translation>Beim Start &amp;hören</translation>
    </message>
    <message>
        <source>Start listening at once when the tuner was listening as it closed</source>
        <translation>Sofort hören, wenn das Stimmgerät beim Schließen gehört hat</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>Open the help at its contents</source>
        <translation>Die Hilfe beim Inhalt öffnen</translation>
    </message>
    <message>
        <source>&amp;Search For Help On...</source>
        <translation>Hilfe &amp;suchen zu...</translation>
    </message>
    <message>
        <source>Open the help at its index of keywords</source>
        <translation>Die Hilfe bei den Stichwörtern öffnen</translation>
    </message>
    <message>
        <source>&amp;About </source>
        <translation>&amp;Über </translation>
    </message>
    <message>
        <source>The tuner&apos;s version and licence</source>
        <translation>Version und Lizenz des Stimmgeräts</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <source>Spoken readings: %1</source>
        <translation>Ansage: %1</translation>
    </message>
    <message>
        <source>Reference tone: %1</source>
        <translation>Referenzton: %1</translation>
    </message>
    <message>
        <source>Temperament: %1. Tuning in equal temperament.</source>
        <translation>Stimmung: %1. Es wird gleichstufig gestimmt.</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>EIN</translation>
    </message>
    <message>
        <source>ON…</source>
        <translation>EIN…</translation>
    </message>
    <message>
        <source>Listening: on</source>
        <translation>Hören: ein</translation>
    </message>
    <message>
        <source>Listening: starting</source>
        <translation>Hören: startet</translation>
    </message>
    <message>
        <source>Listening: off</source>
        <translation>Hören: aus</translation>
    </message>
    <message>
        <source>Starting</source>
        <translation>Startet</translation>
    </message>
    <message>
        <source>St&amp;rings</source>
        <translation>Sai&amp;ten</translation>
    </message>
    <message>
        <source>Tune the strings of a guitar, bass, ukulele or violin: the string played is found and lit</source>
        <translation>Die Saiten von Gitarre, Bass, Ukulele oder Geige stimmen: die gespielte Saite wird erkannt und hervorgehoben</translation>
    </message>
    <message>
        <source>Str&amp;um check</source>
        <translation>Alle Saiten &amp;zugleich</translation>
    </message>
    <message>
        <source>Strum all strings at once and see each on its own meter</source>
        <translation>Alle Saiten auf einmal anschlagen und jede auf ihrer eigenen Anzeige sehen</translation>
    </message>
    <message>
        <source>G&amp;erman note names (H for B)</source>
        <translation>De&amp;utsche Notennamen (H statt B)</translation>
    </message>
    <message>
        <source>Name the note B as H, as German musicians write it</source>
        <translation>Den Ton B als H benennen, wie deutsche Musiker ihn schreiben</translation>
    </message>
</context>
<context>
    <name>ReadingPhrases</name>
    <message>
        <source>in tune</source>
        <translation>gestimmt</translation>
    </message>
    <message>
        <source>%1 cents flat</source>
        <translation>%1 Cent zu tief</translation>
    </message>
    <message>
        <source>%1 cents sharp</source>
        <translation>%1 Cent zu hoch</translation>
    </message>
    <message>
        <source>%1 sharp</source>
        <translation>%1 Kreuz</translation>
    </message>
    <message>
        <source>No note</source>
        <translation>Kein Ton</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1, held</source>
        <translation>%1, gehalten</translation>
    </message>
</context>
<context>
    <name>ReadingReadout</name>
    <message>
        <source>The note played and how far it is from in tune</source>
        <translation>Der gespielte Ton und wie weit er von der reinen Stimmung entfernt ist</translation>
    </message>
    <message>
        <source>Reading: %1</source>
        <translation>Messwert: %1</translation>
    </message>
</context>
<context>
    <name>ReadingSpeaker</name>
    <message>
        <source>no speech engine answers (is speech-dispatcher installed?)</source>
        <translation>keine Sprachausgabe antwortet (ist speech-dispatcher installiert?)</translation>
    </message>
    <message>
        <source>no voice</source>
        <translation>keine Stimme</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>You must put in a tuning frequency greater than 400Hz and less than 500Hz</source>
        <translation>Bitte eine Stimmfrequenz über 400 Hz und unter 500 Hz eingeben</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Hz</translation>
    </message>
    <message>
        <source>&amp;A4 frequency: every note is tuned from it.</source>
        <translation>&amp;A4-Frequenz: alle Töne werden danach gestimmt.</translation>
    </message>
    <message>
        <source>Show &quot;Middle &amp;C&quot; on piano keyboard</source>
        <translation>„Mittleres &amp;C“ auf der Klaviatur zeigen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Defaults</source>
        <translation>&amp;Standardwerte</translation>
    </message>
    <message>
        <source>&amp;Temperament:</source>
        <translation>S&amp;timmung:</translation>
    </message>
    <message>
        <source>Scala file...</source>
        <translation>Scala-Datei...</translation>
    </message>
    <message>
        <source>Tune to a historical temperament or a Scala .scl scale; the meter, strobe and history then read from its notes</source>
        <translation>Nach einer historischen Stimmung oder einer Scala-Skala (.scl) stimmen; Anzeige, Stroboskop und Verlauf messen dann nach deren Tönen</translation>
    </message>
    <message>
        <source>&amp;Key:</source>
        <translation>a&amp;uf:</translation>
    </message>
    <message>
        <source>The note the temperament is built on (its 1/1); A stays at the reference</source>
        <translation>Der Ton, auf dem die Stimmung aufbaut (ihr 1/1); A bleibt beim Kammerton</translation>
    </message>
    <message>
        <source>&amp;Reference tone:</source>
        <translation>&amp;Referenzton:</translation>
    </message>
    <message>
        <source>Scala file %1</source>
        <translation>Scala-Datei %1</translation>
    </message>
    <message>
        <source>The scale file %1 cannot be read; the main window tunes in equal temperament until it can.</source>
        <translation>Die Skalendatei %1 kann nicht gelesen werden; bis dahin stimmt das Hauptfenster gleichstufig.</translation>
    </message>
    <message>
        <source>Choose a Scala scale</source>
        <translation>Scala-Skala wählen</translation>
    </message>
    <message>
        <source>Scala scales (*.scl);;All files (*)</source>
        <translation>Scala-Skalen (*.scl);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>This scale cannot be used, and the temperament stays as it was.</source>
        <translation>Diese Skala kann nicht verwendet werden; die Stimmung bleibt, wie sie war.</translation>
    </message>
    <message>
        <source>%1 (cannot be read)</source>
        <translation>%1 (nicht lesbar)</translation>
    </message>
</context>
<context>
    <name>StaffView</name>
    <message>
        <source>Bass staff</source>
        <translation>Bassnotensystem</translation>
    </message>
    <message>
        <source>Treble staff</source>
        <translation>Violinnotensystem</translation>
    </message>
    <message>
        <source>No note yet</source>
        <translation>Noch kein Ton</translation>
    </message>
    <message>
        <source>%1, written %2</source>
        <translation>%1, notiert %2</translation>
    </message>
</context>
<context>
    <name>StageView</name>
    <message>
        <source>%1 cents</source>
        <translation>%1 Cent</translation>
    </message>
    <message>
        <source>Stage view</source>
        <translation>Bühnenansicht</translation>
    </message>
    <message>
        <source>No note yet</source>
        <translation>Noch kein Ton</translation>
    </message>
    <message>
        <source>, held</source>
        <translation>, gehalten</translation>
    </message>
    <message>
        <source>, in tune</source>
        <translation>, gestimmt</translation>
    </message>
    <message>
        <source>%1, %2%3</source>
        <translation>%1, %2%3</translation>
    </message>
    <message>
        <source>A4 = %1 Hz</source>
        <translation>A4 = %1 Hz</translation>
    </message>
</context>
<context>
    <name>StatusBar</name>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Capture: %1</source>
        <translation>Aufnahme: %1</translation>
    </message>
</context>
<context>
    <name>StringMode</name>
    <message>
        <source>In tune</source>
        <translation>Gestimmt</translation>
    </message>
    <message>
        <source>Tune up: %1 cents flat</source>
        <translation>Höher stimmen: %1 Cent zu tief</translation>
    </message>
    <message>
        <source>Tune down: %1 cents sharp</source>
        <translation>Tiefer stimmen: %1 Cent zu hoch</translation>
    </message>
    <message>
        <source>Play the %1 string</source>
        <translation>Die %1-Saite spielen</translation>
    </message>
</context>
<context>
    <name>StringPanel</name>
    <message>
        <source>St&amp;ring set:</source>
        <translation>Sai&amp;tensatz:</translation>
    </message>
    <message>
        <source>The instrument and tuning whose strings are tuned</source>
        <translation>Das Instrument und die Stimmung, deren Saiten gestimmt werden</translation>
    </message>
    <message>
        <source>&amp;Edit sets…</source>
        <translation>Sätze &amp;bearbeiten…</translation>
    </message>
    <message>
        <source>Make, change and remove string sets of your own</source>
        <translation>Eigene Saitensätze anlegen, ändern und löschen</translation>
    </message>
    <message>
        <source>The string being played lights up and gets a mark once in tune. Click a string, or press its number (1 to 9), to tune that one alone even when it is far off; again, or 0, to let go.</source>
        <translation>Die gespielte Saite leuchtet auf und bekommt ein Häkchen, sobald sie stimmt. Eine Saite anklicken oder ihre Nummer (1 bis 9) drücken, um nur sie zu stimmen, auch wenn sie weit daneben liegt; noch einmal, oder 0, um sie loszulassen.</translation>
    </message>
</context>
<context>
    <name>StringRowView</name>
    <message>
        <source>Strings</source>
        <translation>Saiten</translation>
    </message>
    <message>
        <source> (playing)</source>
        <translation> (klingt)</translation>
    </message>
    <message>
        <source> (in tune)</source>
        <translation> (gestimmt)</translation>
    </message>
</context>
<context>
    <name>StringSet</name>
    <message>
        <source>Guitar (standard)</source>
        <translation>Gitarre (Standard)</translation>
    </message>
    <message>
        <source>Guitar, Drop D</source>
        <translation>Gitarre, Drop D</translation>
    </message>
    <message>
        <source>Guitar, DADGAD</source>
        <translation>Gitarre, DADGAD</translation>
    </message>
    <message>
        <source>Guitar, open G</source>
        <translation>Gitarre, Open G</translation>
    </message>
    <message>
        <source>Guitar, open D</source>
        <translation>Gitarre, Open D</translation>
    </message>
    <message>
        <source>Guitar, open E</source>
        <translation>Gitarre, Open E</translation>
    </message>
    <message>
        <source>Guitar, half step down</source>
        <translation>Gitarre, einen Halbton tiefer</translation>
    </message>
    <message>
        <source>Guitar, whole step down</source>
        <translation>Gitarre, einen Ganzton tiefer</translation>
    </message>
    <message>
        <source>7-string guitar</source>
        <translation>7-saitige Gitarre</translation>
    </message>
    <message>
        <source>12-string guitar</source>
        <translation>12-saitige Gitarre</translation>
    </message>
    <message>
        <source>Bass, 4 strings</source>
        <translation>Bass, 4 Saiten</translation>
    </message>
    <message>
        <source>Bass, 5 strings</source>
        <translation>Bass, 5 Saiten</translation>
    </message>
    <message>
        <source>Ukulele</source>
        <translation>Ukulele</translation>
    </message>
    <message>
        <source>Ukulele, low G</source>
        <translation>Ukulele, tiefes G</translation>
    </message>
    <message>
        <source>Baritone ukulele</source>
        <translation>Bariton-Ukulele</translation>
    </message>
    <message>
        <source>Mandolin</source>
        <translation>Mandoline</translation>
    </message>
    <message>
        <source>Banjo, open G</source>
        <translation>Banjo, Open G</translation>
    </message>
    <message>
        <source>Violin</source>
        <translation>Violine</translation>
    </message>
    <message>
        <source>Viola</source>
        <translation>Bratsche</translation>
    </message>
    <message>
        <source>Cello</source>
        <translation>Cello</translation>
    </message>
    <message>
        <source>Double bass</source>
        <translation>Kontrabass</translation>
    </message>
</context>
<context>
    <name>StringSetEditor</name>
    <message>
        <source>String Sets</source>
        <translation>Saitensätze</translation>
    </message>
    <message>
        <source>&amp;Sets:</source>
        <translation>S&amp;ätze:</translation>
    </message>
    <message>
        <source>The open strings in sounding pitch, lowest string first (or as they lie): a letter, a sharp (#) or flat (b), and the octave, e.g. &quot;D2 A2 D3 G3 A3 D4&quot;</source>
        <translation>Die leeren Saiten in klingender Höhe, die tiefste zuerst (oder wie sie liegen): ein Buchstabe, ein Kreuz (#) oder b, und die Oktave, z. B. „D2 A2 D3 G3 A3 D4“</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>N&amp;otes:</source>
        <translation>N&amp;oten:</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>N&amp;eu</translation>
    </message>
    <message>
        <source>S&amp;ave</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>My %1</source>
        <translation>Mein %1</translation>
    </message>
    <message>
        <source>S&amp;ave as new</source>
        <translation>Als neu &amp;speichern</translation>
    </message>
</context>
<context>
    <name>StrobeView</name>
    <message>
        <source>Strobe tuner</source>
        <translation>Stroboskop</translation>
    </message>
    <message>
        <source>No note yet</source>
        <translation>Noch kein Ton</translation>
    </message>
    <message>
        <source>, held</source>
        <translation>, gehalten</translation>
    </message>
    <message>
        <source>, in tune</source>
        <translation>, gestimmt</translation>
    </message>
    <message>
        <source>%1, %2 cents%3</source>
        <translation>%1, %2 Cent%3</translation>
    </message>
    <message>
        <source>%1 cents</source>
        <translation>%1 Cent</translation>
    </message>
    <message>
        <source>A4 = %1 Hz</source>
        <translation>A4 = %1 Hz</translation>
    </message>
    <message>
        <source>◀ flat    sharp ▶</source>
        <translation>◀ zu tief    zu hoch ▶</translation>
    </message>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Hz</translation>
    </message>
</context>
<context>
    <name>Temperament</name>
    <message>
        <source>Equal</source>
        <translation>Gleichstufig</translation>
    </message>
    <message>
        <source>Pythagorean</source>
        <translation>Pythagoreisch</translation>
    </message>
    <message>
        <source>Just intonation (5-limit)</source>
        <translation>Reine Stimmung (5-limit)</translation>
    </message>
    <message>
        <source>Quarter-comma meantone</source>
        <translation>Mitteltönig (1/4-Komma)</translation>
    </message>
    <message>
        <source>Werckmeister III</source>
        <translation>Werckmeister III</translation>
    </message>
    <message>
        <source>Kirnberger III</source>
        <translation>Kirnberger III</translation>
    </message>
    <message>
        <source>Vallotti</source>
        <translation>Vallotti</translation>
    </message>
    <message>
        <source>Young II</source>
        <translation>Young II</translation>
    </message>
    <message>
        <source>Twelve equal semitones of 100 cents.</source>
        <translation>Zwölf gleiche Halbtöne zu 100 Cent.</translation>
    </message>
    <message>
        <source>Pure fifths (3:2) from Eb to G#, the wolf between G# and Eb. J. Murray Barbour, Tuning and Temperament: A Historical Survey (1951).</source>
        <translation>Reine Quinten (3:2) von Eb bis G#, die Wolfsquinte zwischen G# und Eb. J. Murray Barbour, Tuning and Temperament: A Historical Survey (1951).</translation>
    </message>
    <message>
        <source>Ratios 1/1 16/15 9/8 6/5 5/4 4/3 45/32 3/2 8/5 5/3 9/5 15/8: the pure triads of Gioseffo Zarlino, Le istitutioni harmoniche (1558), with the chromatic notes as pure thirds.</source>
        <translation>Verhältnisse 1/1 16/15 9/8 6/5 5/4 4/3 45/32 3/2 8/5 5/3 9/5 15/8: die reinen Dreiklänge von Gioseffo Zarlino, Le istitutioni harmoniche (1558), die chromatischen Töne als reine Terzen.</translation>
    </message>
    <message>
        <source>Fifths of 696.578 cents, a quarter syntonic comma narrow, pure major thirds; the wolf between G# and Eb. Pietro Aron, Toscanello in musica (1523).</source>
        <translation>Quinten zu 696,578 Cent, um ein Viertel des syntonischen Kommas zu eng, reine große Terzen; die Wolfsquinte zwischen G# und Eb. Pietro Aron, Toscanello in musica (1523).</translation>
    </message>
    <message>
        <source>Fifths C-G, G-D, D-A and B-F# a quarter Pythagorean comma narrow, the others pure. Andreas Werckmeister, Musicalische Temperatur (1691).</source>
        <translation>Quinten C-G, G-D, D-A und B-F# um ein Viertel des pythagoreischen Kommas zu eng, die übrigen rein. Andreas Werckmeister, Musicalische Temperatur (1691).</translation>
    </message>
    <message>
        <source>Fifths C-G, G-D, D-A and A-E a quarter syntonic comma narrow, F#-C# a schisma narrow, the others pure. Johann Philipp Kirnberger (1779), as given in Barbour, Tuning and Temperament (1951).</source>
        <translation>Quinten C-G, G-D, D-A und A-E um ein Viertel des syntonischen Kommas zu eng, F#-C# um ein Schisma zu eng, die übrigen rein. Johann Philipp Kirnberger (1779), nach Barbour, Tuning and Temperament (1951).</translation>
    </message>
    <message>
        <source>Fifths F-C, C-G, G-D, D-A, A-E and E-B a sixth Pythagorean comma narrow, the others pure. Francescantonio Vallotti, Della scienza teorica e pratica della moderna musica (1779).</source>
        <translation>Quinten F-C, C-G, G-D, D-A, A-E und E-B um ein Sechstel des pythagoreischen Kommas zu eng, die übrigen rein. Francescantonio Vallotti, Della scienza teorica e pratica della moderna musica (1779).</translation>
    </message>
    <message>
        <source>Fifths C-G, G-D, D-A, A-E, E-B and B-F# a sixth Pythagorean comma narrow, the others pure. Thomas Young, Outlines of experiments and inquiries respecting sound and light, Philosophical Transactions 90 (1800).</source>
        <translation>Quinten C-G, G-D, D-A, A-E, E-B und B-F# um ein Sechstel des pythagoreischen Kommas zu eng, die übrigen rein. Thomas Young, Outlines of experiments and inquiries respecting sound and light, Philosophical Transactions 90 (1800).</translation>
    </message>
</context>
<context>
    <name>Timbre</name>
    <message>
        <source>Sine</source>
        <translation>Sinus</translation>
    </message>
    <message>
        <source>Soft (with harmonics)</source>
        <translation>Weich (mit Obertönen)</translation>
    </message>
</context>
<context>
    <name>TuningPresenter</name>
    <message>
        <source>%1 on %2</source>
        <translation>%1 auf %2</translation>
    </message>
</context>
</TS>
