<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About Sonorel</source>
        <translation>Acerca de Sonorel</translation>
    </message>
    <message>
        <source>A chromatic tuner for musicians.
Free software: GNU GPL, version 3 or later.</source>
        <translation>Un afinador cromático para músicos.
Software libre: GNU GPL, versión 3 o posterior.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>CaptureController</name>
    <message>
        <source>No sound is coming from &quot;%1&quot;; the tuner goes on as soon as it comes again.</source>
        <translation>No llega sonido de «%1»; el afinador sigue en cuanto vuelva.</translation>
    </message>
    <message>
        <source>Capture stopped.</source>
        <translation>Captura detenida.</translation>
    </message>
    <message>
        <source>Looking for sound inputs…</source>
        <translation>Buscando entradas de sonido…</translation>
    </message>
    <message>
        <source>No sound input found — is PulseAudio or PipeWire running?</source>
        <translation>No se encontró ninguna entrada de sonido: ¿está en marcha PulseAudio o PipeWire?</translation>
    </message>
    <message>
        <source>Looking for devices…</source>
        <translation>Buscando dispositivos…</translation>
    </message>
    <message>
        <source>No input device</source>
        <translation>Sin dispositivo de entrada</translation>
    </message>
    <message>
        <source>No sound server</source>
        <translation>Sin servidor</translation>
    </message>
    <message>
        <source>&quot;%1&quot; went away; &quot;%2&quot; is chosen until it is back.</source>
        <translation>«%1» ha desaparecido; se usa «%2» hasta que vuelva.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is back.</source>
        <translation>«%1» ha vuelto.</translation>
    </message>
</context>
<context>
    <name>CaptureFrame</name>
    <message>
        <source>Not Recording</source>
        <translation>Sin escuchar</translation>
    </message>
    <message>
        <source>Input level; sound left of the red mark is taken for noise</source>
        <translation>Nivel de entrada; lo que queda a la izquierda de la marca roja se toma por ruido</translation>
    </message>
    <message>
        <source>Input level</source>
        <translation>Nivel de entrada</translation>
    </message>
    <message>
        <source>&amp;Noise Filter:</source>
        <translation>Fil&amp;tro:</translation>
    </message>
    <message>
        <source>Sound quieter than this, in dB below full scale, is taken for noise</source>
        <translation>El sonido más débil que esto, en dB bajo la escala completa, se toma por ruido</translation>
    </message>
    <message>
        <source>Slide to set the noise level for the tuner; at the left end, Auto follows the room</source>
        <translation>Deslice para fijar el umbral de ruido; en el extremo izquierdo, Auto sigue a la sala</translation>
    </message>
    <message>
        <source>Sound Device:</source>
        <translation>Tarjeta de sonido:</translation>
    </message>
    <message>
        <source>Choose your sound card</source>
        <translation>Elija su tarjeta de sonido</translation>
    </message>
    <message>
        <source>Sound Input:</source>
        <translation>Entrada:</translation>
    </message>
    <message>
        <source>Choose your input device</source>
        <translation>Elija su dispositivo de entrada</translation>
    </message>
    <message>
        <source>%1 dB</source>
        <translation>%1 dB</translation>
    </message>
    <message>
        <source>off</source>
        <translation>apagado</translation>
    </message>
    <message>
        <source>Auto %1</source>
        <translation>Auto %1</translation>
    </message>
    <message>
        <source>Starting…</source>
        <translation>Iniciando…</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Escuchando</translation>
    </message>
