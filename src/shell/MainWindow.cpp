// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "shell/MainWindow.h"

#include "analysis/BlockAnalysis.h"
#include "capture/AudioRecorder.h"
#include "capture/PulsePlayer.h"
#include "display/CentsGauge.h"
#include "display/HistoryView.h"
#include "display/StrobeView.h"
#include "tuning/Instruments.h"
#include "display/KeyboardView.h"
#include "display/StaffView.h"
#include "help/BuildConfig.h"
#include "help/HelpMenu.h"
#include "help/HelpViewer.h"
#include "help/AboutDialog.h"
#include "settings/Conversions.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsDialog.h"
#include "shell/DesignLayout.h"
#include "shell/LineControl.h"
#include "shell/DeviceListModel.h"
#include "shell/SvgPicture.h"

#include <QApplication>
#include <QCloseEvent>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QDate>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QStatusBar>
#include <QStyle>
#include <QStringListModel>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <utility>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace {

constexpr auto& px = sonorel::twipsToPixels;
constexpr double kTwipsPerPixel = sonorel::kTwipsPerPixel;

QRect place(int left, int top, int width, int height) { return DesignLayout::fromTwips(left, top, width, height); }

constexpr float kDefaultLeft = 1000.0F;
constexpr float kDefaultTop = 1000.0F;
constexpr auto kDefaultNoise = std::int16_t(sonorel::tuning::kNoiseLevelDefault);
constexpr auto kDefaultTuning = std::int16_t(sonorel::tuning::kA4Default);
namespace keys = sonorel::settings;

const QColor kFaceGrey(192, 192, 192);
const QColor kDarkRed(192, 0, 0);

const QString kNoDeviceNotice =
    QStringLiteral("No sound input found \u2014 is PulseAudio or PipeWire running?");

// The screens' available areas, in the units the settings keep.
std::vector<sonorel::TwipsRect> screenAreas() {
    std::vector<sonorel::TwipsRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect r = screen->availableGeometry();
        areas.push_back({r.x() * kTwipsPerPixel, r.y() * kTwipsPerPixel, r.width() * kTwipsPerPixel,
                         r.height() * kTwipsPerPixel});
    }
    return areas;
}

void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, colour);
    widget->setPalette(p);
}

// A caption label under its control name, at its place.
QLabel* addLabel(DesignLayout& layout, QWidget* parent, const QString& text, const char* name, QRect where,
                 Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(alignment);
    layout.place(label, where);
    return label;
}

// The instruments whose name has, for every word typed, a word starting with it, case-blind:
// "horn f" finds "Horn - F (most common)", "cl bb" the three B flat clarinets.
QStringList instrumentsMatching(const QString& typed) {
    static const QRegularExpression nonWord(QStringLiteral("[^\\w]+"));
    const QStringList wanted = typed.split(nonWord, Qt::SkipEmptyParts);
    QStringList found;
    if (wanted.isEmpty()) return found;
    for (const auto& instrument : sonorel::instruments()) {
        const QString name = QString::fromUtf8(instrument.name);
        const QStringList words = name.split(nonWord, Qt::SkipEmptyParts);
        const bool all = std::all_of(wanted.begin(), wanted.end(), [&words](const QString& w) {
            return std::any_of(words.begin(), words.end(),
                               [&w](const QString& word) { return word.startsWith(w, Qt::CaseInsensitive); });
        });
        if (all) found << name;
    }
    return found;
}

// Case-blind position at which `name` keeps the list in alphabetical order.
int sortedPosition(const QComboBox& combo, const QString& name) {
    int pos = 0;
    while (pos < combo.count() && QString::compare(combo.itemText(pos), name, Qt::CaseInsensitive) <= 0) ++pos;
    return pos;
}

}  // namespace

