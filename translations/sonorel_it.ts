<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About Sonorel</source>
        <translation>Informazioni su Sonorel</translation>
    </message>
    <message>
        <source>A chromatic tuner for musicians.
Free software: GNU GPL, version 3 or later.</source>
        <translation>Un accordatore cromatico per musicisti.
Software libero: GNU GPL, versione 3 o successiva.</translation>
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
        <translation>Da «%1» non arriva suono; l’accordatore riprende appena torna.</translation>
    </message>
    <message>
        <source>Capture stopped.</source>
        <translation>Cattura interrotta.</translation>
    </message>
    <message>
        <source>Looking for sound inputs…</source>
        <translation>Ricerca degli ingressi audio…</translation>
    </message>
    <message>
        <source>No sound input found — is PulseAudio or PipeWire running?</source>
        <translation>Nessun ingresso audio trovato: PulseAudio o PipeWire sono in esecuzione?</translation>
    </message>
    <message>
        <source>Looking for devices…</source>
        <translation>Ricerca dei dispositivi…</translation>
    </message>
    <message>
        <source>No input device</source>
        <translation>Nessun dispositivo di ingresso</translation>
    </message>
    <message>
        <source>No sound server</source>
        <translation>Nessun server</translation>
    </message>
    <message>
        <source>&quot;%1&quot; went away; &quot;%2&quot; is chosen until it is back.</source>
        <translation>«%1» non c’è più; si usa «%2» finché non torna.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is back.</source>
        <translation>«%1» è tornato.</translation>
    </message>
</context>
<context>
    <name>CaptureFrame</name>
    <message>
        <source>Not Recording</source>
        <translation>Non in ascolto</translation>
    </message>
    <message>
        <source>Input level; sound left of the red mark is taken for noise</source>
        <translation>Livello di ingresso; ciò che sta a sinistra del segno rosso è considerato rumore</translation>
    </message>
    <message>
        <source>Input level</source>
        <translation>Livello di ingresso</translation>
    </message>
    <message>
        <source>&amp;Noise Filter:</source>
        <translation>Fil&amp;tro:</translation>
    </message>
    <message>
        <source>Sound quieter than this, in dB below full scale, is taken for noise</source>
        <translation>Un suono più debole di questo, in dB sotto il fondo scala, è considerato rumore</translation>
    </message>
    <message>
        <source>Slide to set the noise level for the tuner; at the left end, Auto follows the room</source>
        <translation>Trascinare per impostare la soglia di rumore; all’estremo sinistro, Auto segue la stanza</translation>
    </message>
    <message>
        <source>Sound Device:</source>
        <translation>Scheda audio:</translation>
    </message>
    <message>
        <source>Choose your sound card</source>
        <translation>Scegliere la scheda audio</translation>
    </message>
    <message>
        <source>Sound Input:</source>
        <translation>Ingresso audio:</translation>
    </message>
    <message>
        <source>Choose your input device</source>
        <translation>Scegliere il dispositivo di ingresso</translation>
    </message>
    <message>
        <source>%1 dB</source>
        <translation>%1 dB</translation>
    </message>
    <message>
        <source>off</source>
        <translation>spento</translation>
    </message>
    <message>
        <source>Auto %1</source>
        <translation>Auto %1</translation>
    </message>
    <message>
        <source>Starting…</source>
        <translation>Avvio…</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>In ascolto</translation>
    </message>
