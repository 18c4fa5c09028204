// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "analysis/PolyphaseResampler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

using namespace sonorel;

namespace {

constexpr int kRates[] = {48000, 88200, 96000, 176400, 192000};

std::vector<float> sine(double hz, int rate, std::size_t count, double amplitude = 0.5) {
    std::vector<float> x(count);
    for (std::size_t n = 0; n < count; ++n)
        x[n] = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(n) / rate + 0.3));
    return x;
}

// All of `input` through `converter`, handed over `piece` samples at a time into an output of
// `room` samples at a time.
std::vector<float> convertAll(PolyphaseResampler& converter, const std::vector<float>& input, std::size_t piece,
                              std::size_t room) {
    converter.restart();
    std::vector<float> out;
    std::vector<float> space(room);
    std::size_t given = 0;
    for (int calls = 0; calls < 10'000'000; ++calls) {
        const std::size_t take = std::min(piece, input.size() - given);
        const bool last = given + take == input.size();
        const ResampleProgress p = converter.convert(std::span(input).subspan(given, take), last, space);
        given += p.used;
        out.insert(out.end(), space.begin(), space.begin() + static_cast<std::ptrdiff_t>(p.produced));
        if (last && p.used == take && p.produced == 0) break;
    }
    return out;
}

}  // namespace

TEST(PolyphaseResampler, TakesRatesAboveTheAnalysisRateInSmallRatios) {
    for (const int rate : kRates) EXPECT_TRUE(PolyphaseResampler::takes(rate)) << rate;
    for (const int rate : {8000, 22050, 32000, 44100, 64000, 50000, 384000}) EXPECT_FALSE(PolyphaseResampler::takes(rate)) << rate;
    const PolyphaseResampler at48(48000);
    EXPECT_EQ(at48.up(), 147);
    EXPECT_EQ(at48.down(), 160);
    EXPECT_EQ(at48.taps() % 16, 0U);
}

// A tone in the passband comes out at its amplitude and its time, with nothing besides: each
// sample within -80 dB of the amplitude of the tone at the output rate, at the same phase (the
// filter's ripple, its delay and the images it lets through all show here).
TEST(PolyphaseResampler, PassbandTonesComeOutFlatAndOnTime) {
    for (const int rate : kRates) {
        PolyphaseResampler converter(rate);
        for (const double hz : {27.5, 440.0, 4186.0, 11025.0, 16000.0, 17500.0}) {
            const auto out = convertAll(converter, sine(hz, rate, static_cast<std::size_t>(rate / 5)), 4096, 4096);
            double worst = 0.0;
            for (std::size_t n = 500; n + 500 < out.size(); ++n) {
                const double ideal = 0.5 * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(n) / kSampleRate + 0.3);
                worst = std::max(worst, std::abs(static_cast<double>(out[n]) - ideal));
            }
            EXPECT_LT(20.0 * std::log10(worst / 0.5), -80.0) << rate << " Hz, a tone of " << hz << " Hz";
        }
    }
}

// From 26.1 kHz, which would fold back below 18 kHz, a tone is at least 80 dB down.
TEST(PolyphaseResampler, StopbandTonesAreRejected) {
    for (const int rate : kRates) {
        if (rate / 2 <= 26100) continue;
        PolyphaseResampler converter(rate);
        for (double hz = 26100.0; hz < rate / 2.0 - 100.0; hz *= 1.04) {
            const auto out = convertAll(converter, sine(hz, rate, static_cast<std::size_t>(rate / 10)), 4096, 4096);
            double power = 0.0;
            for (std::size_t n = 500; n + 500 < out.size(); ++n) power += static_cast<double>(out[n]) * out[n];
            const double rms = std::sqrt(power / static_cast<double>(out.size() - 1000));
            EXPECT_LT(20.0 * std::log10(rms / (0.5 / std::numbers::sqrt2)), -80.0) << rate << " Hz, a tone of " << hz << " Hz";
        }
    }
}

// However the sound is handed over and taken, the same samples come out, ceil(n * up / down) of
// them, again after a restart; every path (AVX-512, AVX2, portable) gives the very same.
TEST(PolyphaseResampler, StreamsTheSameSamplesWhateverThePieces) {
    for (const int rate : {48000, 96000}) {
        PolyphaseResampler converter(rate);
        const auto input = sine(1234.5, rate, 30011);
        const auto whole = convertAll(converter, input, input.size(), 100000);
        const auto expected = (input.size() * static_cast<std::size_t>(converter.up()) + static_cast<std::size_t>(converter.down()) - 1) /
                              static_cast<std::size_t>(converter.down());
        EXPECT_EQ(whole.size(), expected) << rate;
        EXPECT_EQ(convertAll(converter, input, 1, 3), whole) << rate;
        EXPECT_EQ(convertAll(converter, input, 4097, 4410), whole) << rate;
        EXPECT_EQ(convertAll(converter, input, 333, 1), whole) << rate;
        for (const auto path : {PolyphaseResampler::Path::Plain, PolyphaseResampler::Path::Avx2, PolyphaseResampler::Path::Avx512}) {
            if (!PolyphaseResampler::has(path)) continue;
            PolyphaseResampler other(rate, path);
            EXPECT_EQ(convertAll(other, input, 5000, 777), whole) << rate << " Hz, path " << static_cast<int>(path);
        }
        EXPECT_TRUE(convertAll(converter, {}, 10, 10).empty());
    }
}
