// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "analysis/BlockAnalysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "Tones.h"

using namespace sonorel;
using sonorel::test::centsBetween;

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

// The block in which a tone starts, or stops, is measured on the part that sounds: its reading is
// the tone's own to a hundredth of a cent, or there is none, wherever in the block the edge falls.
TEST(BlockAnalysis, BlocksWhereAToneStartsOrStopsReadTheTonesOwnPitch) {
    for (const double hz : {110.0, 440.0, 1760.0}) {
        int startsRead = 0;
        for (long start = 0; start < kBlockLength; start += 47) {
            const BlockResult first = analyzeBlock(startingAt(hz, start, start), 0);
            const BlockResult next = analyzeBlock(startingAt(hz, start - kBlockLength, start - kBlockLength), 0);
            const BlockResult& shown = first.status == BlockStatus::Pitch ? first : next;
            ASSERT_EQ(shown.status, BlockStatus::Pitch) << hz << " Hz from " << start;
            EXPECT_NEAR(centsBetween(shown.frequency, hz), 0.0, 0.01) << hz << " Hz from sample " << start;
            if (first.status == BlockStatus::Pitch) ++startsRead;
        }
        EXPECT_GT(startsRead, 0) << "no onset block was measured at all at " << hz << " Hz";

        for (long stop = 47; stop < kBlockLength; stop += 47) {
            std::vector<std::int16_t> x = startingAt(hz, 0, -1234);
            std::fill(x.begin() + stop, x.end(), std::int16_t{0});
            const BlockResult r = analyzeBlock(x, 0);
            if (r.status == BlockStatus::Pitch) {
                EXPECT_NEAR(centsBetween(r.frequency, hz), 0.0, 0.01) << hz << " Hz to " << stop;
            }
        }
    }
}

// A new note taken inside a block (legato, phase continuous): the reading is one of the two
// notes, or there is none; never a pitch between them.
TEST(BlockAnalysis, ANoteChangeInsideABlockReadsOneOfTheNotesOrNothing) {
    const std::pair<double, double> changes[] = {{440.0, 493.88}, {440.0, 466.16}, {110.0, 220.0}, {220.0, 110.0},
                                                 {82.41, 87.31}, {1000.0, 1059.46}};
    for (const auto& [from, to] : changes) {
        for (long at = 0; at < kBlockLength; at += 49) {
            std::vector<std::int16_t> x(kBlockLength);
            double phase = 0.3;
            for (long i = 0; i < kBlockLength; ++i) {
                phase += 2.0 * std::numbers::pi * (i < at ? from : to) / kSampleRate;
                x[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(std::lround(10000.0 * std::sin(phase)));
            }
            const BlockResult r = analyzeBlock(x, 0);
            if (r.status != BlockStatus::Pitch) continue;
            const double off = std::min(std::abs(centsBetween(r.frequency, from)), std::abs(centsBetween(r.frequency, to)));
            EXPECT_LT(off, 0.5) << from << " -> " << to << " Hz at sample " << at << ": read " << r.frequency;
        }
    }
}
