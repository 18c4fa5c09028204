// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "analysis/ClassicDetector.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define SONOREL_X86 1
#endif

namespace sonorel::detector {
namespace {

constexpr std::int32_t kMaxSpan = 8191;

// Nearest integer, ties to even: the default rounding mode of the floating-point unit.
long roundHalfEven(double v) { return std::lrint(v); }

float single(double v) { return static_cast<float>(v); }

// One lag of the difference function, plainly. The vector paths below must agree with it.
[[maybe_unused]] std::int32_t differenceAt(const std::int16_t* x, std::int32_t N, std::int32_t k) {
    std::int32_t s = 0;
    for (std::int32_t i = 0; i <= N; ++i) {
        s += std::abs(static_cast<std::int32_t>(x[i]) - static_cast<std::int32_t>(x[i + k]));
    }
    return s;
}

#ifdef SONOREL_X86
// Plain sum of |x(i) - x(i + k)| for i in [from, count): the tail the vector loops leave.
// Kept out of line: inlined, the compiler vectorises these few samples and slows every lag.
__attribute__((noinline)) std::int32_t tailSum(const std::int16_t* x, std::int32_t k, std::int32_t from, std::int32_t count) {
    std::int32_t sum = 0;
    for (std::int32_t i = from; i < count; ++i) {
        sum += std::abs(static_cast<std::int32_t>(x[i]) - static_cast<std::int32_t>(x[i + k]));
    }
    return sum;
}

// |a - b| of 16-bit lanes, pair-summed into 32-bit lanes.
// General case: |a - b| of two signed 16-bit lanes is at most 65535, and max - min wraps into
// the right unsigned 16-bit value. Flipping its top bit maps it to a signed value 32768 lower,
// which madd can pair-sum; the caller adds 32768 back for every lane it summed.
// Narrow case (no two samples more than 32767 apart): |a - b| fits a signed lane and madd takes it as
// it is, two operations fewer.
// Lanes outside the block's span are zeroed with a mask before the sum: a zero difference
// counts 0 in the narrow case and -32768 in the general one, which the caller's bias undoes.
// These helpers are always inlined into the vector loops, so no vector ever crosses a call.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
// GCC 12 takes the deliberately undefined vector behind _mm512_setzero_si512 for an uninitialised one.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
__attribute__((target("avx2"), always_inline)) inline __m256i load16(const std::int16_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

template <bool Narrow>
__attribute__((target("avx2"), always_inline)) inline __m256i absDiffPairs(__m256i a, __m256i b, __m256i keep) {
    const __m256i ones = _mm256_set1_epi16(1);
    if constexpr (Narrow) {
        return _mm256_madd_epi16(_mm256_and_si256(_mm256_abs_epi16(_mm256_sub_epi16(a, b)), keep), ones);
    } else {
        const __m256i bias = _mm256_set1_epi16(static_cast<short>(0x8000));
        const __m256i d = _mm256_sub_epi16(_mm256_max_epi16(a, b), _mm256_min_epi16(a, b));
        return _mm256_madd_epi16(_mm256_xor_si256(_mm256_and_si256(d, keep), bias), ones);
    }
}

template <bool Narrow>
__attribute__((target("avx2"))) void differenceAvx2(const std::int16_t* x, std::int32_t N, std::int32_t* out) {
    const std::int32_t count = N + 1;
    const std::int32_t full = count - count % 16;
    const std::int32_t rest = count - full;
    // The last partial vector is read as the 16 samples ending at `count`, keeping only its
    // last `rest` lanes: nothing beyond sample 2N is read.
    alignas(32) std::int16_t keepLanes[16];
    for (int lane = 0; lane < 16; ++lane) keepLanes[lane] = lane >= 16 - rest ? -1 : 0;
    const __m256i keepTail = _mm256_load_si256(reinterpret_cast<const __m256i*>(keepLanes));
    const __m256i all = _mm256_set1_epi16(-1);
    const std::int32_t lanes = full + (rest > 0 ? 16 : 0);
    const std::int32_t bias = Narrow ? 0 : 32768 * lanes;
    for (std::int32_t k = 0; k <= N; ++k) {
        __m256i acc0 = _mm256_setzero_si256();
        __m256i acc1 = _mm256_setzero_si256();
        std::int32_t i = 0;
        for (; i + 32 <= full; i += 32) {
            acc0 = _mm256_add_epi32(acc0, absDiffPairs<Narrow>(load16(x + i), load16(x + i + k), all));
            acc1 = _mm256_add_epi32(acc1, absDiffPairs<Narrow>(load16(x + i + 16), load16(x + i + k + 16), all));
        }
        for (; i < full; i += 16) {
            acc0 = _mm256_add_epi32(acc0, absDiffPairs<Narrow>(load16(x + i), load16(x + i + k), all));
        }
        if (rest > 0 && count >= 16) {
            acc1 = _mm256_add_epi32(acc1, absDiffPairs<Narrow>(load16(x + count - 16), load16(x + count - 16 + k), keepTail));
        }
        const __m256i acc = _mm256_add_epi32(acc0, acc1);
        __m128i s = _mm_add_epi32(_mm256_castsi256_si128(acc), _mm256_extracti128_si256(acc, 1));
        s = _mm_add_epi32(s, _mm_shuffle_epi32(s, 0x4E));
        s = _mm_add_epi32(s, _mm_shuffle_epi32(s, 0xB1));
        out[k] = _mm_cvtsi128_si32(s) + bias;
    }
}

// The same with 32 lanes; the last partial vector is a masked load, which reads nothing beyond.
template <bool Narrow>
__attribute__((target("avx512bw"), always_inline)) inline __m512i absDiffPairs512(__m512i a, __m512i b) {
    const __m512i ones = _mm512_set1_epi16(1);
    if constexpr (Narrow) {
        return _mm512_madd_epi16(_mm512_abs_epi16(_mm512_sub_epi16(a, b)), ones);
    } else {
        const __m512i bias = _mm512_set1_epi16(static_cast<short>(0x8000));
        const __m512i d = _mm512_sub_epi16(_mm512_max_epi16(a, b), _mm512_min_epi16(a, b));
        return _mm512_madd_epi16(_mm512_xor_si512(d, bias), ones);
    }
}

template <bool Narrow>
__attribute__((target("avx512bw"))) void differenceAvx512(const std::int16_t* x, std::int32_t N, std::int32_t* out) {
    const std::int32_t count = N + 1;
    const std::int32_t full = count - count % 32;
    const std::int32_t rest = count - full;
    const __mmask32 tail = rest > 0 ? static_cast<__mmask32>((1U << rest) - 1U) : 0U;
    const std::int32_t lanes = full + (rest > 0 ? 32 : 0);
    const std::int32_t bias = Narrow ? 0 : 32768 * lanes;
    for (std::int32_t k = 0; k <= N; ++k) {
        __m512i acc0 = _mm512_setzero_si512();
        __m512i acc1 = _mm512_setzero_si512();
        std::int32_t i = 0;
        for (; i + 64 <= full; i += 64) {
            acc0 = _mm512_add_epi32(acc0, absDiffPairs512<Narrow>(_mm512_loadu_si512(x + i), _mm512_loadu_si512(x + i + k)));
            acc1 = _mm512_add_epi32(acc1, absDiffPairs512<Narrow>(_mm512_loadu_si512(x + i + 32), _mm512_loadu_si512(x + i + k + 32)));
        }
        for (; i < full; i += 32) {
            acc0 = _mm512_add_epi32(acc0, absDiffPairs512<Narrow>(_mm512_loadu_si512(x + i), _mm512_loadu_si512(x + i + k)));
        }
        if (rest > 0) {
            acc1 = _mm512_add_epi32(acc1, absDiffPairs512<Narrow>(_mm512_maskz_loadu_epi16(tail, x + full),
                                                                  _mm512_maskz_loadu_epi16(tail, x + full + k)));
        }
        out[k] = _mm512_reduce_add_epi32(_mm512_add_epi32(acc0, acc1)) + bias;
    }
}
#pragma GCC diagnostic pop

// The same with SSE2, which every x86-64 has.
void differenceSse2(const std::int16_t* x, std::int32_t N, std::int32_t* out) {
    const std::int32_t count = N + 1;
    const std::int32_t vecEnd = count - count % 8;
    const __m128i bias = _mm_set1_epi16(static_cast<short>(0x8000));
    const __m128i ones = _mm_set1_epi16(1);
    for (std::int32_t k = 0; k <= N; ++k) {
        __m128i acc0 = _mm_setzero_si128();
        __m128i acc1 = _mm_setzero_si128();
        std::int32_t i = 0;
        for (; i + 16 <= vecEnd; i += 16) {
            const __m128i a0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(x + i));
            const __m128i b0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(x + i + k));
            const __m128i a1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(x + i + 8));
            const __m128i b1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(x + i + k + 8));
            const __m128i d0 = _mm_sub_epi16(_mm_max_epi16(a0, b0), _mm_min_epi16(a0, b0));
            const __m128i d1 = _mm_sub_epi16(_mm_max_epi16(a1, b1), _mm_min_epi16(a1, b1));
            acc0 = _mm_add_epi32(acc0, _mm_madd_epi16(_mm_xor_si128(d0, bias), ones));
            acc1 = _mm_add_epi32(acc1, _mm_madd_epi16(_mm_xor_si128(d1, bias), ones));
        }
        for (; i < vecEnd; i += 8) {
            const __m128i a0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(x + i));
            const __m128i b0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(x + i + k));
            const __m128i d0 = _mm_sub_epi16(_mm_max_epi16(a0, b0), _mm_min_epi16(a0, b0));
            acc0 = _mm_add_epi32(acc0, _mm_madd_epi16(_mm_xor_si128(d0, bias), ones));
        }
        __m128i s = _mm_add_epi32(acc0, acc1);
        s = _mm_add_epi32(s, _mm_shuffle_epi32(s, 0x4E));
        s = _mm_add_epi32(s, _mm_shuffle_epi32(s, 0xB1));
        out[k] = _mm_cvtsi128_si32(s) + 32768 * vecEnd + tailSum(x, k, vecEnd, count);
    }
}

