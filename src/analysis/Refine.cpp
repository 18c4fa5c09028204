// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "analysis/Refine.h"

#include "analysis/Simd.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace sonorel {
namespace {

// The period is measured on a low-passed copy of the block. Filtering does not move a period,
// but it takes the upper partials out of the squared-difference function, whose minimum is
// then close to a parabola and interpolates to a small fraction of a sample.
constexpr double kCutoffFloorHz = 2000.0;
constexpr double kCutoffPerFundamental = 2.5;  // keeps the 2nd partial of a tone without fundamental

// The longest lag measured, as a share of the filtered block: precision grows with the lag,
// the noise on each sum falls with the window that remains.
constexpr double kLongestLagShare = 0.62;
// A lag whose difference is more than this share of the signal's energy is no longer a
// repetition of the note (decay, vibrato, another note): stop measuring longer lags.
constexpr double kMaxDifferenceShare = 0.5;

// y[i] = sum over t of h[t] x[i + t], i < n, each sum taken tap by tap in order. kFilterBlock
// outputs at a time keep their sums in registers while each tap is read once for all of them;
// the last block ends at the last output (recomputing a few), so every output is summed by the
// same vector code whatever n and the buffers' alignment.
constexpr std::size_t kFilterBlock = 32;

// e[i + 1] = e[i] + y[i]^2 for from <= i < to: the running energy, one sum after another. Not
// inlined into the filter's clones, one of which could fuse the product into the sum: the same
// sums as choosePeriod's own running energy, to the last bit.
__attribute__((noinline)) SONOREL_UNFUSED_CLONES void extendEnergy(const double* y, double* e, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) e[i + 1] = e[i] + y[i] * y[i];
}

// With `energy` (n + 1 values, energy[0] = 0), also y's running energy: its chain of sums waits on
// each sum before, and runs beside the next outputs' products instead of after all of them.
SONOREL_VECTOR_CLONES void firFilter(const double* x, const double* h, double* y, std::size_t n, double* energy) {
    if (n < kFilterBlock) {
        for (std::size_t i = 0; i < n; ++i) {
            double acc = 0.0;
            for (std::size_t t = 0; t < kFilterTaps; ++t) acc += h[t] * x[i + t];
            y[i] = acc;
        }
        if (energy != nullptr) extendEnergy(y, energy, 0, n);
        return;
    }
    // The energy follows a block behind: outputs just stored are read back once they have left
    // the store buffer.
    std::size_t summed = 0;  // outputs whose energy is in
    std::size_t written = 0;  // outputs written before this block
    for (std::size_t start = 0; start < n; start += kFilterBlock) {
        const std::size_t i = std::min(start, n - kFilterBlock);
        double acc[kFilterBlock] = {};
        for (std::size_t t = 0; t < kFilterTaps; ++t) {
            const double tap = h[t];
#pragma omp simd
            for (std::size_t j = 0; j < kFilterBlock; ++j) acc[j] += tap * x[i + j + t];
        }
#pragma omp simd
        for (std::size_t j = 0; j < kFilterBlock; ++j) y[i + j] = acc[j];
        if (energy != nullptr) {
            extendEnergy(y, energy, summed, written);
            summed = written;
            written = i + kFilterBlock;
        }
    }
    if (energy != nullptr) extendEnergy(y, energy, summed, n);
}

// Sum over the window of (y[i] - y[i + lag])^2, as four partial sums over its quarters, so that
// no step waits for the one before it.
SONOREL_VECTOR_CLONES double squaredDifference(const double* y, std::size_t window, std::size_t lag) {
    const std::size_t q = window / 4;
    double acc0 = 0.0, acc1 = 0.0, acc2 = 0.0, acc3 = 0.0;
    const auto square = [&](std::size_t i) {
        const double d = y[i] - y[i + lag];
        return d * d;
    };
#pragma omp simd reduction(+ : acc0, acc1, acc2, acc3)
    for (std::size_t i = 0; i < q; ++i) {
        acc0 += square(i);
        acc1 += square(i + q);
        acc2 += square(i + 2 * q);
        acc3 += square(i + 3 * q);
    }
    for (std::size_t i = 4 * q; i < window; ++i) acc0 += square(i);
    return (acc0 + acc1) + (acc2 + acc3);
}

struct Minimum {
    double lag = 0.0;    // sub-sample position of the minimum
    double value = 0.0;  // difference at the nearest whole lag
    bool found = false;
};

// Walks downhill from `start` to the nearest local minimum of the squared difference within
// [lo, hi] and interpolates a parabola through it and its neighbours.
Minimum localMinimum(std::span<const double> y, std::size_t window, long start, long lo, long hi) {
    const auto at = [&](long lag) { return squaredDifference(y.data(), window, static_cast<std::size_t>(lag)); };
    Minimum result;
    if (lo < 1 || hi <= lo || start < lo || start > hi) {
        return result;
    }
    long k = start;
    double here = at(k);
    double left = k > lo ? at(k - 1) : here;
    double right = k < hi ? at(k + 1) : here;
    while (true) {
        if (left < here && k - 1 > lo) {
            right = here;
            here = left;
            --k;
            left = at(k - 1);
        } else if (right < here && k + 1 < hi) {
            left = here;
            here = right;
            ++k;
            right = at(k + 1);
        } else {
            break;
        }
    }
    if (!(here <= left && here <= right) || k <= lo || k >= hi) {
        return result;  // the minimum lies on the edge of the allowed range: no interpolation
    }
    const double curvature = left - 2.0 * here + right;
    const double offset = curvature > 0.0 ? 0.5 * (left - right) / curvature : 0.0;
    result.lag = static_cast<double>(k) + std::clamp(offset, -0.5, 0.5);
    result.value = here;
    result.found = true;
    return result;
}

}  // namespace