</context>
<context>
    <name>CaptureText</name>
    <message>
        <source>No usable sound device is selected</source>
        <translation>No se ha elegido ningún dispositivo de sonido utilizable</translation>
    </message>
    <message>
        <source>A sound file is played as %1 Hz mono only</source>
        <translation>Solo se reproducen archivos de sonido de %1 Hz mono</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot; (%2)</source>
        <translation>No se puede leer «%1» (%2)</translation>
    </message>
    <message>
        <source>Reading &quot;%1&quot; failed (%2)</source>
        <translation>Error al leer «%1» (%2)</translation>
    </message>
    <message>
        <source>access was refused</source>
        <translation>se denegó el acceso</translation>
    </message>
    <message>
        <source>the sound server asked for a key this user does not have</source>
        <translation>el servidor de sonido pidió una clave que este usuario no tiene</translation>
    </message>
    <message>
        <source>there is no such device</source>
        <translation>ese dispositivo no existe</translation>
    </message>
    <message>
        <source>that already exists</source>
        <translation>ya existe</translation>
    </message>
    <message>
        <source>nothing answers at its address</source>
        <translation>nada responde en su dirección</translation>
    </message>
    <message>
        <source>the sound server&apos;s address is not valid</source>
        <translation>la dirección del servidor de sonido no es válida</translation>
    </message>
    <message>
        <source>the sound server did not answer in time</source>
        <translation>el servidor de sonido no respondió a tiempo</translation>
    </message>
    <message>
        <source>the connection was cut</source>
        <translation>se cortó la conexión</translation>
    </message>
    <message>
        <source>the device was removed</source>
        <translation>se quitó el dispositivo</translation>
    </message>
    <message>
        <source>the device is busy</source>
        <translation>el dispositivo está ocupado</translation>
    </message>
    <message>
        <source>an input/output error</source>
        <translation>un error de entrada/salida</translation>
    </message>
    <message>
        <source>the sound server speaks another version of its protocol</source>
        <translation>el servidor de sonido usa otra versión de su protocolo</translation>
    </message>
    <message>
        <source>the sound server does not support it</source>
        <translation>el servidor de sonido no lo admite</translation>
    </message>
    <message>
        <source>the sound server found the request too large</source>
        <translation>el servidor de sonido consideró la petición demasiado grande</translation>
    </message>
    <message>
        <source>a module of the sound server failed to start</source>
        <translation>un módulo del servidor de sonido no pudo iniciarse</translation>
    </message>
    <message>
        <source>the connection cannot be used after a fork</source>
        <translation>la conexión no se puede usar después de un fork</translation>
    </message>
    <message>
        <source>the sound server refused the request</source>
        <translation>el servidor de sonido rechazó la petición</translation>
    </message>
    <message>
        <source>the sound server failed (its error %1)</source>
        <translation>error del servidor de sonido (código %1)</translation>
    </message>
    <message>
        <source>The sound server went away (%1)</source>
        <translation>El servidor de sonido ha desaparecido (%1)</translation>
    </message>
    <message>
        <source>No sound server (%1)</source>
        <translation>Sin servidor de sonido (%1)</translation>
    </message>
    <message>
        <source>Cannot open a sound stream (%1)</source>
        <translation>No se puede abrir un flujo de sonido (%1)</translation>
    </message>
    <message>
        <source>Cannot play on &quot;%1&quot; (%2)</source>
        <translation>No se puede reproducir en «%1» (%2)</translation>
    </message>
    <message>
        <source>The sound server has no output &quot;%1&quot;</source>
        <translation>El servidor de sonido no tiene la salida «%1»</translation>
    </message>
    <message>
        <source>The default output went away while the tone played</source>
        <translation>La salida predeterminada desapareció mientras sonaba el tono</translation>
    </message>
    <message>
        <source>The output &quot;%1&quot; went away while the tone played</source>
        <translation>La salida «%1» desapareció mientras sonaba el tono</translation>
    </message>
    <message>
        <source>Playing on &quot;%1&quot; failed (%2)</source>
        <translation>Error al reproducir en «%1» (%2)</translation>
    </message>
    <message>
        <source>the default output</source>
        <translation>la salida predeterminada</translation>
    </message>
    <message>
        <source>Playing failed (%1)</source>
        <translation>Error de reproducción (%1)</translation>
    </message>
    <message>
        <source>The sound server did not answer within %1 ms</source>
        <translation>El servidor de sonido no respondió en %1 ms</translation>
    </message>
    <message>
        <source>Cannot start the sound server connection</source>
        <translation>No se puede iniciar la conexión con el servidor de sonido</translation>
    </message>
    <message>
        <source>The sound device &quot;%1&quot; went away</source>
        <translation>El dispositivo de sonido «%1» ha desaparecido</translation>
    </message>
    <message>
        <source>Cannot record from &quot;%1&quot; (%2)</source>
        <translation>No se puede grabar desde «%1» (%2)</translation>
    </message>
    <message>
        <source>The sound device &quot;%1&quot; went away (%2)</source>
        <translation>El dispositivo de sonido «%1» ha desaparecido (%2)</translation>
    </message>
    <message>
        <source>Reading from &quot;%1&quot; failed (%2)</source>
        <translation>Error al leer desde «%1» (%2)</translation>
    </message>
    <message>
        <source>cannot start the sound server connection</source>
        <translation>no se puede iniciar la conexión con el servidor de sonido</translation>
    </message>
    <message>
        <source>The sound server has no input device</source>
        <translation>El servidor de sonido no tiene ningún dispositivo de entrada</translation>
    </message>
    <message>
        <source>The sound device &quot;%1&quot; is no longer available</source>
        <translation>El dispositivo de sonido «%1» ya no está disponible</translation>
    </message>
    <message>
        <source>The sound server went away</source>
        <translation>El servidor de sonido ha desaparecido</translation>
    </message>
    <message>
        <source>Cannot record from &quot;%1&quot; (no answer within %2 ms)</source>
        <translation>No se puede grabar desde «%1» (sin respuesta en %2 ms)</translation>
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
        <translation>Indicador de afinación</translation>
    </message>
    <message>
        <source>No note yet</source>
        <translation>Aún no hay nota</translation>
    </message>
    <message>
        <source>%1, %2%3</source>
        <translation>%1, %2%3</translation>
    </message>
    <message>
        <source>, held</source>
        <translation>, retenida</translation>
    </message>
    <message>
        <source>, in tune</source>
        <translation>, afinada</translation>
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
        <translation>Ayuda de Sonorel</translation>
    </message>
    <message>
        <source>&amp;Type the first letters of a word:</source>
        <translation>&amp;Escriba las primeras letras de una palabra:</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Contenido</translation>
    </message>
    <message>
        <source>&amp;Index</source>
        <translation>Índi&amp;ce</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Help not found&lt;/h2&gt;&lt;p&gt;The help file &lt;b&gt;%1&lt;/b&gt; could not be found. Reinstall Sonorel, or ask whoever built it where its help was put.&lt;/p&gt;</source>
        <translation>&lt;h2&gt;Ayuda no encontrada&lt;/h2&gt;&lt;p&gt;No se encontró el archivo de ayuda &lt;b&gt;%1&lt;/b&gt;. Reinstale Sonorel o pregunte a quien lo compiló dónde puso la ayuda.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Contenido</translation>
    </message>
