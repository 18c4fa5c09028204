// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "capture/Levels.h"

using sonorel::capture::blockPeak;
using sonorel::capture::levelFromPeak;

// The cases fix the scale: -60 dBFS (33) and below gives 0, -30 dBFS (1036) gives 50, -6 dBFS
// (16423) gives 90, and full scale or beyond gives 100. Negative peaks also give 0.
TEST(Levels, DecibelScaleFromSilenceToFullScale) {
    struct Case {
        std::int32_t peak;
        std::int32_t level;
    };
    // -60 dBFS is 33 in sample units, -30 dBFS 1036, -6 dBFS 16423.
    const std::array cases{Case{0, 0},   Case{-5, 0},      Case{1, 0},       Case{33, 0},       Case{1036, 50},
                           Case{16423, 90}, Case{32767, 100}, Case{32768, 100}, Case{100000, 100}};
    for (const Case& c : cases) EXPECT_EQ(levelFromPeak(c.peak), c.level) << "peak " << c.peak;
}

TEST(Levels, PeakCountsTheMostNegativeSampleAsFullScale) {
    const std::vector<std::int16_t> samples{3, -32768, 32767, 0};
    // The magnitude of -32768 does not fit in int16, so the peak comes back wider. An empty
    // block's peak is 0.
    EXPECT_EQ(blockPeak(samples), 32768);
    EXPECT_EQ(blockPeak(std::vector<std::int16_t>{}), 0);
}