MainWindow::MainWindow(SettingsStore& store, RecorderFactory makeRecorder, QString helpFile, QWidget* parent)
    : QMainWindow(parent), m_store(store), m_makeRecorder(std::move(makeRecorder)), m_helpFile(std::move(helpFile)) {
    setObjectName("MainWindow");
    setWindowTitle(QString::fromUtf8(sonorel::build::kAppTitle));
    setWindowIcon(QIcon(":/sonorel/sonorel.svg"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kFaceGrey);
    setPalette(pal);
    setAutoFillBackground(true);

    buildForm();
    buildMenus();
    buildStatusBar();
    const sonorel::TwipsRect first = firstStartPlacement();
    resize(px(first.width), px(first.height));
    move(px(first.left), px(first.top));

    m_store.setErrorHandler([this](const QString& message) { showNotice(message); });
}

MainWindow::~MainWindow() { m_store.setErrorHandler({}); }

void MainWindow::buildForm() {
    auto* client = new QWidget(this);
    client->setObjectName("client");
    setCentralWidget(client);
    // Every control stands at its design place; a larger window scales them all by one factor.
    m_design = new DesignLayout(client);
    DesignLayout& design = *m_design;

    m_Command1 = new QPushButton(tr("OFF"), client);
    m_Command1->setObjectName("Command1");
    design.place(m_Command1, place(120, 120, 735, 375));
    connect(m_Command1, &QPushButton::clicked, this, &MainWindow::ToggleCapture);

    addLabel(design, client, tr("*Transpose:"), "Label3", place(7440, 180, 1035, 255), Qt::AlignRight | Qt::AlignTop);

    m_InstrumentCombo = new QComboBox(client);
    m_InstrumentCombo->setObjectName("InstrumentCombo");
    design.place(m_InstrumentCombo, place(8520, 120, 2655, 315));
    m_InstrumentCombo->setEditable(true);
    // A typed text is never added to the list; it counts only when it names an instrument.
    m_InstrumentCombo->setInsertPolicy(QComboBox::NoInsert);
    m_InstrumentCombo->setMaxVisibleItems(20);
    connect(m_InstrumentCombo, &QComboBox::activated, this, &MainWindow::InstrumentCombo_Click);
    // Suggestions follow the words typed. The completer is driven from here rather than by the
    // field: the list is refilled on every edit, and no suggestion is highlighted until the
    // user moves into the list, so Enter never takes one the user did not choose.
    m_InstrumentCombo->setCompleter(nullptr);
    m_instrumentMatches = new QStringListModel(this);
    m_instrumentCompleter = new QCompleter(m_instrumentMatches, m_InstrumentCombo);
    m_instrumentCompleter->setObjectName("InstrumentCompleter");
    m_instrumentCompleter->setCaseSensitivity(Qt::CaseInsensitive);
    m_instrumentCompleter->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_instrumentCompleter->setMaxVisibleItems(14);
    m_instrumentCompleter->setWidget(m_InstrumentCombo->lineEdit());
    connect(m_InstrumentCombo->lineEdit(), &QLineEdit::textEdited, this, &MainWindow::suggestInstruments);
    connect(m_instrumentCompleter, qOverload<const QString&>(&QCompleter::activated), this, [this](const QString& name) {
        m_InstrumentCombo->setEditText(name);
        commitInstrumentText();
    });
    connect(m_InstrumentCombo->lineEdit(), &QLineEdit::returnPressed, this, &MainWindow::commitInstrumentText);
    connect(m_InstrumentCombo->lineEdit(), &QLineEdit::editingFinished, this, &MainWindow::commitInstrumentText);
    m_InstrumentCombo->installEventFilter(this);

    auto* Frame1 = new QFrame(client);
    Frame1->setObjectName("Frame1");
    Frame1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    design.place(Frame1, place(120, 540, 2775, 4590));

    auto* Image1 = new SvgPicture(":/sonorel/microphone.svg", Frame1);
    Image1->setObjectName("Image1");
    design.place(Image1, place(240, 240, 495, 750));

    m_mic = new LineControl(Frame1, QLineF(px(240), px(840), px(720), px(360)), 2, kDarkRed);
    m_mic->setObjectName("mic");
    design.place(m_mic, m_mic->geometry());

    m_stat_label = new QLabel(tr("Not Recording"), Frame1);
    m_stat_label->setObjectName("stat_label");
    design.place(m_stat_label, place(840, 420, 1815, 615));
    QFont statFont = font();
    statFont.setPointSize(12);
    statFont.setBold(true);
    // 12-point bold in a wider face than the classic one would clip "Not Recording"; give up
    // a little size rather than letters.
    while (statFont.pointSizeF() > 8.0 &&
           QFontMetrics(statFont).horizontalAdvance(tr("Not Recording")) > m_stat_label->width() - 2)
        statFont.setPointSizeF(statFont.pointSizeF() - 0.5);
    m_stat_label->setFont(statFont);
    m_stat_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextColour(m_stat_label, Qt::black);

    m_progress = new QProgressBar(Frame1);
    m_progress->setObjectName("progress");
    design.place(m_progress, place(840, 780, 1755, 195));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);

    auto* Line2 = new LineControl(Frame1, QLineF(px(120), px(1140), px(2640), px(1140)), 1, Qt::black, true);
    Line2->setObjectName("Line2");
    design.place(Line2, Line2->geometry());

    QLabel* Label4 = addLabel(design, Frame1, tr("Noise Filter:"), "Label4", place(240, 1500, 1215, 255));
    // The slider's value in its own units, the number sonorel-cli's --noise-level takes too,
    // right-aligned over the slider's right end.
    m_noiseFigure = addLabel(design, Frame1, QString(), "NoiseFigure", place(1455, 1500, 1080, 255),
                             Qt::AlignRight | Qt::AlignTop);
    m_noiseFigure->setToolTip(tr("Noise level in sample units, 0 to 10000"));

    m_Slider1 = new QSlider(Qt::Horizontal, Frame1);
    m_Slider1->setObjectName("Slider1");
    design.place(m_Slider1, place(240, 1860, 2295, 495));
    m_Slider1->setRange(sonorel::tuning::kNoiseLevelMin, sonorel::tuning::kNoiseLevelMax);
    m_Slider1->setSingleStep(1);
    m_Slider1->setPageStep(5);
    m_Slider1->setTickInterval(1000);
    m_Slider1->setTickPosition(QSlider::TicksBelow);
    m_Slider1->setToolTip(tr("Slide to set the noise level for the tuner"));
    connect(m_Slider1, &QSlider::valueChanged, this, &MainWindow::Slider1_Change);
    m_noiseFigure->setText(QString::number(m_Slider1->value()));
    Label4->setBuddy(m_Slider1);

    auto* Line1 = new LineControl(Frame1, QLineF(px(120), px(2760), px(2640), px(2760)), 1, Qt::black, true);
    Line1->setObjectName("Line1");
    design.place(Line1, Line1->geometry());

    addLabel(design, Frame1, tr("Sound Device:"), "Label1", place(240, 3000, 1575, 255));

    m_DeviceCombo = new QComboBox(Frame1);
    m_DeviceCombo->setObjectName("DeviceCombo");
    design.place(m_DeviceCombo, place(240, 3240, 2055, 315));
    m_DeviceCombo->addItem(tr("Combo1"));
    m_DeviceCombo->setToolTip(tr("Choose your sound card"));
    // Seen only while the list is empty: the device box itself says why nothing can be chosen.
    m_DeviceCombo->setPlaceholderText(tr("No device found"));
    m_DeviceCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    connect(m_DeviceCombo, &QComboBox::activated, this, [this] { DeviceCombo_Click(); });

    addLabel(design, Frame1, tr("Sound Input:"), "Label2", place(240, 3660, 1455, 255));

    m_Combo1 = new QComboBox(Frame1);
    m_Combo1->setObjectName("Combo1");
    design.place(m_Combo1, place(240, 3900, 2055, 315));
    m_Combo1->addItem(tr("Combo2"));
    m_Combo1->setToolTip(tr("Choose your input device"));
    m_Combo1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    connect(m_Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });

    QFont displayFont = font();
    displayFont.setPointSizeF(8.25);
    // The displays draw their text to their own size; only their boxes are scaled.
    constexpr auto own = DesignLayout::FontScaling::Own;

    m_CentsGauge1 = new CentsGauge(client);
    m_CentsGauge1->setObjectName("CentsGauge1");
    design.place(m_CentsGauge1, place(3000, 600, 4335, 2895), own);
    m_CentsGauge1->setToolTip(tr("The tuning meter shows how in tune your instrument is. "
                                 "Instruments are in tune when the meter reads 0 cents."));

    // The strobe takes the meter's place while Tuner > Strobe is ticked.
    m_StrobeView1 = new StrobeView(client);
    m_StrobeView1->setObjectName("StrobeView1");
    design.place(m_StrobeView1, place(3000, 600, 4335, 2895), own);
    m_StrobeView1->setToolTip(tr("The strobe drifts right when the note is sharp and left when it is flat, "
                                 "faster the further off it is, and stands still in tune."));
    m_StrobeView1->hide();

    m_StaffView1 = new StaffView(client);
    m_StaffView1->setObjectName("StaffView1");
    design.place(m_StaffView1, place(7440, 600, 1815, 2895), own);
    m_StaffView1->setToolTip(tr("Plots the note on the treble clef."));

    m_StaffView2 = new StaffView(client);
    m_StaffView2->setObjectName("StaffView2");
    design.place(m_StaffView2, place(9360, 600, 1815, 2895), own);
    m_StaffView2->setToolTip(tr("Plots the note on the bass clef"));

    m_KeyboardView1 = new KeyboardView(client);
    m_KeyboardView1->setObjectName("KeyboardView1");
    design.place(m_KeyboardView1, place(3000, 3720, 8175, 1395), own);
    m_KeyboardView1->setToolTip(tr("Piano keyboard"));

    for (QWidget* display : std::initializer_list<QWidget*>{m_CentsGauge1, m_StrobeView1, m_StaffView1, m_StaffView2, m_KeyboardView1})
        display->setFont(displayFont);
    connect(m_KeyboardView1, &KeyboardView::keyClicked, this, &MainWindow::KeyboardView1_KeyClicked);

    // The pitch history: a window of its own over this one, fed every block.
    m_History = new HistoryView(this);
    m_History->setWindowFlag(Qt::Window);
    m_History->setObjectName("History");
    m_History->setWindowTitle(tr("History"));
    m_History->resize(m_History->sizeHint());
    connect(m_History, &HistoryView::secondsChanged, this,
            [this](int seconds) { m_store.writeText(keys::kSettings, keys::kHistorySeconds, QString::number(seconds)); });

    addLabel(design, client,
             tr("*Note: The piano keyboard does not transpose. To synchronize with the tuning "
                "meter and and musical score, set the dropdown to 'piano'."),
             "Label5", place(120, 5220, 10935, 435))
        ->setWordWrap(true);

    // The mic slash sits over the picture, so it must be above it in stacking order.
    m_mic->raise();

    // Tab follows the eye: the switch, the instrument, then the sound controls top to bottom.
    setTabOrder(m_Command1, m_InstrumentCombo);
    setTabOrder(m_InstrumentCombo, m_Slider1);
    setTabOrder(m_Slider1, m_DeviceCombo);
    setTabOrder(m_DeviceCombo, m_Combo1);
}

