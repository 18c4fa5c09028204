// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "FakeRecorder.h"

#include "capture/CaptureText.h"
#include "display/CentsGauge.h"
#include "display/HistoryView.h"
#include "display/KeyboardView.h"
#include "display/StaffView.h"
#include "display/StageView.h"
#include "display/StrobeView.h"
#include "display/StringRowView.h"
#include "help/HelpViewer.h"
#include "help/AboutDialog.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsDialog.h"
#include "shell/MainWindow.h"
#include "shell/LevelBar.h"
#include "shell/ReadingPhrases.h"
#include "shell/ReadingReadout.h"
#include "shell/ReadingSpeaker.h"
#include "shell/ReferenceTone.h"
#include "shell/StatusBar.h"
#include "shell/StringMode.h"
#include "shell/StringSetEditor.h"
#include "shell/TuningPresenter.h"
#include "shell/WindowPlacement.h"
#include "tuning/AutoNoiseLevel.h"

#include <QAccessible>
#include <QEventLoop>
#include <QSemaphore>
#include <QTextToSpeech>
#include <QThread>
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QScreen>
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QTimer>
#include <gtest/gtest.h>

#include "ModalHelper.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>

using sonorel::capture::CaptureText;

namespace {

class MainWindowTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::unique_ptr<SettingsStore> store = std::make_unique<SettingsStore>(dir.filePath("Sonorel.conf"));
    std::function<void(FakeRecorder&)> script = [](FakeRecorder&) {};
    FakeRecorder* rec = nullptr;
    std::unique_ptr<MainWindow> w;

    // A settings dialog has no owner and writes to this test's store: one a test leaves open
    // must not outlive the store, nor be found by the next test.
    void TearDown() override {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<SettingsDialog*>(top) != nullptr) delete top;
    }

    MainWindow& load(const QString& helpFile = QString()) {
        w = std::make_unique<MainWindow>(
            *store,
            [this](QObject* parent) {
                rec = new FakeRecorder(parent);
                script(*rec);
                return rec;
            },
            helpFile);
        w->load();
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
    // A pick in a combo by its exact visible text, as the mouse or the arrow keys make it.
    void choose(const char* comboName, const QString& text) {
        auto* combo = get<QComboBox>(comboName);
        const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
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
    // Focus and shortcuts need the window to be the active one, as it is under the user's hands.
    void activate() {
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    // Lets a resize reach the layout.
    static void settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }
    // Keys as a user types them into the instrument field: to the suggestion list while it is
    // open (it hands typing on to the field), else to the drop-down, which has the focus.
    void typeInInstrument(const QString& text) {
        for (const QChar c : text) key(Qt::Key(c.toUpper().unicode()), QString(c));
    }
    void key(Qt::Key k, const QString& text = QString()) {
        QWidget* target = QApplication::activePopupWidget();
        if (target == nullptr) target = get<QComboBox>("instrumentCombo");
        QTest::sendKeyEvent(QTest::Click, target, k, text, Qt::NoModifier);
    }
    void pick(const QString& instrument) { choose("instrumentCombo", instrument); }
};


QColor textColour(const QWidget* widget) { return widget->palette().color(QPalette::WindowText); }

}  // namespace

TEST_F(MainWindowTest, FirstStartWithAnEmptyStoreUsesEveryDefault) {
    load();
    EXPECT_EQ(w->windowTitle(), "Sonorel");
    EXPECT_EQ(w->pos(), QPoint(66, 66));
    EXPECT_EQ(w->size(), w->minimumSize());  // the smallest size that shows every control
    EXPECT_EQ(w->palette().color(QPalette::Window), QColor(192, 192, 192));
    for (const char* name : {"tuningMeter", "trebleStaff", "bassStaff", "keyboard"})
        EXPECT_EQ(dynamic_cast<sonorel::display::ReadingView*>(get<QWidget>(name))->reading().a4, 440) << name;
    EXPECT_TRUE(get<KeyboardView>("keyboard")->middleCShown());
    EXPECT_EQ(get<KeyboardView>("keyboard")->bottomNote(), 36);
    EXPECT_EQ(get<KeyboardView>("keyboard")->topNote(), 84);
    EXPECT_TRUE(get<StaffView>("bassStaff")->isBass());
    EXPECT_EQ(get<QComboBox>("instrumentCombo")->currentText(), "Piano");
    EXPECT_EQ(w->presenter().transposition(), 0);
    EXPECT_EQ(w->presenter().noiseLevel(), 500);
    EXPECT_TRUE(w->presenter().autoNoiseLevel());
    EXPECT_EQ(get<QSlider>("noiseSlider")->value(), -1);
    EXPECT_EQ(w->statusText(), "OFF");
    EXPECT_TRUE(get<QAction>("offAction")->isChecked());
    EXPECT_FALSE(get<QAction>("onAction")->isChecked());
    EXPECT_EQ(get<QPushButton>("captureButton")->text(), "OFF");
    EXPECT_EQ(get<QLabel>("captureStatus")->text(), "Not Recording");
    EXPECT_EQ(textColour(get<QLabel>("captureStatus")), QColor(Qt::black));
    EXPECT_TRUE(get<QWidget>("micSlash")->isVisible());
    EXPECT_EQ(get<QProgressBar>("levelBar")->value(), 0);
    EXPECT_FALSE(w->capture().isOn());
    EXPECT_EQ(w->noticeText(), "");
    // The default device's input in use was chosen, and capture never started.
    EXPECT_EQ(rec->log, QStringList({"Input card-0:in-0"}));
}

TEST_F(MainWindowTest, ControlsCarryTheirTextsTooltipsAndPlaces) {
    load();
    EXPECT_EQ(get<QWidget>("captureButton")->geometry(), QRect(8, 8, 49, 25));
    EXPECT_EQ(get<QWidget>("captureFrame")->geometry(), QRect(8, 36, 185, 306));
    EXPECT_EQ(get<QWidget>("noiseSlider")->geometry(), QRect(16, 124, 153, 33));  // inside the capture frame
    EXPECT_EQ(get<QWidget>("keyboard")->geometry(), QRect(200, 248, 545, 93));
    EXPECT_EQ(get<QLabel>("instrumentLabel")->text(), "*Transpose:");
    EXPECT_TRUE(get<QLabel>("instrumentLabel")->alignment() & Qt::AlignRight);
    EXPECT_EQ(get<QLabel>("keyboardNote")->text(),
              "*Note: The piano keyboard does not transpose. To synchronize with the tuning meter and "
              "musical score, set the dropdown to 'piano'.");
    EXPECT_EQ(get<QLabel>("noiseLabel")->text(), "&Noise Filter:");
    EXPECT_EQ(get<QLabel>("deviceLabel")->text(), "Sound Device:");
    EXPECT_EQ(get<QLabel>("inputLabel")->text(), "Sound Input:");
    EXPECT_EQ(get<QWidget>("noiseSlider")->toolTip(),
              "Slide to set the noise level for the tuner; at the left end, Auto follows the room");
    EXPECT_EQ(get<QWidget>("deviceCombo")->toolTip(), "Choose your sound card");
    EXPECT_EQ(get<QWidget>("inputCombo")->toolTip(), "Choose your input device");
    EXPECT_EQ(get<QWidget>("bassStaff")->toolTip(), "Plots the note on the bass clef");
    EXPECT_EQ(get<QWidget>("keyboard")->toolTip(), "Piano keyboard");
    auto* slider = get<QSlider>("noiseSlider");
    EXPECT_EQ(slider->minimum(), -1) << "Auto, left of the manual levels";
    EXPECT_EQ(slider->maximum(), 10000);
    EXPECT_EQ(slider->singleStep(), 1);
    EXPECT_EQ(slider->pageStep(), 5);
    EXPECT_EQ(slider->tickInterval(), 1000);
    const std::pair<const char*, const char*> menus[] = {
        {"fileMenuAction", "&File"}, {"exitAction", "E&xit"}, {"tunerMenuAction", "&Tuner"}, {"onAction", "O&n"},
        {"offAction", "O&ff"}, {"settingsAction", "&Settings"}, {"helpMenuAction", "&Help"}, {"helpContentsAction", "&Contents"},
        {"helpIndexAction", "&Search For Help On..."}, {"aboutAction", "&About "}};
    for (const auto& [name, text] : menus) EXPECT_EQ(get<QAction>(name)->text(), text) << name;
    // Every item of every menu has an access key of its own within its menu, and an item's
    // tooltip is shown (also in the status bar while it is highlighted).
    for (const char* menuName : {"fileMenu", "tunerMenu", "helpMenu"}) {
        auto* menu = get<QMenu>(menuName);
        EXPECT_TRUE(menu->toolTipsVisible()) << menuName;
        QStringList keys;
        for (QAction* item : menu->actions()) {
            if (item->isSeparator()) continue;
            const qsizetype amp = item->text().indexOf('&');
            ASSERT_GE(amp, 0) << item->text().toStdString();
            const QString key = item->text().mid(amp + 1, 1).toLower();
            EXPECT_FALSE(keys.contains(key)) << item->text().toStdString();
            keys << key;
            EXPECT_EQ(item->statusTip(), item->toolTip()) << item->text().toStdString();
        }
    }
    EXPECT_TRUE(get<QAction>("helpSeparator")->isSeparator());
    EXPECT_NE(w->findChild<QLabel*>("datePanel")->text(), "");
    EXPECT_NE(w->findChild<QLabel*>("timePanel")->text(), "");
}

TEST_F(MainWindowTest, DeviceAndInputSetUp) {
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
        EXPECT_EQ(entries("deviceCombo"), QStringList({"Card 0", "Card 1"})) << c.what;
        EXPECT_EQ(get<QComboBox>("deviceCombo")->currentIndex(), c.selected) << c.what;
        EXPECT_EQ(rec->deviceId(), QStringLiteral("card-%1").arg(c.selected)) << c.what;
        // The input in use is kept (not the last one, which would switch the user's microphone).
        EXPECT_EQ(entries("inputCombo"), QStringList({"Input 0", "Input 1", "Input 2"})) << c.what;
        EXPECT_EQ(get<QComboBox>("inputCombo")->currentIndex(), 1) << c.what;
        EXPECT_EQ(rec->inputId(), QStringLiteral("card-%1:in-1").arg(c.selected)) << c.what;
        EXPECT_EQ(rec->log.last(), QStringLiteral("Input card-%1:in-1").arg(c.selected)) << c.what;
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
    choose("deviceCombo", "Card 1");
    EXPECT_EQ(entries("inputCombo"), QStringList({"Mic", "Line"}));
    EXPECT_EQ(get<QComboBox>("inputCombo")->currentText(), "Line");
    choose("inputCombo", "Mic");
    EXPECT_EQ(rec->log, QStringList({"Device card-1", "Input card-1:line", "Input card-1:mic"}));
    EXPECT_EQ(rec->inputId(), "card-1:mic");
    rec->level(100);
    EXPECT_EQ(get<QProgressBar>("levelBar")->value(), 100);
    rec->level(0);
    EXPECT_EQ(get<QProgressBar>("levelBar")->value(), 0);
}

