// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "analysis/SoundFile.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <thread>

#include "TestSoundFiles.h"
#include "Tones.h"
#include "analysis/BlockAnalysis.h"

namespace fs = std::filesystem;
using sonorel::SoundFileReader;

namespace {

// Fixture that gives each test its own directory under the system temp path, named by process id
// so separate test processes never share it. The helpers write their files there, and TearDown
// removes the directory with everything in it.
class SoundFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("sonorel-soundfile-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Writes the interleaved 16-bit samples through the shared test helper and returns the path,
    // so a test can pass it straight to SoundFileReader. The format defaults to 16-bit PCM WAV.
    std::string write(const std::string& name, const std::vector<std::int16_t>& interleaved, int rate, int channels,
                      int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16) {
        const std::string path = (m_dir / name).string();
        sonorel::test::writeSoundFile(path, interleaved, rate, channels, format);
        return path;
    }

    // Like write, but for mono float samples, so a test can put NaN and infinities into the file.
    std::string writeFloat(const std::string& name, const std::vector<float>& samples, int rate) {
        const std::string path = (m_dir / name).string();
        sonorel::test::writeFloatWav(path, samples, rate);
        return path;
    }

    fs::path m_dir;
};

// The reader's error for `path` when opened by a user without the right to read it. As root
// (who may read anything) the reader runs in a child that has become "nobody".
std::string errorWithoutReadRight(const std::string& path) {
    // Without root the mode bits already deny the read, so the reader can run in this process.
    if (::geteuid() != 0) return SoundFileReader(path).error();
    int fds[2];
    // The child's error text returns through this pipe. "pipe failed" holds none of the words a
    // test looks for, so a failing pipe fails the check instead of passing it.
    if (::pipe(fds) != 0) return "pipe failed";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        // The group is dropped before the user, because setgid is refused once the process is no
        // longer root. If either call fails, the child writes nothing and the parent returns an
        // empty string.
        if (::setgid(65534) == 0 && ::setuid(65534) == 0) {
            const std::string error = SoundFileReader(path).error();
            [[maybe_unused]] const auto written = ::write(fds[1], error.data(), error.size());
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string error;
    char buffer[512];
    // read returns zero only when every write end is closed. That is why the parent closed its own
    // end above; otherwise this loop would block even after the child exits.
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) error.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    ::waitpid(child, nullptr, 0);
    return error;
}

// Drains the reader in 4410-sample chunks, stopping at the first empty chunk, which marks the end.
std::vector<std::int16_t> readAll(SoundFileReader& r) {
    std::vector<std::int16_t> all;
    for (auto chunk = r.read(4410); !chunk.empty(); chunk = r.read(4410)) all.insert(all.end(), chunk.begin(), chunk.end());
    return all;
}

}  // namespace

TEST_F(SoundFileTest, MonoAt44100ComesBackSampleForSample) {
    const auto tone = sonorel::test::sine(440.0, 10000.0, 10000);
    SoundFileReader r(write("a.wav", tone, 44100, 1));
    ASSERT_TRUE(r.isOpen()) << r.error();
    // The 10000 samples come back as 4410 + 4410 + 1180. After that an empty read marks the end.
    EXPECT_EQ(r.read(4410).size(), 4410U);
    EXPECT_EQ(r.read(4410).size(), 4410U);
    EXPECT_EQ(r.read(4410).size(), 1180U);  // the last, shorter block
    EXPECT_TRUE(r.read(4410).empty());
    // The extremes too, and the same through the floating-point reading of a 24-bit file.
    auto loud = tone;
    // The two ends of the 16-bit range must come back exactly, without being clipped or wrapped.
    loud[0] = -32768;
    loud[1] = 32767;
    SoundFileReader again(write("b.wav", loud, 44100, 1));
    EXPECT_EQ(readAll(again), loud);
    // The 24-bit file holds the same values widened, so its reading must narrow them back to the
    // identical 16-bit samples.
    SoundFileReader wide(write("c.wav", loud, 44100, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_24));
    EXPECT_EQ(readAll(wide), loud);
}

