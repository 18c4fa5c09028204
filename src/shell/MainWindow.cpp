// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "shell/MainWindow.h"

#include "analysis/NoteNaming.h"
#include "display/CentsGauge.h"
#include "display/DisplayStyle.h"
#include "display/HistoryView.h"
#include "display/KeyboardView.h"
#include "display/StaffView.h"
#include "display/StageView.h"
#include "display/StrobeView.h"
#include "display/StringRowView.h"
#include "help/AboutDialog.h"
#include "help/BuildConfig.h"
#include "help/HelpViewer.h"
#include "settings/AttachLabel.h"
#include "settings/SettingsDialog.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsStore.h"
#include "shell/CaptureFrame.h"
#include "shell/DesignLayout.h"
#include "shell/HistoryWindow.h"
#include "shell/InstrumentPicker.h"
#include "shell/ReadingReadout.h"
#include "shell/ReadingSpeaker.h"
#include "shell/ReferenceTone.h"
#include "shell/StagePage.h"
#include "shell/StatusBar.h"
#include "shell/StringMode.h"
#include "shell/StringPanel.h"
#include "shell/StringSetEditor.h"
#include "shell/StoredOptions.h"
#include "shell/TuningPresenter.h"
#include "shell/WindowLook.h"
#include "shell/WindowMenus.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>

#include <array>
#include <initializer_list>
#include <limits>
#include <utility>

namespace {

namespace keys = sonorel::settings;
using sonorel::display::ReadingView;

// Shorthand so each design rectangle below is written as left, top, width and height in twips,
// turned into a pixel rectangle by DesignLayout::fromTwips.
QRect place(int left, int top, int width, int height) { return DesignLayout::fromTwips(left, top, width, height); }

// The A that the reference tone plays when no key is lit.
constexpr int kReferenceDefaultNote = sonorel::kA4Note;

}  // namespace

