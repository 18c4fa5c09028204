/*
 * Drives the main window end to end through a FakeRecorder that the window builds from the factory
 * passed to it, checking defaults, layout, device and input setup, switching capture on and off,
 * block handling, held readings, stored settings, help, strobe, history, temperament and the
 * reference tone. Each test uses the MainWindow fixture, which keeps a settings store in a
 * temporary directory and a script that shapes every new recorder before it picks its device.
 * Tests call put and set script first, then load, which builds a fresh frmMain, runs Form_Load and
 * shows it. They then act through named child widgets, menu actions, and the recorder's deliver,
 * level and fail calls, and read the outcome back from the widgets, the recorder log and the
 * store.
 */
#include "FakeRecorder.h"

#include "display/CentsGauge.h"
#include "display/HistoryView.h"
#include "display/KeyboardView.h"
#include "display/StaffView.h"
#include "display/StrobeView.h"
#include "help/frmAbout.h"
#include "settings/SettingsStore.h"
#include "settings/frmSettings.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "ModalHelper.h"

#include <functional>
#include <memory>

namespace {

// Members are built in declaration order and destroyed in reverse, so the window is destroyed
// while the store and its directory still exist.
class MainWindow : public ::testing::Test {
protected:
    // Declared before store because the store's file path comes from dir.filePath, so the
    // directory must exist first.
    QTemporaryDir dir;
    std::unique_ptr<SettingsStore> store = std::make_unique<SettingsStore>(dir.filePath("Sonorel.conf"));
    // Runs on each new recorder before useDefaultDevice, so device counts, usable flags and the
    // last input are in place when the window first probes them; the default changes nothing.
    std::function<void(FakeRecorder&)> script = [](FakeRecorder&) {};
    // Set inside the factory on each load; the recorder is made with the parent the window passes
    // in and the fixture never deletes it.
    FakeRecorder* rec = nullptr;
    std::unique_ptr<frmMain> w;

    // An empty helpFile is the default, which the help test relies on to get the no-help message.
    frmMain& load(const QString& helpFile = QString()) {
        // The factory lambda captures this, so it reads whichever script is current at load time
        // and updates rec for the test to inspect.
        w = std::make_unique<frmMain>(
            *store,
            [this](QObject* parent) {
                rec = new FakeRecorder(parent);
                script(*rec);
                rec->useDefaultDevice();
                return rec;
            },
            helpFile);
        // Form_Load runs before show, so every check after load sees restored settings and a
        // window already placed and sized.
        w->Form_Load();
        w->show();
        return *w;
    }