// The lists follow the server: a device that goes or comes never moves the choice onto a
// neighbour, a choice that went is said and taken back when it returns.
TEST_F(MainWindowTest, DeviceListsFollowTheServerAndKeepTheChoiceByName) {
    script = [](FakeRecorder& r) {
        r.devices = cards(3, 2);
        r.defaultId = "card-1";
    };
    load();
    choose("deviceCombo", "Card 2");
    choose("inputCombo", "Input 1");

    rec->devices.removeAt(1);  // the neighbour (and default) goes
    rec->defaultId = "card-0";
    rec->announce();
    EXPECT_EQ(entries("deviceCombo"), QStringList({"Card 0", "Card 2"}));
    EXPECT_EQ(get<QComboBox>("deviceCombo")->currentText(), "Card 2");
    EXPECT_EQ(rec->deviceId(), "card-2");
    EXPECT_EQ(get<QComboBox>("inputCombo")->currentText(), "Input 1");
    EXPECT_EQ(w->noticeText(), "");

    const RecorderDevice chosen = rec->devices.takeLast();  // the chosen one goes
    rec->announce();
    EXPECT_EQ(entries("deviceCombo"), QStringList({"Card 0"}));
    EXPECT_EQ(rec->deviceId(), "card-0");
    EXPECT_EQ(w->noticeText(), "\"Card 2\" went away; \"Card 0\" is chosen until it is back.");

    rec->devices.append(chosen);  // plugged in again
    rec->announce();
    EXPECT_EQ(get<QComboBox>("deviceCombo")->currentText(), "Card 2");
    EXPECT_EQ(rec->deviceId(), "card-2");
    EXPECT_EQ(w->noticeText(), "\"Card 2\" is back.");

    rec->devices.clear();  // the server is gone
    rec->error = "The sound server went away";
    rec->announce();
    EXPECT_TRUE(w->noticeText().startsWith("No sound input found")) << w->noticeText().toStdString();
    EXPECT_TRUE(w->noticeText().contains("The sound server went away"));
    EXPECT_EQ(get<QComboBox>("deviceCombo")->count(), 0);
}

TEST_F(MainWindowTest, NoDeviceStartExplainsItselfAndKeepsTheStoredInstrument) {
    put("Startup", "transpose", "Horn - F (most common)");
    script = [](FakeRecorder& r) { r.devices.clear(); };
    load();
    // No device: the boxes say why they are empty, with no placeholder of a design; the
    // instruments are there and the stored one is in force.
    for (const char* box : {"deviceCombo", "inputCombo"}) {
        EXPECT_EQ(get<QComboBox>(box)->count(), 0) << box;
        EXPECT_EQ(get<QComboBox>(box)->placeholderText(), "No input device") << box;
    }
    EXPECT_EQ(get<QComboBox>("instrumentCombo")->count(), 70);
    EXPECT_EQ(get<QComboBox>("instrumentCombo")->currentText(), "Horn - F (most common)");
    EXPECT_EQ(w->presenter().transposition(), 7);
    pick("Clarinet - Bb (most common)");
    EXPECT_EQ(w->presenter().transposition(), 2);
    EXPECT_EQ(w->statusText(), "OFF");
    EXPECT_TRUE(w->noticeText().startsWith("No sound input found")) << w->noticeText().toStdString();
    EXPECT_EQ(w->width(), 753);  // the design's width: the message does not widen the window

    get<QPushButton>("captureButton")->click();  // still nothing to capture from
    EXPECT_FALSE(w->capture().isOn());
    EXPECT_FALSE(rec->log.contains("start"));
    EXPECT_EQ(get<QPushButton>("captureButton")->text(), "OFF");
    EXPECT_TRUE(get<QAction>("offAction")->isChecked());
    EXPECT_TRUE(w->noticeText().startsWith("No sound input found"));

    w->close();
    EXPECT_EQ(stored("Startup", "transpose"), "Clarinet - Bb (most common)");
    EXPECT_EQ(stored("Startup", "noise_filter"), "500");

    // Before the server has answered, the boxes say so; with the server gone, that.
    script = [](FakeRecorder& r) { r.listLater = true; };
    load();
    EXPECT_EQ(get<QComboBox>("deviceCombo")->placeholderText(), "Looking for devices\u2026");
    rec->devices.clear();
    rec->error = "Connection refused";
    rec->announce();
    EXPECT_EQ(get<QComboBox>("inputCombo")->placeholderText(), "No sound server");
}

TEST_F(MainWindowTest, ADeviceThatAppearsAfterStartFinishesTheLoad) {
    put("Startup", "transpose", "Clarinet - Bb (most common)");
    script = [](FakeRecorder& r) { r.devices.clear(); };
    load();
    rec->devices = cards(1);
    rec->announce();
    EXPECT_EQ(get<QComboBox>("deviceCombo")->count(), 1);
    EXPECT_EQ(get<QComboBox>("instrumentCombo")->currentText(), "Clarinet - Bb (most common)");
    EXPECT_EQ(w->presenter().transposition(), 2);
    EXPECT_EQ(w->noticeText(), "");
    EXPECT_EQ(w->statusText(), "OFF");
    EXPECT_TRUE(rec->log.contains("Input card-0:in-0"));
    get<QPushButton>("captureButton")->click();
    settle();
    EXPECT_TRUE(rec->isRecording());
}

// ON pressed while the server is still listing its devices: capture starts once they are known,
// or the window says there are none.
TEST_F(MainWindowTest, OnBeforeTheDevicesAreListedStartsOnceTheyAre) {
    for (const bool anyDevice : {true, false}) {
        script = [](FakeRecorder& r) { r.listLater = true; };
        load();
        EXPECT_EQ(w->noticeText(), "");
        get<QPushButton>("captureButton")->click();
        EXPECT_TRUE((w->capture().state() == CaptureController::State::Starting)) << anyDevice;
        EXPECT_EQ(get<QPushButton>("captureButton")->text(), "ON\u2026") << anyDevice;
        EXPECT_EQ(w->noticeText(), "Looking for sound inputs\u2026") << anyDevice;
        if (!anyDevice) rec->devices.clear();
        rec->announce();
        settle();
        EXPECT_EQ(rec->isRecording(), anyDevice);
        EXPECT_EQ(get<QPushButton>("captureButton")->text(), anyDevice ? "ON" : "OFF");
        EXPECT_EQ(w->statusText(), anyDevice ? "ON" : "OFF");
        EXPECT_EQ(w->noticeText().startsWith("No sound input found"), !anyDevice) << w->noticeText().toStdString();
        w.reset();
    }
}

TEST_F(MainWindowTest, ButtonAndBothMenuItemsToggleWithEveryIndicator) {
    load();
    for (const char* trigger : {"captureButton", "onAction", "offAction"}) {
        const auto toggle = [&] {
            if (QString(trigger) == "captureButton") get<QPushButton>("captureButton")->click();
            else get<QAction>(trigger)->trigger();
        };
        toggle();  // on: starting until the recorder says it runs
        EXPECT_TRUE(w->capture().isOn()) << trigger;
        EXPECT_TRUE((w->capture().state() == CaptureController::State::Starting)) << trigger;
        EXPECT_EQ(get<QPushButton>("captureButton")->text(), "ON\u2026") << trigger;
        EXPECT_EQ(w->statusText(), "Starting") << trigger;
        EXPECT_EQ(get<QLabel>("captureStatus")->text(), "Starting\u2026") << trigger;
        EXPECT_TRUE(get<QAction>("onAction")->isChecked()) << trigger;
        settle();
        EXPECT_FALSE((w->capture().state() == CaptureController::State::Starting)) << trigger;
        EXPECT_TRUE(rec->isRecording()) << trigger;
        EXPECT_EQ(get<QPushButton>("captureButton")->text(), "ON") << trigger;
        EXPECT_EQ(w->statusText(), "ON") << trigger;
        EXPECT_FALSE(get<QWidget>("micSlash")->isVisible()) << trigger;
        EXPECT_TRUE(get<QAction>("onAction")->isChecked()) << trigger;
        EXPECT_FALSE(get<QAction>("offAction")->isChecked()) << trigger;
        EXPECT_EQ(get<QLabel>("captureStatus")->text(), "Recording") << trigger;
        EXPECT_EQ(textColour(get<QLabel>("captureStatus")), QColor(192, 0, 0)) << trigger;

        rec->level(70);
        rec->deliver(SampleBlock(4410, 0));
        EXPECT_NE(w->statusText(), "ON") << trigger;

        toggle();  // off
        EXPECT_FALSE(w->capture().isOn()) << trigger;
        EXPECT_FALSE(rec->isRecording()) << trigger;
        EXPECT_EQ(get<QPushButton>("captureButton")->text(), "OFF") << trigger;
        EXPECT_EQ(w->statusText(), "OFF") << trigger;
        EXPECT_TRUE(get<QWidget>("micSlash")->isVisible()) << trigger;
        EXPECT_FALSE(get<QAction>("onAction")->isChecked()) << trigger;
        EXPECT_TRUE(get<QAction>("offAction")->isChecked()) << trigger;
        EXPECT_EQ(get<QLabel>("captureStatus")->text(), "Not Recording") << trigger;
        EXPECT_EQ(textColour(get<QLabel>("captureStatus")), QColor(Qt::black)) << trigger;
        EXPECT_EQ(get<QProgressBar>("levelBar")->value(), 0) << trigger;
    }
    // Switching on leaves the level bar where it was until the next report.
    get<QProgressBar>("levelBar")->setValue(40);
    get<QPushButton>("captureButton")->click();
    EXPECT_EQ(get<QProgressBar>("levelBar")->value(), 40);
}

TEST_F(MainWindowTest, RecorderFailuresSwitchToTheOffLookAndSayWhy) {
    // The recorder refuses after start has returned, as a real one does: ON is shown
    // first, then the failure turns everything off.
    script = [](FakeRecorder& r) { r.failOnStart = "The sound server refused the stream."; };
    load();
    get<QPushButton>("captureButton")->click();
    EXPECT_TRUE((w->capture().state() == CaptureController::State::Starting));
    EXPECT_EQ(get<QPushButton>("captureButton")->text(), "ON\u2026");
    settle();
    EXPECT_FALSE(w->capture().isOn());
    EXPECT_EQ(get<QPushButton>("captureButton")->text(), "OFF");
    EXPECT_EQ(w->statusText(), "OFF");
    EXPECT_TRUE(get<QAction>("offAction")->isChecked());
    EXPECT_FALSE(get<QAction>("onAction")->isChecked());
    EXPECT_EQ(get<QLabel>("captureStatus")->text(), "Not Recording");
    EXPECT_EQ(w->noticeText(), "The sound server refused the stream.");

    rec->failOnStart.clear();
    get<QPushButton>("captureButton")->click();
    settle();
    EXPECT_TRUE(w->capture().isOn());
    EXPECT_EQ(get<QPushButton>("captureButton")->text(), "ON");
    EXPECT_EQ(w->noticeText(), "");

    rec->level(55);
    rec->fail("The input device was unplugged.");
    EXPECT_FALSE(w->capture().isOn());
    EXPECT_EQ(get<QLabel>("captureStatus")->text(), "Not Recording");
    EXPECT_EQ(get<QProgressBar>("levelBar")->value(), 0);
    EXPECT_EQ(w->noticeText(), "The input device was unplugged.");

    // A start that hangs can be called off; its late answer changes nothing.
    rec->holdStart = true;
    get<QPushButton>("captureButton")->click();
    EXPECT_TRUE((w->capture().state() == CaptureController::State::Starting));
    get<QPushButton>("captureButton")->click();
    EXPECT_FALSE(w->capture().isOn());
    EXPECT_EQ(rec->log.filter("stop").size(), 1);
    rec->finishStart();
    settle();
    EXPECT_EQ(get<QPushButton>("captureButton")->text(), "OFF");
    // A start that fails late, while the button shows it starting.
    get<QPushButton>("captureButton")->click();
    rec->fail("The sound server did not answer within 1800 ms");
    EXPECT_FALSE(w->capture().isOn());
    EXPECT_EQ(get<QPushButton>("captureButton")->text(), "OFF");
    EXPECT_EQ(w->noticeText(), "The sound server did not answer within 1800 ms");
}

