<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About Sonorel</source>
        <translation>À propos de Sonorel</translation>
    </message>
    <message>
        <source>A chromatic tuner for musicians.
Free software: GNU GPL, version 3 or later.</source>
        <translation>Un accordeur chromatique pour musiciens.
Logiciel libre : GNU GPL, version 3 ou ultérieure.</translation>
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
        <translation>Aucun son ne vient de « %1 » ; l’accordeur reprend dès qu’il revient.</translation>
    </message>
    <message>
        <source>Capture stopped.</source>
        <translation>Capture arrêtée.</translation>
    </message>
    <message>
        <source>Looking for sound inputs…</source>
        <translation>Recherche des entrées audio…</translation>
    </message>
    <message>
        <source>No sound input found — is PulseAudio or PipeWire running?</source>
        <translation>Aucune entrée audio trouvée — PulseAudio ou PipeWire tourne-t-il ?</translation>
    </message>
    <message>
        <source>Looking for devices…</source>
        <translation>Recherche des périphériques…</translation>
    </message>
    <message>
        <source>No input device</source>
        <translation>Aucun périphérique d’entrée</translation>
    </message>
    <message>
        <source>No sound server</source>
        <translation>Aucun serveur</translation>
    </message>
    <message>
        <source>&quot;%1&quot; went away; &quot;%2&quot; is chosen until it is back.</source>
        <translation>« %1 » a disparu ; « %2 » le remplace jusqu’à son retour.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is back.</source>
        <translation>« %1 » est de retour.</translation>
    </message>
</context>
<context>
    <name>CaptureFrame</name>
    <message>
        <source>Not Recording</source>
        <translation>Pas d’écoute</translation>
    </message>
    <message>
        <source>Input level; sound left of the red mark is taken for noise</source>
        <translation>Niveau d’entrée ; ce qui est à gauche du repère rouge est pris pour du bruit</translation>
    </message>
    <message>
        <source>Input level</source>
        <translation>Niveau d’entrée</translation>
    </message>
    <message>
        <source>&amp;Noise Filter:</source>
        <translation>Fil&amp;tre :</translation>
    </message>
    <message>
        <source>Sound quieter than this, in dB below full scale, is taken for noise</source>
        <translation>Un son plus faible que ceci, en dB sous la pleine échelle, est pris pour du bruit</translation>
    </message>
    <message>
        <source>Slide to set the noise level for the tuner; at the left end, Auto follows the room</source>
        <translation>Glisser pour régler le seuil de bruit ; tout à gauche, Auto suit la pièce</translation>
    </message>
    <message>
        <source>Sound Device:</source>
        <translation>Carte son :</translation>
    </message>
    <message>
        <source>Choose your sound card</source>
        <translation>Choisir la carte son</translation>
    </message>
    <message>
        <source>Sound Input:</source>
        <translation>Entrée audio :</translation>
    </message>
    <message>
        <source>Choose your input device</source>
        <translation>Choisir le périphérique d’entrée</translation>
    </message>
    <message>
        <source>%1 dB</source>
        <translation>%1 dB</translation>
    </message>
    <message>
        <source>off</source>
        <translation>désactivé</translation>
    </message>
    <message>
        <source>Auto %1</source>
        <translation>Auto %1</translation>
    </message>
    <message>
        <source>Starting…</source>
        <translation>Démarrage…</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>À l’écoute</translation>
    </message>
