// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "tuning/TuningSession.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <tuple>
#include <vector>

#include "Tones.h"

using namespace sonorel;
using namespace sonorel::tuning;

namespace {

std::vector<std::int16_t> silence() { return std::vector<std::int16_t>(kBlockLength, 0); }

// Options with a manual noise level, as a player who set one has them.
Options manualGate(std::int16_t level, bool steady = false, std::int16_t transpose = 0) {
    Options o{440, level, transpose, steady};
    o.autoNoiseLevel = false;
    return o;
}


}  // namespace

TEST(TuningSession, HoldsTheLastReadingForASecondThenLetsGo) {
    TuningSession session;
    const Reading live = session.feed(test::sine(440.0));
    ASSERT_EQ(live.state, ReadingState::Live);
    EXPECT_NEAR(test::centsBetween(live.frequency, 440.0), 0.0, 0.01);
    EXPECT_EQ(live.note.soundingNote, 69);

    for (int block = 1; block < 10; ++block) {
        const Reading held = session.feed(silence());
        ASSERT_EQ(held.state, ReadingState::Held) << "silent block " << block;
        EXPECT_EQ(held.status, BlockStatus::Quiet);
        EXPECT_DOUBLE_EQ(held.frequency, live.frequency);
        EXPECT_EQ(held.note.soundingNote, 69);
    }
    const Reading gone = session.feed(silence());  // one second without a pitch
    EXPECT_EQ(gone.state, ReadingState::None);
    EXPECT_EQ(gone.frequency, 0.0);
    EXPECT_EQ(session.feed(silence()).state, ReadingState::None);
}

TEST(TuningSession, ReleaseLetsGoAtOnce) {
    TuningSession session;
    session.feed(test::sine(440.0));
    session.release();
    EXPECT_EQ(session.reading().state, ReadingState::None);
    EXPECT_EQ(session.feed(silence()).state, ReadingState::None);
}

TEST(TuningSession, ANewReferenceReReadsTheHeldNote) {
    TuningSession session;
    session.feed(test::sine(440.0));
    session.feed(silence());
    ASSERT_TRUE(session.setA4(442));
    const Reading r = session.reading();
    EXPECT_EQ(r.state, ReadingState::Held);
    EXPECT_EQ(r.note.soundingNote, 69);
    EXPECT_NEAR(r.note.cents, -7.85, 0.01);
}

TEST(TuningSession, OptionsOutsideTheirRangesAreRefusedOrClamped) {
    TuningSession session;
    EXPECT_FALSE(session.setA4(400));
    EXPECT_FALSE(session.setA4(500));
    EXPECT_EQ(session.options().a4, kA4Default);
    EXPECT_TRUE(session.setA4(415));
    session.setNoiseLevel(-3);
    EXPECT_EQ(session.options().noiseLevel, 0);
    session.setNoiseLevel(20000);
    EXPECT_EQ(session.options().noiseLevel, kNoiseLevelMax);
    EXPECT_EQ(TuningSession(Options{1, 500, 0, false}).options().a4, kA4Default);
}

TEST(TuningSession, TransposedReadingNamesTheWrittenNote) {
    TuningSession session(manualGate(500, false, 2));  // Bb clarinet
    const Reading r = session.feed(test::sine(test::midiToHz(70)));
    EXPECT_EQ(r.note.soundingNote, 70);
    EXPECT_EQ(r.note.writtenNote, 72);
}

TEST(TuningSession, SteadyNeedleIgnoresOneOutlierAndFollowsANewNoteAtOnce) {
    TuningSession steady(manualGate(500, true));
    TuningSession raw(manualGate(500));
    const auto feedBoth = [&](double hz) {
        const auto block = test::sine(hz);
        raw.feed(block);
        return steady.feed(block);
    };
    for (int i = 0; i < 3; ++i) feedBoth(440.0);
    const double outlier = 440.0 * std::exp2(12.0 / 1200.0);
    const Reading r = feedBoth(outlier);
    EXPECT_NEAR(test::centsBetween(r.frequency, 440.0), 0.0, 0.01) << "one outlier moved the steady needle";
    EXPECT_NEAR(test::centsBetween(raw.reading().frequency, 440.0), 12.0, 0.01) << "without it, each block as it comes";

    const Reading next = feedBoth(test::midiToHz(70));
    EXPECT_EQ(next.note.soundingNote, 70);
    EXPECT_NEAR(next.note.cents, 0.0, 0.01) << "a new note shows at once, not averaged with the old one";
}

