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
#include "help/AboutDialog.h"
#include "help/BuildConfig.h"
#include "help/HelpViewer.h"
#include "settings/SettingsDialog.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsStore.h"
#include "shell/CaptureFrame.h"
#include "shell/DesignLayout.h"
#include "shell/HistoryWindow.h"
#include "shell/InstrumentPicker.h"
#include "shell/ReferenceTone.h"
#include "shell/StatusBar.h"
#include "shell/StoredOptions.h"
#include "shell/TuningPresenter.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <array>
#include <initializer_list>
#include <limits>
#include <utility>

namespace {

namespace keys = sonorel::settings;
using sonorel::display::ReadingView;

QRect place(int left, int top, int width, int height) { return DesignLayout::fromTwips(left, top, width, height); }

// The A that the reference tone plays when no key is lit.
constexpr int kReferenceDefaultNote = sonorel::kA4Note;

}  // namespace

MainWindow::MainWindow(SettingsStore& store, const CaptureController::RecorderFactory& makeRecorder, QString helpFile,
                       QWidget* parent)
    : QMainWindow(parent), m_store(store), m_helpFile(std::move(helpFile)), m_placement(*this) {
    setObjectName("mainWindow");
    setWindowTitle(QString::fromUtf8(sonorel::build::kAppTitle));
    setWindowIcon(QIcon(":/sonorel/sonorel.svg"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, sonorel::display::kWindowGrey);
    setPalette(pal);
    m_lightPalette = pal;
    setAutoFillBackground(true);

    m_capture = new CaptureController(makeRecorder, this);
    m_presenter = new TuningPresenter(this);
    m_tone = new ReferenceTone([this](int note) { return m_presenter->noteFrequency(note); }, this);

    buildForm();
    buildMenus();
    m_statusBar = new StatusBar(this);
    setStatusBar(m_statusBar);
    wire();
    // Until load(): the first-start size, every control and both bars with the design's margin.
    resize(sizeHint());

    m_store.setErrorHandler([this](const QString& message) { m_statusBar->showNotice(NoticeKind::SettingsNotSaved, message); });
}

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

    auto* instrumentLabel = new QLabel(tr("*Transpose:"), client);
    instrumentLabel->setObjectName("instrumentLabel");
    instrumentLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    design.place(instrumentLabel, place(7440, 180, 1035, 255));
    m_instrumentPicker = new InstrumentPicker(client);
    m_instrumentPicker->setObjectName("instrumentCombo");
    design.place(m_instrumentPicker, place(8520, 120, 2655, 315));

    m_captureFrame = new CaptureFrame(*m_capture, design, place(120, 540, 2775, 4590), client);

    // The displays draw their text to their own size; only their boxes are scaled.
    constexpr auto own = DesignLayout::FontScaling::Own;
    m_meter = new CentsGauge(client);
    m_meter->setObjectName("tuningMeter");
    design.place(m_meter, place(3000, 600, 4335, 2895), own);
    m_meter->setToolTip(tr("The tuning meter shows how in tune your instrument is. "
                           "Instruments are in tune when the meter reads 0 cents."));

    // The strobe takes the meter's place while Tuner > Strobe is ticked.
    m_strobe = new StrobeView(client);
    m_strobe->setObjectName("strobe");
    design.place(m_strobe, place(3000, 600, 4335, 2895), own);
    m_strobe->setToolTip(tr("The strobe drifts right when the note is sharp and left when it is flat, "
                            "faster the further off it is, and stands still in tune."));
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

    QFont displayFont = font();
    displayFont.setPointSizeF(8.25);
    for (QWidget* display : std::initializer_list<QWidget*>{m_meter, m_strobe, m_trebleStaff, m_bassStaff, m_keyboard})
        display->setFont(displayFont);

    // The pitch history: a window of its own over this one.
    m_historyWindow = new HistoryWindow(this);
    m_history = m_historyWindow->view();

    buildStagePage();

    auto* keyboardNote = new QLabel(tr("*Note: The piano keyboard does not transpose. To synchronize with the tuning "
                                       "meter and musical score, set the dropdown to 'piano'."),
                                    client);
    keyboardNote->setObjectName("keyboardNote");
    keyboardNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    keyboardNote->setWordWrap(true);
    design.place(keyboardNote, place(120, 5220, 10935, 435));

    // Tab follows the eye: the switch, the instrument, then the sound controls top to bottom.
    setTabOrder(m_captureButton, m_instrumentPicker);
    setTabOrder(m_instrumentPicker, m_captureFrame->noiseSlider());
    setTabOrder(m_captureFrame->noiseSlider(), m_captureFrame->deviceCombo());
    setTabOrder(m_captureFrame->deviceCombo(), m_captureFrame->inputCombo());
}

