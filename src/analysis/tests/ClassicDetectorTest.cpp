// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "analysis/ClassicDetector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "Tones.h"
#include "analysis/PeriodChoice.h"

using sonorel::detector::findPitch;
using sonorel::detector::findPitchDip;
using sonorel::detector::isAboveNoise;
using sonorel::test::sine;

namespace {
constexpr std::int32_t kN = 1498;
constexpr std::int32_t kRate = 44100;
}  // namespace

TEST(NoiseGate, LooksOnlyAtPositiveSamplesOfTheFirstQuarter) {
    std::vector<std::int16_t> block(4410, 0);
    EXPECT_FALSE(isAboveNoise(block, 500));
    block[1103] = 30000;  // just past n = round(4409 / 4) = 1102
    EXPECT_FALSE(isAboveNoise(block, 500));
    block[1102] = 500;  // equal to the level: still closed
    EXPECT_FALSE(isAboveNoise(block, 500));
    block[1102] = 501;
    EXPECT_TRUE(isAboveNoise(block, 500));
    block[1102] = -30000;  // negative peaks never open it
    EXPECT_FALSE(isAboveNoise(block, 500));
    EXPECT_TRUE(isAboveNoise(std::vector<std::int16_t>{1, 0}, 0));
    EXPECT_FALSE(isAboveNoise(std::vector<std::int16_t>{0, 1}, 0));  // n = round(1 / 4) = 0
    EXPECT_FALSE(isAboveNoise(std::vector<std::int16_t>{}, 0));
}

TEST(NoiseGate, QuarterBoundRoundsHalfToEven) {
    // (last index, n): 4409 -> 1102.25 -> 1102; 4410 -> 1102.5 -> 1102; 4414 -> 1103.5 -> 1104
    const std::pair<std::size_t, std::size_t> cases[] = {{4410, 1102}, {4411, 1102}, {4415, 1104}, {7, 2}};
    for (const auto& [size, n] : cases) {
        std::vector<std::int16_t> block(size, 0);
        block[n + 1] = 1000;
        EXPECT_FALSE(isAboveNoise(block, 0)) << size;
        block[n] = 1;
        EXPECT_TRUE(isAboveNoise(block, 0)) << size;
    }
}

TEST(findPitch, WorkedExamples) {
    const auto a440 = findPitchDip(sine(440.0), kN, kRate);
    EXPECT_EQ(a440.m, 94);
    EXPECT_EQ(a440.j, 107);
    EXPECT_EQ(a440.frequency, static_cast<float>(44100.0 / 100.5));
    EXPECT_NEAR(a440.frequency, 438.806, 0.001);

    const auto a110 = findPitchDip(sine(110.0), kN, kRate);
    EXPECT_EQ(a110.m, 376);
    EXPECT_EQ(a110.j, 427);
    EXPECT_NEAR(a110.frequency, 109.838, 0.001);

    EXPECT_EQ(findPitch(sine(41.2), kN, kRate), 0.0F);  // unsteady: a1 > 1.5 a2
    EXPECT_EQ(findPitch(sine(30.0), kN, kRate), 0.0F);  // no dip closes before N
}

TEST(findPitch, BlocksWithoutPitch) {
    EXPECT_EQ(findPitch(std::vector<std::int16_t>(4410, -700), kN, kRate), 0.0F);
    std::vector<std::int16_t> noPositive = sine(440.0);
    for (auto& v : noPositive) v = static_cast<std::int16_t>(v > 0 ? -v : v);
    EXPECT_EQ(findPitch(noPositive, kN, kRate), 0.0F);
    EXPECT_EQ(findPitch(std::vector<std::int16_t>(4410, 1234), kN, kRate), 0.0F);  // steady but flat
}

TEST(findPitch, BrokenPreconditionsGiveZero) {
    const auto x = sine(440.0);
    EXPECT_EQ(findPitch(std::span(x).first(2 * kN), kN, kRate), 0.0F);
    EXPECT_NE(findPitch(std::span(x).first(2 * kN + 1), kN, kRate), 0.0F);
    EXPECT_EQ(findPitch(x, 0, kRate), 0.0F);
    EXPECT_EQ(findPitch(x, -5, kRate), 0.0F);
    EXPECT_EQ(findPitch(x, 2, kRate), 0.0F);
    EXPECT_EQ(findPitch({}, kN, kRate), 0.0F);
}