    // Looks a child up by object name; a missing one records a failure but is still returned as
    // null.
    template <typename T>
    T* get(const char* name) const {
        T* found = w->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // "<absent>" is returned for keys never written, which lets tests tell a stored value from no
    // value; every key lives under "Sonorel".
    QString stored(const char* section, const char* key) const {
        return store->read("Sonorel", section, key, "<absent>");
    }
    void put(const char* section, const char* key, const QString& text) {
        store->write("Sonorel", section, key, text);
    }
    // Exact, case-sensitive lookup, so a near match fails the assertion and the function returns
    // early instead of picking.
    void pick(const QString& instrument) {
        auto* combo = get<QComboBox>("InstrumentCombo");
        const int index = combo->findText(instrument, Qt::MatchExactly | Qt::MatchCaseSensitive);
        ASSERT_GE(index, 0) << instrument.toStdString();
        // setCurrentIndex alone does not raise activated, and the window only treats activated as
        // a pick, so the signal is emitted by hand.
        combo->setCurrentIndex(index);
        emit combo->activated(index);  // what a mouse or arrow-key pick raises
    }
};


// The WindowText role is the colour the status label's text is drawn in.
QColor textColour(const QWidget* widget) { return widget->palette().color(QPalette::WindowText); }

}  // namespace

// With nothing in the store, every value checked here is the window's built-in default.
TEST_F(MainWindow, FirstStartWithAnEmptyStoreUsesEveryDefault) {
    load();
    EXPECT_EQ(w->windowTitle(), "Sonorel");
    EXPECT_EQ(w->pos(), QPoint(66, 66));
    EXPECT_EQ(w->size(), QSize(433, 433));
    EXPECT_EQ(w->palette().color(QPalette::Window), QColor(192, 192, 192));
    for (const char* name : {"CentsGauge1", "StaffView1", "StaffView2", "KeyboardView1"})
        EXPECT_EQ(get<QWidget>(name)->property("TuningFreq").toInt(), 440) << name;
    EXPECT_TRUE(get<KeyboardView>("KeyboardView1")->middleCShown());
    EXPECT_EQ(get<KeyboardView>("KeyboardView1")->BottomNote(), 36);
    EXPECT_EQ(get<KeyboardView>("KeyboardView1")->TopNote(), 84);
    EXPECT_EQ(get<StaffView>("StaffView2")->Clef(), "BASS");
    EXPECT_EQ(get<QComboBox>("InstrumentCombo")->currentText(), "Piano");
    EXPECT_EQ(w->Transpose(), 0);
    EXPECT_EQ(w->NoiseLevel(), 500);
    EXPECT_EQ(get<QSlider>("Slider1")->value(), 500);
    EXPECT_EQ(w->statusText(), "OFF");
    EXPECT_TRUE(get<QAction>("mnuOff")->isChecked());
    EXPECT_FALSE(get<QAction>("mnuOn")->isChecked());
    EXPECT_EQ(get<QPushButton>("Command1")->text(), "OFF");
    EXPECT_EQ(get<QLabel>("stat_label")->text(), "Not Recording");
    EXPECT_EQ(textColour(get<QLabel>("stat_label")), QColor(Qt::black));
    EXPECT_TRUE(get<QWidget>("mic")->isVisible());
    EXPECT_EQ(get<QProgressBar>("progress")->value(), 0);
    EXPECT_FALSE(w->Recording());
    EXPECT_EQ(w->noticeText(), "");
    // The recorder was set up in the documented order and never started.
    EXPECT_EQ(rec->log, QStringList({"Device 0", "Device 1", "Device 0", "Device 0", "Input 0",
                                     "InputSelected false", "InputSelected false", "Input 0",
                                     "InputSelected true", "Input 0", "InputSelected true", "SetFormat 44100 1",
                                     "BlockLength 4410", "TimerInterval 50"}));
}

TEST_F(MainWindow, ControlsCarryTheirTextsTooltipsAndPlaces) {
    load();
    // Geometry of Slider1 is relative to its parent Frame1, not the window.
    EXPECT_EQ(get<QWidget>("Command1")->geometry(), QRect(8, 8, 49, 25));
    EXPECT_EQ(get<QWidget>("Frame1")->geometry(), QRect(8, 36, 185, 306));
    EXPECT_EQ(get<QWidget>("Slider1")->geometry(), QRect(16, 124, 153, 33));  // inside Frame1
    EXPECT_EQ(get<QWidget>("KeyboardView1")->geometry(), QRect(200, 248, 545, 93));
    EXPECT_EQ(get<QLabel>("Label3")->text(), "*Transpose:");
    EXPECT_TRUE(get<QLabel>("Label3")->alignment() & Qt::AlignRight);
    EXPECT_EQ(get<QLabel>("Label5")->text(),
              "*Note: The piano keyboard does not transpose. To synchronize with the tuning meter and and "
              "musical score, set the dropdown to 'piano'.");
    EXPECT_EQ(get<QLabel>("Label4")->text(), "Noise Filter:");
    EXPECT_EQ(get<QLabel>("Label1")->text(), "Sound Device:");
    EXPECT_EQ(get<QLabel>("Label2")->text(), "Sound Input:");
    EXPECT_EQ(get<QWidget>("Slider1")->toolTip(), "Slide to set the noise level for the tuner");
    EXPECT_EQ(get<QWidget>("DeviceCombo")->toolTip(), "Choose your sound card");
    EXPECT_EQ(get<QWidget>("Combo1")->toolTip(), "Choose your input device");
    EXPECT_EQ(get<QWidget>("StaffView2")->toolTip(), "Plots the note on the bass clef");
    EXPECT_EQ(get<QWidget>("KeyboardView1")->toolTip(), "Piano keyboard");
    auto* slider = get<QSlider>("Slider1");
    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), 10000);
    EXPECT_EQ(slider->singleStep(), 1);
    EXPECT_EQ(slider->pageStep(), 5);
    EXPECT_EQ(slider->tickInterval(), 1000);
    const std::pair<const char*, const char*> menus[] = {
        {"mnuFile", "&File"}, {"mnuFileExit", "E&xit"}, {"mnuTuner", "&Tuner"}, {"mnuOn", "On"},
        {"mnuOff", "Off"}, {"mnuSettings", "Settings"}, {"mnuHelp", "&Help"}, {"mnuHelpContents", "&Contents"},
        {"mnuHelpSearchForHelpOn", "&Search For Help On..."}, {"mnuHelpAbout", "&About "}};
    // The & marks the mnemonic letter, so texts are compared with it included.
    for (const auto& [name, text] : menus) EXPECT_EQ(get<QAction>(name)->text(), text) << name;
    EXPECT_TRUE(get<QAction>("mnuHelpBar0")->isSeparator());
    // Both clock panels only need to show something; their text depends on when the test runs.
    EXPECT_NE(w->findChild<QLabel*>("sbPanelDate")->text(), "");
    EXPECT_NE(w->findChild<QLabel*>("sbPanelTime")->text(), "");
}

