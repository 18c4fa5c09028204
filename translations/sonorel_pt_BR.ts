<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About Sonorel</source>
        <translation>Sobre o Sonorel</translation>
    </message>
    <message>
        <source>A chromatic tuner for musicians.
Free software: GNU GPL, version 3 or later.</source>
        <translation>Um afinador cromático para músicos.
Software livre: GNU GPL, versão 3 ou posterior.</translation>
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
        <translation>Não chega som de “%1”; o afinador continua assim que ele voltar.</translation>
    </message>
    <message>
        <source>Capture stopped.</source>
        <translation>Captura parada.</translation>
    </message>
    <message>
        <source>Looking for sound inputs…</source>
        <translation>Procurando entradas de som…</translation>
    </message>
    <message>
        <source>No sound input found — is PulseAudio or PipeWire running?</source>
        <translation>Nenhuma entrada de som encontrada — o PulseAudio ou o PipeWire está rodando?</translation>
    </message>
    <message>
        <source>Looking for devices…</source>
        <translation>Procurando dispositivos…</translation>
    </message>
    <message>
        <source>No input device</source>
        <translation>Sem dispositivo de entrada</translation>
    </message>
    <message>
        <source>No sound server</source>
        <translation>Sem servidor</translation>
    </message>
    <message>
        <source>&quot;%1&quot; went away; &quot;%2&quot; is chosen until it is back.</source>
        <translation>“%1” sumiu; “%2” fica escolhido até ele voltar.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is back.</source>
        <translation>“%1” voltou.</translation>
    </message>
</context>
<context>
    <name>CaptureFrame</name>
    <message>
        <source>Not Recording</source>
        <translation>Sem escutar</translation>
    </message>
    <message>
        <source>Input level; sound left of the red mark is taken for noise</source>
        <translation>Nível de entrada; o que fica à esquerda da marca vermelha é tomado por ruído</translation>
    </message>
    <message>
        <source>Input level</source>
        <translation>Nível de entrada</translation>
    </message>
    <message>
        <source>&amp;Noise Filter:</source>
        <translation>Fil&amp;tro:</translation>
    </message>
    <message>
        <source>Sound quieter than this, in dB below full scale, is taken for noise</source>
        <translation>Som mais fraco que isto, em dB abaixo da escala cheia, é tomado por ruído</translation>
    </message>
    <message>
        <source>Slide to set the noise level for the tuner; at the left end, Auto follows the room</source>
        <translation>Deslize para ajustar o limiar de ruído; no extremo esquerdo, Auto acompanha a sala</translation>
    </message>
    <message>
        <source>Sound Device:</source>
        <translation>Placa de som:</translation>
    </message>
    <message>
        <source>Choose your sound card</source>
        <translation>Escolha sua placa de som</translation>
    </message>
    <message>
        <source>Sound Input:</source>
        <translation>Entrada de som:</translation>
    </message>
    <message>
        <source>Choose your input device</source>
        <translation>Escolha seu dispositivo de entrada</translation>
    </message>
    <message>
        <source>%1 dB</source>
        <translation>%1 dB</translation>
    </message>
    <message>
        <source>off</source>
        <translation>desligado</translation>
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
        <translation>Escutando</translation>
    </message>
