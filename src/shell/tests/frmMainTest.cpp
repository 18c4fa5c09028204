#include "FakeRecorder.h"

#include "display/CentsGauge.h"
#include "display/KeyboardView.h"
#include "display/StaffView.h"
#include "help/frmAbout.h"
#include "settings/SettingsStore.h"
#include "settings/frmSettings.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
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

class MainWindow : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::unique_ptr<SettingsStore> store = std::make_unique<SettingsStore>(dir.filePath("Sonorel.conf"));
    std::function<void(FakeRecorder&)> script = [](FakeRecorder&) {};
    FakeRecorder* rec = nullptr;
    std::unique_ptr<frmMain> w;

    frmMain& load(const QString& helpFile = QString()) {
        w = std::make_unique<frmMain>(
            *store,
            [this](QObject* parent) {
                rec = new FakeRecorder(parent);
                script(*rec);
                return rec;
            },
            helpFile);
        w->Form_Load();
        w->show();
        settle();  // the device list comes from the event loop
        return *w;
    }

    template <typename T>
    T* get(const char* name) const {
        T* found = w->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString stored(const char* section, const char* key) const {
        return store->read("Sonorel", section, key, "<absent>");
    }
    void put(const char* section, const char* key, const QString& text) {
        store->write("Sonorel", section, key, text);
    }
    // A pick in a combo by its visible text, as the mouse makes it.
    void choose(const char* comboName, const QString& text) {
        auto* combo = get<QComboBox>(comboName);
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    QStringList entries(const char* comboName) const {
        QStringList texts;
        auto* combo = get<QComboBox>(comboName);
        for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
        return texts;
    }
    void pick(const QString& instrument) {
        auto* combo = get<QComboBox>("InstrumentCombo");
        const int index = combo->findText(instrument, Qt::MatchExactly | Qt::MatchCaseSensitive);
        ASSERT_GE(index, 0) << instrument.toStdString();
        combo->setCurrentIndex(index);
        emit combo->activated(index);  // what a mouse or arrow-key pick raises
    }
};


QColor textColour(const QWidget* widget) { return widget->palette().color(QPalette::WindowText); }

}  // namespace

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
    EXPECT_EQ(rec->log, QStringList({"Device card-0", "Device ", "Device card-0", "Device card-0",
                                     "InputSelected false", "Input 0", "InputSelected true", "SetFormat 44100 1",
                                     "BlockLength 4410", "TimerInterval 50"}));
}

TEST_F(MainWindow, ControlsCarryTheirTextsTooltipsAndPlaces) {
    load();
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
    for (const auto& [name, text] : menus) EXPECT_EQ(get<QAction>(name)->text(), text) << name;
    EXPECT_TRUE(get<QAction>("mnuHelpBar0")->isSeparator());
    EXPECT_NE(w->findChild<QLabel*>("sbPanelDate")->text(), "");
    EXPECT_NE(w->findChild<QLabel*>("sbPanelTime")->text(), "");
}