TEST_F(MainWindow, DeviceAndInputSetUp) {
    // One row per startup: what the recorder reports, which combo entries and index should result,
    // and which device the recorder ends on.
    struct Case {
        const char* what;
        std::int16_t count, defaultDevice;
        std::vector<bool> usable;
        QStringList entries;
        int selected;
        std::int16_t deviceAfter;
    };
    // In the third row, card 0 is unusable and skipped, leaving "Card 1" and "Card 2"; the default
    // device 2 sits at combo index 1, so the combo index and the device number differ.
    const Case cases[] = {
        {"two usable, index 2 probed", 2, 0, {true, true}, {"Card 0", "Card 1"}, 0, 0},
        {"default beyond the last entry", 2, 5, {true, true}, {"Card 0", "Card 1"}, 1, 1},
        {"unusable below the default keeps the default's index", 3, 2, {false, true, true}, {"Card 1", "Card 2"}, 1, 2},
        {"none usable", 2, 0, {false, false}, {}, -1, -1},
    };
    for (const auto& c : cases) {
        // Capturing c by reference is fine because load runs inside the same iteration.
        script = [&c](FakeRecorder& r) {
            r.deviceCount = c.count;
            r.defaultDevice = c.defaultDevice;
            r.usable = c.usable;
            // Every row asks for input 2, so the input checks below are the same for all rows.
            r.lastInput = 2;
        };
        load();
        auto* devices = get<QComboBox>("DeviceCombo");
        QStringList entries;
        for (int i = 0; i < devices->count(); ++i) entries << devices->itemText(i);
        EXPECT_EQ(entries, c.entries) << c.what;
        EXPECT_EQ(devices->currentIndex(), c.selected) << c.what;
        // For "default beyond the last entry", default 5 with two usable cards selects the last
        // entry, index 1, and the recorder ends on device 1.
        EXPECT_EQ(rec->Device(), c.deviceAfter) << c.what;
        // Probing goes one past the reported count, so with count 2 the log holds "Device 2".
        EXPECT_TRUE(rec->log.contains(QStringLiteral("Device %1").arg(c.count))) << c.what;  // one past the count
        auto* inputs = get<QComboBox>("Combo1");
        EXPECT_EQ(inputs->count(), 3) << c.what;
        EXPECT_EQ(inputs->currentIndex(), 2) << c.what;
        EXPECT_EQ(rec->Input(), 2) << c.what;
        EXPECT_EQ(rec->log.last(5), QStringList({"Input 2", "InputSelected true", "SetFormat 44100 1", "BlockLength 4410",
                                                  "TimerInterval 50"}))
            << c.what;
        // Each row gets a fresh window and recorder; without the reset the next load would still
        // replace the window, but only after building the new one.
        w.reset();
    }

    // A second setup checks what user picks do to the recorder after startup.
    script = [](FakeRecorder& r) { r.deviceCount = 2; r.usable = {true, true}; r.lastInput = 1; };
    load();
    // Cleared so the log holds only the calls caused by the two picks.
    rec->log.clear();
    get<QComboBox>("DeviceCombo")->setCurrentIndex(1);
    emit get<QComboBox>("DeviceCombo")->activated(1);
    get<QComboBox>("Combo1")->setCurrentIndex(0);
    emit get<QComboBox>("Combo1")->activated(0);
    // Changing input deselects the old input before selecting the new one.
    EXPECT_EQ(rec->log, QStringList({"Device 1", "InputSelected false", "Input 0", "InputSelected true"}));
    // A level report moves the progress bar straight to the reported value, 0 included.
    rec->level(100);
    EXPECT_EQ(get<QProgressBar>("progress")->value(), 100);
    rec->level(0);
    EXPECT_EQ(get<QProgressBar>("progress")->value(), 0);
}

// With no device, the instrument list stays empty, yet the stored instrument must survive a close.
TEST_F(MainWindow, NoDeviceStartExplainsItselfAndKeepsTheStoredInstrument) {
    put("Startup", "transpose", "Horn - F (most common)");
    script = [](FakeRecorder& r) { r.deviceCount = 0; r.usable = {}; };
    load();
    EXPECT_EQ(get<QComboBox>("DeviceCombo")->count(), 0);
    // With no inputs the combo keeps the text it had at design time.
    EXPECT_EQ(get<QComboBox>("Combo1")->currentText(), "Combo2");
    EXPECT_EQ(get<QComboBox>("InstrumentCombo")->count(), 0);
    EXPECT_EQ(get<QComboBox>("InstrumentCombo")->currentText(), "");
    EXPECT_EQ(w->Transpose(), 0);
    EXPECT_EQ(w->statusText(), "Status");
    EXPECT_TRUE(w->noticeText().startsWith("No sound input found")) << w->noticeText().toStdString();
    EXPECT_EQ(w->size(), QSize(433, 433));  // the message does not widen the window
    // Neither format nor timer is set up when there is nothing to capture from.
    EXPECT_TRUE(rec->log.filter("SetFormat").isEmpty());
    EXPECT_TRUE(rec->log.filter("TimerInterval").isEmpty());

    // A click with no device leaves every indicator off and keeps the notice.
    get<QPushButton>("Command1")->click();  // still nothing to capture from
    EXPECT_FALSE(w->Recording());
    EXPECT_FALSE(rec->log.contains("StartRecord"));
    EXPECT_EQ(get<QPushButton>("Command1")->text(), "OFF");
    EXPECT_TRUE(get<QAction>("mnuOff")->isChecked());
    EXPECT_TRUE(w->noticeText().startsWith("No sound input found"));

    w->close();
    // The empty combo is not written back over the stored instrument, and the noise filter is
    // stored at its default.
    EXPECT_EQ(stored("Startup", "transpose"), "Horn - F (most common)");
    EXPECT_EQ(stored("Startup", "noise_filter"), "500");
}

// The device count rises only after load, so the click itself must probe again and fill the lists.
TEST_F(MainWindow, ADeviceThatAppearsAfterStartCanBeSwitchedOn) {
    put("Startup", "transpose", "Clarinet - Bb (most common)");
    script = [](FakeRecorder& r) { r.deviceCount = 0; };
    load();
    rec->deviceCount = 1;
    get<QPushButton>("Command1")->click();
    EXPECT_TRUE(w->Recording());
    EXPECT_EQ(get<QComboBox>("DeviceCombo")->count(), 1);
    // The stored instrument is applied once the list fills, giving the Bb clarinet's transposition
    // of 2.
    EXPECT_EQ(get<QComboBox>("InstrumentCombo")->currentText(), "Clarinet - Bb (most common)");
    EXPECT_EQ(w->Transpose(), 2);
    EXPECT_EQ(w->noticeText(), "");
    EXPECT_TRUE(rec->log.contains("TimerInterval 50"));
}

