// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "analysis/Refine.h"

#include <gtest/gtest.h>

#include "Tones.h"

using namespace sonorel;

// The octave choice bounds the measurement by the dip it chose; the period measured may not
// leave those bounds, not even for a better minimum just outside them.
TEST(Refine, MeasuresOnlyWithinTheBoundsItIsGiven) {
    const double period = kSampleRate / 440.0;  // 100.23 samples
    const std::vector<double> y = lowPass(test::sine(440.0), measuringCutoff(period, kSampleRate), kSampleRate);
    struct Case {
        const char* what;
        double start, lowest, highest;
        double expected;  // 0: no period
    };
    const Case cases[] = {
        {"the period inside", 100.0, 99.0, 101.5, period},
        {"no minimum inside: the edge is no period", 60.5, 54.0, 66.0, 0.0},
        {"the minimum just above the highest", 98.0, 95.0, 100.0, 0.0},
        {"the minimum just below the lowest", 102.0, 100.5, 105.0, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(refinePeriod(y, c.start, c.lowest, c.highest), c.expected, 1e-4) << c.what;
    }
}
