// PulseRecorder against a real PulseAudio server: each test starts a private one in its own
// temporary directory (scripts/pulse-test-server), plays into its sink `tone` with pacat and
// records from the remap sources `tonein` / `tonein2` that listen to that sink.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <iterator>
#include <csignal>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "capture/PulseRecorder.h"

namespace {

class PrivateServer {
public:
    PrivateServer() = default;
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;
    ~PrivateServer() {
        for (auto& player : m_players) {
            player->kill();
            player->waitForFinished(2000);
        }
        script("stop");
    }

    bool start() {
        if (!m_dir.isValid() || !script("start")) return false;
        qputenv("PULSE_SERVER", ("unix:" + m_dir.filePath("native")).toUtf8());
        qputenv("XDG_RUNTIME_DIR", m_dir.path().toUtf8());
        return true;
    }

    void killDaemon() {
        QFile pidFile(m_dir.filePath("pulseaudio.pid"));
        ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
        const pid_t pid = pidFile.readAll().trimmed().toInt();
        ASSERT_GT(pid, 0);
        ::kill(pid, SIGKILL);
    }

    bool pactl(const QStringList& arguments, QByteArray* output = nullptr) {
        QProcess process;
        process.start("pactl", arguments);
        if (!process.waitForFinished(5000)) return false;
        if (output != nullptr) *output = process.readAllStandardOutput();
        return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    // Starts playing `samples` (mono 44100 Hz) on the sink; the process ends when they have played.
    QProcess* play(const std::vector<std::int16_t>& samples) {
        const QString path = m_dir.filePath(QStringLiteral("play%1.raw").arg(m_players.size()));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return nullptr;
        file.write(reinterpret_cast<const char*>(samples.data()), static_cast<qint64>(samples.size() * 2));
        file.close();
        auto process = std::make_unique<QProcess>();
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        process->start("pacat", {"-p", "--raw", "--rate=44100", "--channels=1", "--format=s16le", "--latency-msec=100",
                                 "-d", "tone", path});
        m_players.push_back(std::move(process));
        return m_players.back().get();
    }

private:
    bool script(const char* command) {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(SONOREL_PULSE_TEST_SERVER, {command, m_dir.path()});
        return process.waitForFinished(30000) && process.exitCode() == 0;
    }

    QTemporaryDir m_dir;
    std::vector<std::unique_ptr<QProcess>> m_players;
};

int positionOf(PulseRecorder& recorder, const QString& name) {
    const std::int16_t count = recorder.DeviceCount();
    for (std::int16_t i = 0; i < count; ++i) {
        recorder.setDevice(i);
        if (recorder.DeviceName() == name) return i;
    }
    return -1;
}

void setUpForTuning(PulseRecorder& recorder) {
    recorder.SetFormat(44100, 1);
    recorder.setBlockLength(recorder.TimeToLength(100));
    recorder.setTimerInterval(50);
}

// A sawtooth of odd values (never 0) climbing by 14 per sample: a lost or repeated stretch
// shows as a wrong step.
std::int16_t sawAt(std::size_t n) {
    return static_cast<std::int16_t>(static_cast<int>((n * 7) % 20000) * 2 - 19999);
}

class PulseRecorderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_server.start()) << "cannot start a private PulseAudio server"; }

    PrivateServer m_server;
};

}  // namespace

TEST(PulseRecorderNoServer, CountsNoDeviceQuicklyAndStartFails) {
    QTemporaryDir dir;
    qputenv("PULSE_SERVER", ("unix:" + dir.filePath("none")).toUtf8());
    PulseRecorder recorder;
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(recorder.DeviceCount(), 0);
    EXPECT_LT(clock.elapsed(), 3000) << "no server must not hang the caller";
    EXPECT_FALSE(recorder.connectionError().isEmpty());
    EXPECT_EQ(recorder.DeviceUsable(), 0);

    QSignalSpy failed(&recorder, &AudioRecorder::failed);
    recorder.StartRecord();
    EXPECT_FALSE(recorder.isRecording());
    ASSERT_TRUE(failed.wait(3000));
    EXPECT_TRUE(failed.first().at(0).toString().contains("sound server")) << failed.first().at(0).toString().toStdString();
}

