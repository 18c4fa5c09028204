// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// Noise gate and pitch detector.
//
// Both read a block of signed 16-bit mono samples and keep no state between calls, so they
// are safe on any thread. findPitch is the classic average-magnitude difference detector:
// it decides whether a block is steady and pitched and gives the period to half a sample;
// analysis/Refine.h measures that period far more precisely.

#include <cstdint>
#include <span>
#include <vector>

namespace sonorel::detector {

// True when one of the samples 0..n, n = round_half_even(lastIndex / 4), is strictly above
// `level` (sample units). Only positive excursions in the first quarter of the block count.
bool isAboveNoise(std::span<const std::int16_t> block, std::int16_t level);

// Why findPitch gave what it gave.
enum class DipOutcome {
    Found,
    BadArguments,  // N outside 1..8191, or fewer than 2N + 1 samples
    Unsteady,      // the two windows' positive-half means differ by half or more
    NoDip,         // no dip closes before lag N at 0.1, 0.2 or 0.3 of the maximum
    NotConfirmed,  // a dip was found, but none at the next threshold up
};

// The dip findPitch settled on: D falls below the confirming threshold at lag `m` and rises
// above it again at lag `j`. `frequency` is 0 when no pitch was found (m and j are then 0).
struct PitchDip {
    float frequency = 0.0F;
    std::int32_t m = 0;
    std::int32_t j = 0;
    DipOutcome outcome = DipOutcome::BadArguments;
};

// findPitch with the dip it used. Needs 1 <= N <= 8191 and at least 2N + 1 samples; otherwise 0.
// When `sums` is given, it receives the difference function D(0..N) as exact integers once the
// steadiness test has passed (it is left empty otherwise), for callers that look at more of it.
PitchDip findPitchDip(std::span<const std::int16_t> block, std::int32_t N, std::int32_t sampleRate,
                      std::vector<std::int32_t>* sums = nullptr);

// Frequency in Hz of the block's fundamental, or exactly 0 when there is none: unsteady
// sound (the positive-half means of the two windows differ by half or more), no dip of the
// difference function that closes before lag N at 0.1, 0.2 or 0.3 of its maximum, or no
// dip at the next threshold up. The period is the middle of the confirmed dip, so results
// come in half-sample steps of period (438.8 / 441.0 Hz around A4 at 44100 Hz).
float findPitch(std::span<const std::int16_t> block, std::int32_t N, std::int32_t sampleRate);

// The difference function D(k) = sum_{i=0..N} |x(i) - x(i+k)| for k = 0..N, as exact integers.
// `out` must hold N + 1 values and `block` at least 2N + 1 samples. Picks AVX-512BW, AVX2 or
// SSE2 at run time by what the processor has (plain loops on other architectures); the sums
// are exact, so every path gives the same numbers.
void differenceFunction(std::span<const std::int16_t> block, std::int32_t N, std::span<std::int32_t> out);

// One way of computing it, for tests and benchmarks: false (and nothing written) when this
// processor or build lacks it.
enum class Simd { Plain, Sse2, Avx2, Avx512 };
bool differenceFunctionUsing(Simd simd, std::span<const std::int16_t> block, std::int32_t N,
                             std::span<std::int32_t> out);

}  // namespace sonorel::detector