// Each of the three triggers is used for a full on and off cycle.
TEST_F(MainWindow, ButtonAndBothMenuItemsToggleWithEveryIndicator) {
    load();
    // Both menu items flip the state whatever their label, so triggering mnuOff while off switches
    // capture on.
    for (const char* trigger : {"Command1", "mnuOn", "mnuOff"}) {
        const auto toggle = [&] {
            if (QString(trigger) == "Command1") get<QPushButton>("Command1")->click();
            else get<QAction>(trigger)->trigger();
        };
        toggle();  // on
        EXPECT_TRUE(w->Recording()) << trigger;
        EXPECT_TRUE(rec->recording) << trigger;
        EXPECT_EQ(get<QPushButton>("Command1")->text(), "ON") << trigger;
        EXPECT_EQ(w->statusText(), "ON") << trigger;
        EXPECT_FALSE(get<QWidget>("mic")->isVisible()) << trigger;
        EXPECT_TRUE(get<QAction>("mnuOn")->isChecked()) << trigger;
        EXPECT_FALSE(get<QAction>("mnuOff")->isChecked()) << trigger;
        EXPECT_EQ(get<QLabel>("stat_label")->text(), "Recording") << trigger;
        EXPECT_EQ(textColour(get<QLabel>("stat_label")), QColor(192, 0, 0)) << trigger;

        // Once a block arrives while on, the status text moves from "ON" to the block count.
        rec->level(70);
        rec->deliver(SampleBlock(4410, 0));
        EXPECT_NE(w->statusText(), "ON") << trigger;

        toggle();  // off
        EXPECT_FALSE(w->Recording()) << trigger;
        EXPECT_FALSE(rec->recording) << trigger;
        EXPECT_EQ(get<QPushButton>("Command1")->text(), "OFF") << trigger;
        EXPECT_EQ(w->statusText(), "OFF") << trigger;
        EXPECT_TRUE(get<QWidget>("mic")->isVisible()) << trigger;
        EXPECT_FALSE(get<QAction>("mnuOn")->isChecked()) << trigger;
        EXPECT_TRUE(get<QAction>("mnuOff")->isChecked()) << trigger;
        EXPECT_EQ(get<QLabel>("stat_label")->text(), "Not Recording") << trigger;
        EXPECT_EQ(textColour(get<QLabel>("stat_label")), QColor(Qt::black)) << trigger;
        // Switching off clears the level bar.
        EXPECT_EQ(get<QProgressBar>("progress")->value(), 0) << trigger;
    }
    // Switching on leaves the level bar where it was until the next report.
    get<QProgressBar>("progress")->setValue(40);
    get<QPushButton>("Command1")->click();
    EXPECT_EQ(get<QProgressBar>("progress")->value(), 40);
}

// Starting fails while failOnStart holds text; that text becomes the notice.
TEST_F(MainWindow, RecorderFailuresSwitchToTheOffLookAndSayWhy) {
    script = [](FakeRecorder& r) { r.failOnStart = "The sound server refused the stream."; };
    load();
    get<QPushButton>("Command1")->click();
    EXPECT_FALSE(w->Recording());
    EXPECT_EQ(get<QPushButton>("Command1")->text(), "OFF");
    EXPECT_TRUE(get<QAction>("mnuOff")->isChecked());
    EXPECT_EQ(w->noticeText(), "The sound server refused the stream.");

    // With the failure cleared, the next click starts and clears the notice.
    rec->failOnStart.clear();
    get<QPushButton>("Command1")->click();
    EXPECT_TRUE(w->Recording());
    EXPECT_EQ(w->noticeText(), "");

    rec->level(55);
    // A failure during capture switches off, empties the level bar and reports why, and a later
    // click can start again.
    rec->fail("The input device was unplugged.");
    EXPECT_FALSE(w->Recording());
    EXPECT_EQ(get<QLabel>("stat_label")->text(), "Not Recording");
    EXPECT_EQ(get<QProgressBar>("progress")->value(), 0);
    EXPECT_EQ(w->noticeText(), "The input device was unplugged.");
    get<QPushButton>("Command1")->click();
    EXPECT_TRUE(w->Recording());
}

// Blocks are delivered without switching on; the window counts and shows them regardless.
TEST_F(MainWindow, BlocksAreCountedGatedAndShownInOrderWithTheTransposition) {
    load();
    QStringList calls;
    auto* keys = get<KeyboardView>("KeyboardView1");
    auto* treble = get<StaffView>("StaffView1");
    auto* bass = get<StaffView>("StaffView2");
    auto* gauge = get<CentsGauge>("CentsGauge1");
    // Each view appends to calls when it shows a note, so calls records the order in which views
    // are updated and the transposition each one holds.
    QObject::connect(keys, &KeyboardView::noteShown, [&] { calls << "keyboard"; });
    QObject::connect(treble, &StaffView::noteShown, [&] { calls << QStringLiteral("treble %1").arg(treble->Transpose()); });
    QObject::connect(bass, &StaffView::noteShown, [&] { calls << QStringLiteral("bass %1").arg(bass->Transpose()); });
    QObject::connect(gauge, &CentsGauge::noteShown, [&] { calls << QStringLiteral("meter %1").arg(gauge->Transpose()); });

    // With the noise level at 500, a block whose samples all equal 500 counts as quiet and shows
    // no note.
    rec->deliver(SampleBlock(4410, 500));  // every sample at the level: quiet
    EXPECT_EQ(w->statusText(), "1");
    // Empty and one-sample blocks are still counted: three blocks so far, and none shown a note.
    rec->deliver({});
    rec->deliver({9000});
    EXPECT_EQ(w->statusText(), "3");
    EXPECT_TRUE(calls.isEmpty());

    rec->deliver(tone(440.0));
    // Views are updated keyboard first, then treble, bass and meter.
    EXPECT_EQ(calls, QStringList({"keyboard", "treble 0", "bass 0", "meter 0"}));
    EXPECT_EQ(gauge->noteName(), "A4");
    EXPECT_NEAR(gauge->cents(), 0.0, 1.0);
    EXPECT_EQ(keys->litNote(), 69);

    // A Bb clarinet player's written C sounds Bb3 (233.08 Hz).
    pick("Clarinet - Bb (most common)");
    // The pick sets the transposition to 2 semitones.
    EXPECT_EQ(w->Transpose(), 2);
    calls.clear();
    rec->deliver(tone(233.08));
    EXPECT_EQ(calls, QStringList({"keyboard", "treble 2", "bass 2", "meter 2"}));
    EXPECT_EQ(gauge->noteName(), "C4");
    EXPECT_EQ(treble->noteName(), "C4");
    // The keyboard does not transpose: it lights the sounding Bb3, note 58, while meter and staff
    // show the written C4, note 60.
    EXPECT_EQ(keys->litNote(), 58);
    // Five deliveries so far: the quiet, empty and one-sample blocks and two tones.
    EXPECT_EQ(w->BlockCount(), 5);

    // A quiet block afterwards leaves the last note on show.
    get<QSlider>("Slider1")->setValue(10000);
    EXPECT_EQ(w->NoiseLevel(), 10000);
    calls.clear();
    rec->deliver(tone(440.0));
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(gauge->noteName(), "C4");
}

