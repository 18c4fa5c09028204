// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
// PulseRecorder against a real PulseAudio server: each test starts a private one in its own
// temporary directory (scripts/pulse-test-server), plays into its sink `tone` with pacat and
// records from the remap sources `tonein` / `tonein2` that listen to that sink.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <iterator>
#include <csignal>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <QMetaObject>
#include <utility>
#include <thread>
#include <span>
#include <vector>

#include "PulseTestServer.h"
#include "capture/PulseLoop.h"
#include "capture/PulseRecorder.h"

namespace {

using PrivateServer = PulseTestServer;

// The id of the listed device called `name`, "" when none is.
QString idOf(PulseRecorder& recorder, const QString& name) {
    recorder.waitForDevices();
    for (const RecorderDevice& device : recorder.deviceList())
        if (device.name == name) return device.id;
    return {};
}

QStringList deviceNames(const AudioRecorder& recorder) {
    QStringList names;
    for (const RecorderDevice& device : recorder.deviceList()) names << device.name;
    return names;
}

// Starts capture and waits for the stream to run.
bool startAndWait(PulseRecorder& recorder) {
    QSignalSpy started(&recorder, &AudioRecorder::started);
    recorder.start();
    return started.wait(3000) && recorder.isRecording();
}

void setUpForTuning(PulseRecorder& recorder) {
    recorder.setFormat(sonorel::kSampleRate, 1);
    recorder.setBlockLength(sonorel::kBlockLength);
    recorder.setLevelInterval(50);
}

// A sawtooth of odd values (never 0) climbing by 14 per sample: a lost or repeated stretch
// shows as a wrong step.
std::int16_t sawAt(std::size_t n) {
    return static_cast<std::int16_t>(static_cast<int>((n * 7) % 20000) * 2 - 19999);
}

// Follows the saw through the blocks as they come. A player starved on a busy machine makes the
// sink mix silence in the middle of the saw (the saw itself is never 0), so zeros are passed
// over: within each run of blocks whose numbers follow on, every sample of the saw must be one
// step on from the one before it.
class SawFollower {
public:
    void follow(std::int64_t number, std::span<const std::int16_t> block) {
        if (number != m_previous + 1) m_following = false;  // a block dropped: the saw goes on further along
        m_previous = number;
        for (const std::int16_t s : block) {
            if (s == 0) continue;
            if (m_following && s != nextOf(m_last)) ++wrong;
            m_last = s;
            m_following = true;
            ++heard;
        }
    }
    std::size_t heard = 0;  // samples of the saw
    std::size_t wrong = 0;  // of them, not one step on from the one before

private:
    static std::int16_t nextOf(std::int16_t s) {
        const int k = (s + 19999) / 2;
        return static_cast<std::int16_t>(((k + 7) % 20000) * 2 - 19999);
    }
    bool m_following = false;  // m_last is the sample before, in a block that follows on
    std::int16_t m_last = 0;
    std::int64_t m_previous = 0;
};

class PulseRecorderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_server.start()) << "cannot start a private PulseAudio server"; }

    PrivateServer m_server;
};

// A Unix socket that takes connections and never answers: a hung sound server. The kernel
// accepts connections into the listen backlog without anyone calling accept().
class SilentServer {
public:
    explicit SilentServer(const QString& path) {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray bytes = path.toLocal8Bit();
        std::copy(bytes.begin(), bytes.end(), address.sun_path);
        m_listening = m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                      ::listen(m_fd, 16) == 0;
    }
    ~SilentServer() {
        if (m_fd >= 0) ::close(m_fd);
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    bool listening() const { return m_listening; }

private:
    int m_fd = -1;
    bool m_listening = false;
};

}  // namespace

TEST(PulseRecorderNoServer, ListsNothingAtOnceAndStartFails) {
    QTemporaryDir dir;
    qputenv("PULSE_SERVER", ("unix:" + dir.filePath("none")).toUtf8());
    PulseRecorder recorder;
    EXPECT_TRUE(recorder.waitForDevices());
    EXPECT_TRUE(recorder.deviceList().isEmpty());
    EXPECT_FALSE(recorder.connectionError().isEmpty());
    EXPECT_EQ(recorder.deviceId(), QString());

    QSignalSpy failed(&recorder, &AudioRecorder::failed);
    recorder.start();
    EXPECT_FALSE(recorder.isRecording());
    ASSERT_TRUE(failed.wait(3000));
    EXPECT_TRUE(failed.first().at(0).toString().contains("sound server")) << failed.first().at(0).toString().toStdString();
}

