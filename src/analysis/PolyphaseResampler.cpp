// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "analysis/PolyphaseResampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <numeric>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define SONOREL_X86 1
#endif

namespace sonorel {
namespace {

// The band kept and the band rejected, in Hz: what the filter lets through above 22.05 kHz
// folds back above 44.1 - 26.1 = 18 kHz.
constexpr double kPassbandHz = 17500.0;
constexpr double kStopbandHz = 26100.0;
constexpr double kRejectionDb = 85.0;
// Taps come in pairs of vectors of eight.
constexpr std::size_t kTapGroup = 16;
// Input taken at a time into the converter's own buffer.
constexpr std::size_t kChunk = 4096;
// Floats in a cache line.
constexpr std::size_t kLine = 64 / sizeof(float);
// The most outputs a kernel works out at once.
constexpr std::size_t kBatch = 8;

// What one run of outputs reads. Output j of a period of `up` outputs takes the taps from
// rows + rowOf[j] and the input from buffer + base + offset[j]; the next period starts `down`
// samples on. The tables run kBatch entries past a period, so a batch starting in one needs no
// wrap.
struct FilterRun {
    const float* rows;
    std::size_t taps;
    const std::uint32_t* rowOf;
    const std::uint32_t* offset;
    std::size_t up;
    std::size_t down;
    const float* buffer;
    std::size_t filled;  // samples in `buffer`
};

// Where a run stands: the period's first input in the buffer and the output's place in it.
struct RunAt {
    std::size_t base;
    std::size_t index;