</context>
<context>
    <name>CaptureText</name>
    <message>
        <source>No usable sound device is selected</source>
        <translation>Nessun dispositivo audio utilizzabile selezionato</translation>
    </message>
    <message>
        <source>A sound file is played as %1 Hz mono only</source>
        <translation>Si possono riprodurre solo file audio a %1 Hz mono</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot; (%2)</source>
        <translation>Impossibile leggere «%1» (%2)</translation>
    </message>
    <message>
        <source>Reading &quot;%1&quot; failed (%2)</source>
        <translation>Lettura di «%1» non riuscita (%2)</translation>
    </message>
    <message>
        <source>access was refused</source>
        <translation>accesso negato</translation>
    </message>
    <message>
        <source>the sound server asked for a key this user does not have</source>
        <translation>il server audio ha chiesto una chiave che questo utente non ha</translation>
    </message>
    <message>
        <source>there is no such device</source>
        <translation>il dispositivo non esiste</translation>
    </message>
    <message>
        <source>that already exists</source>
        <translation>esiste già</translation>
    </message>
    <message>
        <source>nothing answers at its address</source>
        <translation>nessuno risponde al suo indirizzo</translation>
    </message>
    <message>
        <source>the sound server&apos;s address is not valid</source>
        <translation>l’indirizzo del server audio non è valido</translation>
    </message>
    <message>
        <source>the sound server did not answer in time</source>
        <translation>il server audio non ha risposto in tempo</translation>
    </message>
    <message>
        <source>the connection was cut</source>
        <translation>la connessione si è interrotta</translation>
    </message>
    <message>
        <source>the device was removed</source>
        <translation>il dispositivo è stato rimosso</translation>
    </message>
    <message>
        <source>the device is busy</source>
        <translation>il dispositivo è occupato</translation>
    </message>
    <message>
        <source>an input/output error</source>
        <translation>un errore di ingresso/uscita</translation>
    </message>
    <message>
        <source>the sound server speaks another version of its protocol</source>
        <translation>il server audio usa un’altra versione del suo protocollo</translation>
    </message>
    <message>
        <source>the sound server does not support it</source>
        <translation>il server audio non lo supporta</translation>
    </message>
    <message>
        <source>the sound server found the request too large</source>
        <translation>il server audio ha ritenuto la richiesta troppo grande</translation>
    </message>
    <message>
        <source>a module of the sound server failed to start</source>
        <translation>un modulo del server audio non si è avviato</translation>
    </message>
    <message>
        <source>the connection cannot be used after a fork</source>
        <translation>la connessione non si può usare dopo un fork</translation>
    </message>
    <message>
        <source>the sound server refused the request</source>
        <translation>il server audio ha rifiutato la richiesta</translation>
    </message>
    <message>
        <source>the sound server failed (its error %1)</source>
        <translation>errore del server audio (codice %1)</translation>
    </message>
    <message>
        <source>The sound server went away (%1)</source>
        <translation>Il server audio non c’è più (%1)</translation>
    </message>
    <message>
        <source>No sound server (%1)</source>
        <translation>Nessun server audio (%1)</translation>
    </message>
    <message>
        <source>Cannot open a sound stream (%1)</source>
        <translation>Impossibile aprire un flusso audio (%1)</translation>
    </message>
    <message>
        <source>Cannot play on &quot;%1&quot; (%2)</source>
        <translation>Impossibile riprodurre su «%1» (%2)</translation>
    </message>
    <message>
        <source>The sound server has no output &quot;%1&quot;</source>
        <translation>Il server audio non ha l’uscita «%1»</translation>
    </message>
    <message>
        <source>The default output went away while the tone played</source>
        <translation>L’uscita predefinita è sparita mentre suonava il riferimento</translation>
    </message>
    <message>
        <source>The output &quot;%1&quot; went away while the tone played</source>
        <translation>L’uscita «%1» è sparita mentre suonava il riferimento</translation>
    </message>
    <message>
        <source>Playing on &quot;%1&quot; failed (%2)</source>
        <translation>Riproduzione su «%1» non riuscita (%2)</translation>
    </message>
    <message>
        <source>the default output</source>
        <translation>l’uscita predefinita</translation>
    </message>
    <message>
        <source>Playing failed (%1)</source>
        <translation>Riproduzione non riuscita (%1)</translation>
    </message>
    <message>
        <source>The sound server did not answer within %1 ms</source>
        <translation>Il server audio non ha risposto entro %1 ms</translation>
    </message>
    <message>
        <source>Cannot start the sound server connection</source>
        <translation>Impossibile avviare la connessione al server audio</translation>
    </message>
    <message>
        <source>The sound device &quot;%1&quot; went away</source>
        <translation>Il dispositivo audio «%1» non c’è più</translation>
    </message>
    <message>
        <source>Cannot record from &quot;%1&quot; (%2)</source>
        <translation>Impossibile registrare da «%1» (%2)</translation>
    </message>
    <message>
        <source>The sound device &quot;%1&quot; went away (%2)</source>
        <translation>Il dispositivo audio «%1» non c’è più (%2)</translation>
    </message>
    <message>
        <source>Reading from &quot;%1&quot; failed (%2)</source>
        <translation>Lettura da «%1» non riuscita (%2)</translation>
    </message>
    <message>
        <source>cannot start the sound server connection</source>
        <translation>impossibile avviare la connessione al server audio</translation>
    </message>
    <message>
        <source>The sound server has no input device</source>
        <translation>Il server audio non ha alcun dispositivo di ingresso</translation>
    </message>
    <message>
        <source>The sound device &quot;%1&quot; is no longer available</source>
        <translation>Il dispositivo audio «%1» non è più disponibile</translation>
    </message>
    <message>
        <source>The sound server went away</source>
        <translation>Il server audio non c’è più</translation>
    </message>
    <message>
        <source>Cannot record from &quot;%1&quot; (no answer within %2 ms)</source>
        <translation>Impossibile registrare da «%1» (nessuna risposta entro %2 ms)</translation>
    </message>