// A server that takes the connection and never answers costs the caller nothing, and a start
// that hangs is ended by its own limit. Checked by construction, with the recorder's clock held:
// with no limits at all the calls return all the same, so none waits on the server; then a start
// under a limit fails by that limit, in words.
TEST(PulseRecorderHungServer, NoCallWaitsAndAHangingStartEndsByItsLimit) {
    QTemporaryDir dir;
    const QString socket = dir.filePath("native");
    SilentServer server(socket);
    ASSERT_TRUE(server.listening());
    qputenv("PULSE_SERVER", ("unix:" + socket).toUtf8());
    {
        PulseRecorder recorder;
        recorder.setTimeLimits(std::chrono::milliseconds(0), std::chrono::milliseconds(0));
        recorder.watchDevices();
        recorder.start();  // with nothing to end a wait, a call that waited would never return
        EXPECT_TRUE(recorder.isStarting());
        EXPECT_FALSE(recorder.devicesListed());
        recorder.stop();
        EXPECT_FALSE(recorder.isStarting());
    }
    // Each limit alone, so that it is the one that ends the start: the start's own, then the
    // connection's, which also leaves the device list empty with its reason.
    struct Case {
        int connectMs;
        int startMs;
        const char* reason;
    };
    for (const Case& c : {Case{0, 60, "The sound server did not answer within 60 ms"},
                          Case{40, 0, "The sound server did not answer within 40 ms"}}) {
        PulseRecorder recorder;
        recorder.setTimeLimits(std::chrono::milliseconds(c.connectMs), std::chrono::milliseconds(c.startMs));
        QSignalSpy failed(&recorder, &AudioRecorder::failed);
        recorder.watchDevices();
        recorder.start();
        EXPECT_TRUE(recorder.isStarting());
        ASSERT_TRUE(failed.wait(30000)) << "the limit never ended the start: " << c.reason;
        EXPECT_EQ(failed.first().at(0).toString().toStdString(), c.reason);
        EXPECT_FALSE(recorder.isStarting());
        EXPECT_TRUE(recorder.deviceList().isEmpty());
        if (c.connectMs > 0) {
            EXPECT_EQ(recorder.devicesError().toStdString(), c.reason);
        }
    }
}

// The stall rule on a clock the test holds: sound that stops for a second and five looks is a
// stall; looks that come late, as on a loaded machine, are never one however long it lasts.
TEST(StallWatch, ASecondAndFiveLooksOnTimeWithoutSoundIsAStallALateLookNever) {
    using sonorel::capture::pulse::StallWatch;
    constexpr pa_usec_t kMs = PA_USEC_PER_MSEC;
    constexpr pa_usec_t kStart = 1000000 * kMs;

    StallWatch stopped;
    stopped.start(kStart);
    int looks = 0;
    pa_usec_t now = kStart;
    while (!stopped.look(now += 200 * kMs)) ASSERT_LT(++looks, 50);
    EXPECT_EQ(now - kStart, 1000 * kMs) << "the stall shows at the fifth look, a second on";

    StallWatch flowing;
    flowing.start(kStart);
    for (int i = 1; i <= 100; ++i) {
        if (i % 3 == 0) flowing.moved(kStart + static_cast<pa_usec_t>(i) * 200 * kMs - 50 * kMs);
        EXPECT_FALSE(flowing.look(kStart + static_cast<pa_usec_t>(i) * 200 * kMs)) << "look " << i;
    }

    StallWatch loaded;  // the thread is given time only every 500 ms: nothing it sees counts
    loaded.start(kStart);
    for (int i = 1; i <= 100; ++i) EXPECT_FALSE(loaded.look(kStart + static_cast<pa_usec_t>(i) * 500 * kMs)) << "look " << i;

    StallWatch hurried;  // five looks in quick succession are not a second
    hurried.start(kStart);
    for (int i = 1; i <= 6; ++i) EXPECT_FALSE(hurried.look(kStart + static_cast<pa_usec_t>(i) * 100 * kMs)) << "look " << i;
    EXPECT_FALSE(hurried.look(kStart + 700 * kMs));
    EXPECT_TRUE(hurried.look(kStart + 1000 * kMs));
}