TEST_F(MainWindow, DeviceAndInputSetUp) {
    struct Case {
        const char* what;
        QString defaultId;
        int selected;
    };
    const Case cases[] = {
        {"the default first", "card-0", 0},
        {"the default second", "card-1", 1},
        {"a default not listed: the last entry", "card-9", 1},
    };
    for (const auto& c : cases) {
        script = [&c](FakeRecorder& r) {
            r.devices = cards(2, 3, 1);
            r.defaultId = c.defaultId;
        };
        load();
        EXPECT_EQ(entries("DeviceCombo"), QStringList({"Card 0", "Card 1"})) << c.what;
        EXPECT_EQ(get<QComboBox>("DeviceCombo")->currentIndex(), c.selected) << c.what;
        EXPECT_EQ(rec->DeviceId(), QStringLiteral("card-%1").arg(c.selected)) << c.what;
        EXPECT_TRUE(rec->log.contains("Device ")) << c.what;  // one past the count: no device
        // The input in use is kept (not the last one, which would switch the user's microphone).
        EXPECT_EQ(entries("Combo1"), QStringList({"Input 0", "Input 1", "Input 2"})) << c.what;
        EXPECT_EQ(get<QComboBox>("Combo1")->currentIndex(), 1) << c.what;
        EXPECT_EQ(rec->Input(), 1) << c.what;
        EXPECT_EQ(rec->log.last(5), QStringList({"Input 1", "InputSelected true", "SetFormat 44100 1", "BlockLength 4410",
                                                  "TimerInterval 50"}))
            << c.what;
        w.reset();
    }

    // Another device brings its own inputs; an input pick is made the capture source.
    script = [](FakeRecorder& r) {
        r.devices = cards(2, 2);
        r.devices[1].inputs = {{"card-1:mic", "Mic"}, {"card-1:line", "Line"}};
        r.devices[1].activeInput = "card-1:line";
    };
    load();
    rec->log.clear();
    choose("DeviceCombo", "Card 1");
    EXPECT_EQ(entries("Combo1"), QStringList({"Mic", "Line"}));
    EXPECT_EQ(get<QComboBox>("Combo1")->currentText(), "Line");
    choose("Combo1", "Mic");
    EXPECT_EQ(rec->log, QStringList({"Device card-1", "InputSelected false", "Input 1", "InputSelected true",
                                     "InputSelected false", "Input 0", "InputSelected true"}));
    EXPECT_EQ(rec->InputId(), "card-1:mic");
    rec->level(100);
    EXPECT_EQ(get<QProgressBar>("progress")->value(), 100);
    rec->level(0);
    EXPECT_EQ(get<QProgressBar>("progress")->value(), 0);
}

// The lists follow the server: a device that goes or comes never moves the choice onto a
// neighbour, a choice that went is said and taken back when it returns.
TEST_F(MainWindow, DeviceListsFollowTheServerAndKeepTheChoiceByName) {
    script = [](FakeRecorder& r) {
        r.devices = cards(3, 2);
        r.defaultId = "card-1";
    };
    load();
    choose("DeviceCombo", "Card 2");
    choose("Combo1", "Input 1");

    rec->devices.removeAt(1);  // the neighbour (and default) goes
    rec->defaultId = "card-0";
    rec->announce();
    EXPECT_EQ(entries("DeviceCombo"), QStringList({"Card 0", "Card 2"}));
    EXPECT_EQ(get<QComboBox>("DeviceCombo")->currentText(), "Card 2");
    EXPECT_EQ(rec->DeviceId(), "card-2");
    EXPECT_EQ(get<QComboBox>("Combo1")->currentText(), "Input 1");
    EXPECT_EQ(w->noticeText(), "");

    const RecorderDevice chosen = rec->devices.takeLast();  // the chosen one goes
    rec->announce();
    EXPECT_EQ(entries("DeviceCombo"), QStringList({"Card 0"}));
    EXPECT_EQ(rec->DeviceId(), "card-0");
    EXPECT_EQ(w->noticeText(), "\"Card 2\" went away; \"Card 0\" is chosen until it is back.");

    rec->devices.append(chosen);  // plugged in again
    rec->announce();
    EXPECT_EQ(get<QComboBox>("DeviceCombo")->currentText(), "Card 2");
    EXPECT_EQ(rec->DeviceId(), "card-2");
    EXPECT_EQ(w->noticeText(), "\"Card 2\" is back.");

    rec->devices.clear();  // the server is gone
    rec->error = "The sound server went away";
    rec->announce();
    EXPECT_TRUE(w->noticeText().startsWith("No sound input found")) << w->noticeText().toStdString();
    EXPECT_TRUE(w->noticeText().contains("The sound server went away"));
    EXPECT_EQ(get<QComboBox>("DeviceCombo")->count(), 0);
}