</context>
<context>
    <name>CentsGauge</name>
    <message>
        <source>%1 cents</source>
        <translation>%1 cent</translation>
    </message>
    <message>
        <source>Tuning meter</source>
        <translation>Indicatore di intonazione</translation>
    </message>
    <message>
        <source>No note yet</source>
        <translation>Ancora nessuna nota</translation>
    </message>
    <message>
        <source>%1, %2%3</source>
        <translation>%1, %2%3</translation>
    </message>
    <message>
        <source>, held</source>
        <translation>, trattenuta</translation>
    </message>
    <message>
        <source>, in tune</source>
        <translation>, intonata</translation>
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
        <translation>Guida di Sonorel</translation>
    </message>
    <message>
        <source>&amp;Type the first letters of a word:</source>
        <translation>&amp;Digitare le prime lettere di una parola:</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Sommario</translation>
    </message>
    <message>
        <source>&amp;Index</source>
        <translation>&amp;Indice</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Help not found&lt;/h2&gt;&lt;p&gt;The help file &lt;b&gt;%1&lt;/b&gt; could not be found. Reinstall Sonorel, or ask whoever built it where its help was put.&lt;/p&gt;</source>
        <translation>&lt;h2&gt;Guida non trovata&lt;/h2&gt;&lt;p&gt;Il file della guida &lt;b&gt;%1&lt;/b&gt; non è stato trovato. Reinstallare Sonorel o chiedere a chi l’ha compilato dove si trova la guida.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Sommario</translation>
    </message>
</context>
<context>
    <name>HistoryView</name>
    <message>
        <source>Pitch history</source>
        <translation>Cronologia dell’intonazione</translation>
    </message>
    <message>
        <source>&amp;Copy Image</source>
        <translation>&amp;Copia immagine</translation>
    </message>
    <message>
        <source>Save as &amp;PNG...</source>
        <translation>Salva come &amp;PNG...</translation>
    </message>
    <message>
        <source>Save as C&amp;SV...</source>
        <translation>Salva come C&amp;SV...</translation>
    </message>
    <message>
        <source>&amp;Length</source>
        <translation>&amp;Durata</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>now</source>
        <translation>ora</translation>
    </message>
    <message>
        <source>−%1 s</source>
        <translation>−%1 s</translation>
    </message>
    <message>
        <source>No note in the last %1 s</source>
        <translation>Nessuna nota negli ultimi %1 s</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossibile scrivere %1: %2</translation>
    </message>
    <message>
        <source>Save the History as PNG</source>
        <translation>Salva la cronologia come PNG</translation>
    </message>
    <message>
        <source>PNG images (*.png)</source>
        <translation>Immagini PNG (*.png)</translation>
    </message>
    <message>
        <source>Save the History as CSV</source>
        <translation>Salva la cronologia come CSV</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>File CSV (*.csv)</translation>
    </message>
</context>
<context>
    <name>HistoryWindow</name>
    <message>
        <source>History</source>
        <translation>Cronologia</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Chiudi</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Visualizza</translation>
    </message>
</context>
<context>
    <name>InstrumentPicker</name>
    <message>
        <source>&quot;%1&quot; is not an instrument in the list; the tuner still reads for %2. Pick an instrument from the list.</source>
        <translation>«%1» non è uno strumento dell’elenco; l’accordatore misura ancora per %2. Scegliere uno strumento dall’elenco.</translation>
    </message>