</context>
<context>
    <name>CaptureText</name>
    <message>
        <source>No usable sound device is selected</source>
        <translation>Nenhum dispositivo de som utilizável está selecionado</translation>
    </message>
    <message>
        <source>A sound file is played as %1 Hz mono only</source>
        <translation>Só é possível tocar arquivos de som de %1 Hz mono</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot; (%2)</source>
        <translation>Não é possível ler “%1” (%2)</translation>
    </message>
    <message>
        <source>Reading &quot;%1&quot; failed (%2)</source>
        <translation>Falha ao ler “%1” (%2)</translation>
    </message>
    <message>
        <source>access was refused</source>
        <translation>o acesso foi negado</translation>
    </message>
    <message>
        <source>the sound server asked for a key this user does not have</source>
        <translation>o servidor de som pediu uma chave que este usuário não tem</translation>
    </message>
    <message>
        <source>there is no such device</source>
        <translation>esse dispositivo não existe</translation>
    </message>
    <message>
        <source>that already exists</source>
        <translation>já existe</translation>
    </message>
    <message>
        <source>nothing answers at its address</source>
        <translation>nada responde no seu endereço</translation>
    </message>
    <message>
        <source>the sound server&apos;s address is not valid</source>
        <translation>o endereço do servidor de som não é válido</translation>
    </message>
    <message>
        <source>the sound server did not answer in time</source>
        <translation>o servidor de som não respondeu a tempo</translation>
    </message>
    <message>
        <source>the connection was cut</source>
        <translation>a conexão caiu</translation>
    </message>
    <message>
        <source>the device was removed</source>
        <translation>o dispositivo foi removido</translation>
    </message>
    <message>
        <source>the device is busy</source>
        <translation>o dispositivo está ocupado</translation>
    </message>
    <message>
        <source>an input/output error</source>
        <translation>um erro de entrada/saída</translation>
    </message>
    <message>
        <source>the sound server speaks another version of its protocol</source>
        <translation>o servidor de som usa outra versão do protocolo dele</translation>
    </message>
    <message>
        <source>the sound server does not support it</source>
        <translation>o servidor de som não tem suporte para isso</translation>
    </message>
    <message>
        <source>the sound server found the request too large</source>
        <translation>o servidor de som achou a solicitação grande demais</translation>
    </message>
    <message>
        <source>a module of the sound server failed to start</source>
        <translation>um módulo do servidor de som não conseguiu iniciar</translation>
    </message>
    <message>
        <source>the connection cannot be used after a fork</source>
        <translation>a conexão não pode ser usada depois de um fork</translation>
    </message>
    <message>
        <source>the sound server refused the request</source>
        <translation>o servidor de som recusou a solicitação</translation>
    </message>
    <message>
        <source>the sound server failed (its error %1)</source>
        <translation>erro do servidor de som (código %1)</translation>
    </message>
    <message>
        <source>The sound server went away (%1)</source>
        <translation>O servidor de som sumiu (%1)</translation>
    </message>
    <message>
        <source>No sound server (%1)</source>
        <translation>Sem servidor de som (%1)</translation>
    </message>
    <message>
        <source>Cannot open a sound stream (%1)</source>
        <translation>Não é possível abrir um fluxo de som (%1)</translation>
    </message>
    <message>
        <source>Cannot play on &quot;%1&quot; (%2)</source>
        <translation>Não é possível tocar em “%1” (%2)</translation>
    </message>
    <message>
        <source>The sound server has no output &quot;%1&quot;</source>
        <translation>O servidor de som não tem a saída “%1”</translation>
    </message>
    <message>
        <source>The default output went away while the tone played</source>
        <translation>A saída padrão sumiu enquanto o tom tocava</translation>
    </message>
    <message>
        <source>The output &quot;%1&quot; went away while the tone played</source>
        <translation>A saída “%1” sumiu enquanto o tom tocava</translation>
    </message>
    <message>
        <source>Playing on &quot;%1&quot; failed (%2)</source>
        <translation>Falha ao tocar em “%1” (%2)</translation>
    </message>
    <message>
        <source>the default output</source>
        <translation>a saída padrão</translation>
    </message>
    <message>
        <source>Playing failed (%1)</source>
        <translation>Falha ao tocar (%1)</translation>
    </message>
    <message>
        <source>The sound server did not answer within %1 ms</source>
        <translation>O servidor de som não respondeu em %1 ms</translation>
    </message>
    <message>
        <source>Cannot start the sound server connection</source>
        <translation>Não é possível iniciar a conexão com o servidor de som</translation>
    </message>
    <message>
        <source>The sound device &quot;%1&quot; went away</source>
        <translation>O dispositivo de som “%1” sumiu</translation>
    </message>
    <message>
        <source>Cannot record from &quot;%1&quot; (%2)</source>
        <translation>Não é possível gravar de “%1” (%2)</translation>
    </message>
    <message>
        <source>The sound device &quot;%1&quot; went away (%2)</source>
        <translation>O dispositivo de som “%1” sumiu (%2)</translation>
    </message>
    <message>
        <source>Reading from &quot;%1&quot; failed (%2)</source>
        <translation>Falha ao ler de “%1” (%2)</translation>
    </message>
    <message>
        <source>cannot start the sound server connection</source>
        <translation>não é possível iniciar a conexão com o servidor de som</translation>
    </message>
    <message>
        <source>The sound server has no input device</source>
        <translation>O servidor de som não tem nenhum dispositivo de entrada</translation>
    </message>
    <message>
        <source>The sound device &quot;%1&quot; is no longer available</source>
        <translation>O dispositivo de som “%1” não está mais disponível</translation>
    </message>
    <message>
        <source>The sound server went away</source>
        <translation>O servidor de som sumiu</translation>
    </message>
    <message>
        <source>Cannot record from &quot;%1&quot; (no answer within %2 ms)</source>
        <translation>Não é possível gravar de “%1” (sem resposta em %2 ms)</translation>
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
        <translation>Indicador de afinação</translation>
    </message>
    <message>
        <source>No note yet</source>
        <translation>Nenhuma nota ainda</translation>
    </message>
    <message>
        <source>%1, %2%3</source>
        <translation>%1, %2%3</translation>
    </message>
    <message>
        <source>, held</source>
        <translation>, retida</translation>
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
        <translation>Ajuda do Sonorel</translation>
    </message>
    <message>
        <source>&amp;Type the first letters of a word:</source>
        <translation>&amp;Digite as primeiras letras de uma palavra:</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Conteúdo</translation>
    </message>
    <message>
        <source>&amp;Index</source>
        <translation>Índi&amp;ce</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Help not found&lt;/h2&gt;&lt;p&gt;The help file &lt;b&gt;%1&lt;/b&gt; could not be found. Reinstall Sonorel, or ask whoever built it where its help was put.&lt;/p&gt;</source>
        <translation>&lt;h2&gt;Ajuda não encontrada&lt;/h2&gt;&lt;p&gt;O arquivo de ajuda &lt;b&gt;%1&lt;/b&gt; não foi encontrado. Reinstale o Sonorel ou pergunte a quem o compilou onde a ajuda foi posta.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Conteúdo</translation>
    </message>