TEST_F(MainWindowTest, BlocksAreCountedGatedAndEveryViewShowsTheOneReading) {
    load();
    auto* keys = get<KeyboardView>("keyboard");
    auto* treble = get<StaffView>("trebleStaff");
    auto* bass = get<StaffView>("bassStaff");
    auto* gauge = get<CentsGauge>("tuningMeter");
    auto* strobe = get<StrobeView>("strobe");
    auto* history = get<HistoryView>("history");
    const auto everyViewShows = [&](const sonorel::display::ShownReading& reading) {
        for (const sonorel::display::ReadingView* view :
             std::initializer_list<const sonorel::display::ReadingView*>{keys, treble, bass, gauge, strobe, history})
            if (!(view->reading() == reading)) return false;
        return true;
    };

    rec->deliver(SampleBlock(4410, 500));  // every sample at the level: quiet
    EXPECT_EQ(w->statusText(), "1");
    // What stays 3 dB under the gate is quiet to the recorder, weighed as the gate weighs it.
    EXPECT_EQ(rec->quietMeasure, QuietMeasure::Rms);
    EXPECT_DOUBLE_EQ(rec->quietDbfs, w->presenter().gate().levelDbfs - 3.0);
    rec->deliver({});
    rec->deliver({9000});
    EXPECT_EQ(w->statusText(), "3");
    EXPECT_FALSE(gauge->reading().hasNote());

    // A new count repaints its panel alone: nothing of the status bar is laid out anew for it.
    struct LayoutCount : QObject {
        int requests = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::LayoutRequest) ++requests;
            return false;
        }
    } layouts;
    settle();
    w->statusBar()->installEventFilter(&layouts);
    for (int i = 0; i < 5; ++i) {
        rec->deliver({});
        settle();
    }
    EXPECT_EQ(w->statusText(), "8");
    EXPECT_EQ(layouts.requests, 0);
    w->statusBar()->removeEventFilter(&layouts);

    rec->deliver(tone(440.0));
    EXPECT_TRUE(everyViewShows(w->presenter().reading()));
    EXPECT_EQ(gauge->noteName(), "A4");
    EXPECT_NEAR(gauge->cents(), 0.0, 1.0);
    EXPECT_EQ(keys->litNote(), 69);
    EXPECT_DOUBLE_EQ(history->points().back().time, 0.9) << "the history's time comes from the block numbers";

    // A Bb clarinet player's written C sounds Bb3 (233.08 Hz): the note on show is read for the
    // instrument at once, the keyboard stays at concert pitch.
    pick("Clarinet - Bb (most common)");
    EXPECT_EQ(w->presenter().transposition(), 2);
    EXPECT_EQ(gauge->noteName(), "B4");
    EXPECT_EQ(treble->noteName(), "B4");
    EXPECT_EQ(strobe->noteName(), "B4");
    EXPECT_EQ(keys->litNote(), 69);
    rec->deliver(tone(233.08));
    EXPECT_TRUE(everyViewShows(w->presenter().reading()));
    EXPECT_EQ(gauge->noteName(), "C4");
    EXPECT_EQ(treble->noteName(), "C4");
    EXPECT_EQ(bass->noteName(), "C4");
    EXPECT_EQ(keys->litNote(), 58);
    EXPECT_EQ(w->blockCount(), 10);

    // A quiet block afterwards holds the last note, greyed.
    get<QSlider>("noiseSlider")->setValue(10000);
    EXPECT_EQ(w->presenter().noiseLevel(), 10000);
    rec->deliver(tone(440.0));
    EXPECT_EQ(gauge->noteName(), "C4");
    EXPECT_TRUE(gauge->held());
    EXPECT_EQ(rec->quietMeasure, QuietMeasure::Peak) << "a manual level is a peak";
    EXPECT_DOUBLE_EQ(rec->quietDbfs, sonorel::tuning::noiseLevelDbfs(10000) - 3.0);
}

// Capture comes in pieces of a 10 ms hop: the views follow each, the note shows before its first
// block is whole, and the status bar still counts blocks.
TEST_F(MainWindowTest, SoundInHopsMovesTheViewsAndIsCountedInBlocks) {
    load();
    if (!w->capture().isOn()) get<QPushButton>("captureButton")->click();
    settle();
    EXPECT_TRUE(rec->log.contains("BlockLength 441"));
    auto* gauge = get<CentsGauge>("tuningMeter");
    const SampleBlock a4 = tone(440.0, 8000.0, 2 * 4410);
    for (std::size_t at = 0; at < a4.size(); at += 441) {
        rec->deliver(SampleBlock(a4.begin() + std::ptrdiff_t(at), a4.begin() + std::ptrdiff_t(at + 441)));
        if (at == 4 * 441) {
            EXPECT_EQ(gauge->noteName(), "A4") << "shown 50 ms into the note";
            EXPECT_EQ(w->blockCount(), 0);
        }
    }
    EXPECT_EQ(w->blockCount(), 2);
    EXPECT_EQ(w->statusText(), "2");
    EXPECT_NEAR(w->presenter().reading().time, 0.2, 1e-9);
}

TEST_F(MainWindowTest, ReadingsAreHeldGreyThenLetGoAndANewReferenceReReadsThem) {
    load();
    auto* gauge = get<CentsGauge>("tuningMeter");
    auto* keys = get<KeyboardView>("keyboard");
    auto* treble = get<StaffView>("trebleStaff");
    get<QPushButton>("captureButton")->click();
    rec->deliver(tone(440.0));
    ASSERT_TRUE(gauge->inTune());

    // The sound stops: the reading stays, greyed and never green, for about a second.
    for (int block = 1; block < 10; ++block) rec->deliver(SampleBlock(4410, 0));
    EXPECT_TRUE(gauge->held());
    EXPECT_FALSE(gauge->inTune());
    EXPECT_EQ(keys->litNote(), 69);
    EXPECT_TRUE(keys->held() && treble->held());

    // A new reference re-reads the held frequency at once: 440 Hz is 7.9 cents flat of 442.
    get<QAction>("settingsAction")->trigger();
    SettingsDialog* dialog = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<SettingsDialog*>(top); d && d->isVisible()) dialog = d;
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QLineEdit*>("a4Edit")->setText("442");
    dialog->accept();
    EXPECT_NEAR(gauge->cents(), -7.85, 0.01);
    EXPECT_EQ(w->presenter().reading().soundingNote, 69);
    EXPECT_NEAR(w->presenter().reading().cents, -7.85, 0.01);

    rec->deliver(SampleBlock(4410, 0));  // one second without a pitch: let go
    EXPECT_EQ(gauge->noteName(), "");
    EXPECT_EQ(gauge->needleCents(), 0.0);
    EXPECT_EQ(keys->litNote(), -1);
    EXPECT_EQ(treble->writtenNote(), -1);

    // Switching off, or losing the source, lets go at once.
    rec->deliver(tone(440.0));
    ASSERT_EQ(keys->litNote(), 69);
    get<QPushButton>("captureButton")->click();
    EXPECT_EQ(keys->litNote(), -1);
    EXPECT_EQ(gauge->noteName(), "");
    get<QPushButton>("captureButton")->click();
    rec->deliver(tone(440.0));
    rec->fail("The sound device went away");
    EXPECT_EQ(keys->litNote(), -1);
}

TEST_F(MainWindowTest, SteadyNeedleIsOnByDefaultAndItsChoiceIsKept) {
    load();
    auto* steady = get<QAction>("steadyAction");
    EXPECT_TRUE(steady->isCheckable());
    EXPECT_TRUE(steady->isChecked());
    EXPECT_TRUE(w->presenter().steady());
    steady->trigger();
    EXPECT_FALSE(w->presenter().steady());
    EXPECT_EQ(stored("Settings", "steady_needle"), "0");
    w.reset();
    load();
    EXPECT_FALSE(get<QAction>("steadyAction")->isChecked());
    EXPECT_FALSE(w->presenter().steady());
}

TEST_F(MainWindowTest, InstrumentListIsSortedAndOnlyAPickChangesTheTransposition) {
    load();
    auto* combo = get<QComboBox>("instrumentCombo");
    ASSERT_EQ(combo->count(), 70);
    for (int i = 1; i < combo->count(); ++i)
        EXPECT_LT(combo->itemText(i - 1).compare(combo->itemText(i), Qt::CaseInsensitive), 0) << i;
    EXPECT_TRUE(combo->isEditable());

    const std::pair<const char*, int> picks[] = {{"Horn - C", 12},       {"Horn - C (rare)", 0},
                                                 {"Glockenspiel", -24},  {"Saxophone - Bb Bass", 26},
                                                 {"Saxophone - Bb Bass", 26}};
    for (const auto& [name, transpose] : picks) {
        pick(name);
        EXPECT_EQ(w->presenter().transposition(), transpose) << name;
        EXPECT_EQ(w->instrument(), name);
    }
}

TEST_F(MainWindowTest, TypingSuggestsInstrumentsAndEnterPicksOnlyANamedOne) {
    load();
    activate();
    auto* combo = get<QComboBox>("instrumentCombo");
    auto* completer = w->findChild<QCompleter*>("instrumentCompleter");
    ASSERT_NE(completer, nullptr);
    combo->setFocus();
    const auto retype = [&](const QString& text) {
        combo->lineEdit()->selectAll();
        typeInInstrument(text);
    };
    const auto suggestions = [&] {
        QStringList names;
        for (int i = 0; i < completer->completionModel()->rowCount(); ++i)
            names << completer->completionModel()->index(i, 0).data().toString();
        return completer->popup()->isVisible() ? names : QStringList();
    };

    // Every word typed starts a word of the name, in any letter case.
    const std::pair<const char*, QStringList> typed[] = {
        {"HORN F", {"Horn - F (most common)"}},
        {"cl bb", {"Clarinet - Bb (most common)", "Clarinet - Bb Bass (bass clef)", "Clarinet - Bb Bass (treble clef)"}},
        {"d'am", {"Oboe d'Amore"}},
        {"kazoo", {}},
    };
    for (const auto& [text, names] : typed) {
        retype(text);
        EXPECT_EQ(suggestions(), names) << text;
        EXPECT_EQ(w->presenter().transposition(), 0) << "typing alone changes nothing: " << text;
    }
    retype("horn");
    EXPECT_EQ(suggestions().size(), 13);  // the 12 horns and the English horn
    EXPECT_FALSE(completer->popup()->currentIndex().isValid()) << "Enter must not take an unchosen suggestion";

    // Enter on a whole name, in any case, picks it and shows it as the list spells it.
    retype("clarinet - bb (most common)");
    key(Qt::Key_Return);
    EXPECT_EQ(w->presenter().transposition(), 2);
    EXPECT_EQ(combo->currentText(), "Clarinet - Bb (most common)");
    EXPECT_EQ(combo->count(), 70);  // nothing typed is ever added to the list

    // A suggestion taken from the list picks it.
    retype("tuba");
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(w->instrument(), "Tuba");
    EXPECT_EQ(w->presenter().transposition(), 0);

    // Words that fit one instrument only name it.
    retype("horn f");
    key(Qt::Key_Return);
    EXPECT_EQ(w->instrument(), "Horn - F (most common)");
    EXPECT_EQ(w->presenter().transposition(), 7);
    EXPECT_EQ(combo->currentText(), "Horn - F (most common)");
    EXPECT_EQ(combo->lineEdit()->palette().color(QPalette::Text), combo->palette().color(QPalette::Text));

    // Text that names no instrument (or several) is refused where it stands; the transposition
    // in force stays, and so does what is stored.
    for (const char* text : {"kazoo", "horn"}) {
        retype(text);
        key(Qt::Key_Return);
        EXPECT_EQ(w->presenter().transposition(), 7) << text;
        EXPECT_EQ(w->instrument(), "Horn - F (most common)") << text;
        EXPECT_EQ(combo->currentText(), text);
        EXPECT_EQ(combo->lineEdit()->palette().color(QPalette::Text), QColor(192, 0, 0)) << text;
        EXPECT_TRUE(combo->toolTip().contains("not an instrument")) << combo->toolTip().toStdString();
        EXPECT_TRUE(combo->toolTip().contains("Horn - F (most common)")) << combo->toolTip().toStdString();
    }
    // Typing again takes the mark away; Esc puts back the instrument in force.
    typeInInstrument("s");
    EXPECT_EQ(combo->toolTip(), "");
    key(Qt::Key_Escape);  // closes the suggestions
    key(Qt::Key_Escape);
    EXPECT_EQ(combo->currentText(), "Horn - F (most common)");

    retype("my kazoo");
    key(Qt::Key_Return);
    w->close();
    EXPECT_EQ(stored("Startup", "transpose"), "Horn - F (most common)");
}