void MainWindow::buildStagePage() {
    auto* page = new QWidget(m_pages);
    page->setObjectName("stagePage");
    // It takes whatever room the form's page leaves: the window's size is the form's.
    page->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_stage = new StageView(page);
    m_stage->setObjectName("stageView");
    // With the strobe chosen, a strobe runs under the note instead of the needle's scale.
    m_stageStrobe = new StrobeView(page);
    m_stageStrobe->setObjectName("stageStrobe");
    m_stageStrobe->hide();
    layout->addWidget(m_stage, 65);
    layout->addWidget(m_stageStrobe, 35);
    m_pages->addWidget(page);
}

void MainWindow::showStage(bool on) {
    m_pages->setCurrentIndex(on ? 1 : 0);
    m_stageAction->setChecked(on);
}

void MainWindow::setDark(bool dark) {
    setPalette(dark ? darkPalette() : m_lightPalette);
    for (ReadingView* view : views()) {
        if (auto* meter = dynamic_cast<CentsGauge*>(view)) meter->setDark(dark);
        if (auto* strobe = dynamic_cast<StrobeView*>(view)) strobe->setDark(dark);
        if (auto* staff = dynamic_cast<StaffView*>(view)) staff->setDark(dark);
        if (auto* keys = dynamic_cast<KeyboardView*>(view)) keys->setDark(dark);
        if (auto* history = dynamic_cast<HistoryView*>(view)) history->setDark(dark);
        if (auto* stage = dynamic_cast<StageView*>(view)) stage->setDark(dark);
    }
    m_historyWindow->setPalette(palette());
    m_captureFrame->setDark(dark);
    m_darkAction->setChecked(dark);
}

QPalette MainWindow::darkPalette() const {
    const sonorel::display::DisplayColours& c = sonorel::display::displayColours(true);
    QPalette p = m_lightPalette;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, c.window);
        p.setColor(group, QPalette::WindowText, c.ink);
        p.setColor(group, QPalette::Base, c.face);
        p.setColor(group, QPalette::AlternateBase, c.window);
        p.setColor(group, QPalette::Text, c.ink);
        p.setColor(group, QPalette::Button, QColor(56, 56, 60));
        p.setColor(group, QPalette::ButtonText, c.ink);
        p.setColor(group, QPalette::ToolTipBase, c.face);
        p.setColor(group, QPalette::ToolTipText, c.ink);
        p.setColor(group, QPalette::PlaceholderText, c.dimInk);
        p.setColor(group, QPalette::Light, QColor(80, 80, 84));
        p.setColor(group, QPalette::Midlight, QColor(66, 66, 70));
        p.setColor(group, QPalette::Mid, QColor(48, 48, 52));
        p.setColor(group, QPalette::Dark, QColor(20, 20, 22));
        p.setColor(group, QPalette::Shadow, Qt::black);
    }
    p.setColor(QPalette::Disabled, QPalette::WindowText, c.dimInk);
    p.setColor(QPalette::Disabled, QPalette::Text, c.dimInk);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, c.dimInk);
    return p;
}

std::array<ReadingView*, 8> MainWindow::views() const {
    return {m_keyboard, m_trebleStaff, m_bassStaff, m_meter, m_strobe, m_history, m_stage, m_stageStrobe};
}