</context>
<context>
    <name>HistoryView</name>
    <message>
        <source>Pitch history</source>
        <translation>Histórico de altura</translation>
    </message>
    <message>
        <source>&amp;Copy Image</source>
        <translation>&amp;Copiar imagem</translation>
    </message>
    <message>
        <source>Save as &amp;PNG...</source>
        <translation>Salvar como &amp;PNG...</translation>
    </message>
    <message>
        <source>Save as C&amp;SV...</source>
        <translation>Salvar como C&amp;SV...</translation>
    </message>
    <message>
        <source>&amp;Length</source>
        <translation>&amp;Duração</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>now</source>
        <translation>agora</translation>
    </message>
    <message>
        <source>−%1 s</source>
        <translation>−%1 s</translation>
    </message>
    <message>
        <source>No note in the last %1 s</source>
        <translation>Nenhuma nota nos últimos %1 s</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Não é possível gravar %1: %2</translation>
    </message>
    <message>
        <source>Save the History as PNG</source>
        <translation>Salvar o histórico como PNG</translation>
    </message>
    <message>
        <source>PNG images (*.png)</source>
        <translation>Imagens PNG (*.png)</translation>
    </message>
    <message>
        <source>Save the History as CSV</source>
        <translation>Salvar o histórico como CSV</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Arquivos CSV (*.csv)</translation>
    </message>
</context>
<context>
    <name>HistoryWindow</name>
    <message>
        <source>History</source>
        <translation>Histórico</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Arquivo</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fechar</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Editar</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Exibir</translation>
    </message>
