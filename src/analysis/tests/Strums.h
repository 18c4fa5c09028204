// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// Strummed strings for the strum check's tests, generated in the test.

#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <random>
#include <vector>

namespace sonorel::test {

// The sum of the strings as samples, with a little noise (from `rng`, after the phases).
inline std::vector<std::int16_t> withNoise(const std::vector<double>& y, std::mt19937& rng) {
    std::normal_distribution<double> noise(0.0, 3.0);
    std::vector<std::int16_t> x(y.size());
    for (std::size_t n = 0; n < y.size(); ++n) x[n] = static_cast<std::int16_t>(std::lround(y[n] + noise(rng)));
    return x;
}

// Plucked strings sounding together from 0.3 s after the pluck: partials 1..`partials` (below
// 10 kHz) falling as 1/h with random phases, each string decaying over about two seconds, and a
// little noise. `strings` holds each string's frequency, or nullopt for a silent one; `blocks`
// 100 ms blocks long.
inline std::vector<std::int16_t> strummed(const std::vector<std::optional<double>>& strings, std::size_t blocks,
                                          unsigned seed = 1, int partials = 12) {
    constexpr double kRate = 44100.0;
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> phase(0.0, 2.0 * std::numbers::pi);
    const std::size_t count = blocks * 4410;
    std::vector<double> y(count, 0.0);
    for (const auto& hz : strings) {
        if (!hz) continue;
        for (int h = 1; h <= partials && *hz * h < 10000.0; ++h) {
            const double p = phase(rng);
            for (std::size_t n = 0; n < count; ++n) {
                const double t = static_cast<double>(n) / kRate + 0.3;
                y[n] += 1500.0 / h * std::exp(-t / 2.0) * std::sin(2.0 * std::numbers::pi * *hz * h * t + p);
            }
        }
    }
    return withNoise(y, rng);
}

// A strum as a hand plays it: `quietBlocks` blocks of near silence, then the strings struck one
// after another, `gapMs` apart in the order given (nullopt: silent), each with partials 1..12
// falling as 1/h, decaying over about two seconds, and sharp at first by `glideCents`, which fall
// away within about 50 ms (a plucked string's tension settling); a little noise throughout.
inline std::vector<std::int16_t> struckInTurn(const std::vector<std::optional<double>>& strings, double gapMs,
                                             std::size_t quietBlocks, std::size_t blocks, double glideCents,
                                             unsigned seed = 1) {
    constexpr double kRate = 44100.0;
    constexpr double kSettleSeconds = 0.05;
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> phase(0.0, 2.0 * std::numbers::pi);
    const std::size_t count = blocks * 4410;
    std::vector<double> y(count, 0.0);
    for (std::size_t i = 0; i < strings.size(); ++i) {
        if (!strings[i]) continue;
        const auto start = quietBlocks * 4410 + static_cast<std::size_t>(std::lround(static_cast<double>(i) * gapMs * kRate / 1000.0));
        for (int h = 1; h <= 12 && *strings[i] * h < 10000.0; ++h) {
            double at = phase(rng);
            for (std::size_t n = start; n < count; ++n) {
                const double t = static_cast<double>(n - start) / kRate;
                at += 2.0 * std::numbers::pi * *strings[i] * h * std::exp2(glideCents * std::exp(-t / kSettleSeconds) / 1200.0) / kRate;
                y[n] += 1500.0 / h * std::exp(-t / 2.0) * std::sin(at);
            }
        }
    }
    return withNoise(y, rng);
}

}  // namespace sonorel::test