namespace {

// A plucked string's note cut into blocks: partials h = 1..6 of `hz` whose odd partials die away
// `oddDecay` times faster than the even ones, as a string plucked near its middle does.
std::vector<std::vector<std::int16_t>> decayingString(double hz, int blocks, double oddDecay) {
    std::vector<std::vector<std::int16_t>> out;
    for (int b = 0; b < blocks; ++b) {
        std::vector<std::int16_t> x(kBlockLength);
        for (long i = 0; i < kBlockLength; ++i) {
            const double t = static_cast<double>(b * kBlockLength + i) / kSampleRate;
            double v = 0.0;
            for (int h = 1; h <= 6; ++h) {
                const double decay = h % 2 == 1 ? oddDecay * 1.5 : 1.5;
                v += std::exp(-decay * t) / h * std::sin(2.0 * std::numbers::pi * h * hz * t + 0.4 * h);
            }
            x[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(std::lround(9000.0 * v));
        }
        out.push_back(std::move(x));
    }
    return out;
}

}  // namespace

// The held note decides between octaves the block alone cannot tell apart: a low string whose odd
// partials have faded 30 dB and more repeats nearly as well at half its period, yet it is still
// that string. Each block read on its own reads an octave up by the end.
TEST(TuningSession, ADecayingStringStaysOnItsFundamental) {
    TuningSession session(manualGate(0));
    int live = 0;
    int aloneReadHigh = 0;
    for (const auto& block : decayingString(82.41, 30, 2.0)) {
        const Reading r = session.feed(block);
        const Reading alone = TuningSession(manualGate(0)).feed(block);
        if (alone.state == ReadingState::Live && alone.note.soundingNote == 52) ++aloneReadHigh;
        if (r.state != ReadingState::Live) continue;
        ++live;
        EXPECT_EQ(r.note.soundingNote, 40) << "block " << live << " read " << r.frequency << " Hz";
    }
    EXPECT_GE(live, 28);
    EXPECT_GT(aloneReadHigh, 0) << "the string never became hard to tell from its octave";
}

TEST(TuningSession, ARealOctaveLeapShowsInItsFirstBlock) {
    for (const auto& [from, to, name] : {std::tuple{82.41, 164.81, "up"}, std::tuple{164.81, 82.41, "down"}}) {
        TuningSession session(manualGate(0));
        for (int i = 0; i < 5; ++i) ASSERT_EQ(session.feed(test::harmonic(from, true, 9000.0, kBlockLength, *std::make_unique<std::mt19937>(i))).state, ReadingState::Live);
        std::mt19937 rng(9);
        const Reading r = session.feed(test::harmonic(to, true, 9000.0, kBlockLength, rng));
        ASSERT_EQ(r.state, ReadingState::Live) << name;
        EXPECT_NEAR(test::centsBetween(r.frequency, to), 0.0, 0.1) << "an octave " << name;
    }
}

// One block whose odd partials all but vanish (-36 dB) in a held E2 is not shown as E3.
TEST(TuningSession, ASingleBlockAnOctaveAwayIsNotANewNote) {
    const auto string = [](double oddGain, int block) {
        std::vector<std::int16_t> x(kBlockLength);
        for (long i = 0; i < kBlockLength; ++i) {
            const double t = static_cast<double>(block * kBlockLength + i) / kSampleRate;
            double v = 0.0;
            for (int h = 1; h <= 6; ++h) v += (h % 2 == 1 ? oddGain : 1.0) / h * std::sin(2.0 * std::numbers::pi * h * 82.41 * t);
            x[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(std::lround(9000.0 * v));
        }
        return x;
    };
    TuningSession session(manualGate(0));
    for (int b = 0; b < 8; ++b) {
        const Reading r = session.feed(string(b == 5 ? 0.0158 : 1.0, b));
        ASSERT_EQ(r.state, ReadingState::Live) << b;
        EXPECT_EQ(r.note.soundingNote, 40) << "block " << b;
    }
    EXPECT_EQ(TuningSession(manualGate(0)).feed(string(0.0158, 5)).note.soundingNote, 52)
        << "on its own, that block reads an octave up";
}

// One E2 string block whose odd partials all but vanish: alone it reads E3; after a settled E2 it
// is still E2. Gaps in the numbers up to the hold time keep that note; a longer one lets it go.
TEST(TuningSession, MissingBlocksCountAsTimeWithoutPitchAndALongGapLetsGo) {
    const auto string = [](double oddGain) {
        std::vector<std::int16_t> x(kBlockLength);
        for (long i = 0; i < kBlockLength; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            double v = 0.0;
            for (int h = 1; h <= 6; ++h) v += (h % 2 == 1 ? oddGain : 1.0) / h * std::sin(2.0 * std::numbers::pi * h * 82.41 * t);
            x[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(std::lround(9000.0 * v));
        }
        return x;
    };
    struct Case {
        std::int64_t missing;
        bool pitchedAfter;
        ReadingState state;
        int note;  // of the reading after the gap
    };
    const Case cases[] = {
        {1, false, ReadingState::Held, 40},   // the old rule let go at any gap
        {8, false, ReadingState::Held, 40},   // 0.8 s missing and 0.1 s quiet: 0.9 s without pitch
        {9, false, ReadingState::None, 0},    // 1.0 s: the hold time is over
        {10, true, ReadingState::Live, 40},   // a gap of the hold time keeps the note held for the octave
        {11, true, ReadingState::Live, 52},   // a longer one lets go: the block reads on its own
    };
    for (const Case& c : cases) {
        TuningSession session(manualGate(0));
        for (std::int64_t n = 1; n <= 6; ++n) ASSERT_EQ(session.feed(n, string(1.0)).note.soundingNote, 40);
        const std::int64_t next = 7 + c.missing;
        const Reading r = session.feed(next, c.pitchedAfter ? string(0.0158) : silence());
        EXPECT_EQ(r.state, c.state) << c.missing << " missing";
        EXPECT_EQ(r.note.soundingNote, c.note) << c.missing << " missing";
        EXPECT_EQ(r.block, next);
        EXPECT_NEAR(r.seconds, 0.1 * static_cast<double>(next - 1), 1e-9);
    }
    TuningSession restarted(manualGate(0));
    restarted.feed(5, string(1.0));
    EXPECT_EQ(restarted.feed(1, silence()).state, ReadingState::None) << "numbers from 1 again: a new run";
}

namespace {

// Blocks of a 50 Hz hum with its harmonics, or of white noise, at an RMS level in dBFS, going on
// from block to block.
class Background {
public:
    Background(bool hum, double dbfs) : m_hum(hum), m_rms(32768.0 * std::pow(10.0, dbfs / 20.0)) {}
    std::vector<std::int16_t> next(const std::vector<double>& add = {}) {
        std::vector<std::int16_t> x(kBlockLength);
        for (std::size_t i = 0; i < x.size(); ++i, ++m_n) {
            const double t = static_cast<double>(m_n) / kSampleRate;
            double v = m_noise(m_rng) * m_rms;
            if (m_hum) {
                v = 0.0;
                for (int h = 1; h <= 5; ++h) v += std::sin(2.0 * std::numbers::pi * 50.0 * h * t + h) / h;
                v *= m_rms / 0.87;  // the RMS of those five harmonics
            }
            x[i] = static_cast<std::int16_t>(std::lround(v + (add.empty() ? 0.0 : add[i])));
        }
        return x;
    }

private:
    bool m_hum;
    double m_rms;
    std::int64_t m_n = 0;
    std::mt19937 m_rng{3};
    std::normal_distribution<double> m_noise;
};

// Block `b` of a 220 Hz string plucked at block 0 with a peak near `amplitude`, fading 15 dB a second.
std::vector<double> pluck(int b, double amplitude) {
    std::vector<double> x(kBlockLength);
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = (static_cast<double>(b) * kBlockLength + static_cast<double>(i)) / kSampleRate;
        x[i] = amplitude * std::exp(-1.73 * t) * (std::sin(2.0 * std::numbers::pi * 220.0 * t) + 0.4 * std::sin(4.0 * std::numbers::pi * 220.0 * t));
    }
    return x;
}

}  // namespace

// Ten seconds of hum or of noise read nothing; the room's level is measured; a soft string that
// starts afterwards is read from its first block to where it sinks into the background (over
// noise, longer than the old manual level 500 reads it), and the hum is never read in its place.
TEST(TuningSession, TheAutomaticGateKeepsTheRoomOutAndASoftStringInToTheEndOfItsRing) {
    for (const bool hum : {true, false}) {
        const double roomDbfs = hum ? -45.0 : -60.0;
        Background room(hum, roomDbfs);
        TuningSession session;
        TuningSession manual(manualGate(500));
        for (int b = 1; b <= 100; ++b) {
            const auto block = room.next();
            EXPECT_EQ(session.feed(b, block).state, ReadingState::None) << "hum " << hum << " block " << b;
            manual.feed(b, block);
        }
        const GateState gate = session.gate();
        EXPECT_TRUE(gate.automatic);
        ASSERT_TRUE(gate.roomDbfs.has_value());
        EXPECT_NEAR(*gate.roomDbfs, roomDbfs, 1.5) << "hum " << hum;
        EXPECT_NEAR(gate.levelDbfs, *gate.roomDbfs + kOpenMarginDb, 1e-9);

        int autoRead = 0;
        int manualRead = 0;
        int first = 0;
        for (int b = 0; b < 35; ++b) {
            const auto block = room.next(pluck(b, 2900.0));  // -21 dBFS peak
            const Reading r = session.feed(101 + b, block);
            if (r.state == ReadingState::Live) {
                EXPECT_EQ(r.note.soundingNote, 57) << "hum " << hum << " block " << b;
                if (autoRead++ == 0) first = b;
            }
            if (manual.feed(101 + b, block).state == ReadingState::Live) ++manualRead;
        }
        EXPECT_EQ(first, 0) << "hum " << hum;
        // The string sinks to 3 dB above the noise after 2.2 s, above the hum's level after 1.2 s.
        EXPECT_GE(autoRead, hum ? 8 : 20) << "hum " << hum;
        if (!hum) {
            EXPECT_GT(autoRead, manualRead);
        }
    }
}

TEST(TuningSession, AManualLevelIsTheGateAsItWasAndTheRoomIsMeasuredMeanwhile) {
    TuningSession session;
    session.setNoiseLevel(500);
    EXPECT_FALSE(session.options().autoNoiseLevel);
    std::vector<std::int16_t> block = test::sine(440.0, 400.0);  // peaks below 500: the gate stays shut
    EXPECT_EQ(session.feed(1, block).status, BlockStatus::Quiet);
    block[1000] = 501;  // one sample of the first quarter above it opens it
    EXPECT_NE(session.feed(2, block).status, BlockStatus::Quiet);
    GateState gate = session.gate();
    EXPECT_FALSE(gate.automatic);
    EXPECT_NEAR(gate.levelDbfs, 20.0 * std::log10(500.0 / 32768.0), 1e-9);
    ASSERT_TRUE(gate.roomDbfs.has_value());

    session.setAutoNoiseLevel();
    EXPECT_TRUE(session.gate().automatic);
    EXPECT_EQ(session.feed(3, test::sine(440.0, 400.0)).state, ReadingState::Live)
        << "-41 dBFS is above an unheard room (-50 dBFS) by more than the margin";
    session.changeInput();
    EXPECT_FALSE(session.gate().roomDbfs.has_value());
    EXPECT_EQ(session.feed(4, silence()).state, ReadingState::None) << "changing input lets go too";
    EXPECT_FALSE(session.gate().roomDbfs.has_value()) << "digital silence tells nothing about the room";
}