</context>
<context>
    <name>HistoryView</name>
    <message>
        <source>Pitch history</source>
        <translation>Historial de altura</translation>
    </message>
    <message>
        <source>&amp;Copy Image</source>
        <translation>&amp;Copiar imagen</translation>
    </message>
    <message>
        <source>Save as &amp;PNG...</source>
        <translation>Guardar como &amp;PNG...</translation>
    </message>
    <message>
        <source>Save as C&amp;SV...</source>
        <translation>Guardar como C&amp;SV...</translation>
    </message>
    <message>
        <source>&amp;Length</source>
        <translation>&amp;Duración</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>now</source>
        <translation>ahora</translation>
    </message>
    <message>
        <source>−%1 s</source>
        <translation>−%1 s</translation>
    </message>
    <message>
        <source>No note in the last %1 s</source>
        <translation>Ninguna nota en los últimos %1 s</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>No se puede escribir %1: %2</translation>
    </message>
    <message>
        <source>Save the History as PNG</source>
        <translation>Guardar el historial como PNG</translation>
    </message>
    <message>
        <source>PNG images (*.png)</source>
        <translation>Imágenes PNG (*.png)</translation>
    </message>
    <message>
        <source>Save the History as CSV</source>
        <translation>Guardar el historial como CSV</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Archivos CSV (*.csv)</translation>
    </message>
</context>
<context>
    <name>HistoryWindow</name>
    <message>
        <source>History</source>
        <translation>Historial</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Editar</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ver</translation>
    </message>
</context>
<context>
    <name>InstrumentPicker</name>
    <message>
        <source>&quot;%1&quot; is not an instrument in the list; the tuner still reads for %2. Pick an instrument from the list.</source>
        <translation>«%1» no es un instrumento de la lista; el afinador sigue midiendo para %2. Elija un instrumento de la lista.</translation>
    </message>