TEST_F(PulseRecorderTest, ListsSourcesWithMonitorsAndTheDefaultFirstRead) {
    PulseRecorder recorder;
    ASSERT_TRUE(recorder.waitForDevices());
    ASSERT_EQ(recorder.deviceList().size(), 3);
    EXPECT_EQ(recorder.deviceId(), "tonein");
    EXPECT_EQ(recorder.deviceName(), "Tone input");
    EXPECT_TRUE(recorder.deviceIsDefault());

    EXPECT_EQ(deviceNames(recorder), (QStringList{"Monitor of Tone", "Tone input", "Tone input 2"}));
    recorder.chooseDevice(QStringLiteral("no-such-source"));
    EXPECT_EQ(recorder.deviceId(), "");
    QSignalSpy failed(&recorder, &AudioRecorder::failed);
    recorder.start();
    EXPECT_FALSE(recorder.isRecording());
    ASSERT_TRUE(failed.wait(3000));

    // These sources have no ports: one input, named after the source.
    recorder.chooseDevice(QStringLiteral("tonein"));
    ASSERT_EQ(recorder.deviceList()[1].inputs.size(), 1);
    recorder.chooseInput(recorder.deviceList()[1].inputs[0].id);
    EXPECT_EQ(recorder.inputName(), "Tone input");
}

// The list follows the server, and a device chosen is found by its name however the list
// changed around it: never its neighbour at the same position.
TEST_F(PulseRecorderTest, TheListFollowsTheServerAndTheChoiceKeepsItsSource) {
    PulseRecorder recorder;
    recorder.watchDevices();
    ASSERT_TRUE(recorder.waitForDevices());
    setUpForTuning(recorder);
    recorder.chooseDevice(idOf(recorder, "Tone input 2"));
    QSignalSpy changed(&recorder, &AudioRecorder::devicesChanged);

    ASSERT_TRUE(m_server.unloadSource("tonein"));  // the neighbour below goes
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.deviceList().size() == 2; }, 3000));
    EXPECT_EQ(recorder.deviceName(), "Tone input 2");
    ASSERT_TRUE(startAndWait(recorder));
    EXPECT_EQ(m_server.sourceOfOurStream(), "tonein2");
    recorder.stop();

    ASSERT_TRUE(m_server.loadSource("tonein3", "Tone input 3"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.deviceList().size() == 3; }, 3000));
    EXPECT_EQ(recorder.deviceList().last().name, "Tone input 3");
    EXPECT_EQ(recorder.deviceName(), "Tone input 2");
    EXPECT_GE(changed.count(), 2);
}