    void advance(const FilterRun& run, std::size_t outputs) {
        index += outputs;
        while (index >= run.up) {
            index -= run.up;
            base += run.down;
        }
    }
};

// Sum of h[k] * x[k], k < taps (a multiple of 16), in the one order every path keeps: sixteen
// lanes, lane l summing the products k = l, l + 16, ... in turn; lanes l and l + 8 added; then
// those eight in pairs, ((0 + 1) + (2 + 3)) + ((4 + 5) + (6 + 7)).
float dotPlain(const float* h, const float* x, std::size_t taps) {
    float lane[16] = {};
    for (std::size_t k = 0; k < taps; k += 16)
        for (std::size_t l = 0; l < 16; ++l) lane[l] += h[k + l] * x[k + l];
    float v[8];
    for (std::size_t l = 0; l < 8; ++l) v[l] = lane[l] + lane[l + 8];
    return ((v[0] + v[1]) + (v[2] + v[3])) + ((v[4] + v[5]) + (v[6] + v[7]));
}

// Writes outputs while `out` has room and the buffer holds their inputs; returns how many.
std::size_t runPlain(const FilterRun& run, RunAt& at, float* out, std::size_t count) {
    std::size_t n = 0;
    while (n < count) {
        const std::size_t x = at.base + run.offset[at.index];
        if (x + run.taps > run.filled) break;
        out[n++] = dotPlain(run.rows + run.rowOf[at.index], run.buffer + x, run.taps);
        at.advance(run, 1);
    }
    return n;
}

#ifdef SONOREL_X86
#pragma GCC diagnostic push
// GCC 12 takes the deliberately undefined vector behind _mm512_shuffle_f32x4 for an uninitialised one.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
// Whether the `count` outputs from `at` have their inputs in the buffer.
__attribute__((always_inline)) inline bool inBuffer(const FilterRun& run, const RunAt& at, std::size_t count) {
    return at.base + run.offset[at.index + count - 1] + run.taps <= run.filled;
}

// The sums of four outputs, eight lanes each (lanes l and l + 8 already added), to the four
// results in dotPlain's order: vhaddps sums pairs within each half.
__attribute__((target("avx2"), always_inline)) inline __m128 finish(__m256 v0, __m256 v1, __m256 v2, __m256 v3) {
    const __m256 pairs = _mm256_hadd_ps(_mm256_hadd_ps(v0, v1), _mm256_hadd_ps(v2, v3));
    return _mm_add_ps(_mm256_castps256_ps128(pairs), _mm256_extractf128_ps(pairs, 1));
}

// runPlain four outputs at a time with AVX2: two vectors of eight lanes per output.
__attribute__((target("avx2"))) std::size_t runAvx2(const FilterRun& run, RunAt& at, float* out, std::size_t count) {
    // A copy: the vector stores below may alias anything, `run` included.
    const FilterRun r = run;
    std::size_t n = 0;
    while (n + 4 <= count && inBuffer(r, at, 4)) {
        const float* h[4];
        const float* x[4];
        for (std::size_t j = 0; j < 4; ++j) {
            h[j] = r.rows + r.rowOf[at.index + j];
            x[j] = r.buffer + at.base + r.offset[at.index + j];
        }
        __m256 lo[4], hi[4];
        for (std::size_t j = 0; j < 4; ++j) {
            lo[j] = _mm256_mul_ps(_mm256_loadu_ps(h[j]), _mm256_loadu_ps(x[j]));
            hi[j] = _mm256_mul_ps(_mm256_loadu_ps(h[j] + 8), _mm256_loadu_ps(x[j] + 8));
        }
        for (std::size_t k = 16; k < r.taps; k += 16) {
            for (std::size_t j = 0; j < 4; ++j) {
                lo[j] = _mm256_add_ps(lo[j], _mm256_mul_ps(_mm256_loadu_ps(h[j] + k), _mm256_loadu_ps(x[j] + k)));
                hi[j] = _mm256_add_ps(hi[j], _mm256_mul_ps(_mm256_loadu_ps(h[j] + k + 8), _mm256_loadu_ps(x[j] + k + 8)));
            }
        }
        _mm_storeu_ps(out + n, finish(_mm256_add_ps(lo[0], hi[0]), _mm256_add_ps(lo[1], hi[1]),
                                      _mm256_add_ps(lo[2], hi[2]), _mm256_add_ps(lo[3], hi[3])));
        n += 4;
        at.advance(r, 4);
    }
    return n + runPlain(r, at, out + n, count - n);
}

bool hasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2") != 0;
    return has;
}

// Within each 128-bit block of a and b: a0 + a1, a2 + a3, b0 + b1, b2 + b3, as vhaddps adds them.
__attribute__((target("avx512f"), always_inline)) inline __m512 pairSums(__m512 a, __m512 b) {
    return _mm512_add_ps(_mm512_shuffle_ps(a, b, 0x88), _mm512_shuffle_ps(a, b, 0xDD));
}

// The sixteen-lane sums of two outputs, lanes l and l + 8 added: [a's eight, b's eight].
__attribute__((target("avx512f"), always_inline)) inline __m512 fold(__m512 a, __m512 b) {
    return _mm512_add_ps(_mm512_shuffle_f32x4(a, b, 0x44), _mm512_shuffle_f32x4(a, b, 0xEE));
}

// The same with AVX-512, eight outputs at a time: one vector of sixteen lanes per output.
__attribute__((target("avx512f"))) std::size_t runAvx512(const FilterRun& run, RunAt& at, float* out, std::size_t count) {
    const FilterRun r = run;
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    std::size_t n = 0;
    while (n + 8 <= count && inBuffer(r, at, 8)) {
        const float* h[8];
        const float* x[8];
        for (std::size_t j = 0; j < 8; ++j) {
            h[j] = r.rows + r.rowOf[at.index + j];
            x[j] = r.buffer + at.base + r.offset[at.index + j];
        }
        __m512 t[8];
        for (std::size_t j = 0; j < 8; ++j) t[j] = _mm512_mul_ps(_mm512_loadu_ps(h[j]), _mm512_loadu_ps(x[j]));
        for (std::size_t k = 16; k < r.taps; k += 16)
            for (std::size_t j = 0; j < 8; ++j)
                t[j] = _mm512_add_ps(t[j], _mm512_mul_ps(_mm512_loadu_ps(h[j] + k), _mm512_loadu_ps(x[j] + k)));
        // Blocks of `sums`: lanes (0 + 1) + (2 + 3) of outputs 0, 2, 4, 6; (4 + 5) + (6 + 7) of
        // the same; then both of outputs 1, 3, 5, 7.
        const __m512 sums = pairSums(pairSums(fold(t[0], t[1]), fold(t[2], t[3])), pairSums(fold(t[4], t[5]), fold(t[6], t[7])));
        const __m256 whole = _mm256_add_ps(_mm512_castps512_ps256(_mm512_shuffle_f32x4(sums, sums, 0x08)),
                                           _mm512_castps512_ps256(_mm512_shuffle_f32x4(sums, sums, 0x0D)));
        _mm256_storeu_ps(out + n, _mm256_permutevar8x32_ps(whole, order));
        n += 8;
        at.advance(r, 8);
    }
    return n + runPlain(r, at, out + n, count - n);
}

bool hasAvx512() {
    static const bool has = __builtin_cpu_supports("avx512f") != 0;
    return has;
}
#pragma GCC diagnostic pop
#endif

// The modified Bessel function of the first kind, order 0: its power series, which for the
// window's arguments (below 20) ends within 60 terms.
double besselI0(double x) {
    const double q = x * x / 4.0;
    double term = 1.0;
    double sum = 1.0;
    for (int k = 1; k < 100 && term > sum * 1e-17; ++k) {
        term *= q / (static_cast<double>(k) * static_cast<double>(k));
        sum += term;
    }
    return sum;
}

// Kaiser's window for a rejection of `db` decibels (Kaiser, "Nonrecursive digital filter
// design using the I0-sinh window function", 1974).
double kaiserBeta(double db) {
    if (db > 50.0) return 0.1102 * (db - 8.7);
    if (db >= 21.0) return 0.5842 * std::pow(db - 21.0, 0.4) + 0.07886 * (db - 21.0);
    return 0.0;
}

}  // namespace