TEST_F(MainWindowTest, RestoredInstrumentTextIsLookedUpButNotAPick) {
    struct Case {
        const char* stored;
        const char* shown;
        int transpose;
        bool refused;
    };
    const Case cases[] = {{"Clarinet - Bb Bass (treble clef)", "Clarinet - Bb Bass (treble clef)", 14, false},
                          {"horn - f (most common)", "Horn - F (most common)", 7, false},
                          {"my kazoo", "my kazoo", 0, true}};
    for (const auto& c : cases) {
        put("Startup", "transpose", c.stored);
        load();
        auto* combo = get<QComboBox>("instrumentCombo");
        EXPECT_EQ(combo->currentText(), c.shown);
        EXPECT_EQ(w->presenter().transposition(), c.transpose) << c.stored;
        EXPECT_EQ(!combo->toolTip().isEmpty(), c.refused) << c.stored;
        // What was not an instrument is not kept as one: the default, which was in force, is.
        w->close();
        EXPECT_EQ(stored("Startup", "transpose"), c.refused ? "Piano" : c.shown);
        w.reset();
    }
}

TEST_F(MainWindowTest, StoredValuesAreRestoredAndBroughtIntoRange) {
    put("Settings", "MainLeft", "1500");
    put("Settings", "MainTop", "3000");
    put("Settings", "MainWidth", "12000");
    put("Settings", "MainHeight", "7500");
    put("Startup", "tuning_freq", "442.6");
    put("Startup", "middle_c", "0");
    put("Startup", "noise_filter", "20000");
    load();
    EXPECT_EQ(w->pos(), QPoint(100, 200));
    EXPECT_EQ(w->size(), QSize(800, 500));
    EXPECT_EQ(get<CentsGauge>("tuningMeter")->reading().a4, 443);
    EXPECT_FALSE(get<KeyboardView>("keyboard")->middleCShown());
    EXPECT_EQ(w->presenter().noiseLevel(), 10000);
    EXPECT_EQ(get<QSlider>("noiseSlider")->value(), 10000);
    w.reset();

    put("Startup", "noise_filter", "-40");
    put("Startup", "tuning_freq", "0");  // names no note: concert pitch instead
    put("Settings", "MainLeft", "-900000");  // far off every screen
    load();
    EXPECT_EQ(w->presenter().noiseLevel(), 0);
    EXPECT_EQ(get<CentsGauge>("tuningMeter")->reading().a4, 440);
    EXPECT_EQ(w->pos(), QPoint(66, 66));
    EXPECT_EQ(w->size(), QSize(800, 500));  // the size chosen earlier is kept
    w.reset();

    // Smaller than every control needs (the old first-start size): grown to the minimum.
    put("Settings", "MainWidth", "6500");
    put("Settings", "MainHeight", "6500");
    load();
    EXPECT_EQ(w->size(), QSize(753, 433));
    w.reset();

    // An absurd width: the first-start one.
    put("Settings", "MainWidth", "3e38");
    load();
    EXPECT_EQ(w->size(), QSize(753, 433));
    w.reset();

    // Larger than the screen, as after a move from a large monitor to a laptop: fitted into the
    // screen, and the stored size is left as it was until the user moves or resizes the window.
    put("Settings", "MainLeft", "1000");
    put("Settings", "MainTop", "1000");
    put("Settings", "MainWidth", "40000");
    put("Settings", "MainHeight", "32767");
    load();
    const QRect area = w->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(QRect(w->pos(), w->size()))) << w->width() << "x" << w->height();
    w->close();
    EXPECT_EQ(stored("Settings", "MainLeft"), "1000");
    EXPECT_EQ(stored("Settings", "MainWidth"), "40000");
    EXPECT_EQ(stored("Settings", "MainHeight"), "32767");
}

TEST(WindowPlacement, FitIntoMovesAndShrinksAsLittleAsItTakes) {
    const QRect screen(0, 0, 1280, 800);
    struct Case {
        QRect window;
        QRect fitted;
    };
    const Case cases[] = {
        {{66, 66, 753, 433}, {66, 66, 753, 433}},        // inside: unchanged
        {{900, 600, 753, 433}, {527, 367, 753, 433}},    // over the right and bottom edges: moved back
        {{-50, -20, 400, 300}, {0, 0, 400, 300}},        // over the left and top edges
        {{66, 66, 2184, 2184}, {0, 0, 1280, 800}},       // larger than the screen: shrunk to it
        {{1500, 100, 300, 200}, {980, 100, 300, 200}},   // beyond it altogether
    };
    for (const Case& c : cases) EXPECT_EQ(fitInto(c.window, screen), c.fitted) << c.window.x() << "," << c.window.y();
    EXPECT_EQ(fitInto(QRect(5, 5, 10, 10), QRect()), QRect(5, 5, 10, 10)) << "no screen known";
}

TEST_F(MainWindowTest, CloseStoresSettingsStopsCaptureAndClosesSettingsDialogsUnsaved) {
    load();
    w->move(120, 90);
    w->resize(800, 450);
    get<QSlider>("noiseSlider")->setValue(1234);
    get<QAction>("settingsAction")->trigger();
    QList<QPointer<SettingsDialog>> dialogs;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<SettingsDialog*>(top); d && d->isVisible()) dialogs << d;
    ASSERT_EQ(dialogs.size(), 1);
    dialogs[0]->findChild<QLineEdit*>("a4Edit")->setText("450");
    // Record what each dialog sees of the recorder when it closes.
    for (auto& d : dialogs)
        QObject::connect(d.data(), &QDialog::finished, [this] { rec->log << "dialog closed"; });

    get<QPushButton>("captureButton")->click();
    EXPECT_EQ(stored("Startup", "noise_filter"), "<absent>");  // nothing stored before the close
    get<QAction>("exitAction")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->capture().isOn());
    const auto stop = rec->log.indexOf("stop");
    ASSERT_GE(stop, 0);
    EXPECT_LT(stop, rec->log.indexOf("dialog closed"));
    for (auto& d : dialogs) EXPECT_TRUE(d.isNull());
    EXPECT_EQ(stored("Startup", "tuning_freq"), "<absent>");
    EXPECT_EQ(stored("Startup", "transpose"), "Piano");
    EXPECT_EQ(stored("Startup", "noise_filter"), "1234");
    EXPECT_EQ(stored("Settings", "MainLeft"), "1800");
    EXPECT_EQ(stored("Settings", "MainTop"), "1350");
    EXPECT_EQ(stored("Settings", "MainWidth"), "12000");
    EXPECT_EQ(stored("Settings", "MainHeight"), "6750");

    // Closed while listening: the next start listens at once, at the stored place.
    EXPECT_EQ(stored("Settings", "listening"), "1");
    load();
    EXPECT_TRUE(w->capture().isOn());
    EXPECT_EQ(w->pos(), QPoint(120, 90));
    EXPECT_EQ(w->size(), QSize(800, 450));
    // Unless Tuner > Listen at start is unticked: then every start is off.
    get<QAction>("listenAtStartAction")->trigger();
    EXPECT_EQ(stored("Settings", "listen_at_start"), "0");
    w->close();
    w.reset();
    load();
    EXPECT_FALSE(w->capture().isOn());
    EXPECT_FALSE(get<QAction>("listenAtStartAction")->isChecked());
    get<QAction>("listenAtStartAction")->trigger();
    w->close();
    EXPECT_EQ(stored("Settings", "listening"), "0");
    w.reset();

    // A window closed where it opened stores its place as it was read, with no rounding drift.
    put("Settings", "MainLeft", "1000");
    put("Settings", "MainWidth", "12005");
    load();
    w->close();
    EXPECT_EQ(stored("Settings", "MainLeft"), "1000");
    EXPECT_EQ(stored("Settings", "MainWidth"), "12005");
}

TEST_F(MainWindowTest, SettingsThatCannotBeSavedAreSaidBeforeTheWindowGoes) {
    // Root may write anywhere: a folder in the file's place fails for everyone.
    const QString file = dir.filePath("Sonorel.conf");
    ASSERT_TRUE(QDir().mkdir(file));
    load();
    get<QSlider>("noiseSlider")->setValue(700);
    QString said;
    bool visible = false;
    onNextModal([&](QWidget* box) {
        said = static_cast<QMessageBox*>(box)->text();
        visible = w->isVisible();
    });
    w->close();
    EXPECT_TRUE(visible);
    EXPECT_TRUE(said.contains(file) && said.contains("a folder has that name")) << said.toStdString();
    EXPECT_TRUE(said.contains("noise filter") && said.contains("window position")) << said.toStdString();
}

TEST_F(MainWindowTest, CloseWhileMinimizedKeepsTheStoredGeometry) {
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

TEST_F(MainWindowTest, HelpWithoutAPathAndTheAboutBox) {
    load("");
    for (const char* item : {"helpContentsAction", "helpIndexAction"}) {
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
            seen << modal->windowTitle() << modal->findChild<QLabel*>("titleLabel")->text()
                 << modal->findChild<QLabel*>("versionLabel")->text();
            EXPECT_EQ(modal->parentWidget(), w.get());
        });
        get<QAction>("aboutAction")->trigger();
        EXPECT_EQ(seen, QStringList({"About Sonorel", "Sonorel", "Version 1.0.0"}));
    }
}

TEST_F(MainWindowTest, FirstStartShowsEveryControlAndStoresThatSize) {
    load();
    const QRect client = w->centralWidget()->geometry();
    EXPECT_LE(client.bottom(), w->statusBar()->geometry().top());
    EXPECT_TRUE(w->rect().contains(w->statusBar()->geometry()));
    for (QWidget* control : w->centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect at(control->mapTo(w.get(), QPoint(0, 0)), control->size());
        EXPECT_TRUE(client.contains(at)) << control->objectName().toStdString();
    }
    // It cannot be made smaller than that.
    w->resize(200, 150);
    EXPECT_EQ(w->size(), w->minimumSize());
    EXPECT_GE(w->width(), 753);

    get<QAction>("exitAction")->trigger();
    EXPECT_EQ(stored("Settings", "MainLeft"), "1000");
    EXPECT_EQ(stored("Settings", "MainTop"), "1000");
    EXPECT_GE(stored("Settings", "MainWidth").toDouble(), 11200);
    EXPECT_GE(stored("Settings", "MainHeight").toDouble(), 6000);
}