// Covers the stages of a reading: shown live, held greyed after the sound stops, let go, and
// re-read when the reference changes.
TEST_F(MainWindow, ReadingsAreHeldGreyThenLetGoAndANewReferenceReReadsThem) {
    load();
    auto* gauge = get<CentsGauge>("CentsGauge1");
    auto* keys = get<KeyboardView>("KeyboardView1");
    auto* treble = get<StaffView>("StaffView1");
    get<QPushButton>("Command1")->click();
    rec->deliver(tone(440.0));
    ASSERT_TRUE(gauge->inTune());

    // The sound stops: the reading stays, greyed and never green, for about a second.
    for (int block = 1; block < 10; ++block) rec->deliver(SampleBlock(4410, 0));
    EXPECT_TRUE(gauge->held());
    EXPECT_FALSE(gauge->inTune());
    EXPECT_EQ(keys->litNote(), 69);
    EXPECT_TRUE(keys->held() && treble->held());

    // A new reference re-reads the held frequency at once: 440 Hz is 7.9 cents flat of 442.
    get<QAction>("mnuSettings")->trigger();
    frmSettings* dialog = nullptr;
    // The settings dialog is found as a visible top-level frmSettings; Text1 holds the reference
    // and Command1_Click applies it.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<frmSettings*>(top); d && d->isVisible()) dialog = d;
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QLineEdit*>("Text1")->setText("442");
    dialog->Command1_Click();
    // The held 440 Hz is re-read against 442 Hz: 1200·log2(440/442) ≈ -7.85 cents.
    EXPECT_NEAR(gauge->cents(), -7.85, 0.01);
    EXPECT_EQ(w->reading().note.soundingNote, 69);
    EXPECT_NEAR(w->reading().note.cents, -7.85, 0.01);

    // The tenth silent block brings the silence to one second, and the reading is let go.
    rec->deliver(SampleBlock(4410, 0));  // one second without a pitch: let go
    EXPECT_EQ(gauge->noteName(), "");
    EXPECT_EQ(gauge->needleCents(), 0.0);
    // -1 is the value the keyboard and staff report when no note is shown.
    EXPECT_EQ(keys->litNote(), -1);
    EXPECT_EQ(treble->writtenNote(), -1);

    // Switching off, or losing the source, lets go at once.
    rec->deliver(tone(440.0));
    ASSERT_EQ(keys->litNote(), 69);
    // Switching off lets go without waiting out the hold.
    get<QPushButton>("Command1")->click();
    EXPECT_EQ(keys->litNote(), -1);
    EXPECT_EQ(gauge->noteName(), "");
    get<QPushButton>("Command1")->click();
    rec->deliver(tone(440.0));
    // A recorder failure lets go at once as well.
    rec->fail("The sound device went away");
    EXPECT_EQ(keys->litNote(), -1);
}

// The steady needle setting is stored as "0" or "1" when changed and read back on the next load.
TEST_F(MainWindow, SteadyNeedleIsOnByDefaultAndItsChoiceIsKept) {
    load();
    auto* steady = get<QAction>("mnuSteady");
    EXPECT_TRUE(steady->isCheckable());
    EXPECT_TRUE(steady->isChecked());
    EXPECT_TRUE(w->steadyNeedle());
    steady->trigger();
    EXPECT_FALSE(w->steadyNeedle());
    EXPECT_EQ(stored("Settings", "steady_needle"), "0");
    // Destroying the window and loading again shows the stored choice is restored, not left over
    // in memory.
    w.reset();
    load();
    EXPECT_FALSE(get<QAction>("mnuSteady")->isChecked());
    EXPECT_FALSE(w->steadyNeedle());
}