bool PolyphaseResampler::takes(int sourceRate) {
    if (sourceRate <= kSampleRate || sourceRate > kMaxRate) return false;
    return kSampleRate / std::gcd(kSampleRate, sourceRate) <= kMaxUp;
}

bool PolyphaseResampler::has(Path path) {
    switch (path) {
    case Path::Fastest:
    case Path::Plain:
        return true;
#ifdef SONOREL_X86
    case Path::Avx2:
        return hasAvx2();
    case Path::Avx512:
        return hasAvx512();
#else
    case Path::Avx2:
    case Path::Avx512:
        return false;
#endif
    }
    return false;
}

PolyphaseResampler::PolyphaseResampler(int sourceRate, Path path) {
    if (path == Path::Fastest) {
        path = has(Path::Avx512) ? Path::Avx512 : has(Path::Avx2) ? Path::Avx2 : Path::Plain;
    }
    m_path = has(path) ? path : Path::Plain;
    const int common = std::gcd(kSampleRate, sourceRate);
    m_up = kSampleRate / common;
    m_down = sourceRate / common;
    const auto up = static_cast<std::size_t>(m_up);

    // Taps for the rejection over the transition, in input samples, rounded up to whole groups;
    // the window then takes the rejection those taps reach.
    const double transition = (kStopbandHz - kPassbandHz) / sourceRate;  // cycles per input sample
    const double perTap = 2.285 * 2.0 * std::numbers::pi * transition;    // dB per tap
    const auto needed = static_cast<std::size_t>(std::ceil((kRejectionDb - 8.0) / perTap)) + 1;
    m_taps = (needed + kTapGroup - 1) / kTapGroup * kTapGroup;
    const double beta = kaiserBeta(8.0 + perTap * static_cast<double>(m_taps - 1));

    // The prototype at `up` times the source rate (kSampleRate * down): length taps * up - 1
    // (odd, so its centre is a sample), cut off in the middle of the transition.
    const std::size_t length = m_taps * up - 1;
    const double centre = static_cast<double>(length - 1) / 2.0;
    const double cutoff = (kPassbandHz + kStopbandHz) / 2.0 / (static_cast<double>(kSampleRate) * m_down);
    std::vector<double> prototype(length + 1, 0.0);
    double sum = 0.0;
    const double windowScale = 1.0 / besselI0(beta);
    // Symmetric about its centre: half of it is worked out.
    for (std::size_t j = 0; j <= length / 2; ++j) {
        const double t = static_cast<double>(j) - centre;
        const double x = 2.0 * cutoff * t;
        const double sinc = t == 0.0 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
        const double r = t / centre;
        const double window = besselI0(beta * std::sqrt(std::max(0.0, 1.0 - r * r))) * windowScale;
        prototype[j] = sinc * window;
        prototype[length - 1 - j] = prototype[j];
    }
    for (std::size_t j = 0; j < length; ++j) sum += prototype[j];
    // Unity gain at 0 Hz: each phase carries 1 / up of the prototype's sum.
    const double gain = static_cast<double>(up) / sum;
    // Each row starts on a cache line: a whole vector of taps never straddles two.
    m_rows.assign(up * m_taps + kLine, 0.0F);
    const auto address = reinterpret_cast<std::uintptr_t>(m_rows.data());
    const std::size_t rowsAt = (64 - address % 64) % 64 / sizeof(float);
    for (std::size_t p = 0; p < up; ++p)
        for (std::size_t k = 0; k < m_taps; ++k)
            m_rows[rowsAt + p * m_taps + (m_taps - 1 - k)] = static_cast<float>(prototype[p + k * up] * gain);

    // Output j of a period (j < up, the period starting at input q * down) is the prototype's
    // centre at up * input (q * down + j * down / up): its newest input is (j * down + centre) /
    // up on from the period's start, its phase the remainder. Before input 0 the window holds
    // zeros, as many as output 0 reaches back.
    const auto centreAt = static_cast<std::size_t>(centre);
    const auto down = static_cast<std::size_t>(m_down);
    m_lead = centreAt / up + 1 >= m_taps ? 0 : m_taps - 1 - centreAt / up;
    m_rowOf.resize(up + kBatch);
    m_offset.resize(up + kBatch);
    for (std::size_t j = 0; j < up + kBatch; ++j) {
        const std::size_t t = (j % up) * down + centreAt;
        m_rowOf[j] = static_cast<std::uint32_t>(rowsAt + t % up * m_taps);
        m_offset[j] = static_cast<std::uint32_t>(t / up + m_lead + 1 - m_taps + j / up * down);
    }
    m_buffer.assign(down + 2 * m_taps + kChunk, 0.0F);
    restart();
}

