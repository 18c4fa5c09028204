// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
// The main window with the real PulseAudio recorder: against a private server whose sources
// come and go, and against a server that takes the connection and never answers.
#include "PulseTestServer.h"

#include "capture/PulseRecorder.h"
#include "settings/SettingsStore.h"
#include "shell/MainWindow.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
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

// How long the user-interface thread went without turning its event loop, at most, less the
// time it waited for a processor: a loaded machine delays every program, a wait on the sound
// server delays only ours. The waiting time comes from the kernel's scheduler statistics.
class LoopLatencyProbe {
public:
    LoopLatencyProbe() {
        m_timer.setInterval(kTick);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_last = Clock::now();
        m_lastQueued = queuedNs();
        m_timer.start();
    }
    std::chrono::milliseconds worst() const { return std::chrono::duration_cast<std::chrono::milliseconds>(m_worst); }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kTick{5};

    // Time this thread spent runnable but not running, in ns (0 where the kernel keeps none).
    static long long queuedNs() {
        QFile stats("/proc/thread-self/schedstat");
        if (!stats.open(QIODevice::ReadOnly)) return 0;
        return stats.readAll().split(' ').value(1).toLongLong();
    }

    void tick() {
        const auto now = Clock::now();
        const long long queued = queuedNs();
        const auto gap = now - m_last - std::chrono::nanoseconds(queued - m_lastQueued) - kTick;
        m_worst = std::max<Clock::duration>(m_worst, gap);
        m_last = now;
        m_lastQueued = queued;
    }

    QTimer m_timer;
    Clock::time_point m_last;
    long long m_lastQueued = 0;
    Clock::duration m_worst{};
};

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

// A server that accepts the connection and never answers: the window loads, shows and takes
// clicks without waiting on it (its event loop never stands still for 50 ms), and ON says
// within the start's time limit that no answer came.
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

    SettingsStore store(dir.filePath("Sonorel.conf"));
    auto w = makeWindow(store);
    // The load builds and shows the window, which takes its time on a loaded machine with
    // sanitizers; waiting on the server took 1.5 s more.
    QElapsedTimer load;
    load.start();
    w->load();
    w->show();
    EXPECT_LT(load.elapsed(), 500) << "the load waited on the server";
    LoopLatencyProbe probe;
    QElapsedTimer sinceClick;
    QTimer::singleShot(50, [&] {
        // No device is known yet: the load finishes only once one is listed.
        sinceClick.start();
        w->findChild<QPushButton*>("captureButton")->click();
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->noticeText().contains("did not answer"); }, 4000))
        << w->noticeText().toStdString();
    EXPECT_LE(sinceClick.elapsed(), 2000 + 500);
    EXPECT_EQ(button(*w), "OFF");
    EXPECT_LT(probe.worst().count(), 50) << "the event loop stood still for " << probe.worst().count() << " ms";
    RecordProperty("worst_loop_latency_ms", int(probe.worst().count()));
    RecordProperty("click_to_failure_ms", int(sinceClick.elapsed()));
    w->close();
    ::close(listener);
}
