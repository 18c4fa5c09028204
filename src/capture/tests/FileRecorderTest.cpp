// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "capture/FileRecorder.h"

namespace {

// A 16-bit mono WAV file at the tuner's rate holding `samples`.
void writeWav(const QString& path, const std::vector<std::int16_t>& samples) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    auto u32 = [&](std::uint32_t v) {
        const char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
        file.write(b, 4);
    };
    auto u16 = [&](std::uint16_t v) {
        const char b[2] = {char(v & 0xFF), char(v >> 8)};
        file.write(b, 2);
    };
    file.write("RIFF", 4);
    u32(36 + dataBytes);
    file.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(sonorel::kSampleRate));
    u32(static_cast<std::uint32_t>(2 * sonorel::kSampleRate));  // bytes a second
    u16(2);
    u16(16);
    file.write("data", 4);
    u32(dataBytes);
    for (const std::int16_t s : samples) u16(static_cast<std::uint16_t>(s));
}

// Sample n of the test signal: a ramp that never repeats within a test file.
std::int16_t rampAt(std::size_t n) { return static_cast<std::int16_t>(static_cast<int>(n % 30000) - 15000); }

class FileRecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath("ramp.wav");
        std::vector<std::int16_t> samples(kSamples);
        for (std::size_t n = 0; n < samples.size(); ++n) samples[n] = rampAt(n);
        writeWav(m_path, samples);
    }

    static constexpr std::size_t kSamples = 4410 * 5 + 1000;  // five whole blocks and a piece
    QTemporaryDir m_dir;
    QString m_path;
};

}  // namespace

TEST_F(FileRecorderTest, FastModeDeliversEveryWholeBlockInOrderThenFinishes) {
    FileRecorder recorder(m_path);
    recorder.setRealTime(false);
    EXPECT_EQ(recorder.deviceList().size(), 1);
    EXPECT_EQ(recorder.deviceName(), "ramp.wav");
    recorder.setBlockLength(recorder.samplesIn(100));
    std::vector<std::int16_t> received;
    int blocks = 0;
    QObject::connect(&recorder, &AudioRecorder::blockReady, [&](std::int64_t, const SampleBlock& block) {
        EXPECT_EQ(block.size(), 4410U);
        received.insert(received.end(), block.begin(), block.end());
        ++blocks;
    });
    QSignalSpy finished(&recorder, &FileRecorder::finished);
    recorder.start();
    EXPECT_TRUE(recorder.isRecording());
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_EQ(blocks, 5);  // the last 1000 samples make no block
    ASSERT_EQ(received.size(), 5U * 4410U);
    for (std::size_t n = 0; n < received.size(); ++n) ASSERT_EQ(received[n], rampAt(n)) << "sample " << n;
}

TEST_F(FileRecorderTest, StopInsideTheHandlerEndsDeliveryAndARestartBeginsAgain) {
    FileRecorder recorder(m_path);
    recorder.setRealTime(false);
    std::vector<std::int16_t> firsts;
    QObject::connect(&recorder, &AudioRecorder::blockReady, [&](std::int64_t, const SampleBlock& block) {
        firsts.push_back(block.front());
        if (firsts.size() == 2 || firsts.size() == 4) recorder.stop();
    });
    recorder.start();
    QTest::qWait(200);
    ASSERT_EQ(firsts.size(), 2U);
    recorder.start();
    QTest::qWait(200);
    ASSERT_EQ(firsts.size(), 4U);
    EXPECT_EQ(firsts[2], rampAt(0));
    EXPECT_EQ(firsts[3], rampAt(4410));
}

// The pace is checked on a clock the test holds: a block comes once its sound would have been
// recorded, never before, and a late tick delivers all the blocks it owes.
TEST_F(FileRecorderTest, RealTimeModeKeepsThePaceAndReportsLevels) {
    FileRecorder recorder(m_path);
    std::int64_t nowMs = 0;
    recorder.setClock([&] { return nowMs; });
    recorder.setLevelInterval(50);
    QSignalSpy blocks(&recorder, &AudioRecorder::blockReady);
    QSignalSpy levels(&recorder, &AudioRecorder::levelReported);
    QSignalSpy finished(&recorder, &FileRecorder::finished);
    recorder.start();
    const auto ticks = [] { QTest::qWait(30); };  // several of the pace timer's 5 ms ticks
    ticks();
    EXPECT_EQ(blocks.count(), 0) << "no block before its 100 ms of sound";
    nowMs = 99;
    ticks();
    EXPECT_EQ(blocks.count(), 0);
    nowMs = 100;
    ASSERT_TRUE(QTest::qWaitFor([&] { return blocks.count() == 1; }, 30000));
    nowMs = 350;  // a late tick: the two blocks it owes, and no third
    ASSERT_TRUE(QTest::qWaitFor([&] { return blocks.count() == 3; }, 30000));
    ticks();
    EXPECT_EQ(blocks.count(), 3);
    EXPECT_EQ(blocks.last().at(0).toLongLong(), 3);
    // The level of the blocks delivered comes with the next report: peak 15000, -6.8 dBFS.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !levels.isEmpty() && levels.last().at(0).toInt() != 0; }, 30000));
    EXPECT_EQ(levels.last().at(0).toInt(), 89);
    nowMs = 10000;
    ASSERT_TRUE(finished.count() == 1 || finished.wait(30000));
    EXPECT_EQ(blocks.count(), 5);
}

TEST_F(FileRecorderTest, UnreadableFileOrUnusableDeviceFailsWithAReason) {
    FileRecorder missing(m_dir.filePath("missing.wav"));
    QSignalSpy failedMissing(&missing, &AudioRecorder::failed);
    missing.start();
    EXPECT_FALSE(missing.isRecording());
    ASSERT_TRUE(failedMissing.wait(1000));
    EXPECT_TRUE(failedMissing.first().at(0).toString().contains("missing.wav"));

    FileRecorder recorder(m_path);
    recorder.chooseDevice(QStringLiteral("no such file"));
    EXPECT_EQ(recorder.deviceId(), QString());
    QSignalSpy failed(&recorder, &AudioRecorder::failed);
    recorder.start();
    ASSERT_TRUE(failed.wait(1000));
    EXPECT_FALSE(recorder.isRecording());
}