</context>
<context>
    <name>InstrumentPicker</name>
    <message>
        <source>&quot;%1&quot; is not an instrument in the list; the tuner still reads for %2. Pick an instrument from the list.</source>
        <translation>“%1” não é um instrumento da lista; o afinador continua medindo para %2. Escolha um instrumento da lista.</translation>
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
        <translation>Nenhuma nota ainda</translation>
    </message>
    <message>
        <source>%1 key lit</source>
        <translation>Tecla %1 acesa</translation>
    </message>
    <message>
        <source>%1, below the keyboard</source>
        <translation>%1, abaixo do teclado</translation>
    </message>
    <message>
        <source>%1, above the keyboard</source>
        <translation>%1, acima do teclado</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>OFF</source>
        <translation>DESL.</translation>
    </message>
    <message>
        <source>Starts and stops listening to the sound input</source>
        <translation>Liga e desliga a escuta da entrada de som</translation>
    </message>
    <message>
        <source>*Transpose:</source>
        <translation>*Transpor:</translation>
    </message>
    <message>
        <source>The tuning meter shows how in tune your instrument is. Instruments are in tune when the meter reads 0 cents.</source>
        <translation>O indicador mostra o quanto seu instrumento está afinado. Ele está afinado quando o indicador marca 0 cents.</translation>
    </message>
    <message>
        <source>The strobe drifts right when the note is sharp and left when it is flat, faster the further off it is, and stands still in tune.</source>
        <translation>O estroboscópio corre para a direita quando a nota está alta e para a esquerda quando está baixa, mais rápido quanto mais longe, e para quando está afinada.</translation>
    </message>
    <message>
        <source>Plots the note on the treble clef.</source>
        <translation>Mostra a nota na clave de sol.</translation>
    </message>
    <message>
        <source>Plots the note on the bass clef</source>
        <translation>Mostra a nota na clave de fá</translation>
    </message>
    <message>
        <source>Piano keyboard</source>
        <translation>Teclado de piano</translation>
    </message>
    <message>
        <source>*Note: The piano keyboard does not transpose. To synchronize with the tuning meter and musical score, set the dropdown to &apos;piano&apos;.</source>
        <translation>*Obs.: o teclado não transpõe. Para acompanhar o indicador e a partitura, escolha “Piano” na lista.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Arquivo</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Sair</translation>
    </message>
    <message>
        <source>Close the tuner</source>
        <translation>Fechar o afinador</translation>
    </message>
    <message>
        <source>&amp;Tuner</source>
        <translation>A&amp;finador</translation>
    </message>
    <message>
        <source>O&amp;n</source>
        <translation>&amp;Ligar</translation>
    </message>
    <message>
        <source>Switch listening on or off</source>
        <translation>Ligar ou desligar a escuta</translation>
    </message>
    <message>
        <source>O&amp;ff</source>
        <translation>&amp;Desligar</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Configurações</translation>
    </message>
    <message>
        <source>A4, the middle-C mark, the temperament and the reference tone</source>
        <translation>O A4, a marca do C central, o temperamento e o tom de referência</translation>
    </message>
    <message>
        <source>Stead&amp;y needle</source>
        <translation>&amp;Agulha estável</translation>
    </message>
    <message>
        <source>Show the median of the last 0.3 s of the note instead of every block</source>
        <translation>Mostrar a mediana dos últimos 0,3 s da nota em vez de cada bloco</translation>
    </message>
    <message>
        <source>S&amp;trobe</source>
        <translation>Es&amp;troboscópio</translation>
    </message>
    <message>
        <source>Show a strobe instead of the needle</source>
        <translation>Mostrar um estroboscópio em vez da agulha</translation>
    </message>
    <message>
        <source>&amp;History</source>
        <translation>&amp;Histórico</translation>
    </message>
    <message>
        <source>Show the pitch of the last seconds</source>
        <translation>Mostrar a altura dos últimos segundos</translation>
    </message>
    <message>
        <source>&amp;Play reference</source>
        <translation>Tocar &amp;referência</translation>
    </message>
    <message>
        <source>Play the lit key&apos;s note (or A4) until chosen again; click a key to change it</source>
        <translation>Tocar a nota da tecla acesa (ou A4) até escolher de novo; clique numa tecla para trocá-la</translation>
    </message>
    <message>
        <source>Sta&amp;ge view</source>
        <translation>Visão de &amp;palco</translation>
    </message>
    <message>
        <source>The note, the cents and the needle or strobe as large as the window, to read from afar</source>
        <translation>A nota, os cents e a agulha ou o estroboscópio do tamanho da janela, para ler de longe</translation>
    </message>
    <message>
        <source>&amp;Dark</source>
        <translation>&amp;Escuro</translation>
    </message>
    <message>
        <source>Light letters on a dark ground, for a dim stage</source>
        <translation>Letras claras em fundo escuro, para um palco na penumbra</translation>
    </message>
    <message>
        <source>Spea&amp;k readings</source>
        <translation>&amp;Falar leituras</translation>
    </message>
    <message>
        <source>Say the note and how far off it is, when it changes</source>
        <translation>Dizer a nota e o quanto ela se desvia, quando muda</translation>
    </message>
    <message>
        <source>&amp;Listen at start</source>
        <translation>Escutar ao &amp;iniciar</translation>
    </message>
    <message>
        <source>Start listening at once when the tuner was listening as it closed</source>
        <translation>Escutar logo se o afinador estava escutando ao fechar</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Aj&amp;uda</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Conteúdo</translation>
    </message>
    <message>
        <source>Open the help at its contents</source>
        <translation>Abrir a ajuda no conteúdo</translation>
    </message>
    <message>
        <source>&amp;Search For Help On...</source>
        <translation>&amp;Procurar ajuda sobre...</translation>
    </message>
    <message>
        <source>Open the help at its index of keywords</source>
        <translation>Abrir a ajuda no índice de palavras-chave</translation>
    </message>
    <message>
        <source>&amp;About </source>
        <translation>&amp;Sobre </translation>
    </message>
    <message>
        <source>The tuner&apos;s version and licence</source>
        <translation>Versão e licença do afinador</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>Tela cheia</translation>
    </message>
    <message>
        <source>Spoken readings: %1</source>
        <translation>Leituras faladas: %1</translation>
    </message>
    <message>
        <source>Reference tone: %1</source>
        <translation>Tom de referência: %1</translation>
    </message>
    <message>
        <source>Temperament: %1. Tuning in equal temperament.</source>
        <translation>Temperamento: %1. Afinando em temperamento igual.</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>LIG.</translation>
    </message>
    <message>
        <source>ON…</source>
        <translation>LIG.…</translation>
    </message>
    <message>
        <source>Listening: on</source>
        <translation>Escuta: ligada</translation>
    </message>
    <message>
        <source>Listening: starting</source>
        <translation>Escuta: iniciando</translation>
    </message>
    <message>
        <source>Listening: off</source>
        <translation>Escuta: desligada</translation>
    </message>
    <message>
        <source>Starting</source>
        <translation>Iniciando</translation>
    </message>
    <message>
        <source>St&amp;rings</source>
        <translation>C&amp;ordas</translation>
    </message>
    <message>
        <source>Tune the strings of a guitar, bass, ukulele or violin: the string played is found and lit</source>
        <translation>Afinar as cordas de violão, guitarra, baixo, ukulele ou violino: a corda tocada é reconhecida e acesa</translation>
    </message>
    <message>
        <source>Str&amp;um check</source>
        <translation>Conferir &amp;batida</translation>
    </message>
    <message>
        <source>Strum all strings at once and see each on its own meter</source>
        <translation>Toque todas as cordas de uma vez e veja cada uma no seu próprio medidor</translation>
    </message>
    <message>
        <source>G&amp;erman note names (H for B)</source>
        <translation>&amp;Nomes de notas alemães (H para B)</translation>
    </message>
    <message>
        <source>Name the note B as H, as German musicians write it</source>
        <translation>Chamar a nota B de H, como os músicos alemães a escrevem</translation>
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
        <translation>%1 cents abaixo</translation>
    </message>
    <message>
        <source>%1 cents sharp</source>
        <translation>%1 cents acima</translation>
    </message>
    <message>
        <source>%1 sharp</source>
        <translation>%1 sustenido</translation>
    </message>
    <message>
        <source>No note</source>
        <translation>Sem nota</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1, held</source>
        <translation>%1, retida</translation>
    </message>