TEST_F(SoundFileTest, StereoIsMixedAndOtherRatesAreConverted) {
    // Left carries the tone, right is silent: the mix is half the tone.
    const auto tone = sonorel::test::sine(440.0, 10000.0, 4410);
    // Frames are interleaved left then right, so every second sample is the silent right channel.
    std::vector<std::int16_t> stereo;
    for (const auto v : tone) {
        stereo.push_back(v);
        stereo.push_back(0);
    }
    SoundFileReader mixed(write("s.wav", stereo, 44100, 2));
    const auto mono = readAll(mixed);
    ASSERT_EQ(mono.size(), tone.size());
    // A tolerance of 1 allows for rounding the halved value: a left sample of 10001 mixes to
    // 5000.5.
    for (std::size_t i = 0; i < mono.size(); ++i) ASSERT_NEAR(mono[i], tone[i] / 2.0, 1.0) << i;

    // 440 Hz at 48 kHz must still read 440 Hz after conversion.
    const auto at48k = sonorel::test::sine(440.0, 10000.0, 48000, 0.0, 48000.0);
    SoundFileReader converted(write("r.flac", at48k, 48000, 1, SF_FORMAT_FLAC | SF_FORMAT_PCM_16));
    ASSERT_TRUE(converted.isOpen()) << converted.error();
    const auto all = readAll(converted);
    // One second at 48 kHz converted to 44.1 kHz gives about 44100 samples. The margin of 64
    // allows for samples the conversion holds back or adds at the edges.
    EXPECT_NEAR(static_cast<double>(all.size()), 44100.0, 64.0);
    // Skips the first two 4410-sample blocks, where the converter starts up, and analyzes the
    // third whole block.
    const auto result = sonorel::analyzeBlock(std::span(all).subspan(8820, 4410), 500);
    ASSERT_EQ(result.status, sonorel::BlockStatus::Pitch);
    EXPECT_NEAR(sonorel::test::centsBetween(result.frequency, 440.0), 0.0, 0.05);
}

TEST_F(SoundFileTest, BadFilesAreRefusedInWords) {
    const std::string text = (m_dir / "notes.txt").string();
    std::ofstream(text) << "this is not sound\n";
    const std::string empty = (m_dir / "empty.wav").string();
    // Creates a zero-byte file.
    std::ofstream{empty};
    // A well-formed WAV header with no frames behind it.
    const std::string noFrames = write("silent.wav", {}, 44100, 1);
    // Each path is paired with words its error must contain. A refused reader must also return
    // nothing from read.
    const std::pair<std::string, std::string> cases[] = {
        {(m_dir / "missing.wav").string(), "No such file"},
        {m_dir.string(), "directory"},
        {empty, "empty"},
        {text, "not a sound file"},
        {noFrames, "no sound"},
    };
    for (const auto& [path, words] : cases) {
        SoundFileReader r(path);
        EXPECT_FALSE(r.isOpen()) << path;
        EXPECT_NE(r.error().find(words), std::string::npos) << r.error();
        EXPECT_TRUE(r.read(4410).empty());
    }
}