TEST_F(MainWindow, NoDeviceStartExplainsItselfAndKeepsTheStoredInstrument) {
    put("Startup", "transpose", "Horn - F (most common)");
    script = [](FakeRecorder& r) { r.devices.clear(); };
    load();
    EXPECT_EQ(get<QComboBox>("DeviceCombo")->count(), 0);
    EXPECT_EQ(get<QComboBox>("Combo1")->currentText(), "Combo2");
    EXPECT_EQ(get<QComboBox>("InstrumentCombo")->count(), 0);
    EXPECT_EQ(get<QComboBox>("InstrumentCombo")->currentText(), "");
    EXPECT_EQ(w->Transpose(), 0);
    EXPECT_EQ(w->statusText(), "Status");
    EXPECT_TRUE(w->noticeText().startsWith("No sound input found")) << w->noticeText().toStdString();
    EXPECT_EQ(w->size(), QSize(433, 433));  // the message does not widen the window
    EXPECT_TRUE(rec->log.filter("SetFormat").isEmpty());
    EXPECT_TRUE(rec->log.filter("TimerInterval").isEmpty());

    get<QPushButton>("Command1")->click();  // still nothing to capture from
    EXPECT_FALSE(w->Recording());
    EXPECT_FALSE(rec->log.contains("StartRecord"));
    EXPECT_EQ(get<QPushButton>("Command1")->text(), "OFF");
    EXPECT_TRUE(get<QAction>("mnuOff")->isChecked());
    EXPECT_TRUE(w->noticeText().startsWith("No sound input found"));

    w->close();
    EXPECT_EQ(stored("Startup", "transpose"), "Horn - F (most common)");
    EXPECT_EQ(stored("Startup", "noise_filter"), "500");
}

TEST_F(MainWindow, ADeviceThatAppearsAfterStartFinishesTheLoad) {
    put("Startup", "transpose", "Clarinet - Bb (most common)");
    script = [](FakeRecorder& r) { r.devices.clear(); };
    load();
    rec->devices = cards(1);
    rec->announce();
    EXPECT_EQ(get<QComboBox>("DeviceCombo")->count(), 1);
    EXPECT_EQ(get<QComboBox>("InstrumentCombo")->currentText(), "Clarinet - Bb (most common)");
    EXPECT_EQ(w->Transpose(), 2);
    EXPECT_EQ(w->noticeText(), "");
    EXPECT_EQ(w->statusText(), "OFF");
    EXPECT_TRUE(rec->log.contains("TimerInterval 50"));
    get<QPushButton>("Command1")->click();
    settle();
    EXPECT_TRUE(rec->isRecording());
}

// ON pressed while the server is still listing its devices: capture starts once they are known,
// or the window says there are none.
TEST_F(MainWindow, OnBeforeTheDevicesAreListedStartsOnceTheyAre) {
    for (const bool anyDevice : {true, false}) {
        script = [](FakeRecorder& r) { r.listLater = true; };
        load();
        EXPECT_EQ(w->noticeText(), "");
        get<QPushButton>("Command1")->click();
        EXPECT_TRUE(w->Starting()) << anyDevice;
        EXPECT_EQ(get<QPushButton>("Command1")->text(), "ON\u2026") << anyDevice;
        EXPECT_EQ(w->noticeText(), "Looking for sound inputs\u2026") << anyDevice;
        if (!anyDevice) rec->devices.clear();
        rec->announce();
        settle();
        EXPECT_EQ(rec->isRecording(), anyDevice);
        EXPECT_EQ(get<QPushButton>("Command1")->text(), anyDevice ? "ON" : "OFF");
        EXPECT_EQ(w->statusText(), anyDevice ? "ON" : "OFF");
        EXPECT_EQ(w->noticeText().startsWith("No sound input found"), !anyDevice) << w->noticeText().toStdString();
        w.reset();
    }
}