void MainWindow::buildMenus() {
    // Every item has an access key; what an item does is said in its tooltip, shown on the menu,
    // and in the status bar while it is highlighted.
    const auto action = [this](QMenu* menu, const QString& text, const char* name, bool checkable = false,
                               const QString& tip = QString()) {
        QAction* a = menu->addAction(text);
        a->setObjectName(name);
        a->setCheckable(checkable);
        a->setToolTip(tip);
        a->setStatusTip(tip);
        return a;
    };
    const auto menu = [this](const QString& title, const char* name) {
        QMenu* m = menuBar()->addMenu(title);
        m->setObjectName(name);
        m->menuAction()->setObjectName(QStringLiteral("%1Action").arg(QLatin1String(name)));
        m->setToolTipsVisible(true);
        return m;
    };
    QMenu* file = menu(tr("&File"), "fileMenu");
    connect(action(file, tr("E&xit"), "exitAction", false, tr("Close the tuner")), &QAction::triggered, this, &QWidget::close);

    QMenu* tuner = menu(tr("&Tuner"), "tunerMenu");
    m_onAction = action(tuner, tr("O&n"), "onAction", true, tr("Switch listening on or off"));
    m_offAction = action(tuner, tr("O&ff"), "offAction", true, tr("Switch listening on or off"));
    m_offAction->setChecked(true);
    // Both items toggle, whatever their check mark says.
    connect(m_onAction, &QAction::triggered, m_capture, &CaptureController::toggle);
    connect(m_offAction, &QAction::triggered, m_capture, &CaptureController::toggle);
    connect(action(tuner, tr("&Settings"), "settingsAction", false, tr("A4, the middle-C mark, the temperament and the reference tone")), &QAction::triggered, this, &MainWindow::openSettings);
    tuner->addSeparator();
    m_steadyAction = action(tuner, tr("Stead&y needle"), "steadyAction", true,
                            tr("Show the median of the last 0.3 s of the note instead of every block"));
    connect(m_steadyAction, &QAction::triggered, this, [this](bool on) {
        m_presenter->setSteady(on);
        m_store.writeBool(keys::kSettings, keys::kSteadyNeedle, on);
    });
    m_strobeAction = action(tuner, tr("S&trobe"), "strobeAction", true, tr("Show a strobe instead of the needle"));
    connect(m_strobeAction, &QAction::triggered, this, [this](bool on) {
        showStrobe(on);
        m_store.writeBool(keys::kSettings, keys::kStrobe, on);
    });
    connect(action(tuner, tr("&History"), "historyAction", false, tr("Show the pitch of the last seconds")),
            &QAction::triggered, this, &MainWindow::openHistory);
    m_referenceAction = action(tuner, tr("&Play reference"), "playReferenceAction", true,
                               tr("Play the lit key's note (or A4) until chosen again; click a key to change it"));
    connect(m_referenceAction, &QAction::triggered, this, &MainWindow::toggleReferenceTone);
    m_stageAction = action(tuner, tr("Sta&ge view"), "stageAction", true,
                           tr("The note, the cents and the needle or strobe as large as the window, to read from afar"));
    m_stageAction->setShortcut(QKeySequence(Qt::Key_F9));
    connect(m_stageAction, &QAction::triggered, this, [this](bool on) {
        showStage(on);
        m_store.writeBool(keys::kSettings, keys::kStageView, on);
    });
    m_darkAction = action(tuner, tr("&Dark"), "darkAction", true, tr("Light letters on a dark ground, for a dim stage"));
    connect(m_darkAction, &QAction::triggered, this, [this](bool on) {
        setDark(on);
        m_store.writeBool(keys::kSettings, keys::kDark, on);
    });
    tuner->addSeparator();
    m_listenAtStartAction = action(tuner, tr("&Listen at start"), "listenAtStartAction", true,
                                   tr("Start listening at once when the tuner was listening as it closed"));
    connect(m_listenAtStartAction, &QAction::triggered, this,
            [this](bool on) { m_store.writeBool(keys::kSettings, keys::kListenAtStart, on); });

    QMenu* help = menu(tr("&Help"), "helpMenu");
    QAction* contents = action(help, tr("&Contents"), "helpContentsAction", false, tr("Open the help at its contents"));
    contents->setShortcut(QKeySequence(Qt::Key_F1));
    connect(contents, &QAction::triggered, this, [this] { openHelp(sonorel::help::HelpCommand::Contents); });
    connect(action(help, tr("&Search For Help On..."), "helpIndexAction", false, tr("Open the help at its index of keywords")), &QAction::triggered, this,
            [this] { openHelp(sonorel::help::HelpCommand::Index); });
    help->addSeparator()->setObjectName("helpSeparator");
    connect(action(help, tr("&About "), "aboutAction", false, tr("The tuner's version and licence")), &QAction::triggered, this, [this] {
        AboutDialog about(this);
        about.exec();
    });

    // Full screen, for reading the tuner from a music stand across the room. Not a menu item:
    // a key on the window, named in the help. Esc leaves it too, and does nothing otherwise.
    m_fullScreenAction = new QAction(tr("Full Screen"), this);
    m_fullScreenAction->setObjectName("fullScreenAction");
    m_fullScreenAction->setShortcut(QKeySequence(Qt::Key_F11));
    m_fullScreenAction->setCheckable(true);
    addAction(m_fullScreenAction);
    m_leaveFullScreenAction = new QAction(this);
    m_leaveFullScreenAction->setObjectName("leaveFullScreenAction");
    m_leaveFullScreenAction->setShortcut(QKeySequence(Qt::Key_Escape));
    m_leaveFullScreenAction->setEnabled(false);
    addAction(m_leaveFullScreenAction);
    const auto fullScreen = [this](bool on) {
        m_placement.setFullScreen(on);
        m_fullScreenAction->setChecked(on);
        m_leaveFullScreenAction->setEnabled(on);
    };
    connect(m_fullScreenAction, &QAction::triggered, this, fullScreen);
    connect(m_leaveFullScreenAction, &QAction::triggered, this, [fullScreen] { fullScreen(false); });
}