</context>
<context>
    <name>KeyboardView</name>
    <message>
        <source>Piano keyboard</source>
        <translation>Tastiera di pianoforte</translation>
    </message>
    <message>
        <source>No note yet</source>
        <translation>Ancora nessuna nota</translation>
    </message>
    <message>
        <source>%1 key lit</source>
        <translation>Tasto %1 acceso</translation>
    </message>
    <message>
        <source>%1, below the keyboard</source>
        <translation>%1, sotto la tastiera</translation>
    </message>
    <message>
        <source>%1, above the keyboard</source>
        <translation>%1, sopra la tastiera</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>OFF</source>
        <translation>SPENTO</translation>
    </message>
    <message>
        <source>Starts and stops listening to the sound input</source>
        <translation>Avvia e ferma l’ascolto dell’ingresso audio</translation>
    </message>
    <message>
        <source>*Transpose:</source>
        <translation>*Trasporre:</translation>
    </message>
    <message>
        <source>The tuning meter shows how in tune your instrument is. Instruments are in tune when the meter reads 0 cents.</source>
        <translation>L’indicatore mostra quanto è intonato lo strumento. È intonato quando segna 0 cent.</translation>
    </message>
    <message>
        <source>The strobe drifts right when the note is sharp and left when it is flat, faster the further off it is, and stands still in tune.</source>
        <translation>Lo stroboscopio scorre a destra se la nota è crescente e a sinistra se è calante, tanto più veloce quanto più è lontana, e si ferma quando è intonata.</translation>
    </message>
    <message>
        <source>Plots the note on the treble clef.</source>
        <translation>Mostra la nota in chiave di violino.</translation>
    </message>
    <message>
        <source>Plots the note on the bass clef</source>
        <translation>Mostra la nota in chiave di basso</translation>
    </message>
    <message>
        <source>Piano keyboard</source>
        <translation>Tastiera di pianoforte</translation>
    </message>
    <message>
        <source>*Note: The piano keyboard does not transpose. To synchronize with the tuning meter and musical score, set the dropdown to &apos;piano&apos;.</source>
        <translation>*Nota: la tastiera non traspone. Per allinearla all’indicatore e al pentagramma, scegliere «Piano» nell’elenco.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Esci</translation>
    </message>
    <message>
        <source>Close the tuner</source>
        <translation>Chiudi l’accordatore</translation>
    </message>
    <message>
        <source>&amp;Tuner</source>
        <translation>&amp;Accordatore</translation>
    </message>
    <message>
        <source>O&amp;n</source>
        <translation>Acc&amp;eso</translation>
    </message>
    <message>
        <source>Switch listening on or off</source>
        <translation>Accendere o spegnere l’ascolto</translation>
    </message>
    <message>
        <source>O&amp;ff</source>
        <translation>&amp;Spento</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Impostazioni</translation>
    </message>
    <message>
        <source>A4, the middle-C mark, the temperament and the reference tone</source>
        <translation>L’A4, il segno del C centrale, il temperamento e il suono di riferimento</translation>
    </message>
    <message>
        <source>Stead&amp;y needle</source>
        <translation>Lancetta s&amp;tabile</translation>
    </message>
    <message>
        <source>Show the median of the last 0.3 s of the note instead of every block</source>
        <translation>Mostrare la mediana degli ultimi 0,3 s della nota invece di ogni blocco</translation>
    </message>
    <message>
        <source>S&amp;trobe</source>
        <translation>St&amp;roboscopio</translation>
    </message>
    <message>
        <source>Show a strobe instead of the needle</source>
        <translation>Mostrare uno stroboscopio invece della lancetta</translation>
    </message>
    <message>
        <source>&amp;History</source>
        <translation>&amp;Cronologia</translation>
    </message>
    <message>
        <source>Show the pitch of the last seconds</source>
        <translation>Mostrare l’intonazione degli ultimi secondi</translation>
    </message>
    <message>
        <source>&amp;Play reference</source>
        <translation>Suona ri&amp;ferimento</translation>
    </message>
    <message>
        <source>Play the lit key&apos;s note (or A4) until chosen again; click a key to change it</source>
        <translation>Suonare la nota del tasto acceso (o A4) fino a nuova scelta; fare clic su un tasto per cambiarla</translation>
    </message>
    <message>
        <source>Sta&amp;ge view</source>
        <translation>Vista &amp;palco</translation>
    </message>
    <message>
        <source>The note, the cents and the needle or strobe as large as the window, to read from afar</source>
        <translation>Nota, cent e lancetta o stroboscopio grandi quanto la finestra, da leggere da lontano</translation>
    </message>
    <message>
        <source>&amp;Dark</source>
        <translation>Sc&amp;uro</translation>
    </message>
    <message>
        <source>Light letters on a dark ground, for a dim stage</source>
        <translation>Lettere chiare su fondo scuro, per un palco in penombra</translation>
    </message>
    <message>
        <source>Spea&amp;k readings</source>
        <translation>&amp;Annuncia le letture</translation>
    </message>
    <message>
        <source>Say the note and how far off it is, when it changes</source>
        <translation>Dire la nota e quanto si discosta, quando cambia</translation>
    </message>
    <message>
        <source>&amp;Listen at start</source>
        <translation>Ascolta all’a&amp;vvio</translation>
    </message>
    <message>
        <source>Start listening at once when the tuner was listening as it closed</source>
        <translation>Ascoltare subito se l’accordatore ascoltava alla chiusura</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Guida</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Sommario</translation>
    </message>
    <message>
        <source>Open the help at its contents</source>
        <translation>Aprire la guida al sommario</translation>
    </message>
    <message>
        <source>&amp;Search For Help On...</source>
        <translation>&amp;Cerca nella guida...</translation>
    </message>
    <message>
        <source>Open the help at its index of keywords</source>
        <translation>Aprire la guida all’indice delle parole chiave</translation>
    </message>
    <message>
        <source>&amp;About </source>
        <translation>&amp;Informazioni su </translation>
    </message>
    <message>
        <source>The tuner&apos;s version and licence</source>
        <translation>Versione e licenza dell’accordatore</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>Schermo intero</translation>
    </message>
    <message>
        <source>Spoken readings: %1</source>
        <translation>Letture a voce: %1</translation>
    </message>
    <message>
        <source>Reference tone: %1</source>
        <translation>Suono di riferimento: %1</translation>
    </message>
    <message>
        <source>Temperament: %1. Tuning in equal temperament.</source>
        <translation>Temperamento: %1. Si accorda in temperamento equabile.</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>ACCESO</translation>
    </message>
    <message>
        <source>ON…</source>
        <translation>ACCESO…</translation>
    </message>
    <message>
        <source>Listening: on</source>
        <translation>Ascolto: acceso</translation>
    </message>
    <message>
        <source>Listening: starting</source>
        <translation>Ascolto: avvio</translation>
    </message>
    <message>
        <source>Listening: off</source>
        <translation>Ascolto: spento</translation>
    </message>
    <message>
        <source>Starting</source>
        <translation>Avvio</translation>
    </message>
    <message>
        <source>St&amp;rings</source>
        <translation>Cor&amp;de</translation>
    </message>
    <message>
        <source>Tune the strings of a guitar, bass, ukulele or violin: the string played is found and lit</source>
        <translation>Accorda le corde di chitarra, basso, ukulele o violino: la corda suonata viene riconosciuta e illuminata</translation>
    </message>
    <message>
        <source>Str&amp;um check</source>
        <translation>Controllo pe&amp;nnata</translation>
    </message>
    <message>
        <source>Strum all strings at once and see each on its own meter</source>
        <translation>Suona tutte le corde insieme e vedi ciascuna sul proprio indicatore</translation>
    </message>
    <message>
        <source>G&amp;erman note names (H for B)</source>
        <translation>Nomi delle note tedeschi (&amp;H per B)</translation>
    </message>
    <message>
        <source>Name the note B as H, as German musicians write it</source>
        <translation>Chiamare H la nota B, come la scrivono i musicisti tedeschi</translation>
    </message>
