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
    <name>CaptureText</name>
    <message>
        <source>No usable sound device is selected</source>
        <translation>Aucun périphérique audio utilisable n’est choisi</translation>
    </message>
    <message>
        <source>A sound file is played as %1 Hz mono only</source>
        <translation>Un fichier son n’est lu qu’en %1 Hz mono</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot; (%2)</source>
        <translation>Impossible de lire « %1 » (%2)</translation>
    </message>
    <message>
        <source>Reading &quot;%1&quot; failed (%2)</source>
        <translation>La lecture de « %1 » a échoué (%2)</translation>
    </message>
    <message>
        <source>access was refused</source>
        <translation>l’accès a été refusé</translation>
    </message>
    <message>
        <source>the sound server asked for a key this user does not have</source>
        <translation>le serveur son demande une clé que cet utilisateur n’a pas</translation>
    </message>
    <message>
        <source>there is no such device</source>
        <translation>ce périphérique n’existe pas</translation>
    </message>
    <message>
        <source>that already exists</source>
        <translation>cela existe déjà</translation>
    </message>
    <message>
        <source>nothing answers at its address</source>
        <translation>rien ne répond à son adresse</translation>
    </message>
    <message>
        <source>the sound server&apos;s address is not valid</source>
        <translation>l’adresse du serveur son n’est pas valide</translation>
    </message>
    <message>
        <source>the sound server did not answer in time</source>
        <translation>le serveur son n’a pas répondu à temps</translation>
    </message>
    <message>
        <source>the connection was cut</source>
        <translation>la connexion a été coupée</translation>
    </message>
    <message>
        <source>the device was removed</source>
        <translation>le périphérique a été retiré</translation>
    </message>
    <message>
        <source>the device is busy</source>
        <translation>le périphérique est occupé</translation>
    </message>
    <message>
        <source>an input/output error</source>
        <translation>une erreur d’entrée/sortie</translation>
    </message>
    <message>
        <source>the sound server speaks another version of its protocol</source>
        <translation>le serveur son parle une autre version de son protocole</translation>
    </message>
    <message>
        <source>the sound server does not support it</source>
        <translation>le serveur son ne le prend pas en charge</translation>
    </message>
    <message>
        <source>the sound server found the request too large</source>
        <translation>le serveur son trouve la demande trop grande</translation>
    </message>
    <message>
        <source>a module of the sound server failed to start</source>
        <translation>un module du serveur son n’a pas démarré</translation>
    </message>
    <message>
        <source>the connection cannot be used after a fork</source>
        <translation>la connexion est inutilisable après un fork</translation>
    </message>
    <message>
        <source>the sound server refused the request</source>
        <translation>le serveur son a refusé la demande</translation>
    </message>
    <message>
        <source>the sound server failed (its error %1)</source>
        <translation>le serveur son a échoué (son erreur %1)</translation>
    </message>
    <message>
        <source>The sound server went away (%1)</source>
        <translation>Le serveur son a disparu (%1)</translation>
    </message>
    <message>
        <source>No sound server (%1)</source>
        <translation>Aucun serveur son (%1)</translation>
    </message>
    <message>
        <source>Cannot open a sound stream (%1)</source>
        <translation>Impossible d’ouvrir un flux audio (%1)</translation>
    </message>
    <message>
        <source>Cannot play on &quot;%1&quot; (%2)</source>
        <translation>Impossible de jouer sur « %1 » (%2)</translation>
    </message>
    <message>
        <source>The sound server has no output &quot;%1&quot;</source>
        <translation>Le serveur son n’a pas de sortie « %1 »</translation>
    </message>
    <message>
        <source>The default output went away while the tone played</source>
        <translation>La sortie par défaut a disparu pendant que la note jouait</translation>
    </message>
    <message>
        <source>The output &quot;%1&quot; went away while the tone played</source>
        <translation>La sortie « %1 » a disparu pendant que la note jouait</translation>
    </message>
    <message>
        <source>Playing on &quot;%1&quot; failed (%2)</source>
        <translation>La lecture sur « %1 » a échoué (%2)</translation>
    </message>
    <message>
        <source>the default output</source>
        <translation>la sortie par défaut</translation>
    </message>
    <message>
        <source>Playing failed (%1)</source>
        <translation>La lecture a échoué (%1)</translation>
    </message>
    <message>
        <source>The sound server did not answer within %1 ms</source>
        <translation>Le serveur son n’a pas répondu en %1 ms</translation>
    </message>
    <message>
        <source>Cannot start the sound server connection</source>
        <translation>Impossible d’établir la connexion au serveur son</translation>
    </message>
    <message>
        <source>The sound device &quot;%1&quot; went away</source>
        <translation>Le périphérique audio « %1 » a disparu</translation>
    </message>
    <message>
        <source>Cannot record from &quot;%1&quot; (%2)</source>
        <translation>Impossible d’enregistrer depuis « %1 » (%2)</translation>
    </message>
    <message>
        <source>The sound device &quot;%1&quot; went away (%2)</source>
        <translation>Le périphérique audio « %1 » a disparu (%2)</translation>
    </message>
    <message>
        <source>Reading from &quot;%1&quot; failed (%2)</source>
        <translation>La lecture depuis « %1 » a échoué (%2)</translation>
    </message>
    <message>
        <source>cannot start the sound server connection</source>
        <translation>impossible d’établir la connexion au serveur son</translation>
    </message>
    <message>
        <source>The sound server has no input device</source>
        <translation>Le serveur son n’a aucun périphérique d’entrée</translation>
    </message>
    <message>
        <source>The sound device &quot;%1&quot; is no longer available</source>
        <translation>Le périphérique audio « %1 » n’est plus disponible</translation>
    </message>
    <message>
        <source>The sound server went away</source>
        <translation>Le serveur son a disparu</translation>
    </message>
    <message>
        <source>Cannot record from &quot;%1&quot; (no answer within %2 ms)</source>
        <translation>Impossible d’enregistrer depuis « %1 » (pas de réponse en %2 ms)</translation>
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
    <message>
        <source>G&amp;erman note names (H for B)</source>
        <translation>Noms de notes a&amp;llemands (H pour B)</translation>
    </message>
    <message>
        <source>Name the note B as H, as German musicians write it</source>
        <translation>Nommer la note B « H », comme l’écrivent les musiciens allemands</translation>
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
    <message>
        <source>%1 (cannot be read)</source>
        <translation>%1 (illisible)</translation>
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
    <name>StringSet</name>
    <message>
        <source>Guitar (standard)</source>
        <translation>Guitare (standard)</translation>
    </message>
    <message>
        <source>Guitar, Drop D</source>
        <translation>Guitare, drop D</translation>
    </message>
    <message>
        <source>Guitar, DADGAD</source>
        <translation>Guitare, DADGAD</translation>
    </message>
    <message>
        <source>Guitar, open G</source>
        <translation>Guitare, open G</translation>
    </message>
    <message>
        <source>Guitar, open D</source>
        <translation>Guitare, open D</translation>
    </message>
    <message>
        <source>Guitar, open E</source>
        <translation>Guitare, open E</translation>
    </message>
    <message>
        <source>Guitar, half step down</source>
        <translation>Guitare, un demi-ton plus bas</translation>
    </message>
    <message>
        <source>Guitar, whole step down</source>
        <translation>Guitare, un ton plus bas</translation>
    </message>
    <message>
        <source>7-string guitar</source>
        <translation>Guitare 7 cordes</translation>
    </message>
    <message>
        <source>12-string guitar</source>
        <translation>Guitare 12 cordes</translation>
    </message>
    <message>
        <source>Bass, 4 strings</source>
        <translation>Basse, 4 cordes</translation>
    </message>
    <message>
        <source>Bass, 5 strings</source>
        <translation>Basse, 5 cordes</translation>
    </message>
    <message>
        <source>Ukulele</source>
        <translation>Ukulélé</translation>
    </message>
    <message>
        <source>Ukulele, low G</source>
        <translation>Ukulélé, sol grave</translation>
    </message>
    <message>
        <source>Baritone ukulele</source>
        <translation>Ukulélé baryton</translation>
    </message>
    <message>
        <source>Mandolin</source>
        <translation>Mandoline</translation>
    </message>
    <message>
        <source>Banjo, open G</source>
        <translation>Banjo, open G</translation>
    </message>
    <message>
        <source>Violin</source>
        <translation>Violon</translation>
    </message>
    <message>
        <source>Viola</source>
        <translation>Alto</translation>
    </message>
    <message>
        <source>Cello</source>
        <translation>Violoncelle</translation>
    </message>
    <message>
        <source>Double bass</source>
        <translation>Contrebasse</translation>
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
    <name>Temperament</name>
    <message>
        <source>Equal</source>
        <translation>Égal</translation>
    </message>
    <message>
        <source>Pythagorean</source>
        <translation>Pythagoricien</translation>
    </message>
    <message>
        <source>Just intonation (5-limit)</source>
        <translation>Intonation juste (limite 5)</translation>
    </message>
    <message>
        <source>Quarter-comma meantone</source>
        <translation>Mésotonique au quart de comma</translation>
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
        <translation>Douze demi-tons égaux de 100 cents.</translation>
    </message>
    <message>
        <source>Pure fifths (3:2) from Eb to G#, the wolf between G# and Eb. J. Murray Barbour, Tuning and Temperament: A Historical Survey (1951).</source>
        <translation>Quintes justes (3:2) de Eb à G#, la quinte du loup entre G# et Eb. J. Murray Barbour, Tuning and Temperament: A Historical Survey (1951).</translation>
    </message>
    <message>
        <source>Ratios 1/1 16/15 9/8 6/5 5/4 4/3 45/32 3/2 8/5 5/3 9/5 15/8: the pure triads of Gioseffo Zarlino, Le istitutioni harmoniche (1558), with the chromatic notes as pure thirds.</source>
        <translation>Rapports 1/1 16/15 9/8 6/5 5/4 4/3 45/32 3/2 8/5 5/3 9/5 15/8 : les accords parfaits purs de Gioseffo Zarlino, Le istitutioni harmoniche (1558), les notes chromatiques en tierces pures.</translation>
    </message>
    <message>
        <source>Fifths of 696.578 cents, a quarter syntonic comma narrow, pure major thirds; the wolf between G# and Eb. Pietro Aron, Toscanello in musica (1523).</source>
        <translation>Quintes de 696,578 cents, diminuées d’un quart de comma syntonique, tierces majeures pures ; la quinte du loup entre G# et Eb. Pietro Aron, Toscanello in musica (1523).</translation>
    </message>
    <message>
        <source>Fifths C-G, G-D, D-A and B-F# a quarter Pythagorean comma narrow, the others pure. Andreas Werckmeister, Musicalische Temperatur (1691).</source>
        <translation>Quintes C-G, G-D, D-A et B-F# diminuées d’un quart de comma pythagoricien, les autres pures. Andreas Werckmeister, Musicalische Temperatur (1691).</translation>
    </message>
    <message>
        <source>Fifths C-G, G-D, D-A and A-E a quarter syntonic comma narrow, F#-C# a schisma narrow, the others pure. Johann Philipp Kirnberger (1779), as given in Barbour, Tuning and Temperament (1951).</source>
        <translation>Quintes C-G, G-D, D-A et A-E diminuées d’un quart de comma syntonique, F#-C# d’un schisma, les autres pures. Johann Philipp Kirnberger (1779), d’après Barbour, Tuning and Temperament (1951).</translation>
    </message>
    <message>
        <source>Fifths F-C, C-G, G-D, D-A, A-E and E-B a sixth Pythagorean comma narrow, the others pure. Francescantonio Vallotti, Della scienza teorica e pratica della moderna musica (1779).</source>
        <translation>Quintes F-C, C-G, G-D, D-A, A-E et E-B diminuées d’un sixième de comma pythagoricien, les autres pures. Francescantonio Vallotti, Della scienza teorica e pratica della moderna musica (1779).</translation>
    </message>
    <message>
        <source>Fifths C-G, G-D, D-A, A-E, E-B and B-F# a sixth Pythagorean comma narrow, the others pure. Thomas Young, Outlines of experiments and inquiries respecting sound and light, Philosophical Transactions 90 (1800).</source>
        <translation>Quintes C-G, G-D, D-A, A-E, E-B et B-F# diminuées d’un sixième de comma pythagoricien, les autres pures. Thomas Young, Outlines of experiments and inquiries respecting sound and light, Philosophical Transactions 90 (1800).</translation>
    </message>
</context>
<context>
    <name>Timbre</name>
    <message>
        <source>Sine</source>
        <translation>Sinusoïdale</translation>
    </message>
    <message>
        <source>Soft (with harmonics)</source>
        <translation>Douce (avec harmoniques)</translation>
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