// Every block is whole, and the sound in it follows on from the block before: played as a
// sawtooth, no sample is lost, repeated or out of order. A receiver held up for longer than the
// recorder's queue (a heavily loaded machine) loses whole blocks only, and their numbers say so.
TEST_F(PulseRecorderTest, BlocksAreWholeAndConsecutiveAndLevelsFollowTheSound) {
    PulseRecorder recorder;
    ASSERT_TRUE(recorder.waitForDevices());
    setUpForTuning(recorder);
    ASSERT_EQ(recorder.blockLength(), 4410);

    std::vector<std::pair<std::int64_t, SampleBlock>> blocks;
    QObject::connect(&recorder, &AudioRecorder::blockReady,
                     [&](std::int64_t number, const SampleBlock& block) { blocks.emplace_back(number, block); });
    std::vector<int> levels;
    QObject::connect(&recorder, &AudioRecorder::levelReported, [&](int level) { levels.push_back(level); });

    ASSERT_TRUE(startAndWait(recorder));
    ASSERT_TRUE(QTest::qWaitFor([&] { return levels.size() >= 2; }, 3000));
    const std::size_t quietReports = levels.size();
    for (std::size_t i = 0; i < quietReports; ++i) EXPECT_EQ(levels[i], 0) << "report " << i << " of silence";

    const std::size_t sawLength = 66150;  // 1.5 s
    std::vector<std::int16_t> saw(sawLength);
    for (std::size_t n = 0; n < sawLength; ++n) saw[n] = sawAt(n);
    QProcess* player = m_server.play(saw);
    ASSERT_NE(player, nullptr);
    // Waiting with the event loop running: a blocked loop is a slow receiver, which drops blocks.
    ASSERT_TRUE(QTest::qWaitFor([player] { return player->state() == QProcess::NotRunning; }, 10000));
    QTest::qWait(400);
    recorder.stop();
    EXPECT_EQ(recorder.lostBlocks(), 0);
    const std::int64_t dropped = recorder.droppedBlocks();

    ASSERT_FALSE(blocks.empty());
    EXPECT_EQ(blocks.back().first - blocks.front().first + 1, static_cast<std::int64_t>(blocks.size()) + dropped);
    EXPECT_GT(levels.size(), quietReports);
    EXPECT_GE(*std::max_element(levels.begin() + static_cast<std::ptrdiff_t>(quietReports), levels.end()), 90);

    SawFollower follower;
    for (const auto& [number, block] : blocks) {
        ASSERT_EQ(block.size(), 4410U) << "block " << number;
        follower.follow(number, block);
    }
    const std::size_t heard = follower.heard;
    EXPECT_EQ(follower.wrong, 0U) << "of " << heard << " samples";
    if (dropped == 0) {
        EXPECT_EQ(heard, sawLength);
    }
    EXPECT_LE(heard, sawLength);
    EXPECT_GE(heard + static_cast<std::size_t>(dropped) * 4410U, sawLength);
}

TEST_F(PulseRecorderTest, ServerDeathFailsOnceAndStartRecordReconnects) {
    PulseRecorder recorder;
    ASSERT_TRUE(recorder.waitForDevices());
    setUpForTuning(recorder);
    QSignalSpy blocks(&recorder, &AudioRecorder::blockReady);
    QSignalSpy failed(&recorder, &AudioRecorder::failed);
    ASSERT_TRUE(startAndWait(recorder));
    ASSERT_TRUE(blocks.wait(2000));

    m_server.signalDaemon(SIGKILL);
    ASSERT_TRUE(failed.wait(3000));
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_TRUE(failed.first().at(0).toString().contains("went away")) << failed.first().at(0).toString().toStdString();
    const auto blocksAtFailure = blocks.count();
    QTest::qWait(300);
    EXPECT_EQ(blocks.count(), blocksAtFailure);
    EXPECT_EQ(failed.count(), 1);
    EXPECT_TRUE(recorder.deviceList().isEmpty());

    // Server still down: a clean failure, no crash.
    recorder.start();
    ASSERT_TRUE(failed.wait(3000));
    EXPECT_FALSE(recorder.isRecording());

    ASSERT_TRUE(m_server.start());
    ASSERT_TRUE(startAndWait(recorder));
    ASSERT_TRUE(blocks.wait(2000));
    EXPECT_EQ(blocks.last().at(1).value<SampleBlock>().size(), 4410U);
    recorder.stop();
}

TEST_F(PulseRecorderTest, UnloadedSourceFailsWithItsName) {
    PulseRecorder recorder;
    recorder.watchDevices();
    const QString second = idOf(recorder, "Tone input 2");
    ASSERT_FALSE(second.isEmpty());
    recorder.chooseDevice(second);
    setUpForTuning(recorder);
    QSignalSpy blocks(&recorder, &AudioRecorder::blockReady);
    QSignalSpy failed(&recorder, &AudioRecorder::failed);
    ASSERT_TRUE(startAndWait(recorder));
    ASSERT_TRUE(blocks.wait(2000));

    ASSERT_TRUE(m_server.unloadSource("tonein2"));
    ASSERT_TRUE(failed.wait(3000));
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_TRUE(failed.first().at(0).toString().contains("Tone input 2")) << failed.first().at(0).toString().toStdString();

    // Gone for good: starting again says so instead of recording from something else.
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.deviceList().size() == 2; }, 3000));
    recorder.start();
    ASSERT_TRUE(failed.wait(3000));
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_TRUE(failed.last().at(0).toString().contains("\"Tone input 2\" is no longer available"))
        << failed.last().at(0).toString().toStdString();
}

