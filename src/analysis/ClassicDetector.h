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

// The same sums on 8-bit samples, C(k) = sum_{i=0..N} |q(i) - q(i+k)| for k = 0..N, as DifferenceFunction
// bounds D with them; `q` holds at least 2N + 1 bytes. Exact on every path, as above.
bool coarseDifferenceUsing(Simd simd, std::span<const std::uint8_t> q, std::int32_t N, std::span<std::int32_t> out);

// The difference function of one block, worked out only as far as a caller needs it.
//
// findPitch reads D at a few lags only: near the first dips, where it crosses the thresholds,
// and at its largest value; the octave choice reads it near the multiples of the period. Every
// other lag only needs to be known to lie clearly above or below a threshold. So D is known in
// three steps, each narrower and dearer than the one before, and a lag is taken a step further
// only where its bounds leave a comparison open (sharpen):
//  - coarse sums C(k) of the samples cut to 8 bits (the top 8 of the bits the block's samples
//    span), summed 64 at a time (psadbw). With s bits cut off, each of the N + 1 differences lies
//    within 2^s - 1 of 2^s times its coarse one:
//        2^s C(k) - (2^s - 1)(N + 1) <= D(k) <= 2^s C(k) + (2^s - 1)(N + 1),
//    a few per cent of D on a note. reset() works them out on every kGridStep-th lag;
//  - between those, C moves from lag to lag by at most sum_i |q(i + k + 1) - q(i + k)|, the
//    coarse samples' own steps (running sums make it one subtraction), which bounds C(k) from
//    the coarse sums on either side;
//  - the exact D(k), the first time it is asked for (at).
// A block whose samples span at most 256 values has exact coarse sums. Keeps a view of the
// block until the next reset; after reserve() for the longest span, nothing allocates. One per
// thread.
class DifferenceFunction {
public:
    // Coarse sums are worked out on lags 0, kGridStep, 2 kGridStep, ... and N.
    static constexpr std::int32_t kGridStep = 3;

    void reserve(std::int32_t N);
    // Starts on `block` (at least 2N + 1 samples, 1 <= N <= 8191): every lag's bounds, no exact D yet.
    void reset(std::span<const std::int16_t> block, std::int32_t N);
    std::int32_t span() const { return m_n; }
    // D(k), 0 <= k <= N, exact: worked out the first time it is asked for.
    std::int32_t at(std::int32_t k);
    // lowest(k) <= D(k) <= highest(k); both are D(k) once it is known.
    std::int32_t lowest(std::int32_t k) const { return m_low[static_cast<std::size_t>(k)]; }
    std::int32_t highest(std::int32_t k) const { return m_high[static_cast<std::size_t>(k)]; }
    // Takes lag k a step further (its coarse sum, then D itself); false when D(k) is known.
    bool sharpen(std::int32_t k);
    // D(k) > value, and D(k) >= value, with no more work than they need.
    bool exceeds(std::int32_t k, std::int32_t value);
    bool reaches(std::int32_t k, std::int32_t value);
    // Bounds of the largest D(k) over all lags; narrowLargest() takes the lags that bound it a
    // step further (false once it is exact), largest() until it is exact.
    std::int32_t largestAtLeast() const { return m_largestLow; }
    std::int32_t largestAtMost() const;
    bool narrowLargest();
    std::int32_t largest();
    // How many lags are known exactly since reset (for tests and benchmarks).
    std::int32_t exactLags() const { return m_exactLags; }

private:
    enum class Known : std::uint8_t { Neighbours, Coarse, Exact };
    void setCoarse(std::size_t k, std::int32_t coarse);
    void setExact(std::size_t k, std::int32_t value);
    const std::uint8_t* coarseSamples() const { return m_coarse.data() + m_coarseStart; }

    std::span<const std::int16_t> m_block;
    std::int32_t m_n = 0;
    bool m_narrow = true;   // no two samples more than 32767 apart
    int m_shift = 0;        // bits cut off
    std::int32_t m_slack = 0;
    std::vector<std::uint8_t> m_coarse;
    std::size_t m_coarseStart = 0;
    std::vector<std::int32_t> m_low;  // equal to m_high where D is known
    std::vector<std::int32_t> m_high;
    std::vector<Known> m_known;
    std::vector<std::uint8_t> m_steps;  // |q(t + 1) - q(t)|
    std::vector<std::int32_t> m_moves;  // how far C can move from each lag to the next
    std::vector<std::int32_t> m_grid;   // the coarse sums reset() works out
    std::int32_t m_largestLow = 0;
    std::int32_t m_exactLags = 0;
};

// findPitchDip reading D through `D` (reset here on the block once the steadiness test has
// passed), which it works out only where the result depends on it: the same result in every case.
PitchDip findPitchDip(std::span<const std::int16_t> block, std::int32_t N, std::int32_t sampleRate,
                      DifferenceFunction& D);

}  // namespace sonorel::detector