TEST_F(MainWindowTest, TheDesignIsScaledByOneFactorAndCentred) {
    load();
    struct Placed {
        const char* name;
        QRect design;  // the given place in 1/1440 inch, 15 to a pixel
    };
    const Placed displays[] = {{"tuningMeter", {200, 40, 289, 193}},
                                {"trebleStaff", {496, 40, 121, 193}},
                                {"bassStaff", {624, 40, 121, 193}},
                                {"keyboard", {200, 248, 545, 93}}};
    auto* frame = get<QFrame>("captureFrame");
    auto* noiseLabel = get<QLabel>("noiseLabel");
    auto* slider = get<QSlider>("noiseSlider");
    const auto handle = [slider] {
        QStyleOptionSlider option;
        option.initFrom(slider);
        option.orientation = slider->orientation();
        option.minimum = slider->minimum();
        option.maximum = slider->maximum();
        option.sliderPosition = slider->sliderPosition();
        option.tickPosition = slider->tickPosition();
        return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
    };
    // At the design size every control stands where the design puts it.
    for (const auto& d : displays) EXPECT_EQ(get<QWidget>(d.name)->geometry(), d.design) << d.name;
    const double labelPoints = noiseLabel->font().pointSizeF();
    const QFont displayFont = get<QWidget>("tuningMeter")->font();
    const QSize handleAt1 = handle().size();
    EXPECT_EQ(frame->lineWidth(), 1);

    // Twice the design's client area: everything twice as large, from the same corner.
    const QSize bars = w->size() - w->centralWidget()->size();
    w->resize(2 * w->centralWidget()->width() + bars.width(), 2 * w->centralWidget()->height() + bars.height());
    settle();
    for (const auto& d : displays) {
        const QRect r = d.design;
        EXPECT_EQ(get<QWidget>(d.name)->geometry(), QRect(2 * r.x(), 2 * r.y(), 2 * r.width(), 2 * r.height())) << d.name;
        EXPECT_EQ(get<QWidget>(d.name)->font(), displayFont) << d.name << " draws its text to its own size";
    }
    EXPECT_EQ(get<QWidget>("noiseSlider")->geometry(), QRect(32, 248, 306, 66));  // inside the capture frame, scaled with it
    EXPECT_EQ(frame->lineWidth(), 2);
    // A caption's font grows with the form; glyph widths may make it a little smaller to fit.
    EXPECT_GT(noiseLabel->font().pointSizeF(), 1.8 * labelPoints);
    EXPECT_LE(noiseLabel->font().pointSizeF(), 2.0 * labelPoints);
    EXPECT_LE(QFontMetrics(noiseLabel->font()).horizontalAdvance(noiseLabel->text()), noiseLabel->width());
    EXPECT_GE(handle().width(), 2 * handleAt1.width() - 1);

    // 1600 x 1000: the meter at least twice its design size, the arrangement centred.
    w->resize(1600, 1000);
    settle();
    const QRect meter = get<QWidget>("tuningMeter")->geometry();
    EXPECT_GE(meter.width(), 2 * 289);
    EXPECT_GE(meter.height(), 2 * 193);
    QRect extent;
    for (QWidget* control : w->centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        extent = extent.united(control->geometry());
    const QRect client = w->centralWidget()->rect();
    EXPECT_NEAR(extent.left() - client.left(), client.right() - extent.right(), 1);
    EXPECT_NEAR(extent.top() - client.top(), client.bottom() - extent.bottom(), 1);

    // Back at the design size, exactly the design again.
    w->resize(w->minimumSize());
    settle();
    for (const auto& d : displays) EXPECT_EQ(get<QWidget>(d.name)->geometry(), d.design) << d.name;
    EXPECT_EQ(noiseLabel->font().pointSizeF(), labelPoints);
}

TEST_F(MainWindowTest, FullScreenIsForTheMomentOnly) {
    load();
    activate();
    const QPoint place = w->pos();
    const QSize size = w->size();
    const auto press = [this](Qt::Key k) {
        QTest::keyClick(w.get(), k);
        settle();  // as between two key presses
    };
    press(Qt::Key_F11);
    EXPECT_TRUE(w->isFullScreen());
    EXPECT_GT(get<QWidget>("tuningMeter")->width(), 289);
    press(Qt::Key_F11);
    EXPECT_FALSE(w->isFullScreen());
    EXPECT_EQ(w->size(), size);
    press(Qt::Key_F11);
    press(Qt::Key_Escape);
    EXPECT_FALSE(w->isFullScreen());

    // Closed in full screen: the place it was entered from is kept.
    press(Qt::Key_F11);
    ASSERT_TRUE(w->isFullScreen());
    w->close();
    EXPECT_EQ(place, QPoint(66, 66));
    EXPECT_EQ(stored("Settings", "MainLeft"), "1000");
    EXPECT_EQ(stored("Settings", "MainWidth").toDouble(), size.width() * 15);
    EXPECT_EQ(stored("Settings", "MainHeight").toDouble(), size.height() * 15);
}

TEST_F(MainWindowTest, F1OpensTheHelpContents) {
    load(QStringLiteral(SONOREL_HELP_CONTENT_DIR "/index.html"));
    activate();
    EXPECT_EQ(get<QAction>("helpContentsAction")->shortcut(), QKeySequence(Qt::Key_F1));
    QTest::keyClick(w.get(), Qt::Key_F1);
    auto* viewer = w->findChild<HelpViewer*>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(viewer->currentPage().toLocalFile().endsWith("index.html"));
}

TEST_F(MainWindowTest, TunerSettingsRaisesTheOpenDialogInsteadOfAnother) {
    load();
    const auto openDialogs = [] {
        QList<SettingsDialog*> found;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<SettingsDialog*>(top); d && d->isVisible()) found << d;
        return found;
    };
    get<QAction>("settingsAction")->trigger();
    ASSERT_EQ(openDialogs().size(), 1);
    QPointer<SettingsDialog> first = openDialogs().front();
    first->findChild<QLineEdit*>("a4Edit")->setText("445");
    first->showMinimized();
    get<QAction>("settingsAction")->trigger();
    ASSERT_EQ(openDialogs().size(), 1);
    EXPECT_EQ(openDialogs().front(), first.data());
    EXPECT_FALSE(first->isMinimized());
    EXPECT_EQ(first->findChild<QLineEdit*>("a4Edit")->text(), "445");  // what was typed is still there

    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    get<QAction>("settingsAction")->trigger();
    ASSERT_EQ(openDialogs().size(), 1);  // a new one once the old one is gone
    EXPECT_EQ(openDialogs().front()->findChild<QLineEdit*>("a4Edit")->text(), "440");
}

TEST_F(MainWindowTest, TabFollowsTheEye) {
    load();
    activate();
    get<QWidget>("captureButton")->setFocus();
    QStringList order;
    for (int i = 0; i < 6; ++i) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        order << focus->objectName();
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    // The reading, in words for screen readers, comes right after the switch.
    EXPECT_EQ(order, QStringList({"captureButton", "readingReadout", "instrumentCombo", "noiseSlider", "deviceCombo",
                                  "inputCombo"}));
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "captureButton");
}

TEST_F(MainWindowTest, NoiseFilterShowsItsValueInDecibelsWhileDragged) {
    put("Startup", "noise_filter", "0");
    load();
    auto* slider = get<QSlider>("noiseSlider");
    auto* figure = get<QLabel>("noiseFigure");
    EXPECT_FALSE(w->presenter().autoNoiseLevel()) << "a stored level from before stays a manual level";
    EXPECT_EQ(figure->text(), "off");
    slider->setValue(2500);
    EXPECT_EQ(figure->text(), QString::fromUtf8("\u221222 dB"));  // 2500 of 32768: -22.4 dBFS

    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = Qt::Horizontal;
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->value();
    const QPoint grip = slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider).center();
    QTest::mousePress(slider, Qt::LeftButton, {}, grip);
    QTest::mouseMove(slider, grip + QPoint(40, 0));
    ASSERT_TRUE(slider->isSliderDown());
    EXPECT_GT(slider->value(), 2500);
    const long db = std::lround(sonorel::tuning::noiseLevelDbfs(slider->value()));
    EXPECT_EQ(figure->text(), QString::number(db).replace('-', QChar(0x2212)) + " dB");
    EXPECT_EQ(w->presenter().noiseLevel(), slider->value());
    QTest::mouseRelease(slider, Qt::LeftButton, {}, grip + QPoint(40, 0));
}

TEST_F(MainWindowTest, TheNoiseFilterFollowsTheRoomForNewUsersAndMarksTheLevelBar) {
    load();
    auto* slider = get<QSlider>("noiseSlider");
    auto* bar = get<LevelBar>("levelBar");
    EXPECT_TRUE(w->presenter().autoNoiseLevel());
    EXPECT_EQ(slider->value(), slider->minimum());
    EXPECT_TRUE(get<QLabel>("noiseFigure")->text().startsWith("Auto ")) << get<QLabel>("noiseFigure")->text().toStdString();
    ASSERT_TRUE(bar->gateFraction().has_value());
    // A manual level moves the mark to its place on the bar's -60..0 dB scale.
    slider->setValue(1036);  // -30 dBFS
    EXPECT_FALSE(w->presenter().autoNoiseLevel());
    EXPECT_NEAR(*bar->gateFraction(), 0.5, 0.01);
    w->close();
    EXPECT_EQ(stored("Startup", "noise_auto"), "0");
    EXPECT_EQ(stored("Startup", "noise_filter"), "1036");
    w.reset();
    // Back to Auto at the left end; the manual level chosen last is kept for later.
    load();
    EXPECT_EQ(w->presenter().noiseLevel(), 1036);
    get<QSlider>("noiseSlider")->setValue(-1);
    EXPECT_TRUE(w->presenter().autoNoiseLevel());
    w->close();
    EXPECT_EQ(stored("Startup", "noise_auto"), "1");
    EXPECT_EQ(stored("Startup", "noise_filter"), "1036");
}