TEST_F(PulseRecorderTest, WritingDeviceDuringCaptureMovesTheCaptureWithoutAGap) {
    PulseRecorder recorder;
    const QString second = idOf(recorder, "Tone input 2");
    ASSERT_FALSE(second.isEmpty());
    recorder.chooseDevice(idOf(recorder, "Tone input"));
    setUpForTuning(recorder);
    QSignalSpy blocks(&recorder, &AudioRecorder::blockReady);
    QSignalSpy failed(&recorder, &AudioRecorder::failed);
    ASSERT_TRUE(startAndWait(recorder));
    ASSERT_TRUE(blocks.wait(2000));

    recorder.chooseDevice(second);
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_server.sourceOfOurStream() == "tonein2"; }, 3000));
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
        ASSERT_TRUE(recorder.waitForDevices());
        setUpForTuning(recorder);
        QSignalSpy blocks(&recorder, &AudioRecorder::blockReady);
        QSignalSpy levels(&recorder, &AudioRecorder::levelReported);
        ASSERT_TRUE(startAndWait(recorder)) << "run " << run;
        ASSERT_TRUE(QTest::qWaitFor([&] { return blocks.count() >= 3; }, 3000)) << "run " << run;
        recorder.stop();
        const auto blocksAtStop = blocks.count();
        const auto levelsAtStop = levels.count();
        QTest::qWait(250);
        EXPECT_EQ(blocks.count(), blocksAtStop) << "run " << run;
        EXPECT_EQ(levels.count(), levelsAtStop) << "run " << run;
    }
}

TEST_F(PulseRecorderTest, SlowReceiverLosesWholeBlocksOnly) {
    PulseRecorder recorder;
    ASSERT_TRUE(recorder.waitForDevices());
    setUpForTuning(recorder);
    std::vector<std::size_t> sizes;
    std::vector<std::int64_t> numbers;
    QObject::connect(&recorder, &AudioRecorder::blockReady, [&](std::int64_t number, const SampleBlock& block) {
        sizes.push_back(block.size());
        numbers.push_back(number);
        // Far longer than the in-flight limit covers: the PulseAudio thread must drop, not wait.
        if (sizes.size() == 1) std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    });
    ASSERT_TRUE(startAndWait(recorder));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sizes.size() >= 12; }, 5000));
    recorder.stop();
    const std::int64_t dropped = recorder.droppedBlocks();
    EXPECT_GT(dropped, 0);
    EXPECT_TRUE(std::all_of(sizes.begin(), sizes.end(), [](std::size_t s) { return s == 4410; }));
    // The numbers skip exactly the dropped blocks.
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
    EXPECT_EQ(numbers.back() - numbers.front() + 1, static_cast<std::int64_t>(numbers.size()) + dropped);
}

// A server that stops sending (here: stopped with SIGSTOP) is a stall, said once; sound that
// comes again is said too, and a second stop is a second stall.
TEST_F(PulseRecorderTest, SoundThatStopsComingIsAStallAndItsReturnIsSaid) {
    PulseRecorder recorder;
    ASSERT_TRUE(recorder.waitForDevices());
    setUpForTuning(recorder);
    QSignalSpy blocks(&recorder, &AudioRecorder::blockReady);
    QSignalSpy stalled(&recorder, &AudioRecorder::stalled);
    QSignalSpy resumed(&recorder, &AudioRecorder::soundResumed);
    ASSERT_TRUE(startAndWait(recorder));
    ASSERT_TRUE(QTest::qWaitFor([&] { return blocks.count() >= 3; }, 30000));
    EXPECT_EQ(stalled.count(), 0);
    for (int round = 1; round <= 2; ++round) {
        const std::int64_t looksBefore = recorder.stallWatchLooks();
        m_server.signalDaemon(SIGSTOP);
        ASSERT_TRUE(stalled.wait(30000)) << "round " << round;
        EXPECT_GE(recorder.stallWatchLooks() - looksBefore, 5) << "a stall takes five looks of the recorder's own timer";
        EXPECT_EQ(resumed.count(), round - 1);
        const auto blocksAtStall = blocks.count();
        m_server.signalDaemon(SIGCONT);
        ASSERT_TRUE(resumed.wait(30000)) << "round " << round;
        EXPECT_EQ(stalled.count(), round);
        ASSERT_TRUE(QTest::qWaitFor([&] { return blocks.count() > blocksAtStall; }, 30000));
    }
    EXPECT_TRUE(recorder.isRecording());
    recorder.stop();
}