void MainWindow::buildMenus() {
    QMenu* mnuFile = menuBar()->addMenu(tr("&File"));
    mnuFile->setObjectName("mnuFileMenu");
    mnuFile->menuAction()->setObjectName("mnuFile");
    QAction* mnuFileExit = mnuFile->addAction(tr("E&xit"));
    mnuFileExit->setObjectName("mnuFileExit");
    connect(mnuFileExit, &QAction::triggered, this, &QWidget::close);

    QMenu* mnuTuner = menuBar()->addMenu(tr("&Tuner"));
    mnuTuner->setObjectName("mnuTunerMenu");
    mnuTuner->menuAction()->setObjectName("mnuTuner");
    m_mnuOn = mnuTuner->addAction(tr("On"));
    m_mnuOn->setObjectName("mnuOn");
    m_mnuOn->setCheckable(true);
    m_mnuOff = mnuTuner->addAction(tr("Off"));
    m_mnuOff->setObjectName("mnuOff");
    m_mnuOff->setCheckable(true);
    // Both items toggle, whatever their check mark says.
    connect(m_mnuOn, &QAction::triggered, this, &MainWindow::ToggleCapture);
    connect(m_mnuOff, &QAction::triggered, this, &MainWindow::ToggleCapture);
    QAction* mnuSettings = mnuTuner->addAction(tr("Settings"));
    mnuSettings->setObjectName("mnuSettings");
    connect(mnuSettings, &QAction::triggered, this, &MainWindow::mnuSettings_Click);
    mnuTuner->addSeparator();
    m_mnuSteady = mnuTuner->addAction(tr("Steady needle"));
    m_mnuSteady->setObjectName("mnuSteady");
    m_mnuSteady->setCheckable(true);
    m_mnuSteady->setToolTip(tr("Show the median of the last 0.3 s of the note instead of every block"));
    connect(m_mnuSteady, &QAction::triggered, this, &MainWindow::mnuSteady_Click);
    m_mnuStrobe = mnuTuner->addAction(tr("Strobe"));
    m_mnuStrobe->setObjectName("mnuStrobe");
    m_mnuStrobe->setCheckable(true);
    m_mnuStrobe->setToolTip(tr("Show a strobe instead of the needle"));
    connect(m_mnuStrobe, &QAction::triggered, this, &MainWindow::mnuStrobe_Click);
    QAction* mnuHistory = mnuTuner->addAction(tr("History"));
    mnuHistory->setObjectName("mnuHistory");
    mnuHistory->setToolTip(tr("Show the pitch of the last seconds"));
    connect(mnuHistory, &QAction::triggered, this, &MainWindow::mnuHistory_Click);
    m_mnuPlayReference = mnuTuner->addAction(tr("Play reference"));
    m_mnuPlayReference->setObjectName("mnuPlayReference");
    m_mnuPlayReference->setCheckable(true);
    m_mnuPlayReference->setToolTip(tr("Play the lit key's note (or A4) until chosen again; click a key to change it"));
    connect(m_mnuPlayReference, &QAction::triggered, this, &MainWindow::mnuPlayReference_Click);

    QMenu* mnuHelp = menuBar()->addMenu(tr("&Help"));
    mnuHelp->setObjectName("mnuHelpMenu");
    mnuHelp->menuAction()->setObjectName("mnuHelp");
    QAction* contents = mnuHelp->addAction(tr("&Contents"));
    contents->setObjectName("mnuHelpContents");
    contents->setShortcut(QKeySequence(Qt::Key_F1));
    connect(contents, &QAction::triggered, this, &MainWindow::mnuHelpContents_Click);
    QAction* search = mnuHelp->addAction(tr("&Search For Help On..."));
    search->setObjectName("mnuHelpSearchForHelpOn");
    connect(search, &QAction::triggered, this, &MainWindow::mnuHelpSearchForHelpOn_Click);
    mnuHelp->addSeparator()->setObjectName("mnuHelpBar0");
    QAction* about = mnuHelp->addAction(tr("&About "));
    about->setObjectName("mnuHelpAbout");
    connect(about, &QAction::triggered, this, &MainWindow::mnuHelpAbout_Click);

    // Full screen, for reading the tuner from a music stand across the room. Not a menu item:
    // a key on the window, named in the help. Esc leaves it too, and does nothing otherwise.
    m_fullScreen = new QAction(tr("Full Screen"), this);
    m_fullScreen->setObjectName("FullScreen");
    m_fullScreen->setShortcut(QKeySequence(Qt::Key_F11));
    m_fullScreen->setCheckable(true);
    connect(m_fullScreen, &QAction::triggered, this, &MainWindow::setFullScreen);
    addAction(m_fullScreen);
    m_leaveFullScreen = new QAction(this);
    m_leaveFullScreen->setObjectName("LeaveFullScreen");
    m_leaveFullScreen->setShortcut(QKeySequence(Qt::Key_Escape));
    m_leaveFullScreen->setEnabled(false);
    connect(m_leaveFullScreen, &QAction::triggered, this, [this] { setFullScreen(false); });
    addAction(m_leaveFullScreen);
}