</context>
<context>
    <name>CentsGauge</name>
    <message>
        <source>%1 cents</source>
        <translation>%1 cents</translation>
    </message>
    <message>
        <source>Tuning meter</source>
        <translation>Indicateur d’accord</translation>
    </message>
    <message>
        <source>No note yet</source>
        <translation>Pas encore de note</translation>
    </message>
    <message>
        <source>%1, %2%3</source>
        <translation>%1, %2%3</translation>
    </message>
    <message>
        <source>, held</source>
        <translation>, maintenue</translation>
    </message>
    <message>
        <source>, in tune</source>
        <translation>, juste</translation>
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
        <translation>Aide de Sonorel</translation>
    </message>
    <message>
        <source>&amp;Type the first letters of a word:</source>
        <translation>&amp;Tapez les premières lettres d’un mot :</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Sommaire</translation>
    </message>
    <message>
        <source>&amp;Index</source>
        <translation>&amp;Index</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Help not found&lt;/h2&gt;&lt;p&gt;The help file &lt;b&gt;%1&lt;/b&gt; could not be found. Reinstall Sonorel, or ask whoever built it where its help was put.&lt;/p&gt;</source>
        <translation>&lt;h2&gt;Aide introuvable&lt;/h2&gt;&lt;p&gt;Le fichier d’aide &lt;b&gt;%1&lt;/b&gt; est introuvable. Réinstallez Sonorel, ou demandez à qui l’a compilé où se trouve son aide.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Sommaire</translation>
    </message>
</context>
<context>
    <name>HistoryView</name>
    <message>
        <source>Pitch history</source>
        <translation>Historique de hauteur</translation>
    </message>
    <message>
        <source>&amp;Copy Image</source>
        <translation>&amp;Copier l’image</translation>
    </message>
    <message>
        <source>Save as &amp;PNG...</source>
        <translation>Enregistrer en &amp;PNG...</translation>
    </message>
    <message>
        <source>Save as C&amp;SV...</source>
        <translation>Enregistrer en C&amp;SV...</translation>
    </message>
    <message>
        <source>&amp;Length</source>
        <translation>&amp;Durée</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>now</source>
        <translation>maintenant</translation>
    </message>
    <message>
        <source>−%1 s</source>
        <translation>−%1 s</translation>
    </message>
    <message>
        <source>No note in the last %1 s</source>
        <translation>Aucune note dans les dernières %1 s</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossible d’écrire %1 : %2</translation>
    </message>
    <message>
        <source>Save the History as PNG</source>
        <translation>Enregistrer l’historique en PNG</translation>
    </message>
    <message>
        <source>PNG images (*.png)</source>
        <translation>Images PNG (*.png)</translation>
    </message>
    <message>
        <source>Save the History as CSV</source>
        <translation>Enregistrer l’historique en CSV</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Fichiers CSV (*.csv)</translation>
    </message>
</context>
<context>
    <name>HistoryWindow</name>
    <message>
        <source>History</source>
        <translation>Historique</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Édition</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Affichage</translation>
    </message>
</context>
<context>
    <name>InstrumentPicker</name>
    <message>
        <source>&quot;%1&quot; is not an instrument in the list; the tuner still reads for %2. Pick an instrument from the list.</source>
        <translation>« %1 » n’est pas un instrument de la liste ; l’accordeur mesure toujours pour %2. Choisissez un instrument dans la liste.</translation>
    </message>