TEST_F(MainWindow, ButtonAndBothMenuItemsToggleWithEveryIndicator) {
    load();
    for (const char* trigger : {"Command1", "mnuOn", "mnuOff"}) {
        const auto toggle = [&] {
            if (QString(trigger) == "Command1") get<QPushButton>("Command1")->click();
            else get<QAction>(trigger)->trigger();
        };
        toggle();  // on: starting until the recorder says it runs
        EXPECT_TRUE(w->Recording()) << trigger;
        EXPECT_TRUE(w->Starting()) << trigger;
        EXPECT_EQ(get<QPushButton>("Command1")->text(), "ON\u2026") << trigger;
        EXPECT_EQ(w->statusText(), "Starting") << trigger;
        EXPECT_EQ(get<QLabel>("stat_label")->text(), "Starting\u2026") << trigger;
        EXPECT_TRUE(get<QAction>("mnuOn")->isChecked()) << trigger;
        settle();
        EXPECT_FALSE(w->Starting()) << trigger;
        EXPECT_TRUE(rec->isRecording()) << trigger;
        EXPECT_EQ(get<QPushButton>("Command1")->text(), "ON") << trigger;
        EXPECT_EQ(w->statusText(), "ON") << trigger;
        EXPECT_FALSE(get<QWidget>("mic")->isVisible()) << trigger;
        EXPECT_TRUE(get<QAction>("mnuOn")->isChecked()) << trigger;
        EXPECT_FALSE(get<QAction>("mnuOff")->isChecked()) << trigger;
        EXPECT_EQ(get<QLabel>("stat_label")->text(), "Recording") << trigger;
        EXPECT_EQ(textColour(get<QLabel>("stat_label")), QColor(192, 0, 0)) << trigger;

        rec->level(70);
        rec->deliver(SampleBlock(4410, 0));
        EXPECT_NE(w->statusText(), "ON") << trigger;

        toggle();  // off
        EXPECT_FALSE(w->Recording()) << trigger;
        EXPECT_FALSE(rec->isRecording()) << trigger;
        EXPECT_EQ(get<QPushButton>("Command1")->text(), "OFF") << trigger;
        EXPECT_EQ(w->statusText(), "OFF") << trigger;
        EXPECT_TRUE(get<QWidget>("mic")->isVisible()) << trigger;
        EXPECT_FALSE(get<QAction>("mnuOn")->isChecked()) << trigger;
        EXPECT_TRUE(get<QAction>("mnuOff")->isChecked()) << trigger;
        EXPECT_EQ(get<QLabel>("stat_label")->text(), "Not Recording") << trigger;
        EXPECT_EQ(textColour(get<QLabel>("stat_label")), QColor(Qt::black)) << trigger;
        EXPECT_EQ(get<QProgressBar>("progress")->value(), 0) << trigger;
    }
    // Switching on leaves the level bar where it was until the next report.
    get<QProgressBar>("progress")->setValue(40);
    get<QPushButton>("Command1")->click();
    EXPECT_EQ(get<QProgressBar>("progress")->value(), 40);
}

TEST_F(MainWindow, RecorderFailuresSwitchToTheOffLookAndSayWhy) {
    // The recorder refuses after StartRecord has returned, as a real one does: ON is shown
    // first, then the failure turns everything off.
    script = [](FakeRecorder& r) { r.failOnStart = "The sound server refused the stream."; };
    load();
    get<QPushButton>("Command1")->click();
    EXPECT_TRUE(w->Starting());
    EXPECT_EQ(get<QPushButton>("Command1")->text(), "ON\u2026");
    settle();
    EXPECT_FALSE(w->Recording());
    EXPECT_EQ(get<QPushButton>("Command1")->text(), "OFF");
    EXPECT_EQ(w->statusText(), "OFF");
    EXPECT_TRUE(get<QAction>("mnuOff")->isChecked());
    EXPECT_FALSE(get<QAction>("mnuOn")->isChecked());
    EXPECT_EQ(get<QLabel>("stat_label")->text(), "Not Recording");
    EXPECT_EQ(w->noticeText(), "The sound server refused the stream.");

    rec->failOnStart.clear();
    get<QPushButton>("Command1")->click();
    settle();
    EXPECT_TRUE(w->Recording());
    EXPECT_EQ(get<QPushButton>("Command1")->text(), "ON");
    EXPECT_EQ(w->noticeText(), "");

    rec->level(55);
    rec->fail("The input device was unplugged.");
    EXPECT_FALSE(w->Recording());
    EXPECT_EQ(get<QLabel>("stat_label")->text(), "Not Recording");
    EXPECT_EQ(get<QProgressBar>("progress")->value(), 0);
    EXPECT_EQ(w->noticeText(), "The input device was unplugged.");

    // A start that hangs can be called off; its late answer changes nothing.
    rec->holdStart = true;
    get<QPushButton>("Command1")->click();
    EXPECT_TRUE(w->Starting());
    get<QPushButton>("Command1")->click();
    EXPECT_FALSE(w->Recording());
    EXPECT_EQ(rec->log.filter("StopRecord").size(), 1);
    rec->finishStart();
    settle();
    EXPECT_EQ(get<QPushButton>("Command1")->text(), "OFF");
    // A start that fails late, while the button shows it starting.
    get<QPushButton>("Command1")->click();
    rec->fail("The sound server did not answer within 1800 ms");
    EXPECT_FALSE(w->Recording());
    EXPECT_EQ(get<QPushButton>("Command1")->text(), "OFF");
    EXPECT_EQ(w->noticeText(), "The sound server did not answer within 1800 ms");
}