TEST_F(SoundFileTest, UnreadableFilesDevicesAndRatesOutOfReachSayWhy) {
    const std::string locked = write("locked.wav", sonorel::test::sine(440.0), 44100, 1);
    // No rights at all, for the owner too, so only a user who bypasses permissions could open the
    // file.
    fs::permissions(locked, fs::perms::none);
    // The second call only builds the failure message.
    EXPECT_NE(errorWithoutReadRight(locked).find("Permission denied"), std::string::npos)
        << errorWithoutReadRight(locked);

    const std::pair<std::string, std::string> cases[] = {
        {"/dev/zero", "not a sound file libsndfile can read from a pipe or device"},
        {"/proc/self/status", "not a sound file libsndfile can read from a pipe or device"},
        {write("slow.wav", sonorel::test::sine(10.0, 10000.0, 300, 0.0, 100.0), 100, 1),
         "sample rate of 100 Hz is not supported (173 to 11289600 Hz)"},
    };
    for (const auto& [path, words] : cases) {
        SoundFileReader r(path);
        EXPECT_FALSE(r.isOpen()) << path;
        EXPECT_NE(r.error().find(words), std::string::npos) << r.error();
    }
    SoundFileReader lowest(write("lowest.wav", sonorel::test::sine(10.0, 10000.0, 600, 0.0, 173.0), 173, 1));
    EXPECT_TRUE(lowest.isOpen()) << lowest.error();
}

// A pipe has no length and cannot seek: WAV streams through it, FLAC cannot and says so.
TEST_F(SoundFileTest, PipesAreReadAsStreams) {
    const auto tone = sonorel::test::sine(440.0, 10000.0, 20000);
    const std::pair<std::string, bool> cases[] = {
        {write("p.wav", tone, 44100, 1), true},
        {write("p.flac", tone, 44100, 1, SF_FORMAT_FLAC | SF_FORMAT_PCM_16), false},
    };
    for (const auto& [file, readable] : cases) {
        const std::string fifo = (m_dir / "fifo").string();
        // Removes the FIFO left by the previous case, since mkfifo fails on an existing path.
        fs::remove(fifo);
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        // Opening a FIFO for writing blocks until a reader opens it, so the copy runs on its own
        // thread while SoundFileReader opens the other end here.
        std::thread writer([&] {
            std::ifstream in(file, std::ios::binary);
            std::ofstream out(fifo, std::ios::binary);
            out << in.rdbuf();
        });
        {
            SoundFileReader r(fifo);
            if (readable) {
                ASSERT_TRUE(r.isOpen()) << r.error();
                EXPECT_EQ(readAll(r), tone);
                EXPECT_EQ(r.error(), "");
            } else {
                EXPECT_FALSE(r.isOpen());
                EXPECT_NE(r.error().find("from a pipe or device"), std::string::npos) << r.error();
            }
        }  // closes the pipe, so a writer the reader gave up on is not left blocked
        // Joined only after the reader is destroyed. For FLAC, the writer finishes only once the
        // read end closes.
        writer.join();
    }
}

// NaN or infinite float samples are silence, counted; converted neighbours stay untouched.
TEST_F(SoundFileTest, SamplesThatAreNoNumbersBecomeSilence) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // 44100 Hz reads without rate conversion, 48000 Hz through it, so both paths are checked.
    for (const int rate : {44100, 48000}) {
        std::vector<float> clean(9600);
        for (std::size_t n = 0; n < clean.size(); ++n)
            clean[n] = 0.3F * static_cast<float>(std::sin(2.0 * 3.141592653589793 * 440.0 * double(n) / rate));
        std::vector<float> bad = clean;
        // The expected file holds silence at the three positions where the bad file holds NaN,
        // +inf and -inf.
        for (const std::size_t at : {1000U, 5000U, 5001U}) clean[at] = 0.0F;
        bad[1000] = nan;
        bad[5000] = inf;
        bad[5001] = -inf;
        // Both files keep fixed names. The second rate overwrites them, which is fine because each
        // pair of readers is drained before the next loop.
        SoundFileReader expected(writeFloat("clean.wav", clean, rate));
        SoundFileReader r(writeFloat("bad.wav", bad, rate));
        ASSERT_TRUE(r.isOpen()) << r.error();
        // Sample for sample, the bad file must read exactly like the clean one. At 48 kHz this
        // means the converted samples around the bad ones are not disturbed.
        EXPECT_EQ(readAll(r), readAll(expected)) << rate << " Hz";
        // One count for each of the three non-finite samples.
        EXPECT_EQ(r.nonFiniteSamples(), 3U) << rate << " Hz";
    }
}