</context>
<context>
    <name>KeyboardView</name>
    <message>
        <source>Piano keyboard</source>
        <translation>Clavier de piano</translation>
    </message>
    <message>
        <source>No note yet</source>
        <translation>Pas encore de note</translation>
    </message>
    <message>
        <source>%1 key lit</source>
        <translation>Touche %1 allumée</translation>
    </message>
    <message>
        <source>%1, below the keyboard</source>
        <translation>%1, sous le clavier</translation>
    </message>
    <message>
        <source>%1, above the keyboard</source>
        <translation>%1, au-dessus du clavier</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>OFF</source>
        <translation>ARRÊT</translation>
    </message>
    <message>
        <source>Starts and stops listening to the sound input</source>
        <translation>Démarre et arrête l’écoute de l’entrée audio</translation>
    </message>
    <message>
        <source>*Transpose:</source>
        <translation>*Transposer :</translation>
    </message>
    <message>
        <source>The tuning meter shows how in tune your instrument is. Instruments are in tune when the meter reads 0 cents.</source>
        <translation>L’indicateur montre la justesse de votre instrument. Il est juste quand l’indicateur affiche 0 cent.</translation>
    </message>
    <message>
        <source>The strobe drifts right when the note is sharp and left when it is flat, faster the further off it is, and stands still in tune.</source>
        <translation>Le stroboscope défile vers la droite quand la note est trop haute, vers la gauche quand elle est trop basse, d’autant plus vite qu’elle est loin, et s’arrête quand elle est juste.</translation>
    </message>
    <message>
        <source>Plots the note on the treble clef.</source>
        <translation>Place la note en clé de sol.</translation>
    </message>
    <message>
        <source>Plots the note on the bass clef</source>
        <translation>Place la note en clé de fa</translation>
    </message>
    <message>
        <source>Piano keyboard</source>
        <translation>Clavier de piano</translation>
    </message>
    <message>
        <source>*Note: The piano keyboard does not transpose. To synchronize with the tuning meter and musical score, set the dropdown to &apos;piano&apos;.</source>
        <translation>*Remarque : le clavier ne transpose pas. Pour qu’il suive l’indicateur et la portée, choisissez « Piano » dans la liste.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Close the tuner</source>
        <translation>Fermer l’accordeur</translation>
    </message>
    <message>
        <source>&amp;Tuner</source>
        <translation>&amp;Accordeur</translation>
    </message>
    <message>
        <source>O&amp;n</source>
        <translation>&amp;Marche</translation>
    </message>
    <message>
        <source>Switch listening on or off</source>
        <translation>Démarrer ou arrêter l’écoute</translation>
    </message>
    <message>
        <source>O&amp;ff</source>
        <translation>A&amp;rrêt</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Paramètres</translation>
    </message>
    <message>
        <source>A4, the middle-C mark, the temperament and the reference tone</source>
        <translation>L’A4, le repère du C central, le tempérament et la note de référence</translation>
    </message>
    <message>
        <source>Stead&amp;y needle</source>
        <translation>&amp;Aiguille stable</translation>
    </message>
    <message>
        <source>Show the median of the last 0.3 s of the note instead of every block</source>
        <translation>Afficher la médiane des dernières 0,3 s de la note plutôt que chaque bloc</translation>
    </message>
    <message>
        <source>S&amp;trobe</source>
        <translation>&amp;Stroboscope</translation>
    </message>
    <message>
        <source>Show a strobe instead of the needle</source>
        <translation>Afficher un stroboscope au lieu de l’aiguille</translation>
    </message>
    <message>
        <source>&amp;History</source>
        <translation>&amp;Historique</translation>
    </message>
    <message>
        <source>Show the pitch of the last seconds</source>
        <translation>Afficher la hauteur des dernières secondes</translation>
    </message>
    <message>
        <source>&amp;Play reference</source>
        <translation>&amp;Jouer la référence</translation>
    </message>
    <message>
        <source>Play the lit key&apos;s note (or A4) until chosen again; click a key to change it</source>
        <translation>Jouer la note de la touche allumée (ou A4) jusqu’au prochain choix ; cliquer une touche pour la changer</translation>
    </message>
    <message>
        <source>Sta&amp;ge view</source>
        <translation>Vue scè&amp;ne</translation>
    </message>
    <message>
        <source>The note, the cents and the needle or strobe as large as the window, to read from afar</source>
        <translation>La note, les cents et l’aiguille ou le stroboscope en plein cadre, lisibles de loin</translation>
    </message>
    <message>
        <source>&amp;Dark</source>
        <translation>S&amp;ombre</translation>
    </message>
    <message>
        <source>Light letters on a dark ground, for a dim stage</source>
        <translation>Lettres claires sur fond sombre, pour une scène peu éclairée</translation>
    </message>
    <message>
        <source>Spea&amp;k readings</source>
        <translation>Annoncer à &amp;voix haute</translation>
    </message>
    <message>
        <source>Say the note and how far off it is, when it changes</source>
        <translation>Dire la note et son écart quand ils changent</translation>
    </message>
    <message>
        <source>&amp;Listen at start</source>
        <translation>&amp;Écouter au démarrage</translation>
    </message>
    <message>
        <source>Start listening at once when the tuner was listening as it closed</source>
        <translation>Écouter aussitôt si l’accordeur écoutait à sa fermeture</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Aid&amp;e</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Sommaire</translation>
    </message>
    <message>
        <source>Open the help at its contents</source>
        <translation>Ouvrir l’aide au sommaire</translation>
    </message>
    <message>
        <source>&amp;Search For Help On...</source>
        <translation>&amp;Rechercher dans l’aide...</translation>
    </message>
    <message>
        <source>Open the help at its index of keywords</source>
        <translation>Ouvrir l’aide à l’index des mots-clés</translation>
    </message>
    <message>
        <source>&amp;About </source>
        <translation>À &amp;propos </translation>
    </message>
    <message>
        <source>The tuner&apos;s version and licence</source>
        <translation>Version et licence de l’accordeur</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>Plein écran</translation>
    </message>
    <message>
        <source>Spoken readings: %1</source>
        <translation>Annonces vocales : %1</translation>
    </message>
    <message>
        <source>Reference tone: %1</source>
        <translation>Note de référence : %1</translation>
    </message>
    <message>
        <source>Temperament: %1. Tuning in equal temperament.</source>
        <translation>Tempérament : %1. Accord en tempérament égal.</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>MARCHE</translation>
    </message>
    <message>
        <source>ON…</source>
        <translation>MARCHE…</translation>
    </message>
    <message>
        <source>Listening: on</source>
        <translation>Écoute : en marche</translation>
    </message>
    <message>
        <source>Listening: starting</source>
        <translation>Écoute : démarrage</translation>
    </message>
    <message>
        <source>Listening: off</source>
        <translation>Écoute : arrêtée</translation>
    </message>
    <message>
        <source>Starting</source>
        <translation>Démarrage</translation>
    </message>
    <message>
        <source>St&amp;rings</source>
        <translation>&amp;Cordes</translation>
    </message>
    <message>
        <source>Tune the strings of a guitar, bass, ukulele or violin: the string played is found and lit</source>
        <translation>Accorder les cordes d’une guitare, d’une basse, d’un ukulélé ou d’un violon : la corde jouée est trouvée et allumée</translation>
    </message>
    <message>
        <source>Str&amp;um check</source>
        <translation>Toutes les cordes d’un &amp;trait</translation>
    </message>
    <message>
        <source>Strum all strings at once and see each on its own meter</source>
        <translation>Grattez toutes les cordes à la fois et voyez chacune sur son propre cadran</translation>
    </message>
