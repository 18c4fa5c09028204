// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "analysis/BlockAnalysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "Tones.h"

using namespace sonorel;
using sonorel::test::centsBetween;
using sonorel::test::sine;

namespace {

// A sine of `hz` sounding from sample `from` of a block of kBlockLength samples, silent before,
// continuing from phase 0 at `from` (as a tone played into a silent input starts).
std::vector<std::int16_t> startingAt(double hz, long from, long phaseOrigin) {
    std::vector<std::int16_t> x(kBlockLength, 0);
    for (long i = std::max(0L, from); i < kBlockLength; ++i) {
        x[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(
            std::lround(10000.0 * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i - phaseOrigin) / kSampleRate)));
    }
    return x;
}

}  // namespace

TEST(BlockAnalysis, StatusOfEachKindOfBlock) {
    struct Case {
        const char* what;
        std::vector<std::int16_t> block;
        std::int16_t level;
        BlockStatus status;
    };
    std::vector<std::int16_t> lateOnly(kBlockLength, 0);
    lateOnly[2000] = 20000;
    const Case cases[] = {
        {"empty", {}, 500, BlockStatus::Quiet},
        {"one loud sample", {30000}, 500, BlockStatus::Quiet},
        {"below the level", sine(440.0, 400.0), 500, BlockStatus::Quiet},
        {"loud only after the first quarter", lateOnly, 500, BlockStatus::Quiet},
        {"too short for the detector", sine(2000.0, 10000.0, kShortestStretch - 1), 500, BlockStatus::NoPitch},
        {"shorter than a block: the detector's span follows", sine(440.0, 10000.0, 1000), 500, BlockStatus::Pitch},
        {"unsteady", sine(41.2), 500, BlockStatus::NoPitch},
        {"A4", sine(440.0), 500, BlockStatus::Pitch},
        {"A4 just above a zero level", sine(440.0, 10.0), 0, BlockStatus::Pitch},
    };
    for (const auto& c : cases) {
        const auto r = analyzeBlock(c.block, c.level);
        EXPECT_EQ(r.status, c.status) << c.what;
        if (r.status != BlockStatus::Pitch) {
            EXPECT_EQ(r.frequency, 0.0) << c.what;
            EXPECT_EQ(r.classicFrequency, 0.0F) << c.what;
        }
    }
    const auto a4 = analyzeBlock(sine(440.0), 500);
    EXPECT_EQ(a4.classicFrequency, detector::findPitch(sine(440.0), kDetectorSpan, kSampleRate));
}

// The classic detector reads in half-sample steps of period; the tuner's reading is the tone's own.
TEST(BlockAnalysis, ReadsSinesAndHarmonicTonesToAHundredthOfACent) {
    for (const double hz : {110.0, 440.0, 1000.0, 4186.01}) {
        const BlockResult r = analyzeBlock(sine(hz), 500);
        ASSERT_EQ(r.status, BlockStatus::Pitch) << hz;
        EXPECT_NEAR(centsBetween(r.frequency, hz), 0.0, 0.01) << hz;
    }
    // Partials 2 to 8 only: the note is the missing fundamental's, not its octave.
    std::mt19937 rng(3);
    for (const double hz : {82.41, 196.0, 659.26}) {
        const BlockResult r = analyzeBlock(test::harmonic(hz, false, 10000.0, test::kBlockSamples, rng), 500);
        ASSERT_EQ(r.status, BlockStatus::Pitch) << hz;
        EXPECT_NEAR(centsBetween(r.frequency, hz), 0.0, 0.1) << hz;
    }
}

// The block in which a tone starts, or stops, is measured on the part that sounds: its reading is
// the tone's own to a hundredth of a cent, or there is none, wherever in the block the edge falls.
// Most such blocks are read: the counts below are the least that must be.
TEST(BlockAnalysis, BlocksWhereAToneStartsOrStopsReadTheTonesOwnPitch) {
    struct Case {
        double hz;
        int leastStartsRead;  // of 94 blocks in which the tone starts
        int leastStopsRead;   // of 93 in which it stops
    };
    for (const Case& c : {Case{110.0, 17, 36}, Case{440.0, 15, 36}, Case{1760.0, 14, 37}}) {
        int startsRead = 0;
        for (long start = 0; start < kBlockLength; start += 47) {
            const BlockResult first = analyzeBlock(startingAt(c.hz, start, start), 0);
            const BlockResult next = analyzeBlock(startingAt(c.hz, start - kBlockLength, start - kBlockLength), 0);
            const BlockResult& shown = first.status == BlockStatus::Pitch ? first : next;
            ASSERT_EQ(shown.status, BlockStatus::Pitch) << c.hz << " Hz from " << start;
            EXPECT_NEAR(centsBetween(shown.frequency, c.hz), 0.0, 0.01) << c.hz << " Hz from sample " << start;
            if (first.status == BlockStatus::Pitch) ++startsRead;
        }
        EXPECT_GE(startsRead, c.leastStartsRead) << "blocks where the tone starts, read at " << c.hz << " Hz";

        int stopsRead = 0;
        for (long stop = 47; stop < kBlockLength; stop += 47) {
            std::vector<std::int16_t> x = startingAt(c.hz, 0, -1234);
            std::fill(x.begin() + stop, x.end(), std::int16_t{0});
            const BlockResult r = analyzeBlock(x, 0);
            if (r.status != BlockStatus::Pitch) continue;
            ++stopsRead;
            EXPECT_NEAR(centsBetween(r.frequency, c.hz), 0.0, 0.01) << c.hz << " Hz to " << stop;
        }
        EXPECT_GE(stopsRead, c.leastStopsRead) << "blocks where the tone stops, read at " << c.hz << " Hz";
    }
}

// A new note taken inside a block (legato, phase continuous): the reading is one of the two
// notes, or there is none; never a pitch between them. Most such blocks are read.
TEST(BlockAnalysis, ANoteChangeInsideABlockReadsOneOfTheNotesOrNothing) {
    struct Case {
        double from, to;
        int leastRead;  // of 90 blocks, the change at every 49th sample
    };
    const Case changes[] = {{440.0, 493.88, 80}, {440.0, 466.16, 81}, {110.0, 220.0, 66},
                            {220.0, 110.0, 66},  {82.41, 87.31, 41},  {1000.0, 1059.46, 79}};
    for (const Case& c : changes) {
        int read = 0;
        for (long at = 0; at < kBlockLength; at += 49) {
            std::vector<std::int16_t> x(kBlockLength);
            double phase = 0.3;
            for (long i = 0; i < kBlockLength; ++i) {
                phase += 2.0 * std::numbers::pi * (i < at ? c.from : c.to) / kSampleRate;
                x[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(std::lround(10000.0 * std::sin(phase)));
            }
            const BlockResult r = analyzeBlock(x, 0);
            if (r.status != BlockStatus::Pitch) continue;
            ++read;
            const double off = std::min(std::abs(centsBetween(r.frequency, c.from)), std::abs(centsBetween(r.frequency, c.to)));
            EXPECT_LT(off, 0.5) << c.from << " -> " << c.to << " Hz at sample " << at << ": read " << r.frequency;
        }
        EXPECT_GE(read, c.leastRead) << c.from << " -> " << c.to << " Hz";
    }
}