</context>
<context>
    <name>ReadingReadout</name>
    <message>
        <source>The note played and how far it is from in tune</source>
        <translation>A nota tocada e o quanto falta para estar afinada</translation>
    </message>
    <message>
        <source>Reading: %1</source>
        <translation>Leitura: %1</translation>
    </message>
</context>
<context>
    <name>ReadingSpeaker</name>
    <message>
        <source>no speech engine answers (is speech-dispatcher installed?)</source>
        <translation>nenhum mecanismo de voz responde (o speech-dispatcher está instalado?)</translation>
    </message>
    <message>
        <source>no voice</source>
        <translation>sem voz</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>You must put in a tuning frequency greater than 400Hz and less than 500Hz</source>
        <translation>Informe uma frequência de afinação maior que 400 Hz e menor que 500 Hz</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configurações</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Hz</translation>
    </message>
    <message>
        <source>&amp;A4 frequency: every note is tuned from it.</source>
        <translation>Frequência do &amp;A4: todas as notas são afinadas a partir dela.</translation>
    </message>
    <message>
        <source>Show &quot;Middle &amp;C&quot; on piano keyboard</source>
        <translation>Mostrar o “&amp;C central” no teclado</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>&amp;Defaults</source>
        <translation>&amp;Padrões</translation>
    </message>
    <message>
        <source>&amp;Temperament:</source>
        <translation>&amp;Temperamento:</translation>
    </message>
    <message>
        <source>Scala file...</source>
        <translation>Arquivo Scala...</translation>
    </message>
    <message>
        <source>Tune to a historical temperament or a Scala .scl scale; the meter, strobe and history then read from its notes</source>
        <translation>Afinar num temperamento histórico ou numa escala Scala .scl; o indicador, o estroboscópio e o histórico passam a medir pelas notas dela</translation>
    </message>
    <message>
        <source>&amp;Key:</source>
        <translation>e&amp;m:</translation>
    </message>
    <message>
        <source>The note the temperament is built on (its 1/1); A stays at the reference</source>
        <translation>A nota sobre a qual o temperamento é construído (seu 1/1); o A fica na referência</translation>
    </message>
    <message>
        <source>&amp;Reference tone:</source>
        <translation>&amp;Referência:</translation>
    </message>
    <message>
        <source>Scala file %1</source>
        <translation>Arquivo Scala %1</translation>
    </message>
    <message>
        <source>The scale file %1 cannot be read; the main window tunes in equal temperament until it can.</source>
        <translation>O arquivo de escala %1 não pode ser lido; até lá a janela principal afina em temperamento igual.</translation>
    </message>
    <message>
        <source>Choose a Scala scale</source>
        <translation>Escolher uma escala Scala</translation>
    </message>
    <message>
        <source>Scala scales (*.scl);;All files (*)</source>
        <translation>Escalas Scala (*.scl);;Todos os arquivos (*)</translation>
    </message>
    <message>
        <source>This scale cannot be used, and the temperament stays as it was.</source>
        <translation>Esta escala não pode ser usada; o temperamento fica como estava.</translation>
    </message>
    <message>
        <source>%1 (cannot be read)</source>
        <translation>%1 (não pode ser lido)</translation>
    </message>