</context>
<context>
    <name>ReadingPhrases</name>
    <message>
        <source>in tune</source>
        <translation>juste</translation>
    </message>
    <message>
        <source>%1 cents flat</source>
        <translation>%1 cents trop bas</translation>
    </message>
    <message>
        <source>%1 cents sharp</source>
        <translation>%1 cents trop haut</translation>
    </message>
    <message>
        <source>%1 sharp</source>
        <translation>%1 dièse</translation>
    </message>
    <message>
        <source>No note</source>
        <translation>Aucune note</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1, held</source>
        <translation>%1, maintenue</translation>
    </message>
</context>
<context>
    <name>ReadingReadout</name>
    <message>
        <source>The note played and how far it is from in tune</source>
        <translation>La note jouée et son écart à la justesse</translation>
    </message>
    <message>
        <source>Reading: %1</source>
        <translation>Mesure : %1</translation>
    </message>
</context>
<context>
    <name>ReadingSpeaker</name>
    <message>
        <source>no speech engine answers (is speech-dispatcher installed?)</source>
        <translation>aucun moteur de synthèse vocale ne répond (speech-dispatcher est-il installé ?)</translation>
    </message>
    <message>
        <source>no voice</source>
        <translation>aucune voix</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>You must put in a tuning frequency greater than 400Hz and less than 500Hz</source>
        <translation>Saisissez une fréquence d’accord supérieure à 400 Hz et inférieure à 500 Hz</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Hz</translation>
    </message>
    <message>
        <source>&amp;A4 frequency: every note is tuned from it.</source>
        <translation>Fréquence du &amp;A4 : toutes les notes en découlent.</translation>
    </message>
    <message>
        <source>Show &quot;Middle &amp;C&quot; on piano keyboard</source>
        <translation>Afficher le « &amp;C central » sur le clavier</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>&amp;Defaults</source>
        <translation>&amp;Par défaut</translation>
    </message>
    <message>
        <source>&amp;Temperament:</source>
        <translation>&amp;Tempérament :</translation>
    </message>
    <message>
        <source>Scala file...</source>
        <translation>Fichier Scala...</translation>
    </message>
    <message>
        <source>Tune to a historical temperament or a Scala .scl scale; the meter, strobe and history then read from its notes</source>
        <translation>Accorder selon un tempérament historique ou une gamme Scala .scl ; l’indicateur, le stroboscope et l’historique mesurent alors selon ses notes</translation>
    </message>
    <message>
        <source>&amp;Key:</source>
        <translation>s&amp;ur :</translation>
    </message>
    <message>
        <source>The note the temperament is built on (its 1/1); A stays at the reference</source>
        <translation>La note sur laquelle le tempérament est bâti (son 1/1) ; le la reste à la référence</translation>
    </message>
    <message>
        <source>&amp;Reference tone:</source>
        <translation>&amp;Référence :</translation>
    </message>
    <message>
        <source>Scala file %1</source>
        <translation>Fichier Scala %1</translation>
    </message>
    <message>
        <source>The scale file %1 cannot be read; the main window tunes in equal temperament until it can.</source>
        <translation>Le fichier de gamme %1 est illisible ; la fenêtre principale accorde en tempérament égal en attendant.</translation>
    </message>
    <message>
        <source>Choose a Scala scale</source>
        <translation>Choisir une gamme Scala</translation>
    </message>
    <message>
        <source>Scala scales (*.scl);;All files (*)</source>
        <translation>Gammes Scala (*.scl);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>This scale cannot be used, and the temperament stays as it was.</source>
        <translation>Cette gamme est inutilisable ; le tempérament reste inchangé.</translation>
    </message>
