// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
// The steady needle on readings made here: a reading is the mean pitch over the sound it covers,
// as a block's measurement is.
#include "tuning/SteadyNeedle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

using sonorel::tuning::SteadyNeedle;

namespace {

constexpr double kA4 = 440.0;

double cents(double hz) { return 1200.0 * std::log2(hz / kA4); }

// The mean of `pitch` (cents from A4 at time t) over [start, start + length].
double meanPitch(const std::function<double(double)>& pitch, double start, double length) {
    double sum = 0.0;
    constexpr int kSteps = 200;
    for (int i = 0; i < kSteps; ++i) sum += pitch(start + (i + 0.5) * length / kSteps);
    return kA4 * std::exp2(sum / kSteps / 1200.0);
}

// The needle's readings after `settle` seconds: the largest distance from `target(t)`, where t is
// the middle of the newest reading.
double worstAfter(double hop, double length, double settle, const std::function<double(double)>& pitch,
                  const std::function<double(double)>& target) {
    SteadyNeedle needle;
    double worst = 0.0;
    for (double start = 0.0; start < 4.0; start += hop) {
        const double shown = needle.add(start, length, meanPitch(pitch, start, length));
        if (start >= settle) worst = std::max(worst, std::abs(cents(shown) - target(start + length / 2)));
    }
    return worst;
}

}  // namespace

// A +-25 cent vibrato at 5 to 7 Hz centred at +7 cents, read every 100 ms block and every 10 ms
// hop: after the first second the needle stays within a cent and a half of the centre.
TEST(SteadyNeedle, ShowsTheCentreOfAVibratoAtBlockAndHopRates) {
    for (const double rate : {5.0, 5.5, 6.0, 7.0}) {
        for (const double phase : {0.0, 1.0, 2.5}) {
            const auto vibrato = [&](double t) { return 7.0 + 25.0 * std::sin(2.0 * std::numbers::pi * rate * t + phase); };
            const auto centre = [](double) { return 7.0; };
            EXPECT_LT(worstAfter(0.1, 0.1, 1.0, vibrato, centre), 1.5) << rate << " Hz, blocks, phase " << phase;
            EXPECT_LT(worstAfter(0.01, 0.1, 1.0, vibrato, centre), 1.5) << rate << " Hz, hops, phase " << phase;
        }
    }
}

// A peg turned slowly: the needle shows the pitch of less than half a second ago.
TEST(SteadyNeedle, FollowsAPitchThatReallyMovesWithinHalfASecond) {
    const auto rising = [](double t) { return -10.0 + 5.0 * t; };
    for (const double hop : {0.1, 0.01}) {
        SteadyNeedle needle;
        for (double start = 0.0; start < 4.0; start += hop) {
            const double shown = cents(needle.add(start, 0.1, meanPitch(rising, start, 0.1)));
            const double lag = (rising(start + 0.05) - shown) / 5.0;
            if (start >= 1.0) {
                EXPECT_GE(lag, 0.0) << start;
                EXPECT_LE(lag, 0.5) << start;
            }
        }
    }
}

TEST(SteadyNeedle, ANewNoteShowsAtOnceAndOneStrayReadingIsLeftOut) {
    SteadyNeedle needle;
    for (int b = 0; b < 8; ++b) needle.add(0.1 * b, 0.1, kA4);
    EXPECT_NEAR(cents(needle.add(0.8, 0.1, kA4 * std::exp2(12.0 / 1200.0))), 0.0, 1e-9) << "one block 12 cents off";
    EXPECT_NEAR(cents(needle.add(0.9, 0.1, kA4)), 0.0, 1e-9);
    const double b4 = kA4 * std::exp2(200.0 / 1200.0);
    EXPECT_DOUBLE_EQ(needle.add(1.0, 0.1, b4), b4) << "a new note, not an average with the old one";
    EXPECT_EQ(needle.size(), 1U);
    // Readings that stop, then start again later than the window: the old ones are gone.
    needle.add(1.1, 0.1, b4 * std::exp2(10.0 / 1200.0));
    EXPECT_NEAR(cents(needle.add(5.0, 0.1, b4)), 200.0, 1e-9);
    EXPECT_EQ(needle.size(), 1U);
}