</context>
<context>
    <name>StaffView</name>
    <message>
        <source>Bass staff</source>
        <translation>Pauta na clave de fá</translation>
    </message>
    <message>
        <source>Treble staff</source>
        <translation>Pauta na clave de sol</translation>
    </message>
    <message>
        <source>No note yet</source>
        <translation>Nenhuma nota ainda</translation>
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
        <translation>Visão de palco</translation>
    </message>
    <message>
        <source>No note yet</source>
        <translation>Nenhuma nota ainda</translation>
    </message>
    <message>
        <source>, held</source>
        <translation>, retida</translation>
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
        <translation>Suba: %1 cents abaixo</translation>
    </message>
    <message>
        <source>Tune down: %1 cents sharp</source>
        <translation>Abaixe: %1 cents acima</translation>
    </message>
    <message>
        <source>Play the %1 string</source>
        <translation>Toque a corda %1</translation>
    </message>
</context>
<context>
    <name>StringPanel</name>
    <message>
        <source>St&amp;ring set:</source>
        <translation>Conjunto de co&amp;rdas:</translation>
    </message>
    <message>
        <source>The instrument and tuning whose strings are tuned</source>
        <translation>O instrumento e a afinação cujas cordas são afinadas</translation>
    </message>
    <message>
        <source>&amp;Edit sets…</source>
        <translation>&amp;Editar conjuntos…</translation>
    </message>
    <message>
        <source>Make, change and remove string sets of your own</source>
        <translation>Criar, mudar e remover seus próprios conjuntos de cordas</translation>
    </message>
    <message>
        <source>The string being played lights up and gets a mark once in tune. Click a string, or press its number (1 to 9), to tune that one alone even when it is far off; again, or 0, to let go.</source>
        <translation>A corda tocada acende e recebe uma marca quando afinada. Clique numa corda, ou tecle seu número (1 a 9), para afinar só ela mesmo muito fora; de novo, ou 0, para soltá-la.</translation>
    </message>