TEST_F(MainWindow, InstrumentListIsSortedAndOnlyAPickChangesTheTransposition) {
    load();
    auto* combo = get<QComboBox>("InstrumentCombo");
    // Seventy entries, each strictly less than the next without regard to case, so the list has no
    // duplicates.
    ASSERT_EQ(combo->count(), 70);
    for (int i = 1; i < combo->count(); ++i)
        EXPECT_LT(combo->itemText(i - 1).compare(combo->itemText(i), Qt::CaseInsensitive), 0) << i;
    EXPECT_TRUE(combo->isEditable());

    // A pick of a name with a transposition of 0 sets 0 rather than keeping the previous value;
    // picking the same entry twice gives the same result.
    const std::pair<const char*, int> picks[] = {{"Horn - C", 12},       {"Horn - C (rare)", 0},
                                                 {"Glockenspiel", -25},  {"Saxophone - Bb Bass", 26},
                                                 {"Saxophone - Bb Bass", 26}};
    for (const auto& [name, transpose] : picks) {
        pick(name);
        EXPECT_EQ(w->Transpose(), transpose) << name;
    }

    // Typing, even an exact name and Enter, is no pick.
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), "Violin");
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(w->Transpose(), 26);
    EXPECT_EQ(combo->count(), 70);
    QTest::keyClicks(combo->lineEdit(), " mine");
    w->close();
    // The stored instrument is whatever text the edit shows at close, even one matching no entry.
    EXPECT_EQ(stored("Startup", "transpose"), "Violin mine");
}

TEST_F(MainWindow, RestoredInstrumentTextIsLookedUpButNotAPick) {
    // A known name is looked up for its transposition; unknown text gives 0; the text itself is
    // shown as stored.
    const std::pair<const char*, int> cases[] = {{"Clarinet - Bb Bass (treble clef)", 14}, {"my kazoo", 0}, {"piano", 0}};
    for (const auto& [text, transpose] : cases) {
        put("Startup", "transpose", text);
        load();
        EXPECT_EQ(get<QComboBox>("InstrumentCombo")->currentText(), text);
        EXPECT_EQ(w->Transpose(), transpose) << text;
        w.reset();
    }
}

TEST_F(MainWindow, StoredValuesAreRestoredAndBroughtIntoRange) {
    // Stored place and size are in units of 15 per pixel: 1500 gives x 100, 3000 gives y 200, 9000
    // by 7500 gives 600 by 500.
    put("Settings", "MainLeft", "1500");
    put("Settings", "MainTop", "3000");
    put("Settings", "MainWidth", "9000");
    put("Settings", "MainHeight", "7500");
    // A fractional reference is rounded, 442.6 to 443.
    put("Startup", "tuning_freq", "442.6");
    put("Startup", "middle_c", "0");
    // The noise level is clamped into the slider range 0 to 10000.
    put("Startup", "noise_filter", "20000");
    load();
    EXPECT_EQ(w->pos(), QPoint(100, 200));
    EXPECT_EQ(w->size(), QSize(600, 500));
    EXPECT_EQ(get<CentsGauge>("CentsGauge1")->TuningFreq(), 443);
    EXPECT_FALSE(get<KeyboardView>("KeyboardView1")->middleCShown());
    EXPECT_EQ(w->NoiseLevel(), 10000);
    EXPECT_EQ(get<QSlider>("Slider1")->value(), 10000);
    w.reset();

    put("Startup", "noise_filter", "-40");
    put("Startup", "tuning_freq", "0");  // names no note: concert pitch instead
    put("Settings", "MainLeft", "-900000");  // far off every screen
    load();
    EXPECT_EQ(w->NoiseLevel(), 0);
    EXPECT_EQ(get<CentsGauge>("CentsGauge1")->TuningFreq(), 440);
    EXPECT_EQ(w->pos(), QPoint(66, 66));
    // Width and height from the first round are still stored, so they give 600 by 500 again while
    // the place falls back to 66, 66.
    EXPECT_EQ(w->size(), QSize(600, 500));  // the size chosen earlier is kept
}

// Closing stores settings, stops capture before any settings dialog closes, and closes open
// dialogs without applying them.
TEST_F(MainWindow, CloseStoresSettingsStopsCaptureAndClosesSettingsDialogsUnsaved) {
    load();
    w->move(120, 90);
    w->resize(700, 450);
    get<QSlider>("Slider1")->setValue(1234);
    // Two triggers open two separate dialogs.
    get<QAction>("mnuSettings")->trigger();
    get<QAction>("mnuSettings")->trigger();
    // QPointer goes null when its dialog is deleted, which the checks below rely on.
    QList<QPointer<frmSettings>> dialogs;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<frmSettings*>(top); d && d->isVisible()) dialogs << d;
    ASSERT_EQ(dialogs.size(), 2);
    // This reference is typed but never applied, so tuning_freq must stay absent after the close.
    dialogs[0]->findChild<QLineEdit*>("Text1")->setText("450");
    // Record what each dialog sees of the recorder when it closes.
    for (auto& d : dialogs)
        QObject::connect(d.data(), &QDialog::finished, [this] { rec->log << "dialog closed"; });

    get<QPushButton>("Command1")->click();
    EXPECT_EQ(stored("Startup", "noise_filter"), "<absent>");  // nothing stored before the close
    get<QAction>("mnuFileExit")->trigger();
    // Runs pending deleteLater calls so that deleted dialogs show up as null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->Recording());
    const auto stop = rec->log.indexOf("StopRecord");
    ASSERT_GE(stop, 0);
    // StopRecord comes before either dialog reports it has finished.
    EXPECT_LT(stop, rec->log.indexOf("dialog closed"));
    for (auto& d : dialogs) EXPECT_TRUE(d.isNull());
    EXPECT_EQ(stored("Startup", "tuning_freq"), "<absent>");
    EXPECT_EQ(stored("Startup", "transpose"), "Piano");
    EXPECT_EQ(stored("Startup", "noise_filter"), "1234");
    // Place and size go back at 15 units per pixel: 120, 90, 700 and 450 become 1800, 1350, 10500
    // and 6750.
    EXPECT_EQ(stored("Settings", "MainLeft"), "1800");
    EXPECT_EQ(stored("Settings", "MainTop"), "1350");
    EXPECT_EQ(stored("Settings", "MainWidth"), "10500");
    EXPECT_EQ(stored("Settings", "MainHeight"), "6750");

    // The next start is off, at the stored place.
    load();
    EXPECT_FALSE(w->Recording());
    EXPECT_EQ(w->pos(), QPoint(120, 90));
    EXPECT_EQ(w->size(), QSize(700, 450));
    w.reset();

    // A window closed where it opened stores its place as it was read, with no rounding drift.
    put("Settings", "MainLeft", "1000");
    put("Settings", "MainWidth", "6500");
    load();
    w->close();
    EXPECT_EQ(stored("Settings", "MainLeft"), "1000");
    EXPECT_EQ(stored("Settings", "MainWidth"), "6500");
}