</context>
<context>
    <name>KeyboardView</name>
    <message>
        <source>Piano keyboard</source>
        <translation>Teclado de piano</translation>
    </message>
    <message>
        <source>No note yet</source>
        <translation>Aún no hay nota</translation>
    </message>
    <message>
        <source>%1 key lit</source>
        <translation>Tecla %1 encendida</translation>
    </message>
    <message>
        <source>%1, below the keyboard</source>
        <translation>%1, por debajo del teclado</translation>
    </message>
    <message>
        <source>%1, above the keyboard</source>
        <translation>%1, por encima del teclado</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>OFF</source>
        <translation>NO</translation>
    </message>
    <message>
        <source>Starts and stops listening to the sound input</source>
        <translation>Inicia y detiene la escucha de la entrada de sonido</translation>
    </message>
    <message>
        <source>*Transpose:</source>
        <translation>*Transponer:</translation>
    </message>
    <message>
        <source>The tuning meter shows how in tune your instrument is. Instruments are in tune when the meter reads 0 cents.</source>
        <translation>El indicador muestra lo afinado que está su instrumento. Está afinado cuando marca 0 cents.</translation>
    </message>
    <message>
        <source>The strobe drifts right when the note is sharp and left when it is flat, faster the further off it is, and stands still in tune.</source>
        <translation>El estroboscopio se desplaza a la derecha si la nota está alta y a la izquierda si está baja, más rápido cuanto más se aleja, y se detiene cuando está afinada.</translation>
    </message>
    <message>
        <source>Plots the note on the treble clef.</source>
        <translation>Sitúa la nota en clave de sol.</translation>
    </message>
    <message>
        <source>Plots the note on the bass clef</source>
        <translation>Sitúa la nota en clave de fa</translation>
    </message>
    <message>
        <source>Piano keyboard</source>
        <translation>Teclado de piano</translation>
    </message>
    <message>
        <source>*Note: The piano keyboard does not transpose. To synchronize with the tuning meter and musical score, set the dropdown to &apos;piano&apos;.</source>
        <translation>*Nota: el teclado no transpone. Para que coincida con el indicador y la partitura, elija «Piano» en la lista.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Close the tuner</source>
        <translation>Cerrar el afinador</translation>
    </message>
    <message>
        <source>&amp;Tuner</source>
        <translation>A&amp;finador</translation>
    </message>
    <message>
        <source>O&amp;n</source>
        <translation>&amp;Encender</translation>
    </message>
    <message>
        <source>Switch listening on or off</source>
        <translation>Encender o apagar la escucha</translation>
    </message>
    <message>
        <source>O&amp;ff</source>
        <translation>A&amp;pagar</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Ajustes</translation>
    </message>
    <message>
        <source>A4, the middle-C mark, the temperament and the reference tone</source>
        <translation>El A4, la marca del C central, el temperamento y el tono de referencia</translation>
    </message>
    <message>
        <source>Stead&amp;y needle</source>
        <translation>A&amp;guja estable</translation>
    </message>
    <message>
        <source>Show the median of the last 0.3 s of the note instead of every block</source>
        <translation>Mostrar la mediana de los últimos 0,3 s de la nota en lugar de cada bloque</translation>
    </message>
    <message>
        <source>S&amp;trobe</source>
        <translation>Es&amp;troboscopio</translation>
    </message>
    <message>
        <source>Show a strobe instead of the needle</source>
        <translation>Mostrar un estroboscopio en lugar de la aguja</translation>
    </message>
    <message>
        <source>&amp;History</source>
        <translation>&amp;Historial</translation>
    </message>
    <message>
        <source>Show the pitch of the last seconds</source>
        <translation>Mostrar la altura de los últimos segundos</translation>
    </message>
    <message>
        <source>&amp;Play reference</source>
        <translation>Tocar &amp;referencia</translation>
    </message>
    <message>
        <source>Play the lit key&apos;s note (or A4) until chosen again; click a key to change it</source>
        <translation>Tocar la nota de la tecla encendida (o A4) hasta elegirlo de nuevo; pulse una tecla para cambiarla</translation>
    </message>
    <message>
        <source>Sta&amp;ge view</source>
        <translation>Vista de es&amp;cenario</translation>
    </message>
    <message>
        <source>The note, the cents and the needle or strobe as large as the window, to read from afar</source>
        <translation>La nota, los cents y la aguja o el estroboscopio a toda la ventana, para leer de lejos</translation>
    </message>
    <message>
        <source>&amp;Dark</source>
        <translation>&amp;Oscuro</translation>
    </message>
    <message>
        <source>Light letters on a dark ground, for a dim stage</source>
        <translation>Letras claras sobre fondo oscuro, para un escenario en penumbra</translation>
    </message>
    <message>
        <source>Spea&amp;k readings</source>
        <translation>&amp;Decir lecturas</translation>
    </message>
    <message>
        <source>Say the note and how far off it is, when it changes</source>
        <translation>Decir la nota y cuánto se desvía, cuando cambia</translation>
    </message>
    <message>
        <source>&amp;Listen at start</source>
        <translation>Escuchar al &amp;iniciar</translation>
    </message>
    <message>
        <source>Start listening at once when the tuner was listening as it closed</source>
        <translation>Escuchar en seguida si el afinador escuchaba al cerrarse</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Ay&amp;uda</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Contenido</translation>
    </message>
    <message>
        <source>Open the help at its contents</source>
        <translation>Abrir la ayuda en el contenido</translation>
    </message>
    <message>
        <source>&amp;Search For Help On...</source>
        <translation>&amp;Buscar ayuda sobre...</translation>
    </message>
    <message>
        <source>Open the help at its index of keywords</source>
        <translation>Abrir la ayuda en el índice de palabras clave</translation>
    </message>
    <message>
        <source>&amp;About </source>
        <translation>Acerca &amp;de </translation>
    </message>
    <message>
        <source>The tuner&apos;s version and licence</source>
        <translation>Versión y licencia del afinador</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>Pantalla completa</translation>
    </message>
    <message>
        <source>Spoken readings: %1</source>
        <translation>Lecturas habladas: %1</translation>
    </message>
    <message>
        <source>Reference tone: %1</source>
        <translation>Tono de referencia: %1</translation>
    </message>
    <message>
        <source>Temperament: %1. Tuning in equal temperament.</source>
        <translation>Temperamento: %1. Se afina en temperamento igual.</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>SÍ</translation>
    </message>
    <message>
        <source>ON…</source>
        <translation>SÍ…</translation>
    </message>
    <message>
        <source>Listening: on</source>
        <translation>Escucha: encendida</translation>
    </message>
    <message>
        <source>Listening: starting</source>
        <translation>Escucha: iniciando</translation>
    </message>
    <message>
        <source>Listening: off</source>
        <translation>Escucha: apagada</translation>
    </message>
    <message>
        <source>Starting</source>
        <translation>Iniciando</translation>
    </message>
    <message>
        <source>St&amp;rings</source>
        <translation>Cuerda&amp;s</translation>
    </message>
    <message>
        <source>Tune the strings of a guitar, bass, ukulele or violin: the string played is found and lit</source>
        <translation>Afinar las cuerdas de una guitarra, un bajo, un ukelele o un violín: la cuerda tocada se reconoce y se ilumina</translation>
    </message>
    <message>
        <source>Str&amp;um check</source>
        <translation>Comprobar rasg&amp;ueo</translation>
    </message>
    <message>
        <source>Strum all strings at once and see each on its own meter</source>
        <translation>Rasguee todas las cuerdas a la vez y vea cada una en su propio indicador</translation>
    </message>
    <message>
        <source>G&amp;erman note names (H for B)</source>
        <translation>&amp;Nombres de notas alemanes (H por B)</translation>
    </message>
    <message>
        <source>Name the note B as H, as German musicians write it</source>
        <translation>Llamar H a la nota B, como la escriben los músicos alemanes</translation>
    </message>