TEST_F(PulseRecorderTest, ListsSourcesWithMonitorsAndTheDefaultFirstRead) {
    PulseRecorder recorder;
    ASSERT_EQ(recorder.DeviceCount(), 3);
    const std::int16_t defaultDevice = recorder.Device();
    EXPECT_EQ(recorder.deviceSourceName(), "tonein");
    EXPECT_EQ(recorder.DeviceName(), "Tone input");
    EXPECT_TRUE(recorder.deviceIsDefault());

    QStringList names;
    for (std::int16_t i = 0; i <= 3; ++i) {
        recorder.setDevice(i);
        if (recorder.DeviceUsable() != 0) names << recorder.DeviceName();
    }
    EXPECT_EQ(names, (QStringList{"Monitor of Tone", "Tone input", "Tone input 2"}));
    recorder.setDevice(3);
    EXPECT_EQ(recorder.DeviceName(), "");
    QSignalSpy failed(&recorder, &AudioRecorder::failed);
    recorder.StartRecord();
    EXPECT_FALSE(recorder.isRecording());
    ASSERT_TRUE(failed.wait(3000));

    // These sources have no ports: one input, named after the source.
    recorder.setDevice(defaultDevice);
    EXPECT_EQ(recorder.LastInput(), 0);
    recorder.setInput(0);
    recorder.setInputSelected(true);
    EXPECT_EQ(recorder.InputName(), "Tone input");
}

TEST_F(PulseRecorderTest, BlocksAreWholeAndConsecutiveAndLevelsFollowTheSound) {
    PulseRecorder recorder;
    ASSERT_EQ(recorder.DeviceCount(), 3);
    setUpForTuning(recorder);
    ASSERT_EQ(recorder.BlockLength(), 4410);

    std::vector<std::int16_t> captured;
    std::vector<std::size_t> sizes;
    QObject::connect(&recorder, &AudioRecorder::EndArrayRecord, [&](std::int32_t) {
        const SampleBlock block = recorder.GetBlock();
        sizes.push_back(block.size());
        captured.insert(captured.end(), block.begin(), block.end());
    });
    std::vector<std::int32_t> levels;
    QObject::connect(&recorder, &AudioRecorder::Timer,
                     [&](std::int32_t, std::int32_t, std::int32_t right) { levels.push_back(right); });

    recorder.StartRecord();
    ASSERT_TRUE(recorder.isRecording());
    QTest::qWait(300);
    const std::size_t quietReports = levels.size();
    ASSERT_GE(quietReports, 2U);
    for (std::size_t i = 0; i < quietReports; ++i) EXPECT_EQ(levels[i], 0) << "report " << i << " of silence";

    const std::size_t sawLength = 66150;  // 1.5 s
    std::vector<std::int16_t> saw(sawLength);
    for (std::size_t n = 0; n < sawLength; ++n) saw[n] = sawAt(n);
    QProcess* player = m_server.play(saw);
    ASSERT_NE(player, nullptr);
    // Waiting with the event loop running: a blocked loop is a slow receiver, which drops blocks.
    ASSERT_TRUE(QTest::qWaitFor([player] { return player->state() == QProcess::NotRunning; }, 10000));
    QTest::qWait(400);
    recorder.StopRecord();
    EXPECT_EQ(recorder.droppedBlocks(), 0);

    ASSERT_FALSE(sizes.empty());
    EXPECT_TRUE(std::all_of(sizes.begin(), sizes.end(), [](std::size_t s) { return s == 4410; }));
    EXPECT_GE(levels.size(), quietReports + 20);  // 1.9 s more at 50 ms
    EXPECT_GE(*std::max_element(levels.begin() + static_cast<std::ptrdiff_t>(quietReports), levels.end()), 90);

    // A player starved on a busy machine makes the sink mix silence in the middle of the saw
    // (the saw itself is never 0), so the sound is compared without its zeros: every sample
    // played, once, in order, means no block or piece of one was lost or repeated.
    std::vector<std::int16_t> heard;
    std::copy_if(captured.begin(), captured.end(), std::back_inserter(heard), [](std::int16_t s) { return s != 0; });
    ASSERT_EQ(heard.size(), sawLength);
    std::size_t wrong = 0;
    for (std::size_t n = 0; n < sawLength; ++n)
        if (heard[n] != sawAt(n)) ++wrong;
    EXPECT_EQ(wrong, 0U) << "of " << sawLength << " samples";
}