double measuringCutoff(double lagSamples, std::int32_t sampleRate) {
    return std::max(kCutoffFloorHz, kCutoffPerFundamental * static_cast<double>(sampleRate) / lagSamples);
}

LowPass::LowPass() {
    constexpr double last = kFilterTaps - 1;
    for (std::size_t t = 0; t < kFilterTaps; ++t) {
        const double phase = 2.0 * std::numbers::pi * static_cast<double>(t) / last;
        m_window[t] = 0.42 - 0.5 * std::cos(phase) + 0.08 * std::cos(2.0 * phase);
    }
}

void LowPass::reserve(std::size_t samples) { m_input.reserve(samples); }

void LowPass::setCutoff(double share) {
    if (share == m_share) return;
    m_share = share;
    // sin(n w) for n = 1, 2, ... by the recurrence sin((n + 1) w) = 2 cos(w) sin(n w) - sin((n - 1) w):
    // two calls of the library instead of one per tap.
    constexpr std::size_t half = kFilterTaps / 2;
    const double w = 2.0 * std::numbers::pi * share;
    const double twiceCos = 2.0 * std::cos(w);
    double previous = 0.0;
    double current = std::sin(w);
    m_taps[half] = 2.0 * share * m_window[half];
    double sum = m_taps[half];
    for (std::size_t n = 1; n <= half; ++n) {
        const double sinc = current / (std::numbers::pi * static_cast<double>(n));
        m_taps[half + n] = sinc * m_window[half + n];
        m_taps[half - n] = sinc * m_window[half - n];
        sum += m_taps[half + n] + m_taps[half - n];
        const double next = twiceCos * current - previous;
        previous = current;
        current = next;
    }
    for (double& v : m_taps) v /= sum;
}

void LowPass::filter(std::span<const std::int16_t> samples, double cutoffHz, std::int32_t sampleRate, std::vector<double>& out,
                     std::vector<double>* energy) {
    if (samples.size() < kFilterTaps) {
        out.clear();
        if (energy != nullptr) energy->assign(1, 0.0);
        return;
    }
    setCutoff(std::min(cutoffHz / sampleRate, 0.45));
    m_input.assign(samples.begin(), samples.end());
    // Every output is written below: what a longer vector held before needs no clearing.
    out.resize(samples.size() - kFilterTaps + 1);
    if (energy != nullptr) {
        energy->resize(out.size() + 1);
        (*energy)[0] = 0.0;
    }
    firFilter(m_input.data(), m_taps.data(), out.data(), out.size(), energy != nullptr ? energy->data() : nullptr);
}

std::vector<double> lowPass(std::span<const std::int16_t> samples, double cutoffHz, std::int32_t sampleRate) {
    std::vector<double> y;
    LowPass().filter(samples, cutoffHz, sampleRate, y);
    return y;
}

double refinePeriod(std::span<const double> y, double startLag, double lowestLag, double highestLag) {
    const auto longest = static_cast<long>(kLongestLagShare * static_cast<double>(y.size()));
    const long window = static_cast<long>(y.size()) - longest - 2;
    if (window < 2 || !(startLag >= 2.0) || static_cast<double>(longest) < highestLag + 2.0) return 0.0;

    double energy = 0.0;
    for (long i = 0; i < window; ++i) energy += y[static_cast<std::size_t>(i)] * y[static_cast<std::size_t>(i)];
    const double unrelated = 2.0 * energy;  // expected difference between unrelated stretches
    if (!(energy > 0.0)) return 0.0;

    const auto start = std::lround(startLag);
    const auto lo = static_cast<long>(std::floor(lowestLag)) - 1;
    const auto hi = static_cast<long>(std::ceil(highestLag)) + 1;
    const auto uwindow = static_cast<std::size_t>(window);
    const Minimum first = localMinimum(y, uwindow, std::clamp(start, lo + 1, hi - 1), std::max(1L, lo), hi);
    if (!first.found || first.lag < lowestLag || first.lag > highestLag || first.value > kMaxDifferenceShare * unrelated) {
        return 0.0;
    }
    double period = first.lag;

    // The same minimum at a multiple of the period divides the error by that multiple.
    long multiple = 1;
    while (true) {
        long next = multiple * 2;
        if (static_cast<double>(next) * period + 2.0 > static_cast<double>(longest)) {
            next = static_cast<long>((static_cast<double>(longest) - 2.0) / period);
        }
        if (next <= multiple) {
            break;
        }
        const double expected = static_cast<double>(next) * period;
        const long reach = std::max(1L, static_cast<long>(0.3 * period));
        const auto center = static_cast<long>(std::lround(expected));
        const Minimum at = localMinimum(y, uwindow, center, center - reach, std::min(center + reach, longest));
        if (!at.found || at.value > kMaxDifferenceShare * unrelated) {
            break;
        }
        period = at.lag / static_cast<double>(next);
        multiple = next;
    }
    return period >= lowestLag && period <= highestLag ? period : 0.0;
}

}  // namespace sonorel