</context>
<context>
    <name>ReadingPhrases</name>
    <message>
        <source>in tune</source>
        <translation>intonato</translation>
    </message>
    <message>
        <source>%1 cents flat</source>
        <translation>%1 cent calante</translation>
    </message>
    <message>
        <source>%1 cents sharp</source>
        <translation>%1 cent crescente</translation>
    </message>
    <message>
        <source>%1 sharp</source>
        <translation>%1 diesis</translation>
    </message>
    <message>
        <source>No note</source>
        <translation>Nessuna nota</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1, held</source>
        <translation>%1, trattenuta</translation>
    </message>
</context>
<context>
    <name>ReadingReadout</name>
    <message>
        <source>The note played and how far it is from in tune</source>
        <translation>La nota suonata e quanto è lontana dall’intonazione</translation>
    </message>
    <message>
        <source>Reading: %1</source>
        <translation>Lettura: %1</translation>
    </message>
</context>
<context>
    <name>ReadingSpeaker</name>
    <message>
        <source>no speech engine answers (is speech-dispatcher installed?)</source>
        <translation>nessun motore vocale risponde (speech-dispatcher è installato?)</translation>
    </message>
    <message>
        <source>no voice</source>
        <translation>nessuna voce</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>You must put in a tuning frequency greater than 400Hz and less than 500Hz</source>
        <translation>Inserire una frequenza di accordatura maggiore di 400 Hz e minore di 500 Hz</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Hz</translation>
    </message>
    <message>
        <source>&amp;A4 frequency: every note is tuned from it.</source>
        <translation>Frequenza dell’&amp;A4: ogni nota si accorda su di essa.</translation>
    </message>
    <message>
        <source>Show &quot;Middle &amp;C&quot; on piano keyboard</source>
        <translation>Mostra il «&amp;C centrale» sulla tastiera</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>&amp;Defaults</source>
        <translation>&amp;Predefiniti</translation>
    </message>
    <message>
        <source>&amp;Temperament:</source>
        <translation>&amp;Temperamento:</translation>
    </message>
    <message>
        <source>Scala file...</source>
        <translation>File Scala...</translation>
    </message>
    <message>
        <source>Tune to a historical temperament or a Scala .scl scale; the meter, strobe and history then read from its notes</source>
        <translation>Accordare secondo un temperamento storico o una scala Scala .scl; indicatore, stroboscopio e cronologia misurano allora sulle sue note</translation>
    </message>
    <message>
        <source>&amp;Key:</source>
        <translation>s&amp;u:</translation>
    </message>
    <message>
        <source>The note the temperament is built on (its 1/1); A stays at the reference</source>
        <translation>La nota su cui è costruito il temperamento (il suo 1/1); l’A resta al riferimento</translation>
    </message>
    <message>
        <source>&amp;Reference tone:</source>
        <translation>&amp;Riferimento:</translation>
    </message>
    <message>
        <source>Scala file %1</source>
        <translation>File Scala %1</translation>
    </message>
    <message>
        <source>The scale file %1 cannot be read; the main window tunes in equal temperament until it can.</source>
        <translation>Il file di scala %1 non è leggibile; nel frattempo la finestra principale accorda in temperamento equabile.</translation>
    </message>
    <message>
        <source>Choose a Scala scale</source>
        <translation>Scegli una scala Scala</translation>
    </message>
    <message>
        <source>Scala scales (*.scl);;All files (*)</source>
        <translation>Scale Scala (*.scl);;Tutti i file (*)</translation>
    </message>
    <message>
        <source>This scale cannot be used, and the temperament stays as it was.</source>
        <translation>Questa scala non si può usare; il temperamento resta com’era.</translation>
    </message>
    <message>
        <source>%1 (cannot be read)</source>
        <translation>%1 (non leggibile)</translation>
    </message>