TEST_F(PulseRecorderTest, ServerDeathFailsOnceAndStartRecordReconnects) {
    PulseRecorder recorder;
    ASSERT_EQ(recorder.DeviceCount(), 3);
    setUpForTuning(recorder);
    QSignalSpy blocks(&recorder, &AudioRecorder::EndArrayRecord);
    QSignalSpy failed(&recorder, &AudioRecorder::failed);
    recorder.StartRecord();
    ASSERT_TRUE(blocks.wait(2000));

    m_server.killDaemon();
    ASSERT_TRUE(failed.wait(3000));
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_TRUE(failed.first().at(0).toString().contains("went away")) << failed.first().at(0).toString().toStdString();
    const auto blocksAtFailure = blocks.count();
    QTest::qWait(300);
    EXPECT_EQ(blocks.count(), blocksAtFailure);
    EXPECT_EQ(failed.count(), 1);

    // Server still down: a clean failure, no crash.
    recorder.StartRecord();
    ASSERT_TRUE(failed.wait(3000));
    EXPECT_FALSE(recorder.isRecording());

    ASSERT_TRUE(m_server.start());
    recorder.StartRecord();
    ASSERT_TRUE(recorder.isRecording());
    ASSERT_TRUE(blocks.wait(2000));
    EXPECT_EQ(recorder.GetBlock().size(), 4410U);
    recorder.StopRecord();
}

TEST_F(PulseRecorderTest, UnloadedSourceFailsWithItsName) {
    PulseRecorder recorder;
    const int second = positionOf(recorder, "Tone input 2");
    ASSERT_GE(second, 0);
    recorder.setDevice(static_cast<std::int16_t>(second));
    setUpForTuning(recorder);
    QSignalSpy blocks(&recorder, &AudioRecorder::EndArrayRecord);
    QSignalSpy failed(&recorder, &AudioRecorder::failed);
    recorder.StartRecord();
    ASSERT_TRUE(blocks.wait(2000));

    QByteArray modules;
    ASSERT_TRUE(m_server.pactl({"list", "modules", "short"}, &modules));
    QByteArray module;
    for (const QByteArray& line : modules.split('\n'))
        if (line.contains("source_name=tonein2")) module = line.split('\t').value(0);
    ASSERT_FALSE(module.isEmpty());
    ASSERT_TRUE(m_server.pactl({"unload-module", QString::fromUtf8(module)}));

    ASSERT_TRUE(failed.wait(3000));
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_TRUE(failed.first().at(0).toString().contains("Tone input 2")) << failed.first().at(0).toString().toStdString();

    // Gone for good: starting again says so instead of recording from something else.
    recorder.StartRecord();
    ASSERT_TRUE(failed.wait(3000));
    EXPECT_FALSE(recorder.isRecording());
}