bool hasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2") != 0;
    return has;
}

bool hasAvx512bw() {
    static const bool has = __builtin_cpu_supports("avx512bw") != 0;
    return has;
}
#endif

// The first lag at or after `from` where D falls strictly through T and then rises strictly
// above it again before lag N. Returns {m, j} or {0, 0}.
struct Dip {
    std::int32_t m = 0;
    std::int32_t j = 0;
};

// D(k) as findPitch compares it: in single precision, as the thresholds are.
float comparedDifference(std::span<const std::int32_t> sums, std::int32_t k) { return static_cast<float>(sums[static_cast<std::size_t>(k)]); }

std::int32_t riseAfter(std::span<const std::int32_t> D, std::int32_t k, std::int32_t N, float T) {
    std::int32_t j = k + 1;
    while (j <= N && !(comparedDifference(D, j) > T)) {
        ++j;
    }
    return j;  // N + 1 when D never rises again
}

bool crossesAt(std::span<const std::int32_t> D, std::int32_t k, float T) {
    return comparedDifference(D, k) < T && comparedDifference(D, k - 1) > T;
}

float threshold(std::int32_t level, std::int32_t dmax) {
    return single(static_cast<double>(level * dmax) * 0.1);
}

}  // namespace

bool isAboveNoise(std::span<const std::int16_t> block, std::int16_t level) {
    if (block.empty()) {
        return false;
    }
    const long n = roundHalfEven(static_cast<double>(block.size() - 1) / 4.0);
    for (long i = 0; i <= n; ++i) {
        if (block[static_cast<std::size_t>(i)] > level) {
            return true;
        }
    }
    return false;
}