// The help names menus and keys the program has, spelled as it spells them.
TEST_F(MainWindowTest, HelpNamesOnlyMenusAndKeysThatExist) {
    load(QStringLiteral(SONOREL_HELP_CONTENT_DIR "/index.html"));
    // Menu paths as the help writes them: "Tuner > Settings", captions without their "&".
    QMap<QString, QAction*> menus;
    for (QAction* top : w->menuBar()->actions()) {
        for (QAction* item : top->menu()->actions()) {
            if (item->isSeparator()) continue;
            menus.insert(QString(top->text()).remove('&') + " > " + QString(item->text()).remove('&').trimmed(), item);
        }
    }
    // Keys: the window's shortcuts, the help window's, and the keys every control knows.
    QStringList keys{"Enter", "Tab", "Space", "Alt", "Esc", "Page Up", "Page Down", "Up", "Down", "Left", "Right"};
    for (QAction* action : w->findChildren<QAction*>())
        for (const QKeySequence& k : action->shortcuts()) keys << k.toString(QKeySequence::NativeText);
    get<QAction>("helpContentsAction")->trigger();
    for (QShortcut* shortcut : w->findChild<HelpViewer*>()->findChildren<QShortcut*>())
        keys << shortcut->key().toString(QKeySequence::NativeText);

    static const QRegularExpression bold(R"(<b>([^<]*&gt;[^<]*)</b>)");
    static const QRegularExpression kbd(R"(<kbd>([^<]*)</kbd>)");
    int paths = 0;
    int named = 0;
    for (const QFileInfo& page : QDir(SONOREL_HELP_CONTENT_DIR).entryInfoList({"*.html"})) {
        QFile file(page.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        for (auto it = bold.globalMatch(html); it.hasNext(); ++paths) {
            const QString path = it.next().captured(1).replace("&gt;", ">").simplified();
            EXPECT_TRUE(menus.contains(path)) << page.fileName().toStdString() << ": " << path.toStdString();
        }
        for (auto it = kbd.globalMatch(html); it.hasNext(); ++named) {
            const QString key = it.next().captured(1);
            EXPECT_TRUE(keys.contains(key)) << page.fileName().toStdString() << ": " << key.toStdString();
        }
    }
    EXPECT_GT(paths, 5);
    EXPECT_GE(named, 4);
}

// ---- strobe, history, temperament, reference tone ----

TEST_F(MainWindowTest, StrobeTakesTheMetersPlaceFollowsTheReadingsAndIsKept) {
    load();
    QStringList tuner;
    for (QAction* a : get<QMenu>("tunerMenu")->actions()) tuner << a->objectName();
    EXPECT_EQ(tuner.mid(tuner.indexOf("steadyAction"), 4), QStringList({"steadyAction", "strobeAction", "historyAction", "playReferenceAction"}));
    auto* strobe = get<StrobeView>("strobe");
    auto* gauge = get<CentsGauge>("tuningMeter");
    EXPECT_FALSE(strobe->isVisible());
    EXPECT_EQ(strobe->geometry(), gauge->geometry());

    get<QAction>("strobeAction")->trigger();
    EXPECT_TRUE(strobe->isVisible());
    EXPECT_FALSE(gauge->isVisible());
    EXPECT_EQ(stored("Settings", "strobe"), "1");
    get<QPushButton>("captureButton")->click();
    rec->deliver(tone(440.0));
    EXPECT_EQ(strobe->noteName(), "A4");
    EXPECT_TRUE(strobe->animating());
    for (int block = 0; block < 3; ++block) rec->deliver(SampleBlock(4410, 0));
    EXPECT_TRUE(strobe->held());
    EXPECT_FALSE(strobe->animating());

    w.reset();
    load();
    EXPECT_TRUE(get<QAction>("strobeAction")->isChecked());
    EXPECT_TRUE(get<StrobeView>("strobe")->isVisible());
    EXPECT_FALSE(get<CentsGauge>("tuningMeter")->isVisible());
}

TEST_F(MainWindowTest, HistoryHasAPointPerBlockOpensAsAWindowAndKeepsItsLength) {
    put("Settings", "history_seconds", "20");
    load();
    auto* history = get<HistoryView>("history");
    EXPECT_EQ(history->seconds(), 20);
    EXPECT_FALSE(history->isVisible());
    rec->deliver(tone(440.0));
    rec->deliver(SampleBlock(4410, 0));
    rec->deliver(tone(466.16));
    ASSERT_EQ(history->points().size(), 3u) << "fed while its window is closed";
    EXPECT_DOUBLE_EQ(history->points()[1].time - history->points()[0].time, 0.1);
    EXPECT_EQ(history->points()[0].writtenNote, 69);
    EXPECT_EQ(history->points()[1].frequency, 0.0);
    EXPECT_EQ(history->points()[2].writtenNote, 70);
    // Switching off and on again: the line does not join A#4 before the pause to A#4 after it.
    get<QPushButton>("captureButton")->click();
    get<QPushButton>("captureButton")->click();
    rec->deliver(tone(466.16));
    EXPECT_EQ(history->layout(QRectF(0, 0, 600, 300)).runs.size(), 3u);

    get<QAction>("historyAction")->trigger();
    EXPECT_TRUE(history->isVisible());
    QWidget* window = history->window();
    EXPECT_NE(window, w.get());
    EXPECT_EQ(window->windowTitle(), "History");
    // Its menu bar offers the exports with their usual keys, and Close.
    QStringList items;
    for (QAction* menu : window->findChild<QMenuBar*>("historyMenuBar")->actions())
        for (QAction* item : menu->menu()->actions())
            if (!item->isSeparator()) items << item->text() + " " + item->shortcut().toString();
    EXPECT_EQ(items, QStringList({"Save as &PNG... Ctrl+S", "Save as C&SV... Ctrl+Shift+S", "&Close Ctrl+W",
                                  "&Copy Image Ctrl+C", "&Length "}));
    EXPECT_EQ(history->focusPolicy(), Qt::StrongFocus) << "the menu key opens its menu";
    history->setSeconds(30);
    EXPECT_EQ(stored("Settings", "history_seconds"), "30");
    w->close();
    EXPECT_FALSE(history->isVisible());
}

TEST_F(MainWindowTest, TheTemperamentTunesMeterStrobeAndHistoryWhileStavesAndKeysNameTheNearestNote) {
    put("Settings", "temperament", "meantone");
    put("Settings", "temperament_key", "C");
    load();
    EXPECT_EQ(w->presenter().temperament().name, "meantone");
    const double e4 = sonorel::tuning::temperedFrequency(64, 440.0, w->presenter().temperament());  // 3.42 cents flat
    EXPECT_DOUBLE_EQ(w->presenter().noteFrequency(64), e4);
    rec->deliver(tone(e4));
    auto* gauge = get<CentsGauge>("tuningMeter");
    EXPECT_EQ(gauge->noteName(), "E4");
    EXPECT_NEAR(gauge->cents(), 0.0, 0.05);
    EXPECT_NEAR(get<StrobeView>("strobe")->cents(), 0.0, 0.05);
    EXPECT_NEAR(get<HistoryView>("history")->points().back().cents, 0.0, 0.05);
    EXPECT_EQ(get<StaffView>("trebleStaff")->noteName(), "E4");
    EXPECT_EQ(get<KeyboardView>("keyboard")->litNote(), 64);

    // Back to equal temperament from the settings dialog: the same E4 is 3.42 cents flat.
    get<QAction>("settingsAction")->trigger();
    SettingsDialog* dialog = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<SettingsDialog*>(top); d && d->isVisible()) dialog = d;
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QComboBox*>("temperamentCombo")->setCurrentIndex(0);
    dialog->accept();
    EXPECT_TRUE(w->presenter().temperament().isEqual());
    EXPECT_NEAR(gauge->cents(), -3.42, 0.05);
    EXPECT_NEAR(get<StrobeView>("strobe")->cents(), -3.42, 0.05);
    EXPECT_NEAR(w->presenter().reading().cents, -3.42, 0.05);
}

TEST_F(MainWindowTest, AStoredScaleThatCannotBeReadSaysWhereAndIsKept) {
    const QString scale = dir.filePath("broken.scl");
    QFile file(scale);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Broken\n12\n100.0\nnot a pitch\n");
    file.close();
    put("Settings", "temperament", scale);
    load();
    EXPECT_TRUE(w->presenter().temperament().isEqual());
    EXPECT_TRUE(w->noticeText().contains("broken.scl: line 4: 'not' is neither cents")) << w->noticeText().toStdString();
    EXPECT_TRUE(w->noticeText().contains("equal temperament"));
    w->close();
    EXPECT_EQ(stored("Settings", "temperament"), scale);
}

TEST_F(MainWindowTest, PlayReferenceWithoutASoundServerSaysWhyAndUnticks) {
    const QByteArray saved = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", "unix:" + dir.filePath("no-server-here").toUtf8());
    load();
    auto* keys = get<KeyboardView>("keyboard");
    keys->setPlayingNote(-1);
    emit keys->keyClicked(60);  // not playing: a click changes nothing
    EXPECT_EQ(w->referenceTone().note(), -1);
    rec->deliver(tone(329.63));
    ASSERT_EQ(keys->litNote(), 64);
    get<QAction>("playReferenceAction")->trigger();  // the lit key's note; e2e-reference.sh hears it
    EXPECT_TRUE(QTest::qWaitFor([&] { return !get<QAction>("playReferenceAction")->isChecked(); }, 5000));
    EXPECT_TRUE(w->noticeText().startsWith("Reference tone: No sound server")) << w->noticeText().toStdString();
    EXPECT_EQ(keys->playingNote(), -1);
    EXPECT_EQ(w->referenceTone().note(), -1);
    if (saved.isEmpty()) qunsetenv("PULSE_SERVER");
    else qputenv("PULSE_SERVER", saved);
}

TEST_F(MainWindowTest, StageViewAndDarkLookAreChosenFromTheTunerMenuAndKept) {
    load();
    auto* pages = get<QStackedWidget>("pages");
    auto* stage = get<StageView>("stageView");
    EXPECT_EQ(pages->currentWidget()->objectName(), "client");
    EXPECT_EQ(get<QAction>("stageAction")->shortcut(), QKeySequence(Qt::Key_F9));
    get<QAction>("stageAction")->trigger();
    EXPECT_EQ(pages->currentWidget(), stage->parentWidget());
    rec->deliver(tone(440.0));
    EXPECT_EQ(stage->reading(), w->presenter().reading()) << "the stage shows the one reading too";
    // With the strobe chosen, a strobe runs under the note instead of the needle.
    get<QAction>("strobeAction")->trigger();
    EXPECT_FALSE(stage->needleShown());
    EXPECT_TRUE(get<StrobeView>("stageStrobe")->isVisible());

    get<QAction>("darkAction")->trigger();
    EXPECT_TRUE(stage->dark());
    EXPECT_TRUE(get<CentsGauge>("tuningMeter")->dark());
    EXPECT_TRUE(get<HistoryView>("history")->dark());
    EXPECT_LT(qGray(w->palette().color(QPalette::Window).rgb()), 80);
    EXPECT_GT(qGray(w->palette().color(QPalette::WindowText).rgb()), 180);
    w->close();
    EXPECT_EQ(stored("Settings", "stage_view"), "1");
    EXPECT_EQ(stored("Settings", "dark"), "1");
    w.reset();

    load();
    EXPECT_EQ(get<QStackedWidget>("pages")->currentWidget()->objectName(), "stagePage");
    EXPECT_TRUE(get<StageView>("stageView")->dark());
    EXPECT_TRUE(get<QAction>("darkAction")->isChecked());
    get<QAction>("darkAction")->trigger();
    EXPECT_FALSE(get<KeyboardView>("keyboard")->dark());
    EXPECT_EQ(w->palette().color(QPalette::Window), QColor(192, 192, 192));
}

// A source suspended or a server stopped while capture runs: the window says so at once, greys
// the reading and lets it go after the hold time, as after silence, and goes on when sound
// comes again. "In tune" never stays on over a stall.
TEST_F(MainWindowTest, AStallIsSaidTheReadingHeldThenLetGoAndSoundComingAgainGoesOn) {
    load();
    get<QPushButton>("captureButton")->click();
    settle();
    ASSERT_EQ(w->capture().state(), CaptureController::State::On);
    auto* gauge = get<CentsGauge>("tuningMeter");
    rec->deliver(tone(440.0));
    ASSERT_TRUE(gauge->inTune());

    rec->stall();
    EXPECT_TRUE(gauge->held());
    EXPECT_FALSE(gauge->inTune());
    EXPECT_TRUE(w->noticeText().contains("No sound is coming from \"Card 0\"")) << w->noticeText().toStdString();
    EXPECT_EQ(get<QPushButton>("captureButton")->text(), "ON") << "capture is still on, waiting";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !gauge->reading().hasNote(); }, 5000)) << "let go after the hold time";

    rec->deliver(tone(440.0));
    EXPECT_TRUE(gauge->inTune());
    EXPECT_EQ(w->noticeText(), "");
    // Sound that comes back before the hold time is over keeps the note as it is.
    rec->stall();
    rec->deliver(tone(440.0));
    QTest::qWait(1200);
    EXPECT_TRUE(gauge->inTune());
}