TEST_F(MainWindow, BlocksAreCountedGatedAndShownInOrderWithTheTransposition) {
    load();
    QStringList calls;
    auto* keys = get<KeyboardView>("KeyboardView1");
    auto* treble = get<StaffView>("StaffView1");
    auto* bass = get<StaffView>("StaffView2");
    auto* gauge = get<CentsGauge>("CentsGauge1");
    QObject::connect(keys, &KeyboardView::noteShown, [&] { calls << "keyboard"; });
    QObject::connect(treble, &StaffView::noteShown, [&] { calls << QStringLiteral("treble %1").arg(treble->Transpose()); });
    QObject::connect(bass, &StaffView::noteShown, [&] { calls << QStringLiteral("bass %1").arg(bass->Transpose()); });
    QObject::connect(gauge, &CentsGauge::noteShown, [&] { calls << QStringLiteral("meter %1").arg(gauge->Transpose()); });

    rec->deliver(SampleBlock(4410, 500));  // every sample at the level: quiet
    EXPECT_EQ(w->statusText(), "1");
    rec->deliver({});
    rec->deliver({9000});
    EXPECT_EQ(w->statusText(), "3");
    EXPECT_TRUE(calls.isEmpty());

    rec->deliver(tone(440.0));
    EXPECT_EQ(calls, QStringList({"keyboard", "treble 0", "bass 0", "meter 0"}));
    EXPECT_EQ(gauge->noteName(), "A4");
    EXPECT_NEAR(gauge->cents(), 0.0, 1.0);
    EXPECT_EQ(keys->litNote(), 69);

    // A Bb clarinet player's written C sounds Bb3 (233.08 Hz).
    pick("Clarinet - Bb (most common)");
    EXPECT_EQ(w->Transpose(), 2);
    calls.clear();
    rec->deliver(tone(233.08));
    EXPECT_EQ(calls, QStringList({"keyboard", "treble 2", "bass 2", "meter 2"}));
    EXPECT_EQ(gauge->noteName(), "C4");
    EXPECT_EQ(treble->noteName(), "C4");
    EXPECT_EQ(keys->litNote(), 58);
    EXPECT_EQ(w->BlockCount(), 5);

    // A quiet block afterwards leaves the last note on show.
    get<QSlider>("Slider1")->setValue(10000);
    EXPECT_EQ(w->NoiseLevel(), 10000);
    calls.clear();
    rec->deliver(tone(440.0));
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(gauge->noteName(), "C4");
}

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
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<frmSettings*>(top); d && d->isVisible()) dialog = d;
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QLineEdit*>("Text1")->setText("442");
    dialog->Command1_Click();
    EXPECT_NEAR(gauge->cents(), -7.85, 0.01);
    EXPECT_EQ(w->reading().note.soundingNote, 69);
    EXPECT_NEAR(w->reading().note.cents, -7.85, 0.01);

    rec->deliver(SampleBlock(4410, 0));  // one second without a pitch: let go
    EXPECT_EQ(gauge->noteName(), "");
    EXPECT_EQ(gauge->needleCents(), 0.0);
    EXPECT_EQ(keys->litNote(), -1);
    EXPECT_EQ(treble->writtenNote(), -1);

    // Switching off, or losing the source, lets go at once.
    rec->deliver(tone(440.0));
    ASSERT_EQ(keys->litNote(), 69);
    get<QPushButton>("Command1")->click();
    EXPECT_EQ(keys->litNote(), -1);
    EXPECT_EQ(gauge->noteName(), "");
    get<QPushButton>("Command1")->click();
    rec->deliver(tone(440.0));
    rec->fail("The sound device went away");
    EXPECT_EQ(keys->litNote(), -1);
}

TEST_F(MainWindow, SteadyNeedleIsOnByDefaultAndItsChoiceIsKept) {
    load();
    auto* steady = get<QAction>("mnuSteady");
    EXPECT_TRUE(steady->isCheckable());
    EXPECT_TRUE(steady->isChecked());
    EXPECT_TRUE(w->steadyNeedle());
    steady->trigger();
    EXPECT_FALSE(w->steadyNeedle());
    EXPECT_EQ(stored("Settings", "steady_needle"), "0");
    w.reset();
    load();
    EXPECT_FALSE(get<QAction>("mnuSteady")->isChecked());
    EXPECT_FALSE(w->steadyNeedle());
}