</context>
<context>
    <name>StaffView</name>
    <message>
        <source>Bass staff</source>
        <translation>Portée en clé de fa</translation>
    </message>
    <message>
        <source>Treble staff</source>
        <translation>Portée en clé de sol</translation>
    </message>
    <message>
        <source>No note yet</source>
        <translation>Pas encore de note</translation>
    </message>
    <message>
        <source>%1, written %2</source>
        <translation>%1, écrit %2</translation>
    </message>
</context>
<context>
    <name>StageView</name>
    <message>
        <source>%1 cents</source>
        <translation>%1 cents</translation>
    </message>
    <message>
        <source>Stage view</source>
        <translation>Vue scène</translation>
    </message>
    <message>
        <source>No note yet</source>
        <translation>Pas encore de note</translation>
    </message>
    <message>
        <source>, held</source>
        <translation>, maintenue</translation>
    </message>
    <message>
        <source>, in tune</source>
        <translation>, juste</translation>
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
        <translation>État</translation>
    </message>
    <message>
        <source>Capture: %1</source>
        <translation>Capture : %1</translation>
    </message>
</context>
<context>
    <name>StringMode</name>
    <message>
        <source>In tune</source>
        <translation>Juste</translation>
    </message>
    <message>
        <source>Tune up: %1 cents flat</source>
        <translation>Tendre : %1 cents trop bas</translation>
    </message>
    <message>
        <source>Tune down: %1 cents sharp</source>
        <translation>Détendre : %1 cents trop haut</translation>
    </message>
    <message>
        <source>Play the %1 string</source>
        <translation>Jouez la corde %1</translation>
    </message>