namespace {

// A string's sound, block after block without a seam: partials 1 to 6 falling as 1/h.
class StringSound {
public:
    SampleBlock next(const std::vector<double>& hz) {
        SampleBlock block(4410);
        for (std::size_t i = 0; i < block.size(); ++i, ++m_sample) {
            const double t = double(m_sample) / 44100.0;
            double y = 0.0;
            for (const double f : hz)
                for (int h = 1; h <= 6; ++h) y += 2500.0 / h * std::sin(2.0 * std::numbers::pi * f * h * t + h);
            block[i] = std::int16_t(std::lround(std::clamp(y, -32000.0, 32000.0)));
        }
        return block;
    }

private:
    std::int64_t m_sample = 0;
};

double cents(double hz, double offset) { return hz * std::pow(2.0, offset / 1200.0); }

}  // namespace

// Tuner > Strings: the row takes the keyboard's place, the string played is found and lit, the
// meter names it in sounding pitch with the cents from its target, a string held in tune gets a
// mark, a number key locks onto a string so that one far off says which way to go, and the mode
// and the set chosen are kept.
TEST_F(MainWindowTest, StringModeLightsTheStringPlayedMarksItLocksAndIsKept) {
    load();
    auto* row = get<StringRowView>("stringRow");
    auto* gauge = get<CentsGauge>("tuningMeter");
    EXPECT_FALSE(row->isVisible());
    EXPECT_FALSE(get<QAction>("strumAction")->isEnabled());
    get<QAction>("stringsAction")->trigger();
    EXPECT_TRUE(row->isVisible());
    EXPECT_FALSE(get<KeyboardView>("keyboard")->isVisible());
    EXPECT_TRUE(get<QAction>("strumAction")->isEnabled());
    EXPECT_EQ(stored("Strings", "string_mode"), "1");
    ASSERT_EQ(row->row().cells.size(), 6U);
    EXPECT_EQ(row->row().cells[0].name, "E2");

    get<QPushButton>("captureButton")->click();
    settle();
    StringSound sound;
    for (int block = 0; block < 6; ++block) rec->deliver(sound.next({cents(82.4069, 12.0)}));
    EXPECT_EQ(gauge->noteName(), "E2") << "sounding pitch, where a guitar's music is written an octave up";
    EXPECT_NEAR(gauge->reading().cents, 12.0, 1.0);
    EXPECT_TRUE(row->row().cells[0].lit);
    EXPECT_EQ(row->row().advice.substr(0, 10), "Tune down:");

    for (int block = 0; block < 8; ++block) rec->deliver(sound.next({110.0}));
    EXPECT_EQ(gauge->noteName(), "A2");
    EXPECT_TRUE(row->row().cells[1].lit);
    EXPECT_TRUE(row->row().cells[1].marked) << "held in tune for half a second";
    EXPECT_EQ(row->row().advice, "In tune");

    // Key 3 locks onto D3; a C3 is then that string, two semitones flat.
    activate();
    QTest::keyClick(w.get(), Qt::Key_3);
    EXPECT_EQ(w->stringMode().locked(), 2);
    for (int block = 0; block < 4; ++block) rec->deliver(sound.next({130.8128}));
    EXPECT_EQ(gauge->noteName(), "D3");
    EXPECT_NEAR(gauge->reading().cents, -200.0, 1.0);
    EXPECT_EQ(row->row().advice.substr(0, 8), "Tune up:");
    EXPECT_TRUE(row->row().cells[1].marked) << "the marks stay while another string is tuned";
    QTest::keyClick(w.get(), Qt::Key_0);
    EXPECT_FALSE(w->stringMode().locked().has_value());

    // The reference tone sounds the lit string at its equal-tempered target.
    EXPECT_DOUBLE_EQ(w->stringMode().targetFrequency(w->stringMode().stringNote(0)), 82.40688922821748);

    choose("stringSetCombo", "Guitar, Drop D");
    EXPECT_EQ(row->row().cells[0].name, "D2");
    EXPECT_EQ(stored("Strings", "set"), "drop-d");
    w.reset();
    load();
    EXPECT_TRUE(get<QAction>("stringsAction")->isChecked());
    EXPECT_TRUE(get<StringRowView>("stringRow")->isVisible());
    EXPECT_EQ(get<QComboBox>("stringSetCombo")->currentText(), "Guitar, Drop D");
}

// Tuner > Strum check: every string of one strum on its own meter, a silent string with none.
TEST_F(MainWindowTest, StrumCheckReadsEveryStringOfAStrumAndLeavesASilentOneEmpty) {
    load();
    get<QAction>("stringsAction")->trigger();
    get<QAction>("strumAction")->trigger();
    EXPECT_EQ(stored("Strings", "strum_check"), "1");
    auto* row = get<StringRowView>("stringRow");
    get<QPushButton>("captureButton")->click();
    settle();
    // Standard tuning with B3 12 cents sharp and D3 left silent.
    StringSound sound;
    const std::vector<double> strum{82.4069, 110.0, 195.9977, cents(246.9417, 12.0), 329.6276};
    for (int block = 0; block < 8; ++block) rec->deliver(sound.next(strum));
    ASSERT_TRUE(row->row().strum);
    const auto& cells = row->row().cells;
    ASSERT_EQ(cells.size(), 6U);
    EXPECT_FALSE(cells[2].cents.has_value()) << "the silent D3 reads nothing";
    ASSERT_TRUE(cells[4].cents.has_value());
    EXPECT_NEAR(*cells[4].cents, 12.0, 3.0);
    for (const std::size_t i : {0U, 1U, 3U, 5U}) {
        if (cells[i].cents) {
            EXPECT_NEAR(*cells[i].cents, 0.0, 3.0) << cells[i].name;
        }
    }
}

// The set editor: a set of the player's own is made, refused with the reason when its notes do
// not read (the set as it was), renamed, chosen, kept for the next start and removed.
TEST_F(MainWindowTest, StringSetsOfThePlayersOwnAreCheckedKeptAndRemoved) {
    load();
    {
        StringSetEditor editor(w->stringMode(), w.get());
        editor.findChild<QPushButton*>("newStringSetButton")->click();
        editor.findChild<QLineEdit*>("stringSetName")->setText("Nashville");
        editor.findChild<QLineEdit*>("stringSetNotes")->setText("E3 A3 D4 G4 B3 E4");
        editor.findChild<QPushButton*>("saveStringSetButton")->click();
        EXPECT_EQ(editor.problem(), "");
        editor.findChild<QLineEdit*>("stringSetName")->setText("Nashville high");
        editor.findChild<QLineEdit*>("stringSetNotes")->setText("E3 A3 D4 Q9");
        editor.findChild<QPushButton*>("saveStringSetButton")->click();
        EXPECT_FALSE(editor.problem().isEmpty());
        ASSERT_NE(w->stringMode().library().find("Nashville"), nullptr) << "a refused change keeps the set and its name";
        EXPECT_EQ(w->stringMode().library().find("Nashville")->notes.size(), 6U);
    }
    EXPECT_EQ(stored("Strings", "own_sets"), "1");
    EXPECT_EQ(stored("Strings", "own_set_1_notes"), "E3 A3 D4 G4 B3 E4");
    w.reset();
    load();
    EXPECT_TRUE(entries("stringSetCombo").contains("Nashville"));
    choose("stringSetCombo", "Nashville");
    EXPECT_EQ(w->stringMode().removeSet("Nashville"), "");
    EXPECT_EQ(w->stringMode().set().name, "guitar") << "the chosen set gone, the default takes its place";
    EXPECT_FALSE(entries("stringSetCombo").contains("Nashville"));
    EXPECT_EQ(stored("Strings", "own_sets"), "0");
}

namespace {

// Keeps what would be said, for the tests of spoken readings.
struct RecordingVoice : Voice {
    explicit RecordingVoice(QStringList& said) : m_said(said) {}
    void say(const QString& text) override { m_said << text; }
    QStringList& m_said;
};

// Counts the name changes assistive technology is told of, by the object they are about.
std::map<QObject*, int>* g_nameChanges = nullptr;
void countNameChanges(QAccessibleEvent* event) {
    if (g_nameChanges != nullptr && event->type() == QAccessible::NameChanged) ++(*g_nameChanges)[event->object()];
}

}  // namespace

TEST_F(MainWindowTest, ScreenReadersFindNamedControlsAndAReadingThatChangesOnlyWithItsWords) {
    load();
    // Every control is named after its caption, which is attached as its buddy.
    for (const auto& [control, label, name] : {std::tuple{"instrumentCombo", "instrumentLabel", "Transpose"},
                                               std::tuple{"noiseSlider", "noiseLabel", "Noise Filter"},
                                               std::tuple{"deviceCombo", "deviceLabel", "Sound Device"},
                                               std::tuple{"inputCombo", "inputLabel", "Sound Input"}}) {
        EXPECT_EQ(get<QLabel>(label)->buddy(), get<QWidget>(control)) << label;
        EXPECT_EQ(get<QWidget>(control)->accessibleName(), name) << control;
    }
    EXPECT_EQ(get<QWidget>("levelBar")->accessibleName(), "Input level");
    EXPECT_FALSE(get<QSlider>("noiseSlider")->accessibleDescription().isEmpty()) << "the slider's value in dB";
    auto* button = get<QPushButton>("captureButton");
    EXPECT_EQ(button->accessibleName(), "Listening: off");
    EXPECT_FALSE(button->accessibleDescription().isEmpty());

    auto* readout = get<ReadingReadout>("readingReadout");
    EXPECT_EQ(readout->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(readout->words(), "Reading: No note");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(readout)->role(), QAccessible::StaticText);

    std::map<QObject*, int> changes;
    g_nameChanges = &changes;
    QAccessible::installUpdateHandler(countNameChanges);
    button->click();
    EXPECT_EQ(button->accessibleName(), "Listening: starting");
    settle();
    EXPECT_EQ(button->accessibleName(), "Listening: on");
    for (int i = 0; i < 20; ++i) rec->deliver(tone(440.0));
    auto* panel = get<QLabel>("capturePanel");
    EXPECT_EQ(panel->text(), "20");
    EXPECT_EQ(panel->accessibleName(), "Capture: ON");
    QAccessible::installUpdateHandler(nullptr);
    g_nameChanges = nullptr;
    EXPECT_EQ(changes[panel], 0) << "a block count ten times a second is no news to a screen reader";
    EXPECT_EQ(readout->words(), "Reading: A4, in tune");
    EXPECT_EQ(readout->changes(), 1) << "one steady note, one change";

    // Sharp, flat and held, in whole cents.
    const auto shown = [&](double hz, sonorel::display::NoteState state) {
        auto reading = sonorel::display::liveReading(hz);
        reading.state = state;
        emit w->presenter().readingChanged(reading);
        return readout->words();
    };
    using sonorel::display::NoteState;
    EXPECT_EQ(shown(440.0 * std::pow(2.0, 11.8 / 1200.0), NoteState::Live), "Reading: A4, 12 cents sharp");
    EXPECT_EQ(shown(440.0 * std::pow(2.0, -4.2 / 1200.0), NoteState::Live), "Reading: A4, 4 cents flat");
    EXPECT_EQ(shown(440.0 * std::pow(2.0, -4.2 / 1200.0), NoteState::Held), "Reading: A4, 4 cents flat, held");
    EXPECT_EQ(shown(466.16, NoteState::Live), "Reading: A#4, in tune");
}