void MainWindow::wire() {
    connect(m_captureButton, &QPushButton::clicked, m_capture, &CaptureController::toggle);
    connect(m_capture, &CaptureController::stateChanged, this, &MainWindow::showCaptureState);
    connect(m_capture, &CaptureController::blockReady, this, &MainWindow::onBlock);
    connect(m_capture, &CaptureController::captureEnded, m_presenter, &TuningPresenter::release);
    connect(m_capture, &CaptureController::notice, m_statusBar, &StatusBar::showNotice);
    connect(m_statusBar, &StatusBar::noticeChanged, m_captureFrame, &CaptureFrame::setNoticeTip);

    // One reading, every view.
    for (ReadingView* view : views())
        connect(m_presenter, &TuningPresenter::readingChanged, dynamic_cast<QObject*>(view),
                [view](const sonorel::display::ShownReading& reading) { view->showReading(reading); });
    connect(m_presenter, &TuningPresenter::middleCShownChanged, m_keyboard, &KeyboardView::setMiddleCShown);
    connect(m_presenter, &TuningPresenter::tuningChanged, m_tone, &ReferenceTone::retune);
    connect(m_instrumentPicker, &InstrumentPicker::instrumentChosen, this,
            [this](const sonorel::Instrument& instrument) { m_presenter->setTransposition(instrument.transpose); });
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

    connect(m_keyboard, &KeyboardView::keyClicked, this, [this](int note) {
        if (m_tone->playing()) m_tone->play(note);
    });
    connect(m_tone, &ReferenceTone::noteChanged, this, [this](int note) {
        m_keyboard->setPlayingNote(note);
        m_referenceAction->setChecked(note >= 0);
    });
    connect(m_tone, &ReferenceTone::failed, this, [this](const QString& reason) {
        m_statusBar->showNotice(NoticeKind::ReferenceTone, tr("Reference tone: %1").arg(reason));
    });
}