</context>
<context>
    <name>StringPanel</name>
    <message>
        <source>St&amp;ring set:</source>
        <translation>Jeu de co&amp;rdes :</translation>
    </message>
    <message>
        <source>The instrument and tuning whose strings are tuned</source>
        <translation>L’instrument et l’accord dont les cordes sont accordées</translation>
    </message>
    <message>
        <source>&amp;Edit sets…</source>
        <translation>&amp;Modifier les jeux…</translation>
    </message>
    <message>
        <source>Make, change and remove string sets of your own</source>
        <translation>Créer, modifier et supprimer vos propres jeux de cordes</translation>
    </message>
    <message>
        <source>The string being played lights up and gets a mark once in tune. Click a string, or press its number (1 to 9), to tune that one alone even when it is far off; again, or 0, to let go.</source>
        <translation>La corde jouée s’allume et reçoit une marque une fois juste. Cliquez sur une corde, ou tapez son numéro (1 à 9), pour n’accorder qu’elle, même très fausse ; à nouveau, ou 0, pour la relâcher.</translation>
    </message>
</context>
<context>
    <name>StringRowView</name>
    <message>
        <source>Strings</source>
        <translation>Cordes</translation>
    </message>
    <message>
        <source> (playing)</source>
        <translation> (jouée)</translation>
    </message>
    <message>
        <source> (in tune)</source>
        <translation> (juste)</translation>
    </message>
</context>
<context>
    <name>StringSetEditor</name>
    <message>
        <source>String Sets</source>
        <translation>Jeux de cordes</translation>
    </message>
    <message>
        <source>&amp;Sets:</source>
        <translation>&amp;Jeux :</translation>
    </message>
    <message>
        <source>The open strings in sounding pitch, lowest string first (or as they lie): a letter, a sharp (#) or flat (b), and the octave, e.g. &quot;D2 A2 D3 G3 A3 D4&quot;</source>
        <translation>Les cordes à vide à la hauteur réelle, la plus grave d’abord (ou dans leur ordre) : une lettre, un dièse (#) ou un bémol (b), et l’octave, p. ex. « D2 A2 D3 G3 A3 D4 »</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Nom :</translation>
    </message>
    <message>
        <source>N&amp;otes:</source>
        <translation>N&amp;otes :</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>Nou&amp;veau</translation>
    </message>
    <message>
        <source>S&amp;ave</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>My %1</source>
        <translation>Mon %1</translation>
    </message>
    <message>
        <source>S&amp;ave as new</source>
        <translation>&amp;Enregistrer comme nouveau</translation>
    </message>
</context>
<context>
    <name>StrobeView</name>
    <message>
        <source>Strobe tuner</source>
        <translation>Stroboscope</translation>
    </message>
    <message>
        <source>No note yet</source>
        <translation>Pas encore de note</translation>
    </message>
    <message>
        <source>, held</source>
        <translation>, maintenue</translation>
    </message>
    <message>
        <source>, in tune</source>
        <translation>, juste</translation>
    </message>
    <message>
        <source>%1, %2 cents%3</source>
        <translation>%1, %2 cents%3</translation>
    </message>
    <message>
        <source>%1 cents</source>
        <translation>%1 cents</translation>
    </message>
    <message>
        <source>A4 = %1 Hz</source>
        <translation>A4 = %1 Hz</translation>
    </message>
    <message>
        <source>◀ flat    sharp ▶</source>
        <translation>◀ bas    haut ▶</translation>
    </message>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Hz</translation>
    </message>
</context>
<context>
    <name>TuningPresenter</name>
    <message>
        <source>%1 on %2</source>
        <translation>%1 sur %2</translation>
    </message>
</context>
</TS>