void MainWindow::setFullScreen(bool on) {
    if (on == isFullScreen()) return;
    if (on) {
        // The place to come back to, and the one stored if the tuner is closed in full screen.
        m_beforeFullScreen = {pos().x(), pos().y(), width(), height()};
        m_maximizedBeforeFullScreen = isMaximized();
        showFullScreen();
    } else if (m_maximizedBeforeFullScreen) {
        showMaximized();
    } else {
        showNormal();
    }
    m_fullScreen->setChecked(on);
    m_leaveFullScreen->setEnabled(on);
}

void MainWindow::buildStatusBar() {
    auto* bar = new QStatusBar(this);
    bar->setObjectName("sbStatusBar");
    bar->setFixedHeight(px(270) + 2);
    setStatusBar(bar);

    const auto panel = [bar](const char* name, const QString& text) {
        auto* label = new QLabel(text, bar);
        label->setObjectName(name);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setContentsMargins(3, 0, 3, 0);
        return label;
    };
    m_panelStatus = panel("sbPanelStatus", tr("Status"));
    m_panelStatus->setMinimumWidth(60);
    m_panelNotice = panel("sbPanelNotice", QString());
    m_panelNotice->setFrameStyle(QFrame::NoFrame);
    // A long message must not widen the window: it is cut and shown whole in its tooltip.
    m_panelNotice->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setTextColour(m_panelNotice, kDarkRed);
    m_panelDate = panel("sbPanelDate", QString());
    m_panelTime = panel("sbPanelTime", QString());
    bar->addWidget(m_panelStatus);
    bar->addWidget(m_panelNotice, 1);
    bar->addPermanentWidget(m_panelDate);
    bar->addPermanentWidget(m_panelTime);

    m_clock = new QTimer(this);
    connect(m_clock, &QTimer::timeout, this, &MainWindow::updateClock);
    m_clock->start(1000);
    updateClock();
}

void MainWindow::updateClock() {
    const QLocale locale;
    m_panelDate->setText(locale.toString(QDate::currentDate(), QLocale::ShortFormat));
    m_panelTime->setText(locale.toString(QTime::currentTime(), QLocale::ShortFormat));
}

QString MainWindow::statusText() const { return m_panelStatus->text(); }
QString MainWindow::noticeText() const { return m_panelNotice->text(); }

void MainWindow::showNotice(const QString& text) {
    m_panelNotice->setText(text);
    m_panelNotice->setToolTip(text);
    m_stat_label->setToolTip(text);
}

// ---- load ----

void MainWindow::Form_Load() {
    restorePlacement();

    m_KeyboardView1->setBottomNote(36);
    m_KeyboardView1->setTopNote(84);

    m_REC = m_makeRecorder(this);
    connect(m_REC, &AudioRecorder::blockReady, this, &MainWindow::REC_EndArrayRecord);
    connect(m_REC, &AudioRecorder::levelReported, this, &MainWindow::REC_Timer);
    connect(m_REC, &AudioRecorder::failed, this, &MainWindow::REC_Failed);
    connect(m_REC, &AudioRecorder::started, this, &MainWindow::REC_Started);
    connect(m_REC, &AudioRecorder::devicesChanged, this, &MainWindow::REC_DevicesChanged);
    // Listing runs on the recorder's own thread while the rest of the load goes on.
    m_REC->watchDevices();
    m_Recording = false;
    m_SampleRate = sonorel::kSampleRate;
    m_Channels = 1;
    m_mnuOff->setChecked(true);

    m_StaffView2->setClef("BASS");

    std::int16_t tuningFreq = m_store.readInt16(keys::kStartup, keys::kTuningFreq, kDefaultTuning);
    const bool middleC = m_store.readBool(keys::kStartup, keys::kMiddleC, keys::kMiddleCDefault);
    m_savedInstrument = m_store.readText(keys::kStartup, keys::kTranspose, QString::fromUtf8(sonorel::tuning::kInstrumentDefault));
    // The settings dialog and sonorel-cli take 401 to 499 Hz; a hand-edited reference outside
    // it would name every note wrongly ("A4 = 1 Hz"), so it falls back to concert pitch.
    if (!sonorel::tuning::isValidA4(tuningFreq)) {
        std::fprintf(stderr, "Sonorel: the stored reference tuning_freq=%d Hz is outside %d-%d Hz; using %d Hz\n",
                     int(tuningFreq), sonorel::tuning::kA4Min, sonorel::tuning::kA4Max, int(kDefaultTuning));
        tuningFreq = kDefaultTuning;
    }
    m_session.setA4(tuningFreq);

    if (middleC) {
        m_KeyboardView1->ShowMiddleC();
    } else {
        m_KeyboardView1->HideMiddleC();
    }

    m_KeyboardView1->setTuningFreq(tuningFreq);
    m_StaffView1->setTuningFreq(tuningFreq);
    m_StaffView2->setTuningFreq(tuningFreq);
    m_CentsGauge1->setTuningFreq(tuningFreq);
    m_StrobeView1->setTuningFreq(tuningFreq);

    // The slider cannot show a level outside its range, and the gate must match the slider.
    m_NoiseLevel = std::int16_t(sonorel::tuning::clampNoiseLevel(m_store.readInt16(keys::kStartup, keys::kNoiseFilter, kDefaultNoise)));
    m_Slider1->setValue(m_NoiseLevel);
    m_session.setNoiseLevel(m_NoiseLevel);

    const bool steady = m_store.readBool(keys::kSettings, keys::kSteadyNeedle, sonorel::tuning::kSteadyDefault);
    m_session.setSteady(steady);
    m_mnuSteady->setChecked(steady);

    const bool strobe = m_store.readBool(keys::kSettings, keys::kStrobe, false);
    m_mnuStrobe->setChecked(strobe);
    showStrobe(strobe);
    {
        const QSignalBlocker quiet(m_History);  // restoring the length is no change to store
        m_History->setSeconds(m_store.readInt16(keys::kSettings, keys::kHistorySeconds, sonorel::display::kHistorySecondsDefault));
    }
    m_timbre = m_store.readText(keys::kSettings, keys::kReferenceTimbre, keys::kReferenceTimbreDefault);
    loadTemperament();

    // Without a device (or before the server has listed them) the load stops here; it goes on
    // from REC_DevicesChanged when one appears.
    if (!setUpCapture()) {
        if (m_REC->devicesListed()) showNotice(noDeviceNotice());
        return;
    }
    finishLoad();
}