bool differenceFunctionUsing(Simd simd, std::span<const std::int16_t> block, std::int32_t N,
                             std::span<std::int32_t> out) {
    const std::int16_t* x = block.data();
    if (simd == Simd::Plain) {
        for (std::int32_t k = 0; k <= N; ++k) out[static_cast<std::size_t>(k)] = differenceAt(x, N, k);
        return true;
    }
#ifdef SONOREL_X86
    // The wide kernels read whole vectors of the span; below 32 samples the plain sums do.
    if (simd == Simd::Sse2) {
        differenceSse2(x, N, out.data());
        return true;
    }
    const bool wanted = simd == Simd::Avx512 ? hasAvx512bw() : hasAvx2();
    if (!wanted || N < 31) return false;
    const auto samples = block.first(static_cast<std::size_t>(2 * N) + 1);
    const auto [lo, hi] = std::minmax_element(samples.begin(), samples.end());
    // No difference exceeds the span of the samples: within 32767 it fits a signed lane.
    const bool narrow = static_cast<std::int32_t>(*hi) - static_cast<std::int32_t>(*lo) <= 32767;
    if (simd == Simd::Avx512) {
        narrow ? differenceAvx512<true>(x, N, out.data()) : differenceAvx512<false>(x, N, out.data());
    } else {
        narrow ? differenceAvx2<true>(x, N, out.data()) : differenceAvx2<false>(x, N, out.data());
    }
    return true;
#else
    return false;
#endif
}