// Period 4: 0, p, 0, -q. The first window's peaks are scaled so that its positive-half mean
// sits exactly on, or just inside, the steadiness bounds.
TEST(findPitch, SteadinessBoundsAreStrict) {
    constexpr std::int32_t n = 20;
    const auto block = [](std::int16_t firstPeak) {
        std::vector<std::int16_t> x(2 * n + 1);
        for (std::int32_t i = 0; i <= 2 * n; ++i) {
            const int phase = i % 4;
            const std::int16_t peak = i <= n ? firstPeak : 100;
            x[static_cast<std::size_t>(i)] = phase == 1 ? peak : phase == 3 ? static_cast<std::int16_t>(-100) : 0;
        }
        return x;
    };
    EXPECT_EQ(findPitch(block(50), n, kRate), 0.0F);   // a1 = a2 / 2
    EXPECT_EQ(findPitch(block(150), n, kRate), 0.0F);  // a1 = 1.5 a2
    EXPECT_NE(findPitch(block(52), n, kRate), 0.0F);
    EXPECT_NE(findPitch(block(148), n, kRate), 0.0F);
}

// A block whose first dip rises again exactly at lag N: that dip must be passed over. Taking it
// would read a period of 7.5 samples (5880 Hz) instead of 4.5 (9800 Hz).
TEST(findPitch, DipRisingAtLagNIsNotAccepted) {
    const std::vector<std::int16_t> x{52, -43, -25, 55, 59, -43, -20, 53, -45, -24, 56, 57, -45, -24, 53, -46, -26};
    EXPECT_EQ(findPitch(x, 8, kRate), static_cast<float>(44100.0 / 4.5));
}