void MainWindow::finishLoad() {
    fillInstruments(m_savedInstrument);
    m_panelStatus->setText(m_Recording ? tr("Starting") : tr("OFF"));
}

QString MainWindow::noDeviceNotice() const {
    if (!m_REC->devicesListed()) return tr("Looking for sound inputs\u2026");
    const QString why = m_REC->devicesError();
    return why.isEmpty() ? kNoDeviceNotice : kNoDeviceNotice + QStringLiteral(" (%1)").arg(why);
}

sonorel::TwipsRect MainWindow::firstStartPlacement() const {
    // The design with the menu and status bars: every control shows, with the design's margin.
    const QSize size = sizeHint();
    return {kDefaultLeft, kDefaultTop, size.width() * kTwipsPerPixel, size.height() * kTwipsPerPixel};
}

void MainWindow::restorePlacement() {
    // A screen too small for the design (a netbook at a large scale factor): the minimum gives
    // way and the arrangement shrinks with the window rather than being cut off.
    if (const QScreen* here = screen()) {
        const QSize room = here->availableGeometry().size();
        const QSize need = minimumSizeHint();
        if (!room.isEmpty() && (need.width() > room.width() || need.height() > room.height()))
            setMinimumSize(need.boundedTo(room));
    }
    // A screen unplugged since the last run, or a hand-edited value: a window nobody can see
    // or reach is worse than the default place. A size below the minimum grows to it.
    const sonorel::TwipsRect first = firstStartPlacement();
    const sonorel::TwipsRect stored{m_store.readSingle(keys::kSettings, keys::kMainLeft, float(first.left)),
                                    m_store.readSingle(keys::kSettings, keys::kMainTop, float(first.top)),
                                    m_store.readSingle(keys::kSettings, keys::kMainWidth, float(first.width)),
                                    m_store.readSingle(keys::kSettings, keys::kMainHeight, float(first.height))};
    const auto fitted = sonorel::fitWindowGeometry(stored, screenAreas(), first);
    const auto left = float(fitted.left);
    const auto top = float(fitted.top);
    const auto width = float(fitted.width);
    const auto height = float(fitted.height);
    move(px(left), px(top));
    resize(px(width), px(height));
    m_loadedTwips = {left, top, width, height};
    m_loadedPixels = {px(left), px(top), px(width), px(height)};
}

bool MainWindow::setUpCapture() {
    m_DeviceCombo->clear();
    if (m_REC->deviceList().isEmpty()) return false;
    m_devices.update(m_REC->deviceList(), m_REC->defaultDeviceId());
    for (const auto& device : m_devices.devices()) m_DeviceCombo->addItem(device.name, device.id);
    // The system's default, or the last entry when the default is not among them.
    const QString id = m_REC->deviceId();
    m_DeviceCombo->setCurrentIndex(id.isEmpty() ? m_DeviceCombo->count() - 1 : m_DeviceCombo->findData(id));
    DeviceCombo_Click();
    m_captureSetUp = true;
    return true;
}

// The inputs of the device chosen, one selected and made the capture source: the one chosen
// before while the device lists it, else the one the device uses now. (Inputs are ports of a
// source: selecting the last one, as a sound card's line input once was, would switch the
// user's microphone each time the tuner opens.)
void MainWindow::fillInputs() {
    showInputs();
    Combo1_Click();
}

void MainWindow::showInputs() {
    m_Combo1->clear();
    for (const auto& input : m_devices.inputs()) m_Combo1->addItem(input.name, input.id);
    m_Combo1->setCurrentIndex(m_devices.inputPosition());
}

// A new list from the server: devices came, went or changed. The choice is kept by name.
void MainWindow::REC_DevicesChanged() {
    if (!m_captureSetUp) {
        const bool startNow = std::exchange(m_startWhenListed, false);
        if (!setUpCapture()) {
            showNotice(noDeviceNotice());
            if (startNow) showOffLook();
            return;
        }
        clearDeviceNotice();
        finishLoad();
        if (startNow) m_REC->start();
        return;
    }
    using Change = DeviceListModel::Change;
    const QString wasShown = m_devices.deviceId();
    const Change change = m_devices.update(m_REC->deviceList(), m_REC->defaultDeviceId());
    m_DeviceCombo->clear();
    for (const auto& device : m_devices.devices()) m_DeviceCombo->addItem(device.name, device.id);
    m_DeviceCombo->setCurrentIndex(m_devices.devicePosition());
    // The recorder follows what the list shows: a device that came back is captured again (a
    // running capture moves to it); one that went has already stopped the capture it fed.
    if (m_REC->deviceId() != m_devices.deviceId()) m_REC->chooseDevice(m_devices.deviceId());
    if (m_devices.deviceId() != wasShown) {
        fillInputs();
    } else {
        showInputs();  // same device: its inputs may have changed; the one chosen stays chosen
    }

    if (m_devices.devices().isEmpty()) {
        showNotice(noDeviceNotice());
    } else if (change == Change::Vanished) {
        showNotice(tr("\"%1\" went away; \"%2\" is chosen until it is back.")
                       .arg(m_devices.chosenName(), m_DeviceCombo->currentText()));
    } else if (change == Change::Returned) {
        showNotice(tr("\"%1\" is back.").arg(m_devices.chosenName()));
    } else {
        clearDeviceNotice();
    }
}

// Takes back what the window said for want of a device, and nothing else it said.
void MainWindow::clearDeviceNotice() {
    if (noticeText().startsWith(kNoDeviceNotice) || noticeText() == tr("Looking for sound inputs\u2026"))
        showNotice(QString());
}