// While minimized the place and size are left as stored, while the instrument and noise level are
// still saved.
TEST_F(MainWindow, CloseWhileMinimizedKeepsTheStoredGeometry) {
    put("Settings", "MainWidth", "7500");
    load();
    pick("Tuba");
    w->showMinimized();
    ASSERT_TRUE(w->isMinimized());
    w->close();
    EXPECT_EQ(stored("Settings", "MainWidth"), "7500");
    EXPECT_EQ(stored("Settings", "MainLeft"), "<absent>");
    EXPECT_EQ(stored("Startup", "transpose"), "Tuba");
    EXPECT_EQ(stored("Startup", "noise_filter"), "500");
}

TEST_F(MainWindow, HelpWithoutAPathAndTheAboutBox) {
    // An empty help path makes both help items show the same message box instead of help.
    load("");
    for (const char* item : {"mnuHelpContents", "mnuHelpSearchForHelpOn"}) {
        QString title;
        QString text;
        // The callback is set before the trigger and inspects the modal box once it appears.
        onNextModal([&](QWidget* modal) {
            title = modal->windowTitle();
            text = qobject_cast<QMessageBox*>(modal)->text();
        });
        get<QAction>(item)->trigger();
        EXPECT_EQ(title, "Sonorel") << item;
        EXPECT_EQ(text, "Unable to display Help Contents. There is no Help associated with this project.") << item;
    }

    // Opened twice to show the about box works again after the first one is closed, each time
    // parented to the main window.
    for (int round = 0; round < 2; ++round) {
        QStringList seen;
        onNextModal([&](QWidget* modal) {
            seen << modal->windowTitle() << modal->findChild<QLabel*>("lblTitle")->text()
                 << modal->findChild<QLabel*>("lblVersion")->text();
            EXPECT_EQ(modal->parentWidget(), w.get());
        });
        get<QAction>("mnuHelpAbout")->trigger();
        EXPECT_EQ(seen, QStringList({"About Sonorel", "Sonorel", "Version 1.0.0"}));
    }
}

// ---- strobe, history, temperament, reference tone ----

TEST_F(MainWindow, StrobeTakesTheMetersPlaceFollowsTheReadingsAndIsKept) {
    // The strobe and the cents gauge share one place, and only one is visible at a time.
    load();
    QStringList tuner;
    for (QAction* a : get<QMenu>("mnuTunerMenu")->actions()) tuner << a->objectName();
    // The last four Tuner menu actions must appear in this order.
    EXPECT_EQ(tuner.mid(tuner.indexOf("mnuSteady")), QStringList({"mnuSteady", "mnuStrobe", "mnuHistory", "mnuPlayReference"}));
    auto* strobe = get<StrobeView>("StrobeView1");
    auto* gauge = get<CentsGauge>("CentsGauge1");
    EXPECT_FALSE(strobe->isVisible());
    EXPECT_EQ(strobe->geometry(), gauge->geometry());

    get<QAction>("mnuStrobe")->trigger();
    EXPECT_TRUE(strobe->isVisible());
    EXPECT_FALSE(gauge->isVisible());
    EXPECT_EQ(stored("Settings", "strobe"), "1");
    get<QPushButton>("Command1")->click();
    rec->deliver(tone(440.0));
    EXPECT_EQ(strobe->noteName(), "A4");
    EXPECT_TRUE(strobe->animating());
    // Three silent blocks hold the strobe's reading and stop its animation.
    for (int block = 0; block < 3; ++block) rec->deliver(SampleBlock(4410, 0));
    EXPECT_TRUE(strobe->held());
    EXPECT_FALSE(strobe->animating());

    // After a reload the stored "1" brings the strobe back in the gauge's place.
    w.reset();
    load();
    EXPECT_TRUE(get<QAction>("mnuStrobe")->isChecked());
    EXPECT_TRUE(get<StrobeView>("StrobeView1")->isVisible());
    EXPECT_FALSE(get<CentsGauge>("CentsGauge1")->isVisible());
}