</context>
<context>
    <name>ReadingPhrases</name>
    <message>
        <source>in tune</source>
        <translation>afinado</translation>
    </message>
    <message>
        <source>%1 cents flat</source>
        <translation>%1 cents bajo</translation>
    </message>
    <message>
        <source>%1 cents sharp</source>
        <translation>%1 cents alto</translation>
    </message>
    <message>
        <source>%1 sharp</source>
        <translation>%1 sostenido</translation>
    </message>
    <message>
        <source>No note</source>
        <translation>Sin nota</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1, held</source>
        <translation>%1, retenida</translation>
    </message>
</context>
<context>
    <name>ReadingReadout</name>
    <message>
        <source>The note played and how far it is from in tune</source>
        <translation>La nota tocada y cuánto le falta para estar afinada</translation>
    </message>
    <message>
        <source>Reading: %1</source>
        <translation>Lectura: %1</translation>
    </message>
</context>
<context>
    <name>ReadingSpeaker</name>
    <message>
        <source>no speech engine answers (is speech-dispatcher installed?)</source>
        <translation>ningún motor de voz responde (¿está instalado speech-dispatcher?)</translation>
    </message>
    <message>
        <source>no voice</source>
        <translation>sin voz</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>You must put in a tuning frequency greater than 400Hz and less than 500Hz</source>
        <translation>Debe introducir una frecuencia de afinación mayor que 400 Hz y menor que 500 Hz</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Hz</translation>
    </message>
    <message>
        <source>&amp;A4 frequency: every note is tuned from it.</source>
        <translation>Frecuencia del &amp;A4: todas las notas se afinan a partir de ella.</translation>
    </message>
    <message>
        <source>Show &quot;Middle &amp;C&quot; on piano keyboard</source>
        <translation>Mostrar el «&amp;C central» en el teclado</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>&amp;Defaults</source>
        <translation>&amp;Predeterminados</translation>
    </message>
    <message>
        <source>&amp;Temperament:</source>
        <translation>&amp;Temperamento:</translation>
    </message>
    <message>
        <source>Scala file...</source>
        <translation>Archivo Scala...</translation>
    </message>
    <message>
        <source>Tune to a historical temperament or a Scala .scl scale; the meter, strobe and history then read from its notes</source>
        <translation>Afinar en un temperamento histórico o una escala Scala .scl; el indicador, el estroboscopio y el historial miden entonces según sus notas</translation>
    </message>
    <message>
        <source>&amp;Key:</source>
        <translation>e&amp;n:</translation>
    </message>
    <message>
        <source>The note the temperament is built on (its 1/1); A stays at the reference</source>
        <translation>La nota sobre la que se construye el temperamento (su 1/1); el A queda en la referencia</translation>
    </message>
    <message>
        <source>&amp;Reference tone:</source>
        <translation>Tono de &amp;ref.:</translation>
    </message>
    <message>
        <source>Scala file %1</source>
        <translation>Archivo Scala %1</translation>
    </message>
    <message>
        <source>The scale file %1 cannot be read; the main window tunes in equal temperament until it can.</source>
        <translation>No se puede leer el archivo de escala %1; la ventana principal afina en temperamento igual mientras tanto.</translation>
    </message>
    <message>
        <source>Choose a Scala scale</source>
        <translation>Elegir una escala Scala</translation>
    </message>
    <message>
        <source>Scala scales (*.scl);;All files (*)</source>
        <translation>Escalas Scala (*.scl);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>This scale cannot be used, and the temperament stays as it was.</source>
        <translation>Esta escala no se puede usar; el temperamento queda como estaba.</translation>
    </message>
    <message>
        <source>%1 (cannot be read)</source>
        <translation>%1 (no se puede leer)</translation>
    </message>