void MainWindow::fillInstruments(const QString& savedName) {
    m_InstrumentCombo->clear();
    for (const auto& instrument : sonorel::instruments()) {
        const QString name = QString::fromUtf8(instrument.name);
        m_InstrumentCombo->insertItem(sortedPosition(*m_InstrumentCombo, name), name);
    }
    // The restored name is not a pick: set the list position and the text without `activated`.
    // A text that names no instrument (typed into an older version) stays in the field, marked,
    // and the tuner reads at concert pitch, as for the default instrument.
    const sonorel::Instrument* found = sonorel::findInstrumentIgnoringCase(savedName.toStdString());
    const QString shown = found ? QString::fromUtf8(found->name) : savedName;
    m_instrument = found ? shown : QString::fromUtf8(sonorel::tuning::kInstrumentDefault);
    m_InstrumentCombo->setCurrentIndex(m_InstrumentCombo->findText(m_instrument, Qt::MatchExactly | Qt::MatchCaseSensitive));
    m_InstrumentCombo->setEditText(shown);
    m_InstrumentCombo->lineEdit()->setCursorPosition(0);  // a long name reads from its start
    fitInstrumentList();
    applyTranspose(found ? found->transpose : std::int16_t(0));
    showInstrumentRefused(found == nullptr);
}

// The displays read each note they are shown with it; the note on show keeps the one it was read with.
void MainWindow::applyTranspose(std::int16_t semitones) {
    m_Transpose = semitones;
    m_session.setTranspose(semitones);
    m_StaffView1->setTranspose(semitones);
    m_StaffView2->setTranspose(semitones);
    m_CentsGauge1->setTranspose(semitones);
    m_StrobeView1->setTranspose(semitones);
}

// The list shows whole names, wider than the field when it must be, at any scale.
void MainWindow::fitInstrumentList() {
    QAbstractItemView* list = m_InstrumentCombo->view();
    list->setFont(m_InstrumentCombo->font());
    list->setMinimumWidth(list->sizeHintForColumn(0) + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8);
}

void MainWindow::suggestInstruments(const QString& text) {
    showInstrumentRefused(false);
    const QStringList matches = instrumentsMatching(text);
    m_instrumentMatches->setStringList(matches);
    QAbstractItemView* popup = m_instrumentCompleter->popup();
    if (matches.isEmpty()) {
        popup->hide();
        return;
    }
    popup->setFont(m_InstrumentCombo->font());  // as large as the field on a scaled window
    m_instrumentCompleter->setCompletionPrefix(QString());
    // Wide enough for whole names; the field is narrower than the longest ones.
    const QLineEdit* field = m_InstrumentCombo->lineEdit();
    const int frame = 2 * popup->frameWidth();
    const int scrollBar = matches.size() > m_instrumentCompleter->maxVisibleItems()
                              ? popup->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    const int width = std::max(field->width(), popup->sizeHintForColumn(0) + frame + scrollBar + 4);
    m_instrumentCompleter->complete(QRect(0, 0, width, field->height()));
    popup->setCurrentIndex(QModelIndex());
}

void MainWindow::pickInstrument(const sonorel::Instrument& instrument) {
    m_instrument = QString::fromUtf8(instrument.name);
    applyTranspose(instrument.transpose);
    const int index = m_InstrumentCombo->findText(m_instrument, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0 && index != m_InstrumentCombo->currentIndex()) m_InstrumentCombo->setCurrentIndex(index);
    if (m_InstrumentCombo->currentText() != m_instrument) m_InstrumentCombo->setEditText(m_instrument);
    m_InstrumentCombo->lineEdit()->setCursorPosition(0);
    showInstrumentRefused(false);
}

// Enter, leaving the field, or a suggestion taken: a text that names an instrument (or the
// words of only one) picks it; any other text is marked as not accepted and changes nothing.
void MainWindow::commitInstrumentText() {
    if (m_InstrumentCombo->count() == 0) return;  // no list yet (no sound device)
    const QString text = m_InstrumentCombo->currentText();
    if (text == m_instrument) {
        m_InstrumentCombo->lineEdit()->setCursorPosition(0);  // a long name reads from its start
        showInstrumentRefused(false);
        return;
    }
    const sonorel::Instrument* found = sonorel::findInstrumentIgnoringCase(text.trimmed().toStdString());
    if (found == nullptr) {
        const QStringList matches = instrumentsMatching(text);
        if (matches.size() == 1) found = sonorel::findInstrumentIgnoringCase(matches.front().toStdString());
    }
    if (found != nullptr) {
        pickInstrument(*found);
    } else {
        showInstrumentRefused(true);
    }
}

void MainWindow::showInstrumentRefused(bool refused) {
    QLineEdit* field = m_InstrumentCombo->lineEdit();
    if (field == nullptr || refused == m_instrumentRefused) return;
    m_instrumentRefused = refused;
    QPalette p = field->palette();
    p.setColor(QPalette::Text, refused ? kDarkRed : m_InstrumentCombo->palette().color(QPalette::Text));
    field->setPalette(p);
    m_InstrumentCombo->setToolTip(
        refused ? tr("\"%1\" is not an instrument in the list; the tuner still reads for %2. "
                     "Pick an instrument from the list.").arg(m_InstrumentCombo->currentText(), m_instrument)
                : QString());
}

// ---- events ----

void MainWindow::DeviceCombo_Click() {
    const int pos = m_DeviceCombo->currentIndex();
    const QString id = pos < 0 ? QString() : m_DeviceCombo->itemData(pos).toString();
    m_REC->chooseDevice(id);
    m_devices.choose(id);
    if (noticeText().contains(tr("is chosen until it is back")) || noticeText().endsWith(tr("is back.")))
        showNotice(QString());
    fillInputs();  // the inputs of this device, not of the one before
}

void MainWindow::Combo1_Click() {
    m_REC->chooseInput(m_Combo1->currentData().toString());
    m_devices.chooseInput(m_REC->inputId());
}

void MainWindow::InstrumentCombo_Click(int index) {
    if (const auto* instrument = sonorel::findInstrumentIgnoringCase(m_InstrumentCombo->itemText(index).toStdString()))
        pickInstrument(*instrument);
}

void MainWindow::Slider1_Change(int value) {
    m_NoiseLevel = std::int16_t(value);
    m_session.setNoiseLevel(m_NoiseLevel);
    m_noiseFigure->setText(QString::number(value));
}