// Blocks handed on in one queued call share its number: the recorder's queued calls, counted
// as they reach it (install as its event filter).
namespace {
struct QueuedCalls : QObject {
    int calls = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MetaCall) ++calls;
        return false;
    }
};
}  // namespace

// While the owner says its reading rests, pieces come two to a queued call; once it says
// otherwise, one to a call again; none is lost or out of order either way.
TEST_F(PulseRecorderTest, PiecesComeTwoAtATimeWhileTheReadingRests) {
    PulseRecorder recorder;
    ASSERT_TRUE(recorder.waitForDevices());
    setUpForTuning(recorder);
    recorder.setBlockLength(441);  // the window's pieces: a hop each
    QueuedCalls delivery;
    recorder.installEventFilter(&delivery);
    std::vector<std::pair<std::int64_t, int>> seen;  // block number, the call that brought it
    QObject::connect(&recorder, &AudioRecorder::blockReady,
                     [&](std::int64_t number, const SampleBlock&) { seen.emplace_back(number, delivery.calls); });
    ASSERT_TRUE(startAndWait(recorder));
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.size() >= 20; }, 30000));
    recorder.setReadingAtRest(true);
    const std::size_t restAsked = seen.size();
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.size() >= restAsked + 60; }, 30000));
    recorder.setReadingAtRest(false);
    const std::size_t restEnded = seen.size();
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.size() >= restEnded + 40; }, 30000));
    recorder.stop();
    // Pieces already on their way when it was said come as they were: the calls are told apart by
    // what they bring, the first pair to the last.
    std::map<int, int> brought;  // pieces a call brought
    for (const auto& [number, call] : seen) ++brought[call];
    const auto paired = [&](std::size_t i) { return brought[seen[i].second] == 2; };
    std::size_t first = 0;
    while (first < seen.size() && !paired(first)) ++first;
    ASSERT_LT(first, seen.size()) << "no two pieces came in one call while at rest";
    std::size_t last = seen.size() - 1;
    while (!paired(last)) --last;
    EXPECT_GE(first, 20U) << "before the rest, one piece a call";
    EXPECT_GE(last - first + 1, 20U);
    for (std::size_t i = first; i <= last; ++i) EXPECT_EQ(brought[seen[i].second], 2) << "at rest, piece " << i;
    EXPECT_GE(seen.size() - last - 1, 10U) << "after the rest, one piece a call";
    for (std::size_t i = 0; i < seen.size(); ++i) {
        if (i >= first && i <= last) continue;
        EXPECT_EQ(brought[seen[i].second], 1) << "piece " << i;
    }
    if (recorder.droppedBlocks() == 0 && recorder.lostBlocks() == 0) {
        for (std::size_t i = 1; i < seen.size(); ++i) ASSERT_EQ(seen[i].first, seen[i - 1].first + 1) << "at " << i;
    }
}