void MainWindow::load() {
    m_placement.restore(m_store);
    const StoredOptions options = readStoredOptions(m_store);
    m_presenter->setA4(options.a4);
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
    m_steadyAction->setChecked(options.steady);
    m_strobeAction->setChecked(options.strobe);
    showStrobe(options.strobe);
    showStage(m_store.readBool(keys::kSettings, keys::kStageView, false));
    setDark(m_store.readBool(keys::kSettings, keys::kDark, false));
    {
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
    m_presenter->setTransposition(m_instrumentPicker->transposition());
    m_statusBar->setCaptureText(tr("OFF"));

    // A tuner closed while it listened listens again at once (never at the very first start).
    const bool listenAtStart = m_store.readBool(keys::kSettings, keys::kListenAtStart, keys::kListenAtStartDefault);
    m_listenAtStartAction->setChecked(listenAtStart);
    if (listenAtStart && m_store.readBool(keys::kSettings, keys::kListening, false)) m_capture->switchOn();
}

QString MainWindow::instrument() const { return m_instrumentPicker->instrument(); }
QString MainWindow::statusText() const { return m_statusBar->captureText(); }
QString MainWindow::noticeText() const { return m_statusBar->noticeText(); }

void MainWindow::showCaptureState(CaptureController::State state) {
    using State = CaptureController::State;
    const bool on = state != State::Off;
    m_captureButton->setText(state == State::On ? tr("ON") : (on ? tr("ON\u2026") : tr("OFF")));
    m_statusBar->setCaptureText(state == State::On ? tr("ON") : (on ? tr("Starting") : tr("OFF")));
    m_onAction->setChecked(on);
    m_offAction->setChecked(!on);
}

void MainWindow::onBlock(std::int64_t number, const SampleBlock& block) {
    // Saturates instead of wrapping: after years of capture a negative count would only confuse.
    if (m_blockCount < std::numeric_limits<std::int32_t>::max()) ++m_blockCount;
    m_statusBar->setCaptureText(QString::number(m_blockCount));
    m_presenter->takeBlock(number, block);
    m_captureFrame->showGate(m_presenter->gate());
}

void MainWindow::showStrobe(bool strobe) {
    m_strobe->setVisible(strobe);
    m_meter->setVisible(!strobe);
    m_stageStrobe->setVisible(strobe);
    m_stage->setNeedleShown(!strobe);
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
    connect(dialog, &SettingsDialog::temperamentApplied, this, [this](const sonorel::tuning::Temperament& temperament) {
        m_presenter->setTemperament(temperament);
        m_statusBar->clearNotice(NoticeKind::Temperament);
    });
    connect(dialog, &SettingsDialog::timbreApplied, m_tone, &ReferenceTone::setTimbre);
    m_openWindows.append(dialog);
    m_settingsDialog = dialog;
    dialog->show();
}

void MainWindow::openHistory() {
    m_historyWindow->show();
    m_historyWindow->raise();
    m_historyWindow->activateWindow();
    if (!m_openWindows.contains(QPointer<QWidget>(m_historyWindow))) m_openWindows.append(m_historyWindow);
}

// One help viewer at a time; it counts among the windows the close steps close.
void MainWindow::openHelp(sonorel::help::HelpCommand command) {
    HelpViewer* viewer = sonorel::help::showHelp(this, m_helpViewer, m_helpFile, command);
    if (viewer != nullptr && viewer != m_helpViewer) {
        m_helpViewer = viewer;
        m_openWindows.append(viewer);
    }
}

void MainWindow::toggleReferenceTone(bool on) {
    if (!on) {
        m_tone->stop();
        return;
    }
    m_statusBar->clearNotice(NoticeKind::ReferenceTone);
    const int lit = m_keyboard->litNote();
    m_tone->play(lit >= 0 ? lit : kReferenceDefaultNote);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!m_unloaded) unload();
    event->accept();
}

void MainWindow::unload() {
    m_unloaded = true;
    // The instrument in force, never a text that names none.
    m_store.writeText(keys::kStartup, keys::kTranspose, m_instrumentPicker->instrument());
    m_store.writeText(keys::kStartup, keys::kNoiseFilter, QString::number(m_captureFrame->noiseLevel()));
    m_store.writeBool(keys::kStartup, keys::kNoiseAuto, m_captureFrame->autoNoiseLevel());
    m_store.writeBool(keys::kSettings, keys::kListening, m_capture->isOn());
    if (m_capture->isOn()) m_capture->switchOff();
    m_tone->stop();

    for (auto i = m_openWindows.size() - 1; i >= 0; --i) {  // newest first, nothing saved
        if (QWidget* window = m_openWindows.at(i)) window->close();
    }
    m_openWindows.clear();

    if (!isMinimized()) m_placement.save(m_store);

    // Whatever could not be saved during the run, or just now, gets its last try; what is still
    // unsaved is said while the window can still be seen (flush() has put it on stderr too).
    const QString unsaved = m_store.flush();
    if (!unsaved.isEmpty()) QMessageBox::warning(this, windowTitle(), unsaved);
}
