// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// Test signals, generated in the test: never read from disk.

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "analysis/NoteNaming.h"
#include "analysis/SoundFormat.h"

namespace sonorel::test {

inline constexpr auto kBlockSamples = static_cast<std::size_t>(kBlockLength);

// round(amplitude * sin(2 pi f n / rate + phase)), n = 0 .. count - 1
inline std::vector<std::int16_t> sine(double hz, double amplitude = 10000.0, std::size_t count = kBlockSamples,
                                      double phase = 0.0, double rate = kSampleRate) {
    std::vector<std::int16_t> x(count);
    for (std::size_t n = 0; n < count; ++n) {
        x[n] = static_cast<std::int16_t>(
            std::lround(amplitude * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(n) / rate + phase)));
    }
    return x;
}

// Partials h = 1, 2, ... of `hz` with amplitudes[h] and phases[h] (index 0 unused, an amplitude
// of 0 leaves the partial out), scaled to a peak of `amplitude`, dropping partials above 20 kHz.
inline std::vector<std::int16_t> partials(double hz, const std::vector<double>& amplitudes,
                                          const std::vector<double>& phases, double amplitude, std::size_t count,
                                          double rate = kSampleRate) {
    std::vector<double> y(count, 0.0);
    double peak = 0.0;
    for (std::size_t n = 0; n < count; ++n) {
        double v = 0.0;
        for (std::size_t h = 1; h < amplitudes.size(); ++h) {
            if (static_cast<double>(h) * hz > 20000.0) break;
            if (amplitudes[h] == 0.0) continue;
            v += amplitudes[h] * std::sin(2.0 * std::numbers::pi * static_cast<double>(h) * hz * static_cast<double>(n) / rate + phases[h]);
        }
        y[n] = v;
        peak = std::max(peak, std::abs(v));
    }
    std::vector<std::int16_t> x(count);
    for (std::size_t n = 0; n < count; ++n) x[n] = static_cast<std::int16_t>(std::lround(y[n] / peak * amplitude));
    return x;
}

// Partials 1..8 (or 2..8 without the fundamental) with amplitudes 1/h and random phases, at `rate`.
inline std::vector<std::int16_t> harmonic(double hz, bool withFundamental, double amplitude, std::size_t count,
                                          std::mt19937& rng, double rate = kSampleRate) {
    std::uniform_real_distribution<double> phaseDist(0.0, 2.0 * std::numbers::pi);
    std::vector<double> phases(9);
    for (double& p : phases) p = phaseDist(rng);
    std::vector<double> amplitudes(9, 0.0);
    for (std::size_t h = withFundamental ? 1 : 2; h <= 8; ++h) amplitudes[h] = 1.0 / static_cast<double>(h);
    return partials(hz, amplitudes, phases, amplitude, count, rate);
}

using sonorel::centsBetween;

// Equal-tempered, A4 at concert pitch.
inline double midiToHz(double midi) { return noteFrequency(midi); }


}  // namespace sonorel::test