TEST_F(MainWindow, InstrumentListIsSortedAndOnlyAPickChangesTheTransposition) {
    load();
    auto* combo = get<QComboBox>("InstrumentCombo");
    ASSERT_EQ(combo->count(), 70);
    for (int i = 1; i < combo->count(); ++i)
        EXPECT_LT(combo->itemText(i - 1).compare(combo->itemText(i), Qt::CaseInsensitive), 0) << i;
    EXPECT_TRUE(combo->isEditable());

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
    EXPECT_EQ(stored("Startup", "transpose"), "Violin mine");
}

TEST_F(MainWindow, RestoredInstrumentTextIsLookedUpButNotAPick) {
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
    put("Settings", "MainLeft", "1500");
    put("Settings", "MainTop", "3000");
    put("Settings", "MainWidth", "9000");
    put("Settings", "MainHeight", "7500");
    put("Startup", "tuning_freq", "442.6");
    put("Startup", "middle_c", "0");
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
    EXPECT_EQ(w->size(), QSize(600, 500));  // the size chosen earlier is kept
}

TEST_F(MainWindow, CloseStoresSettingsStopsCaptureAndClosesSettingsDialogsUnsaved) {
    load();
    w->move(120, 90);
    w->resize(700, 450);
    get<QSlider>("Slider1")->setValue(1234);
    get<QAction>("mnuSettings")->trigger();
    get<QAction>("mnuSettings")->trigger();
    QList<QPointer<frmSettings>> dialogs;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<frmSettings*>(top); d && d->isVisible()) dialogs << d;
    ASSERT_EQ(dialogs.size(), 2);
    dialogs[0]->findChild<QLineEdit*>("Text1")->setText("450");
    // Record what each dialog sees of the recorder when it closes.
    for (auto& d : dialogs)
        QObject::connect(d.data(), &QDialog::finished, [this] { rec->log << "dialog closed"; });

    get<QPushButton>("Command1")->click();
    EXPECT_EQ(stored("Startup", "noise_filter"), "<absent>");  // nothing stored before the close
    get<QAction>("mnuFileExit")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->Recording());
    const auto stop = rec->log.indexOf("StopRecord");
    ASSERT_GE(stop, 0);
    EXPECT_LT(stop, rec->log.indexOf("dialog closed"));
    for (auto& d : dialogs) EXPECT_TRUE(d.isNull());
    EXPECT_EQ(stored("Startup", "tuning_freq"), "<absent>");
    EXPECT_EQ(stored("Startup", "transpose"), "Piano");
    EXPECT_EQ(stored("Startup", "noise_filter"), "1234");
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

TEST_F(MainWindow, SettingsThatCannotBeSavedAreSaidBeforeTheWindowGoes) {
    // Root may write anywhere: a folder in the file's place fails for everyone.
    const QString file = dir.filePath("Sonorel.conf");
    ASSERT_TRUE(QDir().mkdir(file));
    load();
    get<QSlider>("Slider1")->setValue(700);
    QString said;
    bool visible = false;
    onNextModal([&](QWidget* box) {
        said = static_cast<QMessageBox*>(box)->text();
        visible = w->isVisible();
    });
    w->close();
    EXPECT_TRUE(visible);
    EXPECT_TRUE(said.contains(file) && said.contains("a folder has that name")) << said.toStdString();
    EXPECT_TRUE(said.contains("Startup/noise_filter") && said.contains("Settings/MainLeft")) << said.toStdString();
}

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
    load("");
    for (const char* item : {"mnuHelpContents", "mnuHelpSearchForHelpOn"}) {
        QString title;
        QString text;
        onNextModal([&](QWidget* modal) {
            title = modal->windowTitle();
            text = qobject_cast<QMessageBox*>(modal)->text();
        });
        get<QAction>(item)->trigger();
        EXPECT_EQ(title, "Sonorel") << item;
        EXPECT_EQ(text, "Unable to display Help Contents. There is no Help associated with this project.") << item;
    }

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