</context>
<context>
    <name>StringRowView</name>
    <message>
        <source>Strings</source>
        <translation>Cordas</translation>
    </message>
    <message>
        <source> (playing)</source>
        <translation> (tocando)</translation>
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
        <translation>Violão (padrão)</translation>
    </message>
    <message>
        <source>Guitar, Drop D</source>
        <translation>Violão, Drop D</translation>
    </message>
    <message>
        <source>Guitar, DADGAD</source>
        <translation>Violão, DADGAD</translation>
    </message>
    <message>
        <source>Guitar, open G</source>
        <translation>Violão, Open G</translation>
    </message>
    <message>
        <source>Guitar, open D</source>
        <translation>Violão, Open D</translation>
    </message>
    <message>
        <source>Guitar, open E</source>
        <translation>Violão, Open E</translation>
    </message>
    <message>
        <source>Guitar, half step down</source>
        <translation>Violão, meio tom abaixo</translation>
    </message>
    <message>
        <source>Guitar, whole step down</source>
        <translation>Violão, um tom abaixo</translation>
    </message>
    <message>
        <source>7-string guitar</source>
        <translation>Violão de 7 cordas</translation>
    </message>
    <message>
        <source>12-string guitar</source>
        <translation>Violão de 12 cordas</translation>
    </message>
    <message>
        <source>Bass, 4 strings</source>
        <translation>Baixo, 4 cordas</translation>
    </message>
    <message>
        <source>Bass, 5 strings</source>
        <translation>Baixo, 5 cordas</translation>
    </message>
    <message>
        <source>Ukulele</source>
        <translation>Ukulele</translation>
    </message>
    <message>
        <source>Ukulele, low G</source>
        <translation>Ukulele, G grave</translation>
    </message>
    <message>
        <source>Baritone ukulele</source>
        <translation>Ukulele barítono</translation>
    </message>
    <message>
        <source>Mandolin</source>
        <translation>Bandolim</translation>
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
        <translation>Violoncelo</translation>
    </message>
    <message>
        <source>Double bass</source>
        <translation>Contrabaixo</translation>
    </message>