TEST(differenceFunction, EveryVectorPathEqualsThePlainLoop) {
    using sonorel::detector::Simd;
    std::mt19937 rng(7);
    // Samples more than 32767 apart take the general vector path, the others the narrow one
    // (its edge: exactly 32767 apart); the spans cover every length of a partial last vector
    // (16 and 32 lanes) around 1498.
    const struct {
        int lowest, highest;
    } ranges[] = {{-32768, 32767}, {-16384, 16384}, {-16384, 16383}, {-3000, 29767}};
    for (const auto& range : ranges)
    for (const std::int32_t n : {1, 7, 15, 16, 17, 31, 32, 47, 63, 64, 100, 1467, 1468, 1469, 1470, 1471,
                                 1480, 1481, 1482, 1485, 1489, 1490, 1495, 1497, 1498}) {
        std::uniform_int_distribution<int> dist(range.lowest, range.highest);
        // Exactly 2N + 1 samples: no path may read beyond them (run under the address sanitizer).
        std::vector<std::int16_t> x(static_cast<std::size_t>(2 * n + 1));
        for (auto& v : x) v = static_cast<std::int16_t>(dist(rng));
        x[0] = static_cast<std::int16_t>(range.lowest);
        x[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(range.highest);
        std::vector<std::int32_t> plain(static_cast<std::size_t>(n) + 1);
        ASSERT_TRUE(sonorel::detector::differenceFunctionUsing(Simd::Plain, x, n, plain));
        for (std::int32_t k = 0; k <= n; ++k) {
            std::int32_t sum = 0;
            for (std::int32_t i = 0; i <= n; ++i) sum += std::abs(x[static_cast<std::size_t>(i)] - x[static_cast<std::size_t>(i + k)]);
            ASSERT_EQ(plain[static_cast<std::size_t>(k)], sum);
        }
        for (const Simd simd : {Simd::Sse2, Simd::Avx2, Simd::Avx512}) {
            std::vector<std::int32_t> fast(static_cast<std::size_t>(n) + 1, -1);
            if (!sonorel::detector::differenceFunctionUsing(simd, x, n, fast)) continue;  // not on this processor
            ASSERT_EQ(fast, plain) << "path " << static_cast<int>(simd) << " samples " << range.lowest << ".."
                                   << range.highest << " n=" << n;
        }
        std::vector<std::int32_t> chosen(static_cast<std::size_t>(n) + 1);
        sonorel::detector::differenceFunction(x, n, chosen);
        ASSERT_EQ(chosen, plain);
    }
}

TEST(differenceFunction, EveryCoarseVectorPathEqualsThePlainLoop) {
    using sonorel::detector::Simd;
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> dist(0, 255);
    for (const std::int32_t n : {1, 7, 15, 31, 32, 33, 63, 64, 65, 127, 128, 129, 1470, 1471, 1472, 1497, 1498}) {
        // Exactly 2N + 1 bytes: no path may read beyond them.
        std::vector<std::uint8_t> q(static_cast<std::size_t>(2 * n + 1));
        for (auto& v : q) v = static_cast<std::uint8_t>(dist(rng));
        q[0] = 0;
        q[static_cast<std::size_t>(n)] = 255;
        std::vector<std::int32_t> plain(static_cast<std::size_t>(n) + 1);
        ASSERT_TRUE(sonorel::detector::coarseDifferenceUsing(Simd::Plain, q, n, plain));
        for (std::int32_t k = 0; k <= n; ++k) {
            std::int32_t sum = 0;
            for (std::int32_t i = 0; i <= n; ++i) sum += std::abs(q[static_cast<std::size_t>(i)] - q[static_cast<std::size_t>(i + k)]);
            ASSERT_EQ(plain[static_cast<std::size_t>(k)], sum);
        }
        for (const Simd simd : {Simd::Sse2, Simd::Avx2, Simd::Avx512}) {
            std::vector<std::int32_t> fast(static_cast<std::size_t>(n) + 1, -1);
            if (!sonorel::detector::coarseDifferenceUsing(simd, q, n, fast)) continue;  // not on this processor
            ASSERT_EQ(fast, plain) << "path " << static_cast<int>(simd) << " n=" << n;
        }
    }
}

namespace {

// Blocks of every kind, of loud and quiet levels: notes from 30 Hz to 8 kHz, pure and with
// partials, decaying, starting inside the block, noisy, noise alone, and quiet ones whose samples
// span fewer than 256 values.
std::vector<std::vector<std::int16_t>> variedBlocks() {
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::normal_distribution<double> gauss(0.0, 1.0);
    std::vector<std::vector<std::int16_t>> blocks;
    for (int i = 0; i < 600; ++i) {
        const double hz = 30.0 * std::pow(2.0, 8.1 * unit(rng));
        const double amplitude = std::pow(10.0, 1.5 + 3.0 * unit(rng));
        std::vector<std::int16_t> x;
        switch (i % 5) {
        case 0: x = sine(hz, amplitude, 4410, 6.28 * unit(rng)); break;
        case 1: x = sonorel::test::harmonic(hz, unit(rng) < 0.7, amplitude, 4410, rng); break;
        case 2: {
            x = sonorel::test::harmonic(hz, true, amplitude, 4410, rng);
            const double decay = 300.0 + 3000.0 * unit(rng);
            for (std::size_t n = 0; n < x.size(); ++n) x[n] = static_cast<std::int16_t>(std::lround(x[n] * std::exp(-static_cast<double>(n) / decay)));
            break;
        }
        case 3: {
            x = sine(hz, amplitude, 4410);
            const double noise = amplitude * 0.3 * unit(rng);
            for (auto& v : x) v = static_cast<std::int16_t>(std::clamp(std::lround(v + noise * gauss(rng)), -32768L, 32767L));
            break;
        }
        default: {
            x.resize(4410);
            for (auto& v : x) v = static_cast<std::int16_t>(std::clamp(std::lround(amplitude * gauss(rng)), -32768L, 32767L));
            const auto start = static_cast<std::size_t>(4000 * unit(rng));
            if (i % 2 == 0) std::fill(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(start), std::int16_t{0});
        }
        }
        blocks.push_back(std::move(x));
    }
    return blocks;
}

}  // namespace

// Read only where the result depends on it, the difference function gives findPitch and the
// octave choice's candidates exactly what the whole of it gives, at every span.
TEST(differenceFunction, WorkedOutOnDemandGivesWhatTheWholeGives) {
    sonorel::detector::DifferenceFunction lazy;
    lazy.reserve(kN);
    std::vector<std::int32_t> sums;
    std::vector<sonorel::Candidate> fromWhole, fromLazy;
    int found = 0, boundsOnly = 0;
    for (const auto& block : variedBlocks()) {
        for (const std::int32_t n : {kN, 700, 63}) {
            const auto whole = findPitchDip(block, n, kRate, &sums);
            const auto partly = findPitchDip(block, n, kRate, lazy);
            ASSERT_EQ(partly.outcome, whole.outcome);
            ASSERT_EQ(partly.m, whole.m);
            ASSERT_EQ(partly.j, whole.j);
            ASSERT_EQ(partly.frequency, whole.frequency);
            if (whole.outcome == sonorel::detector::DipOutcome::Unsteady || whole.outcome == sonorel::detector::DipOutcome::BadArguments) continue;
            for (std::int32_t k = 0; k <= n; ++k) {
                ASSERT_LE(lazy.lowest(k), sums[static_cast<std::size_t>(k)]);
                ASSERT_GE(lazy.highest(k), sums[static_cast<std::size_t>(k)]);
            }
            if (whole.outcome != sonorel::detector::DipOutcome::Found) continue;
            ++found;
            if (lazy.exactLags() < n / 4) ++boundsOnly;
            for (const double held : {0.0, 0.5 * (whole.m + whole.j) * 2.03, 0.5 * (whole.m + whole.j) * 0.49}) {
                sonorel::candidateLags(whole, sums, held, fromWhole);
                sonorel::candidateLags(partly, lazy, held, fromLazy);
                ASSERT_EQ(fromLazy.size(), fromWhole.size());
                for (std::size_t c = 0; c < fromWhole.size(); ++c) {
                    ASSERT_EQ(fromLazy[c].lag, fromWhole[c].lag);
                    ASSERT_EQ(fromLazy[c].multiple, fromWhole[c].multiple);
                }
            }
            ASSERT_EQ(lazy.largest(), *std::max_element(sums.begin(), sums.end()));
        }
    }
    EXPECT_GT(found, 500);
    // Most notes are read from a small part of the lags.
    EXPECT_GT(boundsOnly, found / 2);
}