void MainWindow::REC_Timer(int level) {
    m_progress->setValue(std::clamp(level, 0, 100));
}

void MainWindow::REC_EndArrayRecord(std::int64_t, const SampleBlock& block) {
    // Saturates instead of wrapping: after years of capture a negative count would only confuse.
    if (m_BlockCount < std::numeric_limits<std::int32_t>::max()) ++m_BlockCount;
    m_panelStatus->setText(QString::number(m_BlockCount));

    const sonorel::tuning::Reading reading = m_session.feed(block);
    if (reading.state == sonorel::tuning::ReadingState::Live)
        m_History->addPoint(blockTime(), reading.frequency, reading.note.writtenNote, reading.note.cents);
    else
        m_History->addGap(blockTime());
    showReading(reading);
}

void MainWindow::showReading(const sonorel::tuning::Reading& reading) {
    using sonorel::tuning::ReadingState;
    const ReadingState was = m_shownState;
    m_shownState = reading.state;
    if (reading.state == ReadingState::Live) {
        const auto frequency = float(reading.frequency);
        m_KeyboardView1->ShowNote(frequency);  // concert pitch, never transposed
        m_StaffView1->ShowNote(frequency);
        m_StaffView2->ShowNote(frequency);
        m_CentsGauge1->ShowNote(frequency);
        m_StrobeView1->ShowNote(frequency);
    } else if (reading.state == ReadingState::Held) {
        if (was == ReadingState::Live) {
            m_KeyboardView1->HoldNote();
            m_StaffView1->HoldNote();
            m_StaffView2->HoldNote();
            m_CentsGauge1->HoldNote();
            m_StrobeView1->HoldNote();
        }
    } else if (was != ReadingState::None) {
        m_KeyboardView1->ClearNote();
        m_StaffView1->ClearNote();
        m_StaffView2->ClearNote();
        m_CentsGauge1->ClearNote();
        m_StrobeView1->ClearNote();
        // Capture stopped or lost: the history's line must not join across the pause.
        m_History->addGap(blockTime() + 0.05);
    }
}

double MainWindow::blockTime() const { return m_BlockCount * (double(sonorel::kBlockLength) / sonorel::kSampleRate); }

void MainWindow::applyTuningFreq(std::int16_t hz) {
    // The displays re-read what they show themselves; the session keeps the steady needle's
    // readings, which are frequencies and need no re-reading.
    m_session.setA4(hz);
    m_StrobeView1->setTuningFreq(hz);
    if (m_referenceNote >= 0) m_player->setFrequency(referenceFrequency(m_referenceNote));
}

void MainWindow::loadTemperament() {
    const QString name = m_store.readText(keys::kSettings, keys::kTemperament,
                                          QString::fromUtf8(sonorel::tuning::kTemperamentDefault));
    const QString keyText = m_store.readText(keys::kSettings, keys::kTemperamentKey, keys::kTemperamentKeyDefault);
    const auto key = sonorel::tuning::parseKey(keyText.toStdString());
    if (!key)
        std::fprintf(stderr, "Sonorel: the stored temperament_key '%s' is no note name; using C\n", qPrintable(keyText));
    std::string error;
    auto temperament = sonorel::tuning::resolveTemperament(name.toStdString(), key.value_or(sonorel::tuning::kKeyDefault), error);
    if (!temperament) {
        // The stored choice stays as it is, so a scale file put right is used at the next start.
        showNotice(tr("Temperament: %1. Tuning in equal temperament.").arg(QString::fromStdString(error)));
        temperament = sonorel::tuning::Temperament{};
    }
    applyTemperament(*temperament);
}

void MainWindow::applyTemperament(const sonorel::tuning::Temperament& temperament) {
    m_session.setTemperament(temperament);
    const auto offsets = temperament.offsets();
    m_CentsGauge1->setTemperamentOffsets(offsets);
    m_StrobeView1->setTemperamentOffsets(offsets);
    if (m_referenceNote >= 0) m_player->setFrequency(referenceFrequency(m_referenceNote));
}

double MainWindow::referenceFrequency(int midiNote) const {
    return sonorel::tuning::temperedFrequency(midiNote, m_session.options().a4, m_session.options().temperament);
}

void MainWindow::REC_Failed(const QString& reason) {
    showNotice(reason.isEmpty() ? tr("Capture stopped.") : reason);
    m_session.release();
    showReading(m_session.reading());
    if (m_Recording) showOffLook();
}

// ---- capture switch ----

void MainWindow::ToggleCapture() {
    if (m_Recording) {  // on, or still starting: either way the user wants it off
        m_startWhenListed = false;
        m_REC->stop();
        m_session.release();
        showReading(m_session.reading());
        showOffLook();
        return;
    }

    if (!m_captureSetUp) {  // no device yet; the load goes on by itself when one appears
        showNotice(noDeviceNotice());
        if (m_REC->devicesListed()) {
            showOffLook();
            return;
        }
        // The server has not listed its devices yet: start as soon as it has.
        m_startWhenListed = true;
        m_Recording = true;
        showStartingLook();
        return;
    }

    showNotice(QString());
    m_Recording = true;
    m_REC->start();
    showStartingLook();
}

// The server answers on its own time; until then the button says capture is on its way.
void MainWindow::showStartingLook() {
    m_Command1->setText(tr("ON\u2026"));
    m_panelStatus->setText(tr("Starting"));
    m_mnuOn->setChecked(true);
    m_mnuOff->setChecked(false);
    m_stat_label->setText(tr("Starting\u2026"));
    setTextColour(m_stat_label, Qt::black);
}

void MainWindow::REC_Started() {
    if (!m_Recording) return;
    m_Command1->setText(tr("ON"));
    m_panelStatus->setText(tr("ON"));
    m_mic->hide();
    m_mnuOn->setChecked(true);
    m_mnuOff->setChecked(false);
    m_stat_label->setText(tr("Recording"));
    setTextColour(m_stat_label, kDarkRed);
}

void MainWindow::showOffLook() {
    m_Command1->setText(tr("OFF"));
    m_Recording = false;
    m_panelStatus->setText(tr("OFF"));
    m_mic->show();
    m_mnuOn->setChecked(false);
    m_mnuOff->setChecked(true);
    m_stat_label->setText(tr("Not Recording"));
    setTextColour(m_stat_label, Qt::black);
    m_progress->setValue(0);
}

// ---- menus ----

