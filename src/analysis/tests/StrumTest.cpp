// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "analysis/Strum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <random>
#include <vector>

#include "analysis/BlockAnalysis.h"

using namespace sonorel;

namespace {

constexpr double kE2 = 82.4069, kA2 = 110.0, kD3 = 146.8324, kG3 = 195.9977, kB3 = 246.9417, kE4 = 329.6276;
const std::vector<double> kGuitar{kE2, kA2, kD3, kG3, kB3, kE4};

double detuned(double hz, double cents) { return hz * std::exp2(cents / 1200.0); }
double centsOff(double hz, double reference) { return 1200.0 * std::log2(hz / reference); }

// Plucked strings: partials 1..12 falling as 1/h with random phases, each string decaying over
// about two seconds, a little noise; `strings` holds each string's frequency or nullopt for a
// silent one. `blocks` blocks long, from `start` seconds after the pluck.
std::vector<std::int16_t> strum(const std::vector<std::optional<double>>& strings, std::size_t blocks,
                                unsigned seed = 1, double inharmonicity = 0.0) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> phase(0.0, 2.0 * std::numbers::pi);
    std::normal_distribution<double> noise(0.0, 3.0);
    const std::size_t count = blocks * kBlockLength;
    std::vector<double> y(count, 0.0);
    for (const auto& hz : strings) {
        if (!hz) continue;
        for (int h = 1; h <= 12; ++h) {
            const double f = *hz * h * std::sqrt(1.0 + inharmonicity * h * h);
            if (f > 10000.0) break;
            const double p = phase(rng);
            for (std::size_t n = 0; n < count; ++n) {
                const double t = static_cast<double>(n) / kSampleRate + 0.3;
                y[n] += 1500.0 / h * std::exp(-t / 2.0) * std::sin(2.0 * std::numbers::pi * f * t + p);
            }
        }
    }
    std::vector<std::int16_t> x(count);
    for (std::size_t n = 0; n < count; ++n) x[n] = static_cast<std::int16_t>(std::lround(y[n] + noise(rng)));
    return x;
}

// The readings of the last block, after feeding all of `sound`.
std::vector<StrumString> lastReading(StrumAnalyzer& analyzer, const std::vector<std::int16_t>& sound) {
    std::span<const StrumString> r;
    for (std::size_t at = 0; at < sound.size(); at += kBlockLength)
        r = analyzer.analyze(std::span(sound).subspan(at, kBlockLength), 500);
    return {r.begin(), r.end()};
}

}  // namespace

TEST(Strum, ReadsEveryStringOfADetunedGuitarChord) {
    const std::vector<double> offsets{-23.0, 14.0, 7.5, -11.0, 28.0, -17.0};
    std::vector<std::optional<double>> strings;
    for (std::size_t i = 0; i < kGuitar.size(); ++i) strings.push_back(detuned(kGuitar[i], offsets[i]));
    StrumAnalyzer analyzer(kGuitar);
    ASSERT_TRUE(analyzer.fits());
    const auto r = lastReading(analyzer, strum(strings, 3));
    for (std::size_t i = 0; i < kGuitar.size(); ++i) {
        ASSERT_TRUE(r[i].found) << "string " << i;
        EXPECT_NEAR(centsOff(r[i].frequency, kGuitar[i]), offsets[i], 0.5) << "string " << i;
    }
}