// The history length comes from the store, and each delivered block adds one point even while its
// window is hidden.
TEST_F(MainWindow, HistoryHasAPointPerBlockOpensAsAWindowAndKeepsItsLength) {
    put("Settings", "history_seconds", "20");
    load();
    auto* history = get<HistoryView>("History");
    EXPECT_EQ(history->seconds(), 20);
    EXPECT_FALSE(history->isVisible());
    rec->deliver(tone(440.0));
    rec->deliver(SampleBlock(4410, 0));
    rec->deliver(tone(466.16));
    ASSERT_EQ(history->points().size(), 3u) << "fed while its window is closed";
    // Points are a block apart, 0.1 s; a silent block still adds a point, with frequency 0.
    EXPECT_DOUBLE_EQ(history->points()[1].time - history->points()[0].time, 0.1);
    EXPECT_EQ(history->points()[0].writtenNote, 69);
    EXPECT_EQ(history->points()[1].frequency, 0.0);
    // 466.16 Hz is read as note 70, one semitone above A4.
    EXPECT_EQ(history->points()[2].writtenNote, 70);

    get<QAction>("mnuHistory")->trigger();
    EXPECT_TRUE(history->isVisible());
    EXPECT_TRUE(history->isWindow());
    EXPECT_EQ(history->windowTitle(), "History");
    // Changing the length stores it at once.
    history->setSeconds(30);
    EXPECT_EQ(stored("Settings", "history_seconds"), "30");
    w->close();
    EXPECT_FALSE(history->isVisible());
}

// A stored temperament and key are applied at load.
TEST_F(MainWindow, TheTemperamentTunesMeterStrobeAndHistoryWhileStavesAndKeysNameTheNearestNote) {
    put("Settings", "temperament", "meantone");
    put("Settings", "temperament_key", "C");
    load();
    EXPECT_EQ(w->temperament().name, "meantone");
    // Meantone puts E4 3.42 cents below its equal-tempered pitch, and the reference frequency for
    // note 64 follows it.
    const double e4 = sonorel::tuning::temperedFrequency(64, 440.0, w->temperament());  // 3.42 cents flat
    EXPECT_DOUBLE_EQ(w->referenceFrequency(64), e4);
    rec->deliver(tone(e4));
    auto* gauge = get<CentsGauge>("CentsGauge1");
    EXPECT_EQ(gauge->noteName(), "E4");
    // Meter, strobe and history measure against the tempered target, so the tempered E4 reads 0
    // cents.
    EXPECT_NEAR(gauge->cents(), 0.0, 0.05);
    EXPECT_NEAR(get<StrobeView>("StrobeView1")->cents(), 0.0, 0.05);
    EXPECT_NEAR(get<HistoryView>("History")->points().back().cents, 0.0, 0.05);
    EXPECT_EQ(get<StaffView>("StaffView1")->noteName(), "E4");
    // Staff and keyboard still name the nearest note, E4 or 64.
    EXPECT_EQ(get<KeyboardView>("KeyboardView1")->litNote(), 64);

    // Back to equal temperament from the settings dialog: the same E4 is 3.42 cents flat.
    get<QAction>("mnuSettings")->trigger();
    frmSettings* dialog = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<frmSettings*>(top); d && d->isVisible()) dialog = d;
    ASSERT_NE(dialog, nullptr);
    // Index 0 of TemperamentCombo is equal temperament; applying it re-reads the note on show.
    dialog->findChild<QComboBox*>("TemperamentCombo")->setCurrentIndex(0);
    dialog->Command1_Click();
    EXPECT_TRUE(w->temperament().isEqual());
    EXPECT_NEAR(gauge->cents(), -3.42, 0.05);
    EXPECT_NEAR(get<StrobeView>("StrobeView1")->cents(), -3.42, 0.05);
    EXPECT_NEAR(w->reading().note.cents, -3.42, 0.05);
}

TEST_F(MainWindow, AStoredScaleThatCannotBeReadSaysWhereAndIsKept) {
    const QString scale = dir.filePath("broken.scl");
    QFile file(scale);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Broken\n12\n100.0\nnot a pitch\n");
    file.close();
    put("Settings", "temperament", scale);
    load();
    // The window falls back to equal temperament, and the notice names file, line and offending
    // word.
    EXPECT_TRUE(w->temperament().isEqual());
    EXPECT_TRUE(w->noticeText().contains("broken.scl: line 4: 'not' is neither cents")) << w->noticeText().toStdString();
    EXPECT_TRUE(w->noticeText().contains("equal temperament"));
    w->close();
    // The fallback is not written back: the stored temperament still names the broken file.
    EXPECT_EQ(stored("Settings", "temperament"), scale);
}

TEST_F(MainWindow, PlayReferenceWithoutASoundServerSaysWhyAndUnticks) {
    // The old PULSE_SERVER value is saved and put back at the end so later tests see the
    // environment unchanged.
    const QByteArray saved = qgetenv("PULSE_SERVER");
    // Points the sound server at a socket path in the empty temporary directory, so the reference
    // tone can find no server.
    qputenv("PULSE_SERVER", "unix:" + dir.filePath("no-server-here").toUtf8());
    load();
    auto* keys = get<KeyboardView>("KeyboardView1");
    keys->setPlayingNote(-1);
    // With no note playing, a key click does not start a reference tone.
    emit keys->keyClicked(60);  // not playing: a click changes nothing
    EXPECT_EQ(w->referenceNote(), -1);
    // 329.63 Hz lights key 64, which gives the reference a note to play.
    rec->deliver(tone(329.63));
    ASSERT_EQ(keys->litNote(), 64);
    get<QAction>("mnuPlayReference")->trigger();  // the lit key's note; e2e-reference.sh hears it
    // The failure arrives later, so the test waits up to 5000 ms for the item to untick itself.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !get<QAction>("mnuPlayReference")->isChecked(); }, 5000));
    EXPECT_TRUE(w->noticeText().startsWith("Reference tone: No sound server")) << w->noticeText().toStdString();
    // After the failure the keyboard shows no playing key and no reference note is kept.
    EXPECT_EQ(keys->playingNote(), -1);
    EXPECT_EQ(w->referenceNote(), -1);
    if (saved.isEmpty()) qunsetenv("PULSE_SERVER");
    else qputenv("PULSE_SERVER", saved);
}