void PolyphaseResampler::restart() {
    m_filled = m_lead;
    std::fill(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(m_filled), 0.0F);
    m_base = 0;
    m_index = 0;
    m_taken = 0;
    m_made = 0;
    m_total = 0;
    m_ended = false;
}

void PolyphaseResampler::compact() {
    std::copy(m_buffer.begin() + static_cast<std::ptrdiff_t>(m_base), m_buffer.begin() + static_cast<std::ptrdiff_t>(m_filled),
              m_buffer.begin());
    m_filled -= m_base;
    m_base = 0;
}

ResampleProgress PolyphaseResampler::convert(std::span<const float> input, bool last, std::span<float> out) {
    ResampleProgress progress;
    while (true) {
        std::size_t room = out.size() - progress.produced;
        if (m_ended) room = static_cast<std::size_t>(std::min<std::uint64_t>(room, m_total - m_made));
        const FilterRun run{m_rows.data(), m_taps, m_rowOf.data(), m_offset.data(), static_cast<std::size_t>(m_up),
                            static_cast<std::size_t>(m_down), m_buffer.data(), m_filled};
        RunAt at{m_base, m_index};
        float* to = out.data() + progress.produced;
#ifdef SONOREL_X86
        const std::size_t made = m_path == Path::Avx512 ? runAvx512(run, at, to, room)
                                 : m_path == Path::Avx2 ? runAvx2(run, at, to, room)
                                                        : runPlain(run, at, to, room);
#else
        const std::size_t made = runPlain(run, at, to, room);
#endif
        m_base = at.base;
        m_index = at.index;
        progress.produced += made;
        m_made += made;
        if (made == room) break;  // out is full, or the sound is all given
        if (m_buffer.size() - m_filled < kChunk) compact();
        const std::size_t space = m_buffer.size() - m_filled;
        if (progress.used < input.size()) {
            const std::size_t take = std::min(space, input.size() - progress.used);
            std::copy_n(input.begin() + static_cast<std::ptrdiff_t>(progress.used), take,
                        m_buffer.begin() + static_cast<std::ptrdiff_t>(m_filled));
            m_filled += take;
            progress.used += take;
            m_taken += take;
        } else if (last && !m_ended) {
            // The last output's window reaches at most taps / 2 + 1 past the end: zeros.
            std::fill_n(m_buffer.begin() + static_cast<std::ptrdiff_t>(m_filled), m_taps, 0.0F);
            m_filled += m_taps;
            m_ended = true;
            const auto up = static_cast<std::uint64_t>(m_up);
            const auto down = static_cast<std::uint64_t>(m_down);
            m_total = (m_taken * up + down - 1) / down;
        } else {
            break;
        }
    }
    return progress;
}

}  // namespace sonorel