</context>
<context>
    <name>StaffView</name>
    <message>
        <source>Bass staff</source>
        <translation>Pentagrama en clave de fa</translation>
    </message>
    <message>
        <source>Treble staff</source>
        <translation>Pentagrama en clave de sol</translation>
    </message>
    <message>
        <source>No note yet</source>
        <translation>Aún no hay nota</translation>
    </message>
    <message>
        <source>%1, written %2</source>
        <translation>%1, escrita %2</translation>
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
        <translation>Vista de escenario</translation>
    </message>
    <message>
        <source>No note yet</source>
        <translation>Aún no hay nota</translation>
    </message>
    <message>
        <source>, held</source>
        <translation>, retenida</translation>
    </message>
    <message>
        <source>, in tune</source>
        <translation>, afinada</translation>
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
        <translation>Estado</translation>
    </message>
    <message>
        <source>Capture: %1</source>
        <translation>Captura: %1</translation>
    </message>
</context>
<context>
    <name>StringMode</name>
    <message>
        <source>In tune</source>
        <translation>Afinada</translation>
    </message>
    <message>
        <source>Tune up: %1 cents flat</source>
        <translation>Suba: %1 cents baja</translation>
    </message>
    <message>
        <source>Tune down: %1 cents sharp</source>
        <translation>Baje: %1 cents alta</translation>
    </message>
    <message>
        <source>Play the %1 string</source>
        <translation>Toque la cuerda %1</translation>
    </message>
</context>
<context>
    <name>StringPanel</name>
    <message>
        <source>St&amp;ring set:</source>
        <translation>Juego de cue&amp;rdas:</translation>
    </message>
    <message>
        <source>The instrument and tuning whose strings are tuned</source>
        <translation>El instrumento y la afinación cuyas cuerdas se afinan</translation>
    </message>
    <message>
        <source>&amp;Edit sets…</source>
        <translation>&amp;Editar juegos…</translation>
    </message>
    <message>
        <source>Make, change and remove string sets of your own</source>
        <translation>Crear, cambiar y quitar juegos de cuerdas propios</translation>
    </message>
    <message>
        <source>The string being played lights up and gets a mark once in tune. Click a string, or press its number (1 to 9), to tune that one alone even when it is far off; again, or 0, to let go.</source>
        <translation>La cuerda que suena se ilumina y recibe una marca al quedar afinada. Haga clic en una cuerda, o pulse su número (1 a 9), para afinar solo esa aunque esté muy desafinada; otra vez, o 0, para soltarla.</translation>
    </message>