void MainWindow::mnuSettings_Click() {
    // One dialog at a time: a second choice brings the open one forward, with what the user
    // has typed into it, instead of stacking another copy on it.
    if (m_settingsDialog) {
        m_settingsDialog->setWindowState(m_settingsDialog->windowState() & ~Qt::WindowMinimized);
        m_settingsDialog->show();
        m_settingsDialog->raise();
        m_settingsDialog->activateWindow();
        return;
    }
    const SettingsTargets targets{m_KeyboardView1, m_StaffView1, m_StaffView2, m_CentsGauge1, this};
    auto* dialog = new SettingsDialog(m_store, targets);  // no owner: it deletes itself on close
    connect(dialog, &SettingsDialog::tuningFreqApplied, this, [this](qint16 hz) { applyTuningFreq(hz); });
    connect(dialog, &SettingsDialog::temperamentApplied, this, &MainWindow::applyTemperament);
    connect(dialog, &SettingsDialog::timbreApplied, this, [this](const QString& timbre) { m_timbre = timbre; });
    m_openWindows.append(dialog);
    m_settingsDialog = dialog;
    dialog->show();
}

void MainWindow::mnuSteady_Click(bool checked) {
    m_session.setSteady(checked);
    m_store.writeBool(keys::kSettings, keys::kSteadyNeedle, checked);
}

void MainWindow::mnuStrobe_Click(bool checked) {
    showStrobe(checked);
    m_store.writeBool(keys::kSettings, keys::kStrobe, checked);
}

void MainWindow::showStrobe(bool strobe) {
    m_StrobeView1->setVisible(strobe);
    m_CentsGauge1->setVisible(!strobe);
}

void MainWindow::mnuHistory_Click() {
    m_History->show();
    m_History->raise();
    m_History->activateWindow();
    if (!m_openWindows.contains(QPointer<QWidget>(m_History))) m_openWindows.append(m_History);
}

void MainWindow::mnuPlayReference_Click(bool checked) {
    if (!checked) {
        stopReference();
        return;
    }
    if (m_player == nullptr) {
        m_player = new PulsePlayer(this);
        connect(m_player, &PulsePlayer::failed, this, [this](const QString& reason) {
            m_referenceNote = -1;
            m_mnuPlayReference->setChecked(false);
            m_KeyboardView1->setPlayingNote(-1);
            showNotice(tr("Reference tone: %1").arg(reason));
        });
    }
    const int lit = m_KeyboardView1->litNote();
    m_referenceNote = lit >= 0 ? lit : 69;  // A4 when no key is lit
    m_KeyboardView1->setPlayingNote(m_referenceNote);
    m_player->play(referenceFrequency(m_referenceNote),
                   m_timbre == QStringLiteral("soft") ? sonorel::capture::Timbre::Soft : sonorel::capture::Timbre::Sine);
}

void MainWindow::KeyboardView1_KeyClicked(int note) {
    if (m_referenceNote < 0) return;
    m_referenceNote = note;
    m_KeyboardView1->setPlayingNote(note);
    m_player->setFrequency(referenceFrequency(note));
}

void MainWindow::stopReference() {
    if (m_player != nullptr) m_player->stop();  // fades out
    m_referenceNote = -1;
    m_mnuPlayReference->setChecked(false);
    m_KeyboardView1->setPlayingNote(-1);
}

void MainWindow::mnuHelpContents_Click() { openHelp(sonorel::help::HelpCommand::Contents); }

void MainWindow::mnuHelpSearchForHelpOn_Click() { openHelp(sonorel::help::HelpCommand::Index); }

// One help viewer at a time; it counts among the windows the close steps close.
void MainWindow::openHelp(sonorel::help::HelpCommand command) {
    HelpViewer* viewer = sonorel::help::showHelp(this, m_helpViewer, m_helpFile, command);
    if (viewer != nullptr && viewer != m_helpViewer) {
        m_helpViewer = viewer;
        m_openWindows.append(viewer);
    }
}

void MainWindow::mnuHelpAbout_Click() {
    AboutDialog about(this);
    about.exec();
}

// ---- close ----

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_InstrumentCombo && event->type() == QEvent::FontChange && m_InstrumentCombo->count() > 0)
        fitInstrumentList();
    // Esc in the instrument field puts back the instrument in force.
    if (watched == m_InstrumentCombo && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && m_InstrumentCombo->count() > 0 &&
        m_InstrumentCombo->currentText() != m_instrument) {
        m_InstrumentCombo->setEditText(m_instrument);
        m_InstrumentCombo->lineEdit()->setCursorPosition(0);
        showInstrumentRefused(false);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!m_unloaded) Form_Unload();
    event->accept();
}

void MainWindow::Form_Unload() {
    m_unloaded = true;
    // The instrument in force, never a text that names none. After a start without any device
    // the list was never filled; the stored instrument is kept.
    if (m_captureSetUp) m_store.writeText(keys::kStartup, keys::kTranspose, m_instrument);
    m_store.writeText(keys::kStartup, keys::kNoiseFilter, QString::number(m_NoiseLevel));

    if (m_Recording) {
        m_REC->stop();
        m_Recording = false;
    }
    stopReference();

    for (auto i = m_openWindows.size() - 1; i >= 0; --i) {  // newest first, nothing saved
        if (QWidget* window = m_openWindows.at(i)) window->close();
    }
    m_openWindows.clear();

    if (!isMinimized()) savePlacement();

    // Whatever could not be saved during the run, or just now, gets its last try; what is still
    // unsaved is said while the window can still be seen (flush() has put it on stderr too).
    const QString unsaved = m_store.flush();
    if (!unsaved.isEmpty()) QMessageBox::warning(this, windowTitle(), unsaved);
}

void MainWindow::savePlacement() {
    // Full screen is for the moment only: the place kept is the one it was entered from.
    const std::array<int, 4> now =
        isFullScreen() ? m_beforeFullScreen : std::array<int, 4>{pos().x(), pos().y(), width(), height()};
    const QString* const names[] = {&keys::kMainLeft, &keys::kMainTop, &keys::kMainWidth, &keys::kMainHeight};
    for (std::size_t i = 0; i < now.size(); ++i) {
        const float twips = now[i] == m_loadedPixels[i] ? m_loadedTwips[i] : float(now[i] * kTwipsPerPixel);
        m_store.writeText(keys::kSettings, *names[i], QString::fromStdString(sonorel::formatSingle(twips)));
    }
}