// The count panel draws a count from images of its digits; it must land where a label puts the
// same text, in the same ink, and any other text is a label's own.
TEST(StatusBarPanel, ACountIsDrawnWhereALabelDrawsIt) {
    StatusBar bar;
    bar.resize(500, bar.height());
    bar.show();
    auto* panel = bar.findChild<QLabel*>("capturePanel");
    ASSERT_NE(panel, nullptr);
    // The box around the dark pixels inside the frame, and how many there are.
    const auto ink = [](QLabel& label) {
        const QImage image = label.grab().toImage();
        const QRect inside = label.contentsRect();
        QRect box;
        int dark = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x) {
                if (qGray(image.pixel(x, y)) >= 128) continue;
                ++dark;
                box |= QRect(x, y, 1, 1);
            }
        }
        return std::pair(box, dark);
    };
    for (const int count : {7, 90, 1234567, 86400000}) {
        bar.showBlockCount(count);
        QLabel label(panel->text());
        label.setFrameStyle(panel->frameStyle());
        label.setContentsMargins(panel->contentsMargins());
        label.setFont(panel->font());
        label.setPalette(panel->palette());
        label.setAutoFillBackground(true);
        label.resize(panel->size());
        const auto [ours, ourInk] = ink(*panel);
        const auto [theirs, theirInk] = ink(label);
        ASSERT_GT(theirInk, 0) << count;
        EXPECT_LE(std::abs(ours.left() - theirs.left()), 1) << count;
        EXPECT_LE(std::abs(ours.right() - theirs.right()), 1) << count;
        EXPECT_LE(std::abs(ours.top() - theirs.top()), 1) << count;
        EXPECT_LE(std::abs(ours.bottom() - theirs.bottom()), 1) << count;
        EXPECT_NEAR(ourInk, theirInk, 0.2 * theirInk) << count;
    }
    bar.setCaptureText("OFF");
    EXPECT_EQ(panel->text(), "OFF");
    EXPECT_GT(ink(*panel).second, 0) << "a text drawn as a label draws it";
}

// The readout skips making its words while they would come out the same: that test must say
// "the same" exactly when the words are, around the in-tune band's edges and every whole cent.
TEST(ReadingPhrases, ShownSameIsTheWordsBeingTheSame) {
    using sonorel::display::NoteState;
    std::vector<sonorel::display::ShownReading> readings{sonorel::display::ShownReading{}};
    for (const double hz : {440.0, 466.16}) {
        for (double cents = -5.0; cents <= 5.0; cents += 0.05) {
            for (const NoteState state : {NoteState::Live, NoteState::Held}) {
                auto reading = sonorel::display::liveReading(hz * std::pow(2.0, cents / 1200.0));
                reading.state = state;
                readings.push_back(reading);
            }
        }
    }
    int same = 0;
    for (std::size_t i = 1; i < readings.size(); ++i) {
        // The one before is the same reading held or live; two, four and ten back are live or held alike.
        for (const std::size_t j : {std::size_t{0}, i - 1, i < 2 ? 0 : i - 2, i < 4 ? 0 : i - 4, i < 10 ? 0 : i - 10}) {
            const bool words = ReadingPhrases::shown(readings[i]) == ReadingPhrases::shown(readings[j]);
            same += words ? 1 : 0;
            EXPECT_EQ(ReadingPhrases::shownSame(readings[i], readings[j]), words)
                << ReadingPhrases::shown(readings[i]).toStdString() << " / " << ReadingPhrases::shown(readings[j]).toStdString();
        }
    }
    EXPECT_GT(same, 100) << "the sweep holds readings worded alike";
}

TEST_F(MainWindowTest, SpeakReadingsIsKeptAndSaysTheNewsInWords) {
    load();
    QStringList said;
    auto* action = get<QAction>("speakReadingsAction");
    EXPECT_FALSE(action->isChecked());
    EXPECT_EQ(stored("Settings", "speak_readings"), "<absent>");
    // A voice that keeps its words instead of the real one.
    w->speaker().setVoiceFactory([&said] { return std::make_unique<RecordingVoice>(said); });
    action->trigger();
    EXPECT_EQ(stored("Settings", "speak_readings"), "1");
    EXPECT_TRUE(w->speaker().enabled());

    get<QPushButton>("captureButton")->click();
    settle();
    for (int i = 0; i < 40; ++i) rec->deliver(tone(440.0 * std::pow(2.0, -4.0 / 1200.0)));
    EXPECT_EQ(said, QStringList{"A, 4 cents flat"}) << "a steady note is said once";
    for (int i = 0; i < 20; ++i) rec->deliver(tone(466.16));
    EXPECT_EQ(said, QStringList({"A, 4 cents flat", "A sharp, in tune"}));

    w->close();
    load();
    EXPECT_TRUE(get<QAction>("speakReadingsAction")->isChecked()) << "the choice is kept";
    EXPECT_TRUE(w->speaker().enabled());
}

// German musicians write B as H: the choice names the note so in every view, in string mode's
// row and in the temperament's key, and is kept.
TEST_F(MainWindowTest, GermanNoteNamesWriteBAsHEverywhereAndAreKept) {
    load();
    auto* action = get<QAction>("germanNamesAction");
    EXPECT_FALSE(action->isChecked()) << "English names outside a German session";
    get<QPushButton>("captureButton")->click();
    settle();
    for (int i = 0; i < 10; ++i) rec->deliver(tone(493.88));
    EXPECT_EQ(get<CentsGauge>("tuningMeter")->noteName(), "B4");

    action->trigger();
    EXPECT_EQ(stored("Settings", "german_note_names"), "1");
    EXPECT_EQ(get<CentsGauge>("tuningMeter")->noteName(), "H4") << "shown at once, without a new reading";
    for (int i = 0; i < 5; ++i) rec->deliver(tone(493.88));
    EXPECT_EQ(get<StaffView>("trebleStaff")->noteName(), "H4");
    EXPECT_EQ(get<StrobeView>("strobe")->noteName(), "H4");
    for (int i = 0; i < 5; ++i) rec->deliver(tone(466.16));
    EXPECT_EQ(get<CentsGauge>("tuningMeter")->noteName(), "A#4") << "only B itself changes";
    w->stringMode().setOn(true);
    QStringList names;
    for (const auto& cell : w->stringMode().row().cells) names << QString::fromStdString(cell.name);
    EXPECT_EQ(names, QStringList({"E2", "A2", "D3", "G3", "H3", "E4"}));

    w->close();
    load();
    EXPECT_TRUE(get<QAction>("germanNamesAction")->isChecked()) << "the choice is kept";
    get<QAction>("germanNamesAction")->trigger();
    EXPECT_EQ(stored("Settings", "german_note_names"), "0");
}

TEST(TextToSpeechVoice, StartsItsEngineAwayFromTheWindowAndTellsWhenItCannotSpeak) {
    QSemaphore entered, letGo;
    QThread* engineThread = nullptr;
    // An engine that takes its time to start, as speech-dispatcher does listing its voices.
    TextToSpeechVoice voice([&] {
        engineThread = QThread::currentThread();
        entered.release();
        letGo.acquire();
        return std::make_unique<QTextToSpeech>(QStringLiteral("no-such-engine"));
    });
    QEventLoop loop;
    QString reported;
    voice.whenBroken([&](const QString& reason) {
        reported = reason;
        loop.quit();
    });
    entered.acquire();
    EXPECT_NE(engineThread, QThread::currentThread()) << "the engine starts on the voice's own thread";
    voice.say(QStringLiteral("A, in tune"));  // handed in while the engine is still starting
    EXPECT_TRUE(voice.problem().isEmpty());
    letGo.release();
    loop.exec();
    EXPECT_EQ(reported, "no speech engine answers (is speech-dispatcher installed?)");
    EXPECT_EQ(voice.problem(), reported);
}

namespace {

// A voice that is found broken after it was made, as when the speech server goes away.
struct VoiceThatBreaksLater : Voice {
    void say(const QString&) override { ++said; }
    void whenBroken(std::function<void(const QString&)> report) override { breaks = std::move(report); }
    void whenSpoken(std::function<void(const QString&)> report) override { sounded = std::move(report); }
    std::function<void(const QString&)> breaks;
    std::function<void(const QString&)> sounded;
    int said = 0;
};

}  // namespace

TEST(ReadingSpeaker, AVoiceThatBreaksSwitchesSpeechOffAndSwitchingOnAgainTriesANewOne) {
    int made = 0;
    VoiceThatBreaksLater* voice = nullptr;
    ReadingSpeaker speaker([&] {
        ++made;
        auto made_ = std::make_unique<VoiceThatBreaksLater>();
        voice = made_.get();
        return made_;
    });
    QStringList failures, spoken;
    QObject::connect(&speaker, &ReadingSpeaker::failed, [&](const QString& reason) { failures << reason; });
    QObject::connect(&speaker, &ReadingSpeaker::spoken, [&](const QString& words) { spoken << words; });
    speaker.setEnabled(true);
    speaker.showReading(sonorel::display::liveReading(440.0));
    ASSERT_EQ(made, 1);
    EXPECT_EQ(voice->said, 1);
    voice->sounded(QStringLiteral("A, in tune"));
    EXPECT_EQ(spoken, QStringList{"A, in tune"}) << "the voice's word that it has sounded them is passed on";
    voice->breaks(QStringLiteral("the speech server went away"));
    EXPECT_FALSE(speaker.enabled());
    EXPECT_EQ(failures, QStringList{"the speech server went away"});
    QCoreApplication::processEvents();  // the broken voice goes once its call has returned

    speaker.setEnabled(true);
    speaker.showReading(sonorel::display::liveReading(466.16));
    EXPECT_EQ(made, 2) << "a new voice, not the broken one";
    EXPECT_EQ(voice->said, 1) << "and the new voice speaks";
}

TEST_F(MainWindowTest, EveryTranslationIsBuiltInAndTheWindowSpeaksIt) {
    // What each language says for the switch, for a reading 4 cents flat, for a string set from
    // the tables and for a capture failure (the tables' and the capture layer's texts are looked
    // up under the contexts the translation tools file them under).
    struct Language {
        const char* name;
        const char* off;
        const char* flat;
        const char* dropD;
        const char* noServer;
    };
    const Language languages[] = {
        {"de", "AUS", "Messwert: A4, 4 Cent zu tief", "Gitarre, Drop D", "Kein Soundserver (x)"},
        {"fr", "ARRÊT", "Mesure : A4, 4 cents trop bas", "Guitare, drop D", "Aucun serveur son (x)"},
        {"es", "NO", "Lectura: A4, 4 cents bajo", "Guitarra, Drop D", "Sin servidor de sonido (x)"},
        {"it", "SPENTO", "Lettura: A4, 4 cent calante", "Chitarra, Drop D", "Nessun server audio (x)"},
        {"pt_BR", "DESL.", "Leitura: A4, 4 cents abaixo", "Violão, Drop D", "Sem servidor de som (x)"},
    };
    for (const Language& language : languages) {
        QTranslator translator;
        ASSERT_TRUE(translator.load(QLocale(QString::fromLatin1(language.name)), "sonorel", "_", ":/sonorel/translations"))
            << language.name;
        QCoreApplication::installTranslator(&translator);
        load();
        EXPECT_EQ(get<QPushButton>("captureButton")->text(), QString::fromUtf8(language.off)) << language.name;
        emit w->presenter().readingChanged(sonorel::display::liveReading(440.0 * std::pow(2.0, -4.2 / 1200.0)));
        EXPECT_EQ(get<ReadingReadout>("readingReadout")->words(), QString::fromUtf8(language.flat)) << language.name;
        auto* sets = get<QComboBox>("stringSetCombo");
        EXPECT_EQ(sets->itemText(sets->findData(QStringLiteral("drop-d"))), QString::fromUtf8(language.dropD)) << language.name;
        EXPECT_EQ(CaptureText::tr("No sound server (%1)").arg("x"), QString::fromUtf8(language.noServer))
            << language.name;
        w.reset();
        QCoreApplication::removeTranslator(&translator);
    }
}