</context>
<context>
    <name>StringRowView</name>
    <message>
        <source>Strings</source>
        <translation>Cuerdas</translation>
    </message>
    <message>
        <source> (playing)</source>
        <translation> (sonando)</translation>
    </message>
    <message>
        <source> (in tune)</source>
        <translation> (afinada)</translation>
    </message>
</context>
<context>
    <name>StringSet</name>
    <message>
        <source>Guitar (standard)</source>
        <translation>Guitarra (estándar)</translation>
    </message>
    <message>
        <source>Guitar, Drop D</source>
        <translation>Guitarra, Drop D</translation>
    </message>
    <message>
        <source>Guitar, DADGAD</source>
        <translation>Guitarra, DADGAD</translation>
    </message>
    <message>
        <source>Guitar, open G</source>
        <translation>Guitarra, Open G</translation>
    </message>
    <message>
        <source>Guitar, open D</source>
        <translation>Guitarra, Open D</translation>
    </message>
    <message>
        <source>Guitar, open E</source>
        <translation>Guitarra, Open E</translation>
    </message>
    <message>
        <source>Guitar, half step down</source>
        <translation>Guitarra, medio tono abajo</translation>
    </message>
    <message>
        <source>Guitar, whole step down</source>
        <translation>Guitarra, un tono abajo</translation>
    </message>
    <message>
        <source>7-string guitar</source>
        <translation>Guitarra de 7 cuerdas</translation>
    </message>
    <message>
        <source>12-string guitar</source>
        <translation>Guitarra de 12 cuerdas</translation>
    </message>
    <message>
        <source>Bass, 4 strings</source>
        <translation>Bajo, 4 cuerdas</translation>
    </message>
    <message>
        <source>Bass, 5 strings</source>
        <translation>Bajo, 5 cuerdas</translation>
    </message>
    <message>
        <source>Ukulele</source>
        <translation>Ukelele</translation>
    </message>
    <message>
        <source>Ukulele, low G</source>
        <translation>Ukelele, G grave</translation>
    </message>
    <message>
        <source>Baritone ukulele</source>
        <translation>Ukelele barítono</translation>
    </message>
    <message>
        <source>Mandolin</source>
        <translation>Mandolina</translation>
    </message>
    <message>
        <source>Banjo, open G</source>
        <translation>Banjo, Open G</translation>
    </message>
    <message>
        <source>Violin</source>
        <translation>Violín</translation>
    </message>
    <message>
        <source>Viola</source>
        <translation>Viola</translation>
    </message>
    <message>
        <source>Cello</source>
        <translation>Violonchelo</translation>
    </message>
    <message>
        <source>Double bass</source>
        <translation>Contrabajo</translation>
    </message>