</context>
<context>
    <name>StringSetEditor</name>
    <message>
        <source>String Sets</source>
        <translation>Conjuntos de cordas</translation>
    </message>
    <message>
        <source>&amp;Sets:</source>
        <translation>&amp;Conjuntos:</translation>
    </message>
    <message>
        <source>The open strings in sounding pitch, lowest string first (or as they lie): a letter, a sharp (#) or flat (b), and the octave, e.g. &quot;D2 A2 D3 G3 A3 D4&quot;</source>
        <translation>As cordas soltas na altura real, a mais grave primeiro (ou como estão): uma letra, um sustenido (#) ou bemol (b), e a oitava, p. ex. “D2 A2 D3 G3 A3 D4”</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Nome:</translation>
    </message>
    <message>
        <source>N&amp;otes:</source>
        <translation>N&amp;otas:</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>No&amp;vo</translation>
    </message>
    <message>
        <source>S&amp;ave</source>
        <translation>S&amp;alvar</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Remover</translation>
    </message>
    <message>
        <source>My %1</source>
        <translation>Meu %1</translation>
    </message>
    <message>
        <source>S&amp;ave as new</source>
        <translation>S&amp;alvar como novo</translation>
    </message>
</context>
<context>
    <name>StrobeView</name>
    <message>
        <source>Strobe tuner</source>
        <translation>Estroboscópio</translation>
    </message>
    <message>
        <source>No note yet</source>
        <translation>Nenhuma nota ainda</translation>
    </message>
    <message>
        <source>, held</source>
        <translation>, retida</translation>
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
        <translation>◀ baixo    alto ▶</translation>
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
        <translation>Entonação justa (limite 5)</translation>
    </message>
    <message>
        <source>Quarter-comma meantone</source>
        <translation>Mesotônico de 1/4 de coma</translation>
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
        <translation>Doze semitons iguais de 100 cents.</translation>
    </message>
    <message>
        <source>Pure fifths (3:2) from Eb to G#, the wolf between G# and Eb. J. Murray Barbour, Tuning and Temperament: A Historical Survey (1951).</source>
        <translation>Quintas justas (3:2) de Eb a G#, a quinta do lobo entre G# e Eb. J. Murray Barbour, Tuning and Temperament: A Historical Survey (1951).</translation>
    </message>
    <message>
        <source>Ratios 1/1 16/15 9/8 6/5 5/4 4/3 45/32 3/2 8/5 5/3 9/5 15/8: the pure triads of Gioseffo Zarlino, Le istitutioni harmoniche (1558), with the chromatic notes as pure thirds.</source>
        <translation>Razões 1/1 16/15 9/8 6/5 5/4 4/3 45/32 3/2 8/5 5/3 9/5 15/8: as tríades puras de Gioseffo Zarlino, Le istitutioni harmoniche (1558), com as notas cromáticas como terças puras.</translation>
    </message>
    <message>
        <source>Fifths of 696.578 cents, a quarter syntonic comma narrow, pure major thirds; the wolf between G# and Eb. Pietro Aron, Toscanello in musica (1523).</source>
        <translation>Quintas de 696,578 cents, um quarto de coma sintônica mais estreitas, terças maiores puras; a quinta do lobo entre G# e Eb. Pietro Aron, Toscanello in musica (1523).</translation>
    </message>
    <message>
        <source>Fifths C-G, G-D, D-A and B-F# a quarter Pythagorean comma narrow, the others pure. Andreas Werckmeister, Musicalische Temperatur (1691).</source>
        <translation>Quintas C-G, G-D, D-A e B-F# um quarto de coma pitagórica mais estreitas, as outras puras. Andreas Werckmeister, Musicalische Temperatur (1691).</translation>
    </message>
    <message>
        <source>Fifths C-G, G-D, D-A and A-E a quarter syntonic comma narrow, F#-C# a schisma narrow, the others pure. Johann Philipp Kirnberger (1779), as given in Barbour, Tuning and Temperament (1951).</source>
        <translation>Quintas C-G, G-D, D-A e A-E um quarto de coma sintônica mais estreitas, F#-C# um schisma mais estreita, as outras puras. Johann Philipp Kirnberger (1779), segundo Barbour, Tuning and Temperament (1951).</translation>
    </message>
    <message>
        <source>Fifths F-C, C-G, G-D, D-A, A-E and E-B a sixth Pythagorean comma narrow, the others pure. Francescantonio Vallotti, Della scienza teorica e pratica della moderna musica (1779).</source>
        <translation>Quintas F-C, C-G, G-D, D-A, A-E e E-B um sexto de coma pitagórica mais estreitas, as outras puras. Francescantonio Vallotti, Della scienza teorica e pratica della moderna musica (1779).</translation>
    </message>
    <message>
        <source>Fifths C-G, G-D, D-A, A-E, E-B and B-F# a sixth Pythagorean comma narrow, the others pure. Thomas Young, Outlines of experiments and inquiries respecting sound and light, Philosophical Transactions 90 (1800).</source>
        <translation>Quintas C-G, G-D, D-A, A-E, E-B e B-F# um sexto de coma pitagórica mais estreitas, as outras puras. Thomas Young, Outlines of experiments and inquiries respecting sound and light, Philosophical Transactions 90 (1800).</translation>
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
        <translation>Suave (com harmônicos)</translation>
    </message>
</context>
<context>
    <name>TuningPresenter</name>
    <message>
        <source>%1 on %2</source>
        <translation>%1 em %2</translation>
    </message>
</context>
</TS>