</context>
<context>
    <name>StaffView</name>
    <message>
        <source>Bass staff</source>
        <translation>Pentagramma in chiave di basso</translation>
    </message>
    <message>
        <source>Treble staff</source>
        <translation>Pentagramma in chiave di violino</translation>
    </message>
    <message>
        <source>No note yet</source>
        <translation>Ancora nessuna nota</translation>
    </message>
    <message>
        <source>%1, written %2</source>
        <translation>%1, scritta %2</translation>
    </message>
</context>
<context>
    <name>StageView</name>
    <message>
        <source>%1 cents</source>
        <translation>%1 cent</translation>
    </message>
    <message>
        <source>Stage view</source>
        <translation>Vista palco</translation>
    </message>
    <message>
        <source>No note yet</source>
        <translation>Ancora nessuna nota</translation>
    </message>
    <message>
        <source>, held</source>
        <translation>, trattenuta</translation>
    </message>
    <message>
        <source>, in tune</source>
        <translation>, intonata</translation>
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
        <translation>Stato</translation>
    </message>
    <message>
        <source>Capture: %1</source>
        <translation>Cattura: %1</translation>
    </message>
</context>
<context>
    <name>StringMode</name>
    <message>
        <source>In tune</source>
        <translation>Intonata</translation>
    </message>
    <message>
        <source>Tune up: %1 cents flat</source>
        <translation>Alza: %1 cent calante</translation>
    </message>
    <message>
        <source>Tune down: %1 cents sharp</source>
        <translation>Abbassa: %1 cent crescente</translation>
    </message>
    <message>
        <source>Play the %1 string</source>
        <translation>Suona la corda %1</translation>
    </message>
</context>
<context>
    <name>StringPanel</name>
    <message>
        <source>St&amp;ring set:</source>
        <translation>Set di co&amp;rde:</translation>
    </message>
    <message>
        <source>The instrument and tuning whose strings are tuned</source>
        <translation>Lo strumento e l’accordatura le cui corde si accordano</translation>
    </message>
    <message>
        <source>&amp;Edit sets…</source>
        <translation>&amp;Modifica set…</translation>
    </message>
    <message>
        <source>Make, change and remove string sets of your own</source>
        <translation>Crea, modifica e rimuovi i tuoi set di corde</translation>
    </message>
    <message>
        <source>The string being played lights up and gets a mark once in tune. Click a string, or press its number (1 to 9), to tune that one alone even when it is far off; again, or 0, to let go.</source>
        <translation>La corda suonata si illumina e riceve un segno quando è intonata. Fai clic su una corda, o premi il suo numero (da 1 a 9), per accordare solo quella anche se è molto lontana; di nuovo, o 0, per lasciarla.</translation>
    </message>