// Sound under the quiet level is taken in a spell after 5 s of it: handed on 500 ms of sound at
// a time (each delivery ends where a half second of the run does), a stall in the spell is
// still said, and the first loud block ends it with nothing lost or out of order on either side.
TEST_F(PulseRecorderTest, AQuietSpellLosesNothingTellsAStallAndEndsAtTheFirstLoudBlock) {
    PulseRecorder recorder;
    ASSERT_TRUE(recorder.waitForDevices());
    setUpForTuning(recorder);
    constexpr std::int64_t kHop = 441;  // the window's pieces: ten a 100 ms block
    recorder.setBlockLength(kHop);
    recorder.setQuietLevel(-60.0, QuietMeasure::Rms);  // the server's own silence is quiet

    QueuedCalls delivery;
    recorder.installEventFilter(&delivery);
    struct Seen {
        std::int64_t number;
        int call;
        SampleBlock block;
    };
    std::vector<Seen> seen;
    QObject::connect(&recorder, &AudioRecorder::blockReady, [&](std::int64_t number, const SampleBlock& block) {
        seen.push_back({number, delivery.calls, block});
    });
    std::vector<int> levels;
    QObject::connect(&recorder, &AudioRecorder::levelReported, [&](int level) { levels.push_back(level); });
    QSignalSpy stalled(&recorder, &AudioRecorder::stalled);
    QSignalSpy resumed(&recorder, &AudioRecorder::soundResumed);
    ASSERT_TRUE(startAndWait(recorder));
    // 5 s of the server's silence, and 2 s into the spell.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !seen.empty() && seen.back().number >= 700; }, 60000));
    EXPECT_EQ(recorder.quietSpells(), 1);
    EXPECT_FALSE(levels.empty());

    const std::int64_t looksBefore = recorder.stallWatchLooks();
    m_server.signalDaemon(SIGSTOP);
    ASSERT_TRUE(stalled.wait(30000)) << "a stall in a quiet spell";
    EXPECT_GE(recorder.stallWatchLooks() - looksBefore, 5);
    EXPECT_EQ(levels.back(), 0) << "no sound is coming: the level says none";
    m_server.signalDaemon(SIGCONT);
    ASSERT_TRUE(resumed.wait(30000));

    const std::size_t sawLength = 44100;
    std::vector<std::int16_t> saw(sawLength);
    for (std::size_t n = 0; n < sawLength; ++n) saw[n] = sawAt(n);
    const std::size_t beforeSaw = seen.size();
    QProcess* player = m_server.play(saw);
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([player] { return player->state() == QProcess::NotRunning; }, 10000));
    QTest::qWait(400);
    recorder.stop();
    EXPECT_EQ(recorder.quietSpells(), 1) << "the saw ended the spell, and no new one began";
    EXPECT_EQ(recorder.lostBlocks(), 0);
    const std::int64_t dropped = recorder.droppedBlocks();

    // In the spell, until the saw: every call ends where a block of the run's sound does; the call
    // that brings the saw's first block ends with it.
    const auto loud = [](const Seen& b) { return std::any_of(b.block.begin(), b.block.end(), [](std::int16_t s) { return s != 0; }); };
    const auto firstLoud = std::find_if(seen.begin() + static_cast<std::ptrdiff_t>(beforeSaw), seen.end(), loud);
    ASSERT_NE(firstLoud, seen.end());
    ASSERT_NE(firstLoud + 1, seen.end());
    EXPECT_NE((firstLoud + 1)->call, firstLoud->call) << "the spell ends at the first loud block: it is handed on at once";
    for (auto b = seen.begin(); b != firstLoud; ++b) {
        if (b->number <= 500 || (b + 1)->call == b->call) continue;
        if ((b + 1)->number != b->number + 1) continue;  // blocks dropped: not the spell's doing
        EXPECT_EQ(b->number % 50, 0) << "a call of the spell ended at block " << b->number;
    }
    // The saw: whole, every sample one step on from the one before, whatever spell it met.
    SawFollower follower;
    for (std::size_t i = beforeSaw; i < seen.size(); ++i) {
        ASSERT_EQ(seen[i].block.size(), static_cast<std::size_t>(kHop));
        follower.follow(seen[i].number, seen[i].block);
    }
    const std::size_t heard = follower.heard;
    EXPECT_EQ(follower.wrong, 0U) << "of " << heard << " samples";
    if (dropped == 0) {
        EXPECT_EQ(heard, sawLength);
    }
    EXPECT_EQ(seen.back().number - seen.front().number + 1, static_cast<std::int64_t>(seen.size()) + dropped)
        << "no block is lost going into a spell or out of it";
    EXPECT_GE(*std::max_element(levels.begin(), levels.end()), 90);
}