// The parts are made before buildForm() because the form's CaptureFrame and StringPanel take the
// controller and the string mode by reference. The status bar is made before wire() and the error
// handler because both use it. showCaptureState() runs after buildMenus() because it sets the On
// and Off menu checks.
MainWindow::MainWindow(SettingsStore& store, const CaptureController::RecorderFactory& makeRecorder, QString helpFile,
                       QWidget* parent)
    : QMainWindow(parent), m_store(store), m_helpFile(std::move(helpFile)), m_placement(*this) {
    setObjectName("mainWindow");
    setWindowTitle(QString::fromUtf8(sonorel::build::kAppTitle));
    setWindowIcon(QIcon(":/sonorel/sonorel.svg"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, sonorel::display::kWindowGrey);
    setPalette(pal);
    // The light palette, with the window grey already set, is kept so setDark() can build the dark
    // one from it and go back to it exactly.
    m_lightPalette = pal;
    setAutoFillBackground(true);

    m_capture = new CaptureController(makeRecorder, this);
    m_presenter = new TuningPresenter(this);
    // The tone asks for a frequency each time it plays, so turning string mode on or off changes
    // the next note's pitch without rebuilding the tone.
    m_strings = new StringMode(m_store, this);
    // In string mode the tone sounds a string's equal-tempered target, as the strings are tuned.
    m_tone = new ReferenceTone(
        [this](int note) { return m_strings->isOn() ? m_strings->targetFrequency(note) : m_presenter->noteFrequency(note); },
        this);
    // The speaker gets a factory, not a voice, so the text-to-speech voice is made only when the
    // speaker asks for one.
    m_speaker = new ReadingSpeaker([] { return std::make_unique<TextToSpeechVoice>(); }, this);

    buildForm();
    buildMenus();
    m_statusBar = new StatusBar(this);
    setStatusBar(m_statusBar);
    wire();
    // wire() has just connected stateChanged for later changes; this call paints the state the
    // controller already has on the button, the status bar and the On and Off menus.
    showCaptureState(m_capture->state());
    // Until load(): the first-start size, every control and both bars with the design's margin.
    resize(sizeHint());

    // Failed settings writes during the run show as a notice; unload() gives them a last try
    // through flush().
    m_store.setErrorHandler([this](const QString& message) { m_statusBar->showNotice(NoticeKind::SettingsNotSaved, message); });
}

// The handler captures this, while the store is held by reference from outside, so it is cleared
// before the window goes away.
MainWindow::~MainWindow() { m_store.setErrorHandler({}); }

void MainWindow::buildForm() {
    // Two pages: the form, and the stage view that fills the window instead of it.
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName("pages");
    setCentralWidget(m_pages);
    auto* client = new QWidget(m_pages);
    client->setObjectName("client");
    m_pages->addWidget(client);
    // Every control stands at its design place; a larger window scales them all by one factor.
    m_design = new DesignLayout(client);
    DesignLayout& design = *m_design;

    m_captureButton = new QPushButton(tr("OFF"), client);
    m_captureButton->setObjectName("captureButton");
    design.place(m_captureButton, place(120, 120, 735, 375));
    m_captureButton->setAccessibleDescription(tr("Starts and stops listening to the sound input"));

    auto* instrumentLabel = new QLabel(tr("*Transpose:"), client);
    instrumentLabel->setObjectName("instrumentLabel");
    instrumentLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    design.place(instrumentLabel, place(7440, 180, 1035, 255));
    m_instrumentPicker = new InstrumentPicker(client);
    m_instrumentPicker->setObjectName("instrumentCombo");
    design.place(m_instrumentPicker, place(8520, 120, 2655, 315));
    attachLabel(instrumentLabel, m_instrumentPicker);

    // The frame is given the design layout and its own rectangle, 120,540 to 2895,5130 twips, and
    // lays out its slider and combos inside it.
    m_captureFrame = new CaptureFrame(*m_capture, design, place(120, 540, 2775, 4590), client);

    // The displays draw their text to their own size; only their boxes are scaled.
    constexpr auto own = DesignLayout::FontScaling::Own;
    m_meter = new CentsGauge(client);
    m_meter->setObjectName("tuningMeter");
    // The meter, the strobe and the readout share one rectangle, 3000,600 with a size of 4335 by
    // 2895. showStrobe() shows only one of the meter and the strobe at a time.
    design.place(m_meter, place(3000, 600, 4335, 2895), own);
    m_meter->setToolTip(tr("The tuning meter shows how in tune your instrument is. "
                           "Instruments are in tune when the meter reads 0 cents."));

    // The strobe takes the meter's place while Tuner > Strobe is ticked.
    m_strobe = new StrobeView(client);
    m_strobe->setObjectName("strobe");
    design.place(m_strobe, place(3000, 600, 4335, 2895), own);
    m_strobe->setToolTip(tr("The strobe drifts right when the note is sharp and left when it is flat, "
                            "faster the further off it is, and stands still in tune."));
    // Hidden until load() calls showStrobe() with the stored choice.
    m_strobe->hide();

    m_trebleStaff = new StaffView(client);
    m_trebleStaff->setObjectName("trebleStaff");
    design.place(m_trebleStaff, place(7440, 600, 1815, 2895), own);
    m_trebleStaff->setToolTip(tr("Plots the note on the treble clef."));

    m_bassStaff = new StaffView(client);
    m_bassStaff->setObjectName("bassStaff");
    m_bassStaff->setClef(sonorel::display::Clef::Bass);
    design.place(m_bassStaff, place(9360, 600, 1815, 2895), own);
    m_bassStaff->setToolTip(tr("Plots the note on the bass clef"));

    m_keyboard = new KeyboardView(client);
    m_keyboard->setObjectName("keyboard");
    design.place(m_keyboard, place(3000, 3720, 8175, 1395), own);
    m_keyboard->setToolTip(tr("Piano keyboard"));

    // Over the meter and the strobe: the reading in words, for the Tab key and screen readers.
    m_readout = new ReadingReadout(client);
    m_readout->setObjectName("readingReadout");
    design.place(m_readout, place(3000, 600, 4335, 2895), own);
    // raise() keeps the readout above the meter and the strobe that share its rectangle.
    m_readout->raise();

    // The five displays and the string panel share one 8.25-point font. The readout and the labels
    // keep the window's font.
    QFont displayFont = font();
    displayFont.setPointSizeF(8.25);
    for (QWidget* display : std::initializer_list<QWidget*>{m_meter, m_strobe, m_trebleStaff, m_bassStaff, m_keyboard})
        display->setFont(displayFont);

    // The pitch history: a window of its own over this one.
    m_historyWindow = new HistoryWindow(this);
    m_history = m_historyWindow->view();

    // The stage page holds its own stage view and strobe, which are fed like the form's meter and
    // strobe.
    auto* stage = new StagePage(m_pages);
    m_stage = stage->view();
    m_stageStrobe = stage->strobe();
    m_pages->addWidget(stage);

    auto* keyboardNote = new QLabel(tr("*Note: The piano keyboard does not transpose. To synchronize with the tuning "
                                       "meter and musical score, set the dropdown to 'piano'."),
                                    client);
    keyboardNote->setObjectName("keyboardNote");
    // The note is kept so showStringMode() can hide it along with the keyboard.
    m_keyboardNote = keyboardNote;
    keyboardNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    keyboardNote->setWordWrap(true);
    design.place(keyboardNote, place(120, 5220, 10935, 435));

    // String mode: the strings where the keyboard and its note stand.
    m_stringPanel = new StringPanel(*m_strings, client);
    // The panel starts where the keyboard does but is 1935 twips tall instead of 1395. 3720 + 1935
    // = 5655, which is the bottom of the keyboard note (5220 + 435), so in string mode the panel
    // covers the rows of both.
    design.place(m_stringPanel, place(3000, 3720, 8175, 1935), own);
    m_stringPanel->setFont(displayFont);
    m_stringPanel->hide();

    // Tab follows the eye: the switch, the instrument, then the sound controls top to bottom.
    setTabOrder(m_captureButton, m_readout);
    setTabOrder(m_readout, m_instrumentPicker);
    setTabOrder(m_instrumentPicker, m_captureFrame->noiseSlider());
    setTabOrder(m_captureFrame->noiseSlider(), m_captureFrame->deviceCombo());
    setTabOrder(m_captureFrame->deviceCombo(), m_captureFrame->inputCombo());
}

// setChecked() keeps the menu in step when load() calls this. It does not emit triggered, so the
// menu's handler does not run again.
void MainWindow::showStage(bool on) {
    m_pages->setCurrentIndex(on ? 1 : 0);
    m_menus.stage->setChecked(on);
}

// The dark palette is always derived from the kept light one, so switching back and forth never
// compounds the change. The history window is given the palette explicitly. Each menu check is set
// here so load() and the menu agree.
void MainWindow::setDark(bool dark) {
    setPalette(dark ? darkPalette(m_lightPalette) : m_lightPalette);
    for (ReadingView* view : views()) view->setDark(dark);
    m_historyWindow->setPalette(palette());
    m_captureFrame->setDark(dark);
    m_stringPanel->setDark(dark);
    m_menus.dark->setChecked(dark);
}

// The order is keyboard, both staves, meter, strobe, history, then the stage page's view and
// strobe. setDark() walks all eight.
std::array<ReadingView*, 8> MainWindow::views() const {
    return {m_keyboard, m_trebleStaff, m_bassStaff, m_meter, m_strobe, m_history, m_stage, m_stageStrobe};
}

// Each option's action applies the change and then writes it to the store. load() reads the same
// keys back. The On and Off actions both toggle capture; showCaptureState() then sets both checks
// from the new state.
void MainWindow::buildMenus() {
    m_menus = buildWindowMenus(*this);
    connect(m_menus.exit, &QAction::triggered, this, &QWidget::close);
    connect(m_menus.on, &QAction::triggered, m_capture, &CaptureController::toggle);
    connect(m_menus.off, &QAction::triggered, m_capture, &CaptureController::toggle);
    connect(m_menus.settings, &QAction::triggered, this, &MainWindow::openSettings);
    connect(m_menus.steady, &QAction::triggered, this, [this](bool on) {
        m_presenter->setSteady(on);
        m_store.writeBool(keys::kSettings, keys::kSteadyNeedle, on);
    });
    connect(m_menus.strobe, &QAction::triggered, this, [this](bool on) {
        showStrobe(on);
        m_store.writeBool(keys::kSettings, keys::kStrobe, on);
    });
    connect(m_menus.history, &QAction::triggered, this, &MainWindow::openHistory);
    connect(m_menus.reference, &QAction::triggered, this, &MainWindow::toggleReferenceTone);
    connect(m_menus.stage, &QAction::triggered, this, [this](bool on) {
        showStage(on);
        m_store.writeBool(keys::kSettings, keys::kStageView, on);
    });
    connect(m_menus.dark, &QAction::triggered, this, [this](bool on) {
        setDark(on);
        m_store.writeBool(keys::kSettings, keys::kDark, on);
    });
    connect(m_menus.speak, &QAction::triggered, this, [this](bool on) {
        m_speaker->setEnabled(on);
        if (!on) m_statusBar->clearNotice(NoticeKind::Speech);
        m_store.writeBool(keys::kSettings, keys::kSpeakReadings, on);
    });
    connect(m_menus.germanNames, &QAction::triggered, this, [this](bool on) {
        setGermanNames(on);
        m_store.writeBool(keys::kSettings, keys::kGermanNoteNames, on);
    });
    // String mode's own changed signal runs showStringMode(), which sets both menu checks, so
    // these actions need no handler here.
    connect(m_menus.strings, &QAction::triggered, m_strings, &StringMode::setOn);
    connect(m_menus.strum, &QAction::triggered, m_strings, &StringMode::setStrum);
    // This choice is only stored; load() reads it, together with kListening, at the next start.
    connect(m_menus.listenAtStart, &QAction::triggered, this,
            [this](bool on) { m_store.writeBool(keys::kSettings, keys::kListenAtStart, on); });
    connect(m_menus.helpContents, &QAction::triggered, this, [this] { openHelp(sonorel::help::HelpCommand::Contents); });
    connect(m_menus.helpIndex, &QAction::triggered, this, [this] { openHelp(sonorel::help::HelpCommand::Index); });
    connect(m_menus.about, &QAction::triggered, this, [this] {
        AboutDialog about(this);
        about.exec();
    });
    // One lambda serves both actions, so full screen, its check and the enabled state of Leave
    // Full Screen always change together.
    const auto fullScreen = [this](bool on) {
        m_placement.setFullScreen(on);
        m_menus.fullScreen->setChecked(on);
        m_menus.leaveFullScreen->setEnabled(on);
    };
    connect(m_menus.fullScreen, &QAction::triggered, this, fullScreen);
    connect(m_menus.leaveFullScreen, &QAction::triggered, this, [fullScreen] { fullScreen(false); });
}

// Capture feeds the presenter, and the presenter feeds the views. Blocks also drive onBlock() for
// the count and the gate mark. The end of a capture releases both the presenter and string mode.
void MainWindow::wire() {
    connect(m_captureButton, &QPushButton::clicked, m_capture, &CaptureController::toggle);
    connect(m_capture, &CaptureController::stateChanged, this, &MainWindow::showCaptureState);
    connect(m_capture, &CaptureController::soundReady, m_presenter, &TuningPresenter::takeBlock);
    connect(m_capture, &CaptureController::blockReady, this, &MainWindow::onBlock);
    connect(m_capture, &CaptureController::captureEnded, m_presenter, &TuningPresenter::release);
    connect(m_capture, &CaptureController::soundStalled, m_presenter, &TuningPresenter::stall);
    connect(m_capture, &CaptureController::notice, m_statusBar, &StatusBar::showNotice);
    connect(m_statusBar, &StatusBar::noticeChanged, m_captureFrame, &CaptureFrame::setNoticeTip);

    // One reading, every view; in string mode the meters show the lit string's.
    for (ReadingView* view : {static_cast<ReadingView*>(m_keyboard), static_cast<ReadingView*>(m_trebleStaff),
                              static_cast<ReadingView*>(m_bassStaff), static_cast<ReadingView*>(m_history)})
        connect(m_presenter, &TuningPresenter::readingChanged, dynamic_cast<QObject*>(view),
                [view](const sonorel::display::ShownReading& reading) { view->showReading(reading); });
    connect(m_presenter, &TuningPresenter::readingChanged, this, &MainWindow::showMeters);
    // A note held steady: the recorder may hand its sound on two hops at a time.
    connect(m_presenter, &TuningPresenter::restChanged, this,
            [this](bool atRest) { m_capture->recorder().setReadingAtRest(atRest); });
    // Only in string mode does the block go on to string mode, together with the session's reading
    // and the gate's sample level.
    connect(m_presenter, &TuningPresenter::blockRead, this, [this](std::span<const std::int16_t> block) {
        if (m_strings->isOn()) m_strings->takeBlock(block, m_presenter->sessionReading(), m_presenter->gateSampleLevel());
    });
    connect(m_presenter, &TuningPresenter::tuningChanged, this, [this] { m_strings->setA4(m_presenter->a4()); });
    connect(m_capture, &CaptureController::captureEnded, m_strings, &StringMode::release);
    connect(m_strings, &StringMode::changed, this, &MainWindow::showStringMode);
    connect(m_stringPanel, &StringPanel::editRequested, this, [this] { StringSetEditor(*m_strings, this).exec(); });
    // Clicking a string toggles its lock. If the tone is already sounding and a string is now
    // played, the tone moves to that string's note. A silent tone stays silent.
    connect(m_stringPanel, &StringPanel::stringClicked, this, [this](int index) {
        m_strings->toggleLock(index);
        if (m_tone->playing() && m_strings->playedString() >= 0) m_tone->play(m_strings->stringNote(m_strings->playedString()));
    });
    connect(m_speaker, &ReadingSpeaker::failed, this, [this](const QString& reason) {
        m_statusBar->showNotice(NoticeKind::Speech, tr("Spoken readings: %1").arg(reason));
    });
    connect(m_presenter, &TuningPresenter::middleCShownChanged, m_keyboard, &KeyboardView::setMiddleCShown);
    connect(m_presenter, &TuningPresenter::tuningChanged, m_tone, &ReferenceTone::retune);
    connect(m_instrumentPicker, &InstrumentPicker::instrumentChosen, this,
            [this](const sonorel::Instrument& instrument) { m_presenter->setTransposition(instrument.transpose); });
    // The presenter takes the new level first, so the gate read for the mark is the one it has
    // just derived.
    connect(m_captureFrame, &CaptureFrame::noiseLevelChanged, this, [this](int level) {
        m_presenter->setNoiseLevel(level);
        m_captureFrame->showGate(m_presenter->gate());
    });
    connect(m_captureFrame, &CaptureFrame::autoNoiseChosen, this, [this] {
        m_presenter->setAutoNoiseLevel();
        m_captureFrame->showGate(m_presenter->gate());
    });
    connect(m_capture, &CaptureController::inputChanged, m_presenter, &TuningPresenter::changeInput);
    connect(m_history, &HistoryView::secondsChanged, this,
            [this](int seconds) { m_store.writeText(keys::kSettings, keys::kHistorySeconds, QString::number(seconds)); });

    // A key click changes the note only while the tone plays. It never starts the tone.
    connect(m_keyboard, &KeyboardView::keyClicked, this, [this](int note) {
        if (m_tone->playing()) m_tone->play(note);
    });
    // A negative note means the tone has stopped, so the Reference tone check follows the tone's
    // own state even when it stops on failure.
    connect(m_tone, &ReferenceTone::noteChanged, this, [this](int note) {
        m_keyboard->setPlayingNote(note);
        m_menus.reference->setChecked(note >= 0);
    });
    connect(m_tone, &ReferenceTone::failed, this, [this](const QString& reason) {
        m_statusBar->showNotice(NoticeKind::ReferenceTone, tr("Reference tone: %1").arg(reason));
    });
}

// The presenter and string mode are both given A4 directly. The frame and the presenter each take
// the noise level, and the automatic level comes after the fixed one, so the gate mark is read
// only after both. showStrobe() does not touch the menu, so its check is set here. showStage() and
// setDark() set their own checks.
void MainWindow::load() {
    m_placement.restore(m_store);
    const StoredOptions options = readStoredOptions(m_store);
    m_presenter->setA4(options.a4);
    m_strings->setA4(options.a4);
    m_strings->load();
    m_presenter->setMiddleCShown(options.middleC);
    m_keyboard->setMiddleCShown(options.middleC);
    m_captureFrame->setNoiseLevel(options.noiseLevel);
    m_presenter->setNoiseLevel(options.noiseLevel);
    if (options.noiseAuto) {
        m_captureFrame->setAutoNoiseLevel();
        m_presenter->setAutoNoiseLevel();
    }
    m_captureFrame->showGate(m_presenter->gate());
    m_presenter->setSteady(options.steady);
    m_menus.steady->setChecked(options.steady);
    m_menus.strobe->setChecked(options.strobe);
    showStrobe(options.strobe);
    showStage(m_store.readBool(keys::kSettings, keys::kStageView, false));
    setDark(m_store.readBool(keys::kSettings, keys::kDark, false));
    {
        // The blocker keeps secondsChanged from rewriting the stored length it was just read from.
        const QSignalBlocker quiet(m_history);  // restoring the length is no change to store
        m_history->setSeconds(options.historySeconds);
    }
    m_tone->setTimbre(options.timbre);
    m_presenter->setTemperament(options.temperament);
    if (!options.temperamentProblem.isEmpty())
        m_statusBar->showNotice(NoticeKind::Temperament,
                                tr("Temperament: %1. Tuning in equal temperament.").arg(options.temperamentProblem));
    // The restored name is no pick; a text that names no instrument stays in the field, marked.
    m_instrumentPicker->restore(options.instrument);
    // The transposition comes from the picker, not from instrumentChosen, which the restore does
    // not emit.
    m_presenter->setTransposition(m_instrumentPicker->transposition());
    m_statusBar->setCaptureText(tr("OFF"));

    // A tuner closed while it listened listens again at once (never at the very first start).
    const bool listenAtStart = m_store.readBool(keys::kSettings, keys::kListenAtStart, keys::kListenAtStartDefault);
    m_menus.listenAtStart->setChecked(listenAtStart);
    setGermanNames(m_store.readBool(keys::kSettings, keys::kGermanNoteNames, keys::germanNoteNamesDefault()));
    const bool speak = m_store.readBool(keys::kSettings, keys::kSpeakReadings, false);
    m_menus.speak->setChecked(speak);
    m_speaker->setEnabled(speak);
    // Listening restarts only when both the option and the stored kListening flag are true.
    // unload() writes that flag before switching capture off.
    if (listenAtStart && m_store.readBool(keys::kSettings, keys::kListening, false)) m_capture->switchOn();
}

QString MainWindow::instrument() const { return m_instrumentPicker->instrument(); }
QString MainWindow::statusText() const { return m_statusBar->captureText(); }
QString MainWindow::noticeText() const { return m_statusBar->noticeText(); }

// Any state other than Off or On counts as starting. For example, Starting gives the button "ON…",
// the status "Starting" and the On menu ticked. The On and Off menus always hold opposite checks.
void MainWindow::showCaptureState(CaptureController::State state) {
    using State = CaptureController::State;
    const bool on = state != State::Off;
    m_captureButton->setText(state == State::On ? tr("ON") : (on ? tr("ON\u2026") : tr("OFF")));
    // The switch's own text is its state in one word; a screen reader says what it does too.
    m_captureButton->setAccessibleName(state == State::On ? tr("Listening: on")
                                                           : (on ? tr("Listening: starting") : tr("Listening: off")));
    m_statusBar->setCaptureText(state == State::On ? tr("ON") : (on ? tr("Starting") : tr("OFF")));
    m_menus.on->setChecked(on);
    m_menus.off->setChecked(!on);
}

void MainWindow::onBlock() {
    // Saturates instead of wrapping: after years of capture a negative count would only confuse.
    if (m_blockCount < std::numeric_limits<std::int32_t>::max()) ++m_blockCount;
    m_statusBar->showBlockCount(m_blockCount);
    // The gate is read after each block because the automatic level can move between blocks.
    const sonorel::tuning::GateState gate = m_presenter->gate();
    m_captureFrame->showGate(gate);
    // What stays under the gate is quiet: the recorder may take it at a slower pace.
    m_capture->recorder().setQuietLevel(gate.levelDbfs - kQuietMarginDb,
                                        gate.automatic ? QuietMeasure::Rms : QuietMeasure::Peak);
}

void MainWindow::showStrobe(bool strobe) {
    m_strobe->setVisible(strobe);
    m_meter->setVisible(!strobe);
    // The static_cast relies on page 1 being the StagePage, as buildForm() adds it.
    static_cast<StagePage*>(m_pages->widget(1))->setStrobeShown(strobe);
}

void MainWindow::openSettings() {
    // One dialog at a time: a second choice brings the open one forward, with what the user
    // has typed into it, instead of stacking another copy on it.
    if (m_settingsDialog) {
        m_settingsDialog->setWindowState(m_settingsDialog->windowState() & ~Qt::WindowMinimized);
        m_settingsDialog->show();
        m_settingsDialog->raise();
        m_settingsDialog->activateWindow();
        return;
    }
    auto* dialog = new SettingsDialog(m_store);  // no owner: it deletes itself on close
    connect(dialog, &SettingsDialog::a4Applied, m_presenter, &TuningPresenter::setA4);
    connect(dialog, &SettingsDialog::middleCApplied, m_presenter, &TuningPresenter::setMiddleCShown);
    // Applying a temperament clears the notice load() may have shown for a stored one that failed.
    connect(dialog, &SettingsDialog::temperamentApplied, this, [this](const sonorel::tuning::Temperament& temperament) {
        m_presenter->setTemperament(temperament);
        m_statusBar->clearNotice(NoticeKind::Temperament);
    });
    connect(dialog, &SettingsDialog::timbreApplied, m_tone, &ReferenceTone::setTimbre);
    // Listed so unload() closes it before the settings are flushed.
    m_openWindows.append(dialog);
    m_settingsDialog = dialog;
    dialog->show();
}

void MainWindow::openHistory() {
    m_historyWindow->show();
    m_historyWindow->raise();
    m_historyWindow->activateWindow();
    // The history window lives as long as this one and is only hidden, so the check keeps it from
    // being listed twice.
    if (!m_openWindows.contains(QPointer<QWidget>(m_historyWindow))) m_openWindows.append(m_historyWindow);
}

// One help viewer at a time; it counts among the windows the close steps close.
void MainWindow::openHelp(sonorel::help::HelpCommand command) {
    // showHelp() is given the current viewer. A new one is listed only when it differs from the
    // current one, and a null result changes nothing.
    HelpViewer* viewer = sonorel::help::showHelp(this, m_helpViewer, m_helpFile, command);
    if (viewer != nullptr && viewer != m_helpViewer) {
        m_helpViewer = viewer;
        m_openWindows.append(viewer);
    }
}

// The note played is the played string in string mode if there is one, then the lit key, then A4.
// The old tone notice is cleared first, so a new failure shows on its own.
void MainWindow::toggleReferenceTone(bool on) {
    if (!on) {
        m_tone->stop();
        return;
    }
    m_statusBar->clearNotice(NoticeKind::ReferenceTone);
    if (m_strings->isOn() && m_strings->playedString() >= 0) {
        m_tone->play(m_strings->stringNote(m_strings->playedString()));
        return;
    }
    const int lit = m_keyboard->litNote();
    m_tone->play(lit >= 0 ? lit : kReferenceDefaultNote);
}

void MainWindow::setGermanNames(bool on) {
    const auto spelling = on ? sonorel::NoteSpelling::German : sonorel::NoteSpelling::English;
    m_menus.germanNames->setChecked(on);
    // String mode and the presenter both take the spelling, and the menu check is set here so
    // load() and the action agree.
    m_strings->setSpelling(spelling);
    m_presenter->setSpelling(spelling);  // every view, the readout and the voice show it from here
}

void MainWindow::showMeters(const sonorel::display::ShownReading& reading) {
    // In string mode the shaped reading is the lit string's. Otherwise it is the reading that came
    // in. The string row is repainted only while the panel is shown.
    const sonorel::display::ShownReading shown = m_strings->shape(reading);
    for (ReadingView* view : {static_cast<ReadingView*>(m_meter), static_cast<ReadingView*>(m_strobe),
                              static_cast<ReadingView*>(m_stage), static_cast<ReadingView*>(m_stageStrobe)})
        view->showReading(shown);
    // The screen reader's readout and the voice say what the meter shows.
    m_readout->showReading(shown);
    m_speaker->showReading(shown);
    if (m_strings->isOn()) m_stringPanel->row()->showRow(m_strings->row());
}

// The panel swaps with the keyboard and its note, and Strum is enabled only in string mode. The
// meters are repainted from the current reading, so the switch shows without waiting for a block.
void MainWindow::showStringMode() {
    const bool on = m_strings->isOn();
    m_menus.strings->setChecked(on);
    m_menus.strum->setChecked(m_strings->strum());
    m_menus.strum->setEnabled(on);
    m_stringPanel->setVisible(on);
    m_keyboard->setVisible(!on);
    m_keyboardNote->setVisible(!on);
    showMeters(m_presenter->reading());
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The flag keeps a second close from saving and flushing again.
    if (!m_unloaded) unload();
    event->accept();
}

void MainWindow::unload() {
    m_unloaded = true;
    // The instrument in force, never a text that names none.
    m_store.writeText(keys::kStartup, keys::kTranspose, m_instrumentPicker->instrument());
    m_store.writeText(keys::kStartup, keys::kNoiseFilter, QString::number(m_captureFrame->noiseLevel()));
    m_store.writeBool(keys::kStartup, keys::kNoiseAuto, m_captureFrame->autoNoiseLevel());
    // Whether capture was on is stored before it is switched off, so the next load() can start
    // listening again.
    m_store.writeBool(keys::kSettings, keys::kListening, m_capture->isOn());
    if (m_capture->isOn()) m_capture->switchOff();
    m_tone->stop();

    // QList::size() is signed, so an empty list gives -1 and the loop does not run. Windows
    // already deleted are null and skipped.
    for (auto i = m_openWindows.size() - 1; i >= 0; --i) {  // newest first, nothing saved
        if (QWidget* window = m_openWindows.at(i)) window->close();
    }
    m_openWindows.clear();

    // A minimized window's geometry is not saved, so the stored place and size stay as they were.
    if (!isMinimized()) m_placement.save(m_store);

    // Whatever could not be saved during the run, or just now, gets its last try; what is still
    // unsaved is said while the window can still be seen (flush() has put it on stderr too).
    const QString unsaved = m_store.flush();
    if (!unsaved.isEmpty()) QMessageBox::warning(this, windowTitle(), unsaved);
}