</context>
<context>
    <name>StringRowView</name>
    <message>
        <source>Strings</source>
        <translation>Corde</translation>
    </message>
    <message>
        <source> (playing)</source>
        <translation> (suonata)</translation>
    </message>
    <message>
        <source> (in tune)</source>
        <translation> (intonata)</translation>
    </message>
</context>
<context>
    <name>StringSet</name>
    <message>
        <source>Guitar (standard)</source>
        <translation>Chitarra (standard)</translation>
    </message>
    <message>
        <source>Guitar, Drop D</source>
        <translation>Chitarra, Drop D</translation>
    </message>
    <message>
        <source>Guitar, DADGAD</source>
        <translation>Chitarra, DADGAD</translation>
    </message>
    <message>
        <source>Guitar, open G</source>
        <translation>Chitarra, Open G</translation>
    </message>
    <message>
        <source>Guitar, open D</source>
        <translation>Chitarra, Open D</translation>
    </message>
    <message>
        <source>Guitar, open E</source>
        <translation>Chitarra, Open E</translation>
    </message>
    <message>
        <source>Guitar, half step down</source>
        <translation>Chitarra, mezzo tono sotto</translation>
    </message>
    <message>
        <source>Guitar, whole step down</source>
        <translation>Chitarra, un tono sotto</translation>
    </message>
    <message>
        <source>7-string guitar</source>
        <translation>Chitarra a 7 corde</translation>
    </message>
    <message>
        <source>12-string guitar</source>
        <translation>Chitarra a 12 corde</translation>
    </message>
    <message>
        <source>Bass, 4 strings</source>
        <translation>Basso, 4 corde</translation>
    </message>
    <message>
        <source>Bass, 5 strings</source>
        <translation>Basso, 5 corde</translation>
    </message>
    <message>
        <source>Ukulele</source>
        <translation>Ukulele</translation>
    </message>
    <message>
        <source>Ukulele, low G</source>
        <translation>Ukulele, G basso</translation>
    </message>
    <message>
        <source>Baritone ukulele</source>
        <translation>Ukulele baritono</translation>
    </message>
    <message>
        <source>Mandolin</source>
        <translation>Mandolino</translation>
    </message>
    <message>
        <source>Banjo, open G</source>
        <translation>Banjo, Open G</translation>
    </message>
    <message>
        <source>Violin</source>
        <translation>Violino</translation>
    </message>
    <message>
        <source>Viola</source>
        <translation>Viola</translation>
    </message>
    <message>
        <source>Cello</source>
        <translation>Violoncello</translation>
    </message>
    <message>
        <source>Double bass</source>
        <translation>Contrabbasso</translation>
    </message>