void differenceFunction(std::span<const std::int16_t> block, std::int32_t N, std::span<std::int32_t> out) {
    for (const Simd simd : {Simd::Avx512, Simd::Avx2, Simd::Sse2}) {
        if (differenceFunctionUsing(simd, block, N, out)) return;
    }
    differenceFunctionUsing(Simd::Plain, block, N, out);
}

PitchDip findPitchDip(std::span<const std::int16_t> block, std::int32_t N, std::int32_t sampleRate,
                      std::vector<std::int32_t>* sumsOut) {
    PitchDip result;
    if (sumsOut != nullptr) sumsOut->clear();
    // Above kMaxSpan the integer sums and level products could leave the 32-bit range.
    if (N < 1 || N > kMaxSpan || block.size() < static_cast<std::size_t>(2) * static_cast<std::size_t>(N) + 1) {
        return result;
    }
    const auto x = [&](std::int32_t i) { return block[static_cast<std::size_t>(i)]; };

    // Steadiness: the positive halves of the two windows must carry similar energy.
    float sum1 = 0.0F;
    for (std::int32_t i = 0; i <= N; ++i) {
        if (x(i) > 0) sum1 += static_cast<float>(x(i));
    }
    float sum2 = 0.0F;
    for (std::int32_t i = N + 1; i <= 2 * N; ++i) {
        if (x(i) > 0) sum2 += static_cast<float>(x(i));
    }
    const float a1 = single(static_cast<double>(sum1) / static_cast<double>(N));
    const float a2 = single(static_cast<double>(sum2) / static_cast<double>(N));
    const float lo = single(static_cast<double>(a2) - static_cast<double>(a2) * 0.5);
    const float hi = single(static_cast<double>(a2) + static_cast<double>(a2) * 0.5);
    if (!(lo < a1 && hi > a1)) {
        result.outcome = DipOutcome::Unsteady;
        return result;
    }

    std::vector<std::int32_t> localSums;
    std::vector<std::int32_t>& sums = sumsOut != nullptr ? *sumsOut : localSums;
    sums.resize(static_cast<std::size_t>(N) + 1);  // no allocation once a caller's vector has held N + 1
    differenceFunction(block, N, sums);
    const std::span<const std::int32_t> D = sums;
    std::int32_t dmax = 0;
    for (std::int32_t k = 0; k <= N; ++k) {
        const float d = comparedDifference(D, k);
        if (static_cast<double>(d) > static_cast<double>(dmax)) {
            dmax = static_cast<std::int32_t>(d);
        }
    }

    // First pass: the lowest of 0.1, 0.2, 0.3 of the maximum at which a dip closes before N.
    std::int32_t level = 1;
    float T = threshold(level, dmax);
    std::int32_t k = 2;
    bool found = false;
    while (k <= N) {
        if (crossesAt(D, k, T) && riseAfter(D, k, N, T) < N) {
            found = true;
            break;
        }
        if (k == N) {
            ++level;
            if (level > 3) {
                break;
            }
            T = threshold(level, dmax);
            k = 2;
            continue;
        }
        ++k;
    }
    if (!found) {
        result.outcome = DipOutcome::NoDip;
        return result;
    }

    // Second pass: confirm at the next level up; its dip gives the period.
    T = threshold(level + 1, dmax);
    for (std::int32_t m = 2; m <= N; ++m) {
        if (!crossesAt(D, m, T)) {
            continue;
        }
        const std::int32_t j = riseAfter(D, m, N, T);
        if (j < N) {
            const float P = single(static_cast<double>(j - m) / 2.0 + static_cast<double>(m));
            result.frequency = single(static_cast<double>(sampleRate) / static_cast<double>(P));
            result.m = m;
            result.j = j;
            result.outcome = DipOutcome::Found;
            return result;
        }
    }
    result.outcome = DipOutcome::NotConfirmed;
    return result;
}

float findPitch(std::span<const std::int16_t> block, std::int32_t N, std::int32_t sampleRate) {
    return findPitchDip(block, N, sampleRate).frequency;
}

}  // namespace sonorel::detector
