// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
// The main window with the real PulseAudio recorder: against a private server whose sources
// come and go, and against a server that takes the connection and never answers.
#include "PulseTestServer.h"

#include "capture/PulseRecorder.h"
#include "settings/SettingsStore.h"
#include "shell/MainWindow.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

std::unique_ptr<MainWindow> makeWindow(SettingsStore& store) {
    return std::make_unique<MainWindow>(
        store, [](QObject* parent) -> AudioRecorder* { return new PulseRecorder(parent); }, QString());
}

QComboBox* combo(MainWindow& w, const char* name) { return w.findChild<QComboBox*>(name); }

QStringList entries(MainWindow& w, const char* name) {
    QStringList texts;
    for (int i = 0; i < combo(w, name)->count(); ++i) texts << combo(w, name)->itemText(i);
    return texts;
}

void choose(MainWindow& w, const QString& device) {
    QComboBox* devices = combo(w, "deviceCombo");
    const int index = devices->findText(device);
    ASSERT_GE(index, 0) << device.toStdString();
    devices->setCurrentIndex(index);
    emit devices->activated(index);
}

QString button(MainWindow& w) { return w.findChild<QPushButton*>("captureButton")->text(); }

// Switches on, checks which source the server records from for us, switches off.
QString capturedSource(MainWindow& w, PulseTestServer& server) {
    w.findChild<QPushButton*>("captureButton")->click();
    if (!QTest::qWaitFor([&] { return button(w) == "ON"; }, 3000)) return "never started: " + w.noticeText();
    QString source;
    [[maybe_unused]] const bool found =
        QTest::qWaitFor([&] { return !(source = server.sourceOfOurStream()).isEmpty(); }, 3000);
    w.findChild<QPushButton*>("captureButton")->click();
    return source;
}

}  // namespace

// Picking an entry captures that very source, however the list changed: the neighbour going,
// the device that was just recording picked again, the chosen one going and coming back.
TEST(MainWindowOnPulseAudio, EveryPickCapturesItsOwnSource) {
    PulseTestServer server;
    ASSERT_TRUE(server.start());
    QTemporaryDir dir;
    SettingsStore store(dir.filePath("Sonorel.conf"));
    auto w = makeWindow(store);
    w->load();
    w->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return combo(*w, "deviceCombo")->count() == 3; }, 3000));
    EXPECT_EQ(combo(*w, "deviceCombo")->currentText(), "Tone input");  // the server's default

    choose(*w, "Tone input 2");
    ASSERT_TRUE(server.unloadSource("tonein"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return combo(*w, "deviceCombo")->count() == 2; }, 3000));
    EXPECT_EQ(entries(*w, "deviceCombo"), QStringList({"Monitor of Tone", "Tone input 2"}));
    EXPECT_EQ(combo(*w, "deviceCombo")->currentText(), "Tone input 2");
    EXPECT_EQ(capturedSource(*w, server), "tonein2");

    choose(*w, "Tone input 2");  // the device that was just recording
    EXPECT_EQ(capturedSource(*w, server), "tonein2");
    choose(*w, "Monitor of Tone");
    EXPECT_EQ(capturedSource(*w, server), "tone.monitor");
    choose(*w, "Tone input 2");

    ASSERT_TRUE(server.unloadSource("tonein2"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return combo(*w, "deviceCombo")->count() == 1; }, 3000));
    EXPECT_TRUE(w->noticeText().startsWith("\"Tone input 2\" went away")) << w->noticeText().toStdString();
    EXPECT_EQ(entries(*w, "inputCombo"), QStringList({"Monitor of Tone"}));

    ASSERT_TRUE(server.loadSource("tonein2", "Tone input 2"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return combo(*w, "deviceCombo")->currentText() == "Tone input 2"; }, 3000));
    EXPECT_EQ(w->noticeText(), "\"Tone input 2\" is back.");
    EXPECT_EQ(capturedSource(*w, server), "tonein2");
    w->close();
}

// A window on a recorder with the given connection and start limits (zero lifts a limit).
std::unique_ptr<MainWindow> makeWindow(SettingsStore& store, std::chrono::milliseconds connect,
                                       std::chrono::milliseconds start) {
    return std::make_unique<MainWindow>(
        store,
        [=](QObject* parent) -> AudioRecorder* {
            auto* recorder = new PulseRecorder(parent);
            recorder->setTimeLimits(connect, start);
            return recorder;
        },
        QString());
}

QString captureStatus(MainWindow& w) { return w.findChild<QLabel*>("captureStatus")->text(); }

// A server that accepts the connection and never answers. Checked by construction rather than
// by the clock: with the recorder's limits lifted nothing would ever end a wait on the server,
// so a load, a show and clicks that return at all waited on nothing; the window meanwhile says
// capture is on its way. Then, under a connection limit, ON ends by that limit and says so.
TEST(MainWindowOnPulseAudio, AServerThatNeverAnswersNeverHoldsTheWindowUp) {
    QTemporaryDir dir;
    const QString socketPath = dir.filePath("native");
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = socketPath.toLocal8Bit();
    std::copy(path.begin(), path.end(), address.sun_path);
    // Connections wait in the listen backlog: accepted by the kernel, answered by no one.
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 16), 0);
    qputenv("PULSE_SERVER", ("unix:" + socketPath).toUtf8());
    using std::chrono::milliseconds;
    {
        SettingsStore store(dir.filePath("unlimited.conf"));
        store.writeBool("Settings", "listen_at_start", false);
        auto w = makeWindow(store, milliseconds(0), milliseconds(0));
        w->load();
        w->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(captureStatus(*w), "Not Recording");
        w->findChild<QPushButton*>("captureButton")->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(captureStatus(*w), QString::fromUtf8("Starting\u2026"));
        w->findChild<QPushButton*>("captureButton")->click();
        EXPECT_EQ(captureStatus(*w), "Not Recording");
        EXPECT_EQ(button(*w), "OFF");
        w->close();
    }
    {
        SettingsStore store(dir.filePath("limited.conf"));
        store.writeBool("Settings", "listen_at_start", false);
        auto w = makeWindow(store, milliseconds(40), milliseconds(0));
        w->load();
        w->show();
        // No device is known yet: the start waits for the list, which the connection's limit ends.
        w->findChild<QPushButton*>("captureButton")->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->noticeText().contains("did not answer"); }, 30000))
            << w->noticeText().toStdString();
        EXPECT_EQ(button(*w), "OFF");
        EXPECT_EQ(captureStatus(*w), "Not Recording");
        w->close();
    }
    ::close(listener);
}