TEST_F(PulseRecorderTest, WritingDeviceDuringCaptureMovesTheCaptureWithoutAGap) {
    PulseRecorder recorder;
    const int second = positionOf(recorder, "Tone input 2");
    ASSERT_GE(second, 0);
    recorder.setDevice(static_cast<std::int16_t>(positionOf(recorder, "Tone input")));
    setUpForTuning(recorder);
    QSignalSpy blocks(&recorder, &AudioRecorder::EndArrayRecord);
    QSignalSpy failed(&recorder, &AudioRecorder::failed);
    recorder.StartRecord();
    ASSERT_TRUE(blocks.wait(2000));

    recorder.setDevice(static_cast<std::int16_t>(second));
    QByteArray sources;
    ASSERT_TRUE(m_server.pactl({"list", "sources", "short"}, &sources));
    QByteArray secondIndex;
    for (const QByteArray& line : sources.split('\n'))
        if (line.split('\t').value(1) == "tonein2") secondIndex = line.split('\t').value(0);
    ASSERT_FALSE(secondIndex.isEmpty());
    const bool moved = QTest::qWaitFor(
        [&] {
            // The remap sources' own outputs are listed too; ours comes through the native protocol.
            QByteArray outputs;
            if (!m_server.pactl({"list", "source-outputs", "short"}, &outputs)) return false;
            for (const QByteArray& line : outputs.split('\n'))
                if (line.contains("protocol-native")) return line.split('\t').value(1) == secondIndex;
            return false;
        },
        3000);
    EXPECT_TRUE(moved);
    const auto before = blocks.count();
    ASSERT_TRUE(QTest::qWaitFor([&] { return blocks.count() >= before + 3; }, 3000));
    EXPECT_TRUE(recorder.isRecording());
    EXPECT_EQ(failed.count(), 0);
    // Block numbers go on counting through the move.
    EXPECT_EQ(blocks.last().at(0).toInt(), blocks.count());
}

TEST_F(PulseRecorderTest, ConsecutiveRecordersEachGetBlocksAndNothingFollowsStop) {
    for (int run = 0; run < 2; ++run) {
        PulseRecorder recorder;
        ASSERT_EQ(recorder.DeviceCount(), 3);
        setUpForTuning(recorder);
        QSignalSpy blocks(&recorder, &AudioRecorder::EndArrayRecord);
        QSignalSpy levels(&recorder, &AudioRecorder::Timer);
        recorder.StartRecord();
        ASSERT_TRUE(QTest::qWaitFor([&] { return blocks.count() >= 3; }, 3000)) << "run " << run;
        recorder.StopRecord();
        const auto blocksAtStop = blocks.count();
        const auto levelsAtStop = levels.count();
        QTest::qWait(250);
        EXPECT_EQ(blocks.count(), blocksAtStop) << "run " << run;
        EXPECT_EQ(levels.count(), levelsAtStop) << "run " << run;
    }
}

TEST_F(PulseRecorderTest, SlowReceiverLosesWholeBlocksOnly) {
    PulseRecorder recorder;
    ASSERT_EQ(recorder.DeviceCount(), 3);
    setUpForTuning(recorder);
    std::vector<std::size_t> sizes;
    std::vector<std::int32_t> numbers;
    QObject::connect(&recorder, &AudioRecorder::EndArrayRecord, [&](std::int32_t nBlock) {
        sizes.push_back(recorder.GetBlock().size());
        numbers.push_back(nBlock);
        // Far longer than the in-flight limit covers: the PulseAudio thread must drop, not wait.
        if (sizes.size() == 1) std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    });
    recorder.StartRecord();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sizes.size() >= 12; }, 5000));
    recorder.StopRecord();
    const std::int64_t dropped = recorder.droppedBlocks();
    EXPECT_GT(dropped, 0);
    EXPECT_TRUE(std::all_of(sizes.begin(), sizes.end(), [](std::size_t s) { return s == 4410; }));
    // The numbers skip exactly the dropped blocks.
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
    EXPECT_EQ(numbers.back() - numbers.front() + 1, static_cast<std::int64_t>(numbers.size()) + dropped);
}