</context>
<context>
    <name>StringSetEditor</name>
    <message>
        <source>String Sets</source>
        <translation>Set di corde</translation>
    </message>
    <message>
        <source>&amp;Sets:</source>
        <translation>&amp;Set:</translation>
    </message>
    <message>
        <source>The open strings in sounding pitch, lowest string first (or as they lie): a letter, a sharp (#) or flat (b), and the octave, e.g. &quot;D2 A2 D3 G3 A3 D4&quot;</source>
        <translation>Le corde a vuoto nell’altezza reale, la più grave per prima (o come sono disposte): una lettera, un diesis (#) o bemolle (b) e l’ottava, p. es. «D2 A2 D3 G3 A3 D4»</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Nome:</translation>
    </message>
    <message>
        <source>N&amp;otes:</source>
        <translation>N&amp;ote:</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>N&amp;uovo</translation>
    </message>
    <message>
        <source>S&amp;ave</source>
        <translation>S&amp;alva</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Rimuovi</translation>
    </message>
    <message>
        <source>My %1</source>
        <translation>Il mio %1</translation>
    </message>
    <message>
        <source>S&amp;ave as new</source>
        <translation>S&amp;alva come nuovo</translation>
    </message>
</context>
<context>
    <name>StrobeView</name>
    <message>
        <source>Strobe tuner</source>
        <translation>Stroboscopio</translation>
    </message>
    <message>
        <source>No note yet</source>
        <translation>Ancora nessuna nota</translation>
    </message>
    <message>
        <source>, held</source>
        <translation>, trattenuta</translation>
    </message>
    <message>
        <source>, in tune</source>
        <translation>, intonata</translation>
    </message>
    <message>
        <source>%1, %2 cents%3</source>
        <translation>%1, %2 cent%3</translation>
    </message>
    <message>
        <source>%1 cents</source>
        <translation>%1 cent</translation>
    </message>
    <message>
        <source>A4 = %1 Hz</source>
        <translation>A4 = %1 Hz</translation>
    </message>
    <message>
        <source>◀ flat    sharp ▶</source>
        <translation>◀ calante    crescente ▶</translation>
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
        <translation>Temperamento equabile</translation>
    </message>
    <message>
        <source>Pythagorean</source>
        <translation>Pitagorico</translation>
    </message>
    <message>
        <source>Just intonation (5-limit)</source>
        <translation>Intonazione naturale (limite 5)</translation>
    </message>
    <message>
        <source>Quarter-comma meantone</source>
        <translation>Mesotonico a 1/4 di comma</translation>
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
        <translation>Dodici semitoni uguali di 100 cent.</translation>
    </message>
    <message>
        <source>Pure fifths (3:2) from Eb to G#, the wolf between G# and Eb. J. Murray Barbour, Tuning and Temperament: A Historical Survey (1951).</source>
        <translation>Quinte pure (3:2) da Eb a G#, la quinta del lupo tra G# ed Eb. J. Murray Barbour, Tuning and Temperament: A Historical Survey (1951).</translation>
    </message>
    <message>
        <source>Ratios 1/1 16/15 9/8 6/5 5/4 4/3 45/32 3/2 8/5 5/3 9/5 15/8: the pure triads of Gioseffo Zarlino, Le istitutioni harmoniche (1558), with the chromatic notes as pure thirds.</source>
        <translation>Rapporti 1/1 16/15 9/8 6/5 5/4 4/3 45/32 3/2 8/5 5/3 9/5 15/8: le triadi pure di Gioseffo Zarlino, Le istitutioni harmoniche (1558), con le note cromatiche come terze pure.</translation>
    </message>
    <message>
        <source>Fifths of 696.578 cents, a quarter syntonic comma narrow, pure major thirds; the wolf between G# and Eb. Pietro Aron, Toscanello in musica (1523).</source>
        <translation>Quinte di 696,578 cent, strette di un quarto di comma sintonico, terze maggiori pure; la quinta del lupo tra G# ed Eb. Pietro Aron, Toscanello in musica (1523).</translation>
    </message>
    <message>
        <source>Fifths C-G, G-D, D-A and B-F# a quarter Pythagorean comma narrow, the others pure. Andreas Werckmeister, Musicalische Temperatur (1691).</source>
        <translation>Quinte C-G, G-D, D-A e B-F# strette di un quarto di comma pitagorico, le altre pure. Andreas Werckmeister, Musicalische Temperatur (1691).</translation>
    </message>
    <message>
        <source>Fifths C-G, G-D, D-A and A-E a quarter syntonic comma narrow, F#-C# a schisma narrow, the others pure. Johann Philipp Kirnberger (1779), as given in Barbour, Tuning and Temperament (1951).</source>
        <translation>Quinte C-G, G-D, D-A e A-E strette di un quarto di comma sintonico, F#-C# stretta di uno schisma, le altre pure. Johann Philipp Kirnberger (1779), secondo Barbour, Tuning and Temperament (1951).</translation>
    </message>
    <message>
        <source>Fifths F-C, C-G, G-D, D-A, A-E and E-B a sixth Pythagorean comma narrow, the others pure. Francescantonio Vallotti, Della scienza teorica e pratica della moderna musica (1779).</source>
        <translation>Quinte F-C, C-G, G-D, D-A, A-E ed E-B strette di un sesto di comma pitagorico, le altre pure. Francescantonio Vallotti, Della scienza teorica e pratica della moderna musica (1779).</translation>
    </message>
    <message>
        <source>Fifths C-G, G-D, D-A, A-E, E-B and B-F# a sixth Pythagorean comma narrow, the others pure. Thomas Young, Outlines of experiments and inquiries respecting sound and light, Philosophical Transactions 90 (1800).</source>
        <translation>Quinte C-G, G-D, D-A, A-E, E-B e B-F# strette di un sesto di comma pitagorico, le altre pure. Thomas Young, Outlines of experiments and inquiries respecting sound and light, Philosophical Transactions 90 (1800).</translation>
    </message>
</context>
<context>
    <name>Timbre</name>
    <message>
        <source>Sine</source>
        <translation>Sinusoidale</translation>
    </message>
    <message>
        <source>Soft (with harmonics)</source>
        <translation>Dolce (con armonici)</translation>
    </message>
</context>
<context>
    <name>TuningPresenter</name>
    <message>
        <source>%1 on %2</source>
        <translation>%1 su %2</translation>
    </message>
</context>
</TS>
