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
    TuningSession session(Options{440, 500, 2, false});  // Bb clarinet
    const Reading r = session.feed(test::sine(test::midiToHz(70)));
    EXPECT_EQ(r.note.soundingNote, 70);
    EXPECT_EQ(r.note.writtenNote, 72);
}

TEST(TuningSession, SteadyNeedleIgnoresOneOutlierAndFollowsANewNoteAtOnce) {
    TuningSession steady(Options{440, 500, 0, true});
    TuningSession raw(Options{440, 500, 0, false});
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
    TuningSession session(Options{440, 0, 0, false});
    int live = 0;
    int aloneReadHigh = 0;
    for (const auto& block : decayingString(82.41, 30, 2.0)) {
        const Reading r = session.feed(block);
        const Reading alone = TuningSession(Options{440, 0, 0, false}).feed(block);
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
        TuningSession session(Options{440, 0, 0, false});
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
    TuningSession session(Options{440, 0, 0, false});
    for (int b = 0; b < 8; ++b) {
        const Reading r = session.feed(string(b == 5 ? 0.0158 : 1.0, b));
        ASSERT_EQ(r.state, ReadingState::Live) << b;
        EXPECT_EQ(r.note.soundingNote, 40) << "block " << b;
    }
    EXPECT_EQ(TuningSession(Options{440, 0, 0, false}).feed(string(0.0158, 5)).note.soundingNote, 52)
        << "on its own, that block reads an octave up";
}