</context>
<context>
    <name>StringSetEditor</name>
    <message>
        <source>String Sets</source>
        <translation>Juegos de cuerdas</translation>
    </message>
    <message>
        <source>&amp;Sets:</source>
        <translation>&amp;Juegos:</translation>
    </message>
    <message>
        <source>The open strings in sounding pitch, lowest string first (or as they lie): a letter, a sharp (#) or flat (b), and the octave, e.g. &quot;D2 A2 D3 G3 A3 D4&quot;</source>
        <translation>Las cuerdas al aire en sonido real, la más grave primero (o como están): una letra, un sostenido (#) o bemol (b), y la octava, p. ej. «D2 A2 D3 G3 A3 D4»</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Nombre:</translation>
    </message>
    <message>
        <source>N&amp;otes:</source>
        <translation>N&amp;otas:</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>N&amp;uevo</translation>
    </message>
    <message>
        <source>S&amp;ave</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Quitar</translation>
    </message>
    <message>
        <source>My %1</source>
        <translation>Mi %1</translation>
    </message>
    <message>
        <source>S&amp;ave as new</source>
        <translation>&amp;Guardar como nuevo</translation>
    </message>
</context>
<context>
    <name>StrobeView</name>
    <message>
        <source>Strobe tuner</source>
        <translation>Estroboscopio</translation>
    </message>
    <message>
        <source>No note yet</source>
        <translation>Aún no hay nota</translation>
    </message>
    <message>
        <source>, held</source>
        <translation>, retenida</translation>
    </message>
    <message>
        <source>, in tune</source>
        <translation>, afinada</translation>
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
        <translation>◀ bajo    alto ▶</translation>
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
        <translation>Temperamento igual</translation>
    </message>
    <message>
        <source>Pythagorean</source>
        <translation>Pitagórico</translation>
    </message>
    <message>
        <source>Just intonation (5-limit)</source>
        <translation>Entonación justa (límite 5)</translation>
    </message>
    <message>
        <source>Quarter-comma meantone</source>
        <translation>Mesotónico de 1/4 de coma</translation>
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
        <translation>Doce semitonos iguales de 100 cents.</translation>
    </message>
    <message>
        <source>Pure fifths (3:2) from Eb to G#, the wolf between G# and Eb. J. Murray Barbour, Tuning and Temperament: A Historical Survey (1951).</source>
        <translation>Quintas justas (3:2) de Eb a G#, la quinta del lobo entre G# y Eb. J. Murray Barbour, Tuning and Temperament: A Historical Survey (1951).</translation>
    </message>
    <message>
        <source>Ratios 1/1 16/15 9/8 6/5 5/4 4/3 45/32 3/2 8/5 5/3 9/5 15/8: the pure triads of Gioseffo Zarlino, Le istitutioni harmoniche (1558), with the chromatic notes as pure thirds.</source>
        <translation>Razones 1/1 16/15 9/8 6/5 5/4 4/3 45/32 3/2 8/5 5/3 9/5 15/8: las tríadas puras de Gioseffo Zarlino, Le istitutioni harmoniche (1558), con las notas cromáticas como terceras puras.</translation>
    </message>
    <message>
        <source>Fifths of 696.578 cents, a quarter syntonic comma narrow, pure major thirds; the wolf between G# and Eb. Pietro Aron, Toscanello in musica (1523).</source>
        <translation>Quintas de 696,578 cents, un cuarto de coma sintónica más estrechas, terceras mayores puras; la quinta del lobo entre G# y Eb. Pietro Aron, Toscanello in musica (1523).</translation>
    </message>
    <message>
        <source>Fifths C-G, G-D, D-A and B-F# a quarter Pythagorean comma narrow, the others pure. Andreas Werckmeister, Musicalische Temperatur (1691).</source>
        <translation>Quintas C-G, G-D, D-A y B-F# un cuarto de coma pitagórica más estrechas, las demás puras. Andreas Werckmeister, Musicalische Temperatur (1691).</translation>
    </message>
    <message>
        <source>Fifths C-G, G-D, D-A and A-E a quarter syntonic comma narrow, F#-C# a schisma narrow, the others pure. Johann Philipp Kirnberger (1779), as given in Barbour, Tuning and Temperament (1951).</source>
        <translation>Quintas C-G, G-D, D-A y A-E un cuarto de coma sintónica más estrechas, F#-C# un esquisma más estrecha, las demás puras. Johann Philipp Kirnberger (1779), según Barbour, Tuning and Temperament (1951).</translation>
    </message>
    <message>
        <source>Fifths F-C, C-G, G-D, D-A, A-E and E-B a sixth Pythagorean comma narrow, the others pure. Francescantonio Vallotti, Della scienza teorica e pratica della moderna musica (1779).</source>
        <translation>Quintas F-C, C-G, G-D, D-A, A-E y E-B un sexto de coma pitagórica más estrechas, las demás puras. Francescantonio Vallotti, Della scienza teorica e pratica della moderna musica (1779).</translation>
    </message>
    <message>
        <source>Fifths C-G, G-D, D-A, A-E, E-B and B-F# a sixth Pythagorean comma narrow, the others pure. Thomas Young, Outlines of experiments and inquiries respecting sound and light, Philosophical Transactions 90 (1800).</source>
        <translation>Quintas C-G, G-D, D-A, A-E, E-B y B-F# un sexto de coma pitagórica más estrechas, las demás puras. Thomas Young, Outlines of experiments and inquiries respecting sound and light, Philosophical Transactions 90 (1800).</translation>
    </message>
</context>
<context>
    <name>Timbre</name>
    <message>
        <source>Sine</source>
        <translation>Senoidal</translation>
    </message>
    <message>
        <source>Soft (with harmonics)</source>
        <translation>Suave (con armónicos)</translation>
    </message>
</context>
<context>
    <name>TuningPresenter</name>
    <message>
        <source>%1 on %2</source>
        <translation>%1 en %2</translation>
    </message>
</context>
</TS>
