// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "analysis/ClassicDetector.h"

#include "analysis/Simd.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define SONOREL_X86 1
#endif

namespace sonorel::detector {
namespace {

constexpr std::int32_t kMaxSpan = 8191;
constexpr std::size_t kLine = 64;  // bytes in a cache line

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

// The vector kernels work out lags first..last of D into out[0..last - first].
template <bool Narrow>
__attribute__((target("avx2"))) void differenceAvx2(const std::int16_t* x, std::int32_t N, std::int32_t first,
                                                    std::int32_t last, std::int32_t* out) {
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
    for (std::int32_t k = first; k <= last; ++k) {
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
        out[k - first] = _mm_cvtsi128_si32(s) + bias;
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
__attribute__((target("avx512bw"))) void differenceAvx512(const std::int16_t* x, std::int32_t N, std::int32_t first,
                                                         std::int32_t last, std::int32_t* out) {
    const std::int32_t count = N + 1;
    const std::int32_t full = count - count % 32;
    const std::int32_t rest = count - full;
    const __mmask32 tail = rest > 0 ? static_cast<__mmask32>((1U << rest) - 1U) : 0U;
    const std::int32_t lanes = full + (rest > 0 ? 32 : 0);
    const std::int32_t bias = Narrow ? 0 : 32768 * lanes;
    for (std::int32_t k = first; k <= last; ++k) {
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
        out[k - first] = _mm512_reduce_add_epi32(_mm512_add_epi32(acc0, acc1)) + bias;
    }
}

// The same with SSE2, which every x86-64 has.
void differenceSse2(const std::int16_t* x, std::int32_t N, std::int32_t first, std::int32_t last, std::int32_t* out) {
    const std::int32_t count = N + 1;
    const std::int32_t vecEnd = count - count % 8;
    const __m128i bias = _mm_set1_epi16(static_cast<short>(0x8000));
    const __m128i ones = _mm_set1_epi16(1);
    for (std::int32_t k = first; k <= last; ++k) {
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
        out[k - first] = _mm_cvtsi128_si32(s) + 32768 * vecEnd + tailSum(x, k, vecEnd, count);
    }
}

// The coarse sums C(k) = sum_{i=0..N} |q(i) - q(i + k)| of 8-bit samples: psadbw sums the
// absolute differences of eight bytes at a time into a 64-bit lane. The last partial vector
// keeps only the lanes of the window, on both sides, so the lanes beyond it count 0.
// The coarse kernels work out lags first, first + step, ... up to last into out[0], out[1], ...
__attribute__((target("avx512bw"))) void coarseAvx512(const std::uint8_t* q, std::int32_t N, std::int32_t first,
                                                     std::int32_t last, std::int32_t step, std::int32_t* out) {
    const std::int32_t count = N + 1;
    const std::int32_t full = count - count % 64;
    const std::int32_t rest = count - full;
    const __mmask64 tail = rest > 0 ? (~0ULL >> (64 - rest)) : 0ULL;
    for (std::int32_t k = first; k <= last; k += step) {
        __m512i acc0 = _mm512_setzero_si512();
        __m512i acc1 = _mm512_setzero_si512();
        std::int32_t i = 0;
        for (; i + 128 <= full; i += 128) {
            acc0 = _mm512_add_epi64(acc0, _mm512_sad_epu8(_mm512_loadu_si512(q + i), _mm512_loadu_si512(q + i + k)));
            acc1 = _mm512_add_epi64(acc1, _mm512_sad_epu8(_mm512_loadu_si512(q + i + 64), _mm512_loadu_si512(q + i + k + 64)));
        }
        for (; i < full; i += 64) {
            acc0 = _mm512_add_epi64(acc0, _mm512_sad_epu8(_mm512_loadu_si512(q + i), _mm512_loadu_si512(q + i + k)));
        }
        if (rest > 0) {
            acc1 = _mm512_add_epi64(acc1, _mm512_sad_epu8(_mm512_maskz_loadu_epi8(tail, q + full),
                                                          _mm512_maskz_loadu_epi8(tail, q + full + k)));
        }
        out[(k - first) / step] = static_cast<std::int32_t>(_mm512_reduce_add_epi64(_mm512_add_epi64(acc0, acc1)));
    }
}

__attribute__((target("avx2"), always_inline)) inline __m256i load8(const std::uint8_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

__attribute__((target("avx2"))) void coarseAvx2(const std::uint8_t* q, std::int32_t N, std::int32_t first,
                                                std::int32_t last, std::int32_t step, std::int32_t* out) {
    const std::int32_t count = N + 1;
    const std::int32_t full = count - count % 32;
    const std::int32_t rest = count - full;
    // As in differenceAvx2, the last partial vector is the 32 bytes ending at `count`.
    alignas(32) std::uint8_t keepLanes[32];
    for (int lane = 0; lane < 32; ++lane) keepLanes[lane] = lane >= 32 - rest ? 0xFF : 0;
    const __m256i keep = _mm256_load_si256(reinterpret_cast<const __m256i*>(keepLanes));
    for (std::int32_t k = first; k <= last; k += step) {
        __m256i acc0 = _mm256_setzero_si256();
        __m256i acc1 = _mm256_setzero_si256();
        std::int32_t i = 0;
        for (; i + 64 <= full; i += 64) {
            acc0 = _mm256_add_epi64(acc0, _mm256_sad_epu8(load8(q + i), load8(q + i + k)));
            acc1 = _mm256_add_epi64(acc1, _mm256_sad_epu8(load8(q + i + 32), load8(q + i + k + 32)));
        }
        for (; i < full; i += 32) acc0 = _mm256_add_epi64(acc0, _mm256_sad_epu8(load8(q + i), load8(q + i + k)));
        if (rest > 0 && count >= 32) {
            acc1 = _mm256_add_epi64(acc1, _mm256_sad_epu8(_mm256_and_si256(load8(q + count - 32), keep),
                                                          _mm256_and_si256(load8(q + count - 32 + k), keep)));
        }
        const __m256i acc = _mm256_add_epi64(acc0, acc1);
        const __m128i s = _mm_add_epi64(_mm256_castsi256_si128(acc), _mm256_extracti128_si256(acc, 1));
        out[(k - first) / step] = static_cast<std::int32_t>(_mm_cvtsi128_si64(_mm_add_epi64(s, _mm_unpackhi_epi64(s, s))));
    }
}

void coarseSse2(const std::uint8_t* q, std::int32_t N, std::int32_t first, std::int32_t last, std::int32_t step,
                std::int32_t* out) {
    const std::int32_t count = N + 1;
    const std::int32_t full = count - count % 16;
    const auto load = [](const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    for (std::int32_t k = first; k <= last; k += step) {
        __m128i acc = _mm_setzero_si128();
        for (std::int32_t i = 0; i < full; i += 16) acc = _mm_add_epi64(acc, _mm_sad_epu8(load(q + i), load(q + i + k)));
        std::int32_t sum = static_cast<std::int32_t>(_mm_cvtsi128_si64(_mm_add_epi64(acc, _mm_unpackhi_epi64(acc, acc))));
        for (std::int32_t i = full; i < count; ++i) sum += std::abs(q[i] - q[i + k]);
        out[(k - first) / step] = sum;
    }
}
#pragma GCC diagnostic pop

bool hasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2") != 0;
    return has;
}

bool hasAvx512bw() {
    static const bool has = __builtin_cpu_supports("avx512bw") != 0;
    return has;
}
#endif

// One lag of the coarse sums, plainly.
std::int32_t coarseAt(const std::uint8_t* q, std::int32_t N, std::int32_t k) {
    std::int32_t s = 0;
    for (std::int32_t i = 0; i <= N; ++i) s += std::abs(q[i] - q[i + k]);
    return s;
}

// Coarse sums at lags first, first + step, ... up to last into out[0], out[1], ..., the fastest way this processor has.
void coarseLags(const std::uint8_t* q, std::int32_t N, std::int32_t first, std::int32_t last, std::int32_t step,
                std::int32_t* out) {
#ifdef SONOREL_X86
    if (hasAvx512bw()) {
        coarseAvx512(q, N, first, last, step, out);
        return;
    }
    if (hasAvx2() && N >= 31) {
        coarseAvx2(q, N, first, last, step, out);
        return;
    }
    coarseSse2(q, N, first, last, step, out);
#else
    for (std::int32_t k = first; k <= last; k += step) out[(k - first) / step] = coarseAt(q, N, k);
#endif
}

// Lags first..last of D into out[0..last - first], the fastest way this processor has.
void differenceRange(std::span<const std::int16_t> block, std::int32_t N, bool narrow, std::int32_t first,
                     std::int32_t last, std::int32_t* out) {
    const std::int16_t* x = block.data();
#ifdef SONOREL_X86
    if (hasAvx512bw() && N >= 31) {
        narrow ? differenceAvx512<true>(x, N, first, last, out) : differenceAvx512<false>(x, N, first, last, out);
        return;
    }
    if (hasAvx2() && N >= 31) {
        narrow ? differenceAvx2<true>(x, N, first, last, out) : differenceAvx2<false>(x, N, first, last, out);
        return;
    }
    differenceSse2(x, N, first, last, out);
#else
    (void)narrow;
    for (std::int32_t k = first; k <= last; ++k) out[k - first] = differenceAt(x, N, k);
#endif
}

bool spansNarrow(std::span<const std::int16_t> samples) {
    const auto [lo, hi] = std::minmax_element(samples.begin(), samples.end());
    // No difference exceeds the span of the samples: within 32767 it fits a signed lane.
    return static_cast<std::int32_t>(*hi) - static_cast<std::int32_t>(*lo) <= 32767;
}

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

// The sum of the samples of x[0..n) that are above 0, exactly.
SONOREL_VECTOR_CLONES std::int32_t positiveSum(const std::int16_t* x, std::int32_t n) {
    std::int32_t sum = 0;
    for (std::int32_t i = 0; i < n; ++i) sum += x[i] > 0 ? x[i] : 0;
    return sum;
}

// Sum1 or Sum2 of the steadiness test: the positive samples of x[0..n) added in single precision
// in index order. While the exact sum stays within 2^24 every partial sum is a whole number a
// single holds, so no addition rounds and the sum is the exact one.
float positiveHalfSum(const std::int16_t* x, std::int32_t n) {
    constexpr std::int32_t kExactInSingle = 1 << 24;
    if (const std::int32_t exact = positiveSum(x, n); exact <= kExactInSingle) return static_cast<float>(exact);
    float sum = 0.0F;
    for (std::int32_t i = 0; i < n; ++i) {
        if (x[i] > 0) sum += static_cast<float>(x[i]);
    }
    return sum;
}

// The steadiness test (steps 1 to 3): the positive halves of the two windows must carry similar energy.
bool isSteady(std::span<const std::int16_t> block, std::int32_t N) {
    const float sum1 = positiveHalfSum(block.data(), N + 1);
    const float sum2 = positiveHalfSum(block.data() + N + 1, N);
    const float a1 = single(static_cast<double>(sum1) / static_cast<double>(N));
    const float a2 = single(static_cast<double>(sum2) / static_cast<double>(N));
    const float lo = single(static_cast<double>(a2) - static_cast<double>(a2) * 0.5);
    const float hi = single(static_cast<double>(a2) + static_cast<double>(a2) * 0.5);
    return lo < a1 && hi > a1;
}

// The lowest and highest of x[0..n), n >= 1.
SONOREL_VECTOR_CLONES std::pair<std::int16_t, std::int16_t> sampleRange(const std::int16_t* x, std::size_t n) {
    std::int16_t lowest = x[0];
    std::int16_t highest = x[0];
    for (std::size_t i = 1; i < n; ++i) {
        lowest = std::min(lowest, x[i]);
        highest = std::max(highest, x[i]);
    }
    return {lowest, highest};
}

// The top 8 bits of what x spans: (x >> shift) - base.
SONOREL_VECTOR_CLONES void cutTo8Bits(const std::int16_t* x, std::size_t n, int shift, int base, std::uint8_t* q) {
    for (std::size_t i = 0; i < n; ++i) q[i] = static_cast<std::uint8_t>((x[i] >> shift) - base);
}

// d[t] = |q(t + 1) - q(t)| for t < n - 1; returns the sum of the first `window` of them.
SONOREL_VECTOR_CLONES std::int32_t sampleSteps(const std::uint8_t* q, std::size_t n, std::uint8_t* d, std::size_t window) {
    for (std::size_t t = 0; t + 1 < n; ++t) d[t] = static_cast<std::uint8_t>(std::abs(q[t + 1] - q[t]));
    std::int32_t sum = 0;
    for (std::size_t t = 0; t < window; ++t) sum += d[t];
    return sum;
}

// sum |q(i) - mean| over q[0..n), n >= 1, to within the rounding of the mean: how far the
// samples spread.
SONOREL_VECTOR_CLONES std::int64_t spreadAround(const std::uint8_t* q, std::size_t n) {
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += q[i];
    const auto mean = static_cast<std::int32_t>(sum / static_cast<std::int64_t>(n));
    std::int64_t spread = 0;
    for (std::size_t i = 0; i < n; ++i) spread += std::abs(q[i] - mean);
    return spread;
}

bool validArguments(std::span<const std::int16_t> block, std::int32_t N) {
    // Above kMaxSpan the integer sums and level products could leave the 32-bit range.
    return N >= 1 && N <= kMaxSpan && block.size() >= static_cast<std::size_t>(2) * static_cast<std::size_t>(N) + 1;
}

PitchDip foundDip(std::int32_t m, std::int32_t j, std::int32_t sampleRate) {
    PitchDip result;
    const float P = single(static_cast<double>(j - m) / 2.0 + static_cast<double>(m));
    result.frequency = single(static_cast<double>(sampleRate) / static_cast<double>(P));
    result.m = m;
    result.j = j;
    result.outcome = DipOutcome::Found;
    return result;
}

// The least whole number whose single is at or above t, and the greatest whose single is at or
// below it: single() keeps the order of whole numbers, so comparisons of single(D) with t become
// comparisons of D with these.
std::int64_t leastAtOrAbove(float t) {
    auto v = static_cast<std::int64_t>(std::ceil(static_cast<double>(t)));
    while (static_cast<float>(v - 1) >= t) --v;
    while (static_cast<float>(v) < t) ++v;
    return v;
}

std::int64_t greatestAtOrBelow(float t) { return leastAtOrAbove(std::nextafter(t, INFINITY)) - 1; }

// The threshold scans of findPitch (steps 5 and 6) on a DifferenceFunction. Until Dmax is known
// exactly, each threshold is known to lie between its values for the least and the greatest
// Dmax possible, and each comparison is settled by the bounds of D where it can be: a lag is
// worked out only where its bounds straddle the threshold. A comparison the threshold's own
// spread leaves open makes the scan give up (Open): it is then run again with Dmax exact.
class ThresholdScan {
public:
    enum class Truth : std::uint8_t { No, Yes, Open };
    // single(D) < T for every T possible when D < below, for none when D >= notBelow; single(D) > T
    // for every T when D > above, for none when D <= notAbove.
    struct Threshold {
        std::int64_t below;
        std::int64_t notBelow;
        std::int64_t above;
        std::int64_t notAbove;
    };

    ThresholdScan(DifferenceFunction& D, std::int32_t dmaxLow, std::int32_t dmaxHigh)
        : m_d(D), m_n(D.span()), m_dmaxLow(dmaxLow), m_dmaxHigh(dmaxHigh) {}

    Threshold at(std::int32_t level) const {
        const float low = threshold(level, m_dmaxLow);
        const float high = threshold(level, m_dmaxHigh);
        return {leastAtOrAbove(low), leastAtOrAbove(high), greatestAtOrBelow(high), greatestAtOrBelow(low)};
    }

    // single(D(k)) < T, and single(D(k)) > T, from the bounds alone.
    Truth belowByBounds(std::int32_t k, const Threshold& t) const {
        if (m_d.highest(k) < t.below) return Truth::Yes;
        if (m_d.lowest(k) >= t.notBelow) return Truth::No;
        return Truth::Open;
    }
    Truth aboveByBounds(std::int32_t k, const Threshold& t) const {
        if (m_d.lowest(k) > t.above) return Truth::Yes;
        if (m_d.highest(k) <= t.notAbove) return Truth::No;
        return Truth::Open;
    }
    // The same, taking D(k) further while its bounds do not settle it.
    Truth below(std::int32_t k, const Threshold& t) {
        for (;;) {
            const Truth byBounds = belowByBounds(k, t);
            if (byBounds != Truth::Open || !m_d.sharpen(k)) return byBounds;
        }
    }
    Truth above(std::int32_t k, const Threshold& t) {
        for (;;) {
            const Truth byBounds = aboveByBounds(k, t);
            if (byBounds != Truth::Open || !m_d.sharpen(k)) return byBounds;
        }
    }

    // D falls through T at k: D(k) < T and D(k - 1) > T.
    Truth crossesAt(std::int32_t k, const Threshold& t) {
        Truth falls = belowByBounds(k, t);
        Truth before = aboveByBounds(k - 1, t);
        if (falls == Truth::No || before == Truth::No) return Truth::No;
        if (falls == Truth::Open && (falls = below(k, t)) == Truth::No) return Truth::No;
        if (before == Truth::Open && (before = above(k - 1, t)) == Truth::No) return Truth::No;
        return falls == Truth::Yes && before == Truth::Yes ? Truth::Yes : Truth::Open;
    }

    // The first j after k with D(j) > T if it comes before lag N, else N; -1 when that is open.
    std::int32_t riseAfter(std::int32_t k, const Threshold& t) {
        for (std::int32_t j = k + 1; j < m_n; ++j) {
            const Truth rises = above(j, t);
            if (rises == Truth::Yes) return j;
            if (rises == Truth::Open) return -1;
        }
        return m_n;
    }

    // The first dip at threshold t that rises again before lag N: {m, j}, {0, 0} for none,
    // {-1, -1} when that is open. A dip that does not rise again before N ends the scan: D stays
    // at or below T after it, so no other dip can start there.
    std::pair<std::int32_t, std::int32_t> firstDip(const Threshold& t) {
        for (std::int32_t k = 2; k <= m_n - 2; ++k) {
            // Most lags lie clearly above the threshold, or follow one clearly below it.
            if (m_d.lowest(k) >= t.notBelow || m_d.highest(k - 1) <= t.notAbove) continue;
            const Truth falls = crossesAt(k, t);
            if (falls == Truth::No) continue;
            if (falls == Truth::Open) return {-1, -1};
            const std::int32_t j = riseAfter(k, t);
            if (j < 0) return {-1, -1};
            return j < m_n ? std::pair{k, j} : std::pair{0, 0};
        }
        return {0, 0};
    }

    // Steps 5 to 7; nullopt when a comparison was left open.
    std::optional<PitchDip> run(std::int32_t sampleRate) {
        std::int32_t level = 1;
        for (;; ++level) {
            if (level > 3) {
                PitchDip none;
                none.outcome = DipOutcome::NoDip;
                return none;
            }
            const auto [m, j] = firstDip(at(level));
            if (m < 0) return std::nullopt;
            if (m > 0) break;
        }
        const auto [m, j] = firstDip(at(level + 1));
        if (m < 0) return std::nullopt;
        if (m > 0) return foundDip(m, j, sampleRate);
        PitchDip none;
        none.outcome = DipOutcome::NotConfirmed;
        return none;
    }

private:
    DifferenceFunction& m_d;
    std::int32_t m_n;
    std::int32_t m_dmaxLow;
    std::int32_t m_dmaxHigh;
};

// Dmax as findPitch keeps it: the largest D in single precision, back as an integer.
std::int32_t dmaxOf(std::int32_t largest) { return static_cast<std::int32_t>(static_cast<float>(largest)); }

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
        differenceSse2(x, N, 0, N, out.data());
        return true;
    }
    const bool wanted = simd == Simd::Avx512 ? hasAvx512bw() : hasAvx2();
    if (!wanted || N < 31) return false;
    const bool narrow = spansNarrow(block.first(static_cast<std::size_t>(2 * N) + 1));
    if (simd == Simd::Avx512) {
        narrow ? differenceAvx512<true>(x, N, 0, N, out.data()) : differenceAvx512<false>(x, N, 0, N, out.data());
    } else {
        narrow ? differenceAvx2<true>(x, N, 0, N, out.data()) : differenceAvx2<false>(x, N, 0, N, out.data());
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

bool coarseDifferenceUsing(Simd simd, std::span<const std::uint8_t> q, std::int32_t N, std::span<std::int32_t> out) {
    if (simd == Simd::Plain) {
        for (std::int32_t k = 0; k <= N; ++k) out[static_cast<std::size_t>(k)] = coarseAt(q.data(), N, k);
        return true;
    }
#ifdef SONOREL_X86
    if (simd == Simd::Sse2) {
        coarseSse2(q.data(), N, 0, N, 1, out.data());
        return true;
    }
    if (simd == Simd::Avx512) {
        if (!hasAvx512bw()) return false;
        coarseAvx512(q.data(), N, 0, N, 1, out.data());
        return true;
    }
    if (!hasAvx2() || N < 31) return false;
    coarseAvx2(q.data(), N, 0, N, 1, out.data());
    return true;
#else
    return false;
#endif
}

void DifferenceFunction::reserve(std::int32_t N) {
    const auto lags = static_cast<std::size_t>(N) + 1;
    m_coarse.reserve(2 * lags + kLine);
    m_low.reserve(lags);
    m_high.reserve(lags);
    m_known.reserve(lags);
    m_moves.reserve(lags);
    m_steps.reserve(2 * lags);
    m_grid.reserve(lags + 1);
}

void DifferenceFunction::reset(std::span<const std::int16_t> block, std::int32_t N) {
    m_block = block;
    m_n = N;
    m_exactLags = 0;
    m_largestLow = 0;
    const auto samples = static_cast<std::size_t>(2 * N) + 1;
    const auto [lowest, highest] = sampleRange(block.data(), samples);
    m_narrow = highest - lowest <= 32767;
    // The fewest bits cut off that leave the samples within 8 bits; >> rounds towards minus infinity.
    m_shift = 0;
    while (((highest >> m_shift) - (lowest >> m_shift)) > 255) ++m_shift;
    m_slack = ((1 << m_shift) - 1) * (N + 1);
    // The window's bytes start on a cache line: of each pair of vectors compared, one load never
    // straddles two lines.
    m_coarse.resize(samples + kLine);
    const auto misalignment = reinterpret_cast<std::uintptr_t>(m_coarse.data()) % kLine;
    m_coarseStart = misalignment == 0 ? 0 : kLine - misalignment;
    std::uint8_t* q = m_coarse.data() + m_coarseStart;
    cutTo8Bits(block.data(), samples, m_shift, lowest >> m_shift, q);

    const auto lags = static_cast<std::size_t>(N) + 1;
    m_low.resize(lags);
    m_high.resize(lags);
    m_known.assign(lags, Known::Neighbours);

    // How far C can move from lag u to u + 1: m_moves[u] = sum_{i=0..N} |q(i + u + 1) - q(i + u)|,
    // the samples' steps summed over a sliding window.
    m_steps.resize(samples - 1);
    const std::uint8_t* steps = m_steps.data();
    const std::int32_t firstWindow = sampleSteps(q, samples, m_steps.data(), lags);
    m_moves.resize(lags);
    std::int32_t window = firstWindow;
    m_moves[0] = window;
    for (std::size_t u = 1; u + 1 < lags; ++u) {
        window += steps[u + lags - 1] - steps[u - 1];
        m_moves[u] = window;
    }
    // Where the samples move by more than a quarter of their spread from one to the next (noise,
    // the highest notes), C moves as much from lag to lag and bounds nothing between the grid's
    // lags: every lag's coarse sum is worked out.
    const std::int32_t step = 4 * static_cast<std::int64_t>(m_moves[0]) > spreadAround(q, lags) ? 1 : kGridStep;

    // The coarse sums of the grid, lag N the last.
    const auto gridLags = static_cast<std::size_t>(N / step) + 2;
    m_grid.resize(gridLags);
    coarseLags(q, N, 0, N, step, m_grid.data());
    coarseLags(q, N, N, N, 1, &m_grid[gridLags - 1]);

    const auto shift = static_cast<std::uint32_t>(m_shift);
    const std::int32_t mostCoarse = 255 * (N + 1);
    std::int32_t largestLow = 0;
    const auto bound = [&](std::size_t k, std::int32_t least, std::int32_t most, Known known) {
        m_low[k] = std::max(0, static_cast<std::int32_t>(static_cast<std::uint32_t>(least) << shift) - m_slack);
        m_high[k] = static_cast<std::int32_t>(static_cast<std::uint32_t>(most) << shift) + m_slack;
        m_known[k] = known;
        largestLow = std::max(largestLow, m_low[k]);
    };
    for (std::int32_t left = 0, g = 0; left <= N; left = left == N ? N + 1 : std::min(left + step, N), ++g) {
        const auto at = static_cast<std::size_t>(left);
        const std::int32_t atLeft = m_grid[left == N ? gridLags - 1 : static_cast<std::size_t>(g)];
        bound(at, atLeft, atLeft, Known::Coarse);
        if (left == N) break;
        // The lags up to the next one of the grid, bounded from either side.
        const std::int32_t right = std::min(left + step, N);
        const std::int32_t atRight = m_grid[right == N ? gridLags - 1 : static_cast<std::size_t>(g + 1)];
        std::int32_t fromLeft = 0;
        std::int32_t toRight = 0;
        for (std::int32_t k = left + 1; k < right; ++k) toRight += m_moves[static_cast<std::size_t>(k)];
        for (std::int32_t k = left + 1; k < right; ++k) {
            fromLeft += m_moves[static_cast<std::size_t>(k - 1)];
            bound(static_cast<std::size_t>(k), std::max({atLeft - fromLeft, atRight - toRight, 0}),
                  std::min({atLeft + fromLeft, atRight + toRight, mostCoarse}), Known::Neighbours);
            toRight -= m_moves[static_cast<std::size_t>(k)];
        }
    }
    m_largestLow = largestLow;
    if (m_shift == 0) {
        // Nothing was cut off: the grid's coarse sums are D itself.
        for (std::int32_t k = 0; k <= N; k = k == N ? N + 1 : std::min(k + step, N)) {
            m_known[static_cast<std::size_t>(k)] = Known::Exact;
            ++m_exactLags;
        }
    }
    if (m_known[0] != Known::Exact) setExact(0, 0);
}

void DifferenceFunction::setCoarse(std::size_t k, std::int32_t coarse) {
    if (m_shift == 0) {
        setExact(k, coarse);
        return;
    }
    const std::int32_t centre = coarse << m_shift;
    // Both bounds hold: keep the narrower of each.
    m_low[k] = std::max(m_low[k], std::max(0, centre - m_slack));
    m_high[k] = std::min(m_high[k], centre + m_slack);
    m_known[k] = Known::Coarse;
    m_largestLow = std::max(m_largestLow, m_low[k]);
}

void DifferenceFunction::setExact(std::size_t k, std::int32_t value) {
    m_low[k] = m_high[k] = value;
    m_known[k] = Known::Exact;
    ++m_exactLags;
    m_largestLow = std::max(m_largestLow, value);
}

bool DifferenceFunction::sharpen(std::int32_t k) {
    const auto at = static_cast<std::size_t>(k);
    switch (m_known[at]) {
    case Known::Neighbours: {
        std::int32_t coarse = 0;
        coarseLags(coarseSamples(), m_n, k, k, 1, &coarse);
        setCoarse(at, coarse);
        return true;
    }
    case Known::Coarse:
        this->at(k);
        return true;
    case Known::Exact:
        break;
    }
    return false;
}

std::int32_t DifferenceFunction::at(std::int32_t k) {
    const auto at = static_cast<std::size_t>(k);
    if (m_known[at] != Known::Exact) {
        std::int32_t value = 0;
        differenceRange(m_block, m_n, m_narrow, k, k, &value);
        setExact(at, value);
    }
    return m_low[at];
}

bool DifferenceFunction::exceeds(std::int32_t k, std::int32_t value) {
    for (;;) {
        if (lowest(k) > value) return true;
        if (highest(k) <= value || !sharpen(k)) return false;
    }
}

bool DifferenceFunction::reaches(std::int32_t k, std::int32_t value) {
    for (;;) {
        if (lowest(k) >= value) return true;
        if (highest(k) < value || !sharpen(k)) return false;
    }
}

std::int32_t DifferenceFunction::largestAtMost() const {
    std::int32_t most = 0;
    for (const std::int32_t high : m_high) most = std::max(most, high);
    return most;
}

bool DifferenceFunction::narrowLargest() {
    // The lags that might hold a value above the largest known to be reached, each a step
    // further: those known least well first, so that no lag is worked out exactly while a
    // coarse sum might settle what is asked.
    for (const Known step : {Known::Neighbours, Known::Coarse}) {
        bool any = false;
        for (std::int32_t k = 0; k <= m_n; ++k) {
            const auto at = static_cast<std::size_t>(k);
            if (m_known[at] == step && m_high[at] > m_largestLow) any = sharpen(k) || any;
        }
        if (any) return true;
    }
    return false;
}

std::int32_t DifferenceFunction::largest() {
    while (narrowLargest()) {
    }
    return m_largestLow;
}

PitchDip findPitchDip(std::span<const std::int16_t> block, std::int32_t N, std::int32_t sampleRate,
                      std::vector<std::int32_t>* sumsOut) {
    PitchDip result;
    if (sumsOut != nullptr) sumsOut->clear();
    if (!validArguments(block, N)) return result;
    if (!isSteady(block, N)) {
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
        if (j < N) return foundDip(m, j, sampleRate);
    }
    result.outcome = DipOutcome::NotConfirmed;
    return result;
}

PitchDip findPitchDip(std::span<const std::int16_t> block, std::int32_t N, std::int32_t sampleRate,
                      DifferenceFunction& D) {
    PitchDip result;
    if (!validArguments(block, N)) return result;
    if (!isSteady(block, N)) {
        result.outcome = DipOutcome::Unsteady;
        return result;
    }
    D.reset(block, N);
    // Dmax is known to lie within the bounds of the largest D. While a comparison is left open by
    // that spread, the lags that bound it are taken further; once Dmax is exact none is open.
    for (;;) {
        const std::int32_t dmaxLow = dmaxOf(D.largestAtLeast());
        const std::int32_t dmaxHigh = dmaxOf(D.largestAtMost());
        if (const auto dip = ThresholdScan(D, dmaxLow, dmaxHigh).run(sampleRate)) return *dip;
        D.narrowLargest();
    }
}

float findPitch(std::span<const std::int16_t> block, std::int32_t N, std::int32_t sampleRate) {
    return findPitchDip(block, N, sampleRate).frequency;
}

}  // namespace sonorel::detector
