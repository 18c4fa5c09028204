// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "analysis/Strum.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <numeric>

#include "analysis/BlockAnalysis.h"
#include "analysis/ClassicDetector.h"
#include "analysis/Simd.h"
#include "analysis/StrumPartials.h"

namespace sonorel {
namespace {

// The sound is low-passed (a sixth-order Butterworth filter, run on as the blocks come) and read
// at a quarter of the rate. Below the cutoff lie the partials a string's period is measured on:
// the first dozen of a low string, the first two or three of a high one. Above it the partials of
// real strings drift sharp of the harmonic series (a stiff string's inharmonicity grows with the
// square of the partial's number), so no comb removes them, and what they leave would pass for
// strings that are not there.
constexpr std::size_t kDecimation = 4;
constexpr double kRate = static_cast<double>(kSampleRate) / kDecimation;
constexpr double kCutoffHz = 800.0;
// The window holds one block, or as many as the strings' periods need, up to this many.
constexpr std::size_t kMostBlocks = 4;
constexpr std::size_t kLeastBlocks = 2;
// How far from its target each string's period is searched, at most, cents.
constexpr double kSearchCents = 90.0;
// What the whole cascade leaves must span at least this many samples (at the reduced rate, about
// 27 ms) and two periods of the lowest string, for its energy to say anything.
constexpr std::size_t kLeastResidual = 300;
// A comb whose least-squares gain is lower repeats too little of what it is given to be a string.
constexpr double kLeastGain = 0.5;
// A string's comb must remove at least this share of the (low-passed) sound.
constexpr double kLeastShare = 0.02;
// A comb within this many cents of a whole multiple of a higher string's period must remove at
// least kOwnShare of what it removes as its own, beyond what a second comb on that string would.
constexpr double kMultipleCents = 60.0;
constexpr double kOwnShare = 0.2;
// Where the higher string's comb has gone and a comb at that fraction of comb k's period leaves
// less than this share of what comb k removes, the higher string is read from it.
constexpr double kStandInShare = 0.05;
// The spectral check of a string's first partial: no other string's partial may come within this
// many bins of the window's resolution of it (each string anywhere in its reach); its peak is
// looked for this far either side of the comb's reading, in steps of kPeakStepCents. A peak
// further than kPeakCents from the comb's reading, with a higher string's reading within
// kPeakCents of a whole multiple of that peak or of the reading, is a comb on the other's
// partials; with the higher string's comb gone, the peak must lie further than kStandInPeakCents.
constexpr double kClearBins = 4.0;
constexpr double kPeakSearchCents = 30.0;
constexpr double kPeakStepCents = 2.0;
constexpr double kPeakCents = 5.0;
constexpr double kStandInPeakCents = 10.0;
// Strings below this (a bass's lowest) are the stiffest, as the second look has them.
constexpr double kStiffBelowHz = 65.0;
// The long look's window, in multiples of the second look's (see readFromLongLook()).
constexpr std::size_t kLongLookBlocks = 2;
// Sweeps over the strings before the presence test: each string's estimate moves the others', so
// the sweeps go on (over the whole reach at first, then near the estimates) until no period moves
// by more than kSettled lags, kMostSweeps at most.
constexpr int kWholeSweeps = 2;
constexpr int kMostSweeps = 8;
constexpr double kSettled = 0.005;
// Whole lags either side of the current period a later search looks at.
constexpr long kLocalReach = 2;
// The second refinement looks this far either side of the first, in lags.
constexpr double kFineStep = 0.25;

SONOREL_VECTOR_CLONES double dot(const double* a, const double* b, std::size_t n) {
    double acc = 0.0;
#pragma omp simd reduction(+ : acc)
    for (std::size_t i = 0; i < n; ++i) acc += a[i] * b[i];
    return acc;
}

// Cubic (4-point Lagrange) weights for reading a signal `d` (0 <= d < 1) samples before a
// whole lag n: the taps at t - n + 1, t - n, t - n - 1 and t - n - 2.
struct Cubic {
    double w[4];
    explicit Cubic(double d)
        : w{-d * (d - 1.0) * (d - 2.0) / 6.0, (d + 1.0) * (d - 1.0) * (d - 2.0) / 2.0,
            -(d + 1.0) * d * (d - 2.0) / 2.0, (d + 1.0) * d * (d - 1.0) / 6.0} {}
    double at(const double* z, std::size_t t, std::size_t n) const {
        return w[0] * z[t - n + 1] + w[1] * z[t - n] + w[2] * z[t - n - 1] + w[3] * z[t - n - 2];
    }
};

// z[t] -= gain * z(t - period) for t from the end down to start + n + 2, in place (the samples a
// step reads lie before it and are not yet changed); returns the new start.
std::size_t applyComb(std::vector<double>& z, std::size_t start, double period, double gain) {
    const auto n = static_cast<std::size_t>(std::floor(period));
    const Cubic cubic(period - static_cast<double>(n));
    const std::size_t first = start + n + 2;
    double* data = z.data();
    for (std::size_t t = z.size(); t-- > first;) data[t] -= gain * cubic.at(data, t, n);
    return first;
}

}  // namespace


namespace {

struct Fit {
    double residual = 0.0;
    double gain = 0.0;
};

// The least residual of s = sum x^2 after x - g y with 0 <= g <= 1, given c = sum x y, e = sum y^2.
Fit bestGain(double c, double e, double s) {
    if (!(e > 0.0) || !(c > 0.0)) return {s, 0.0};
    const double g = std::min(c / e, 1.0);
    return {s - 2.0 * g * c + g * g * e, g};
}

// The minimum of the parabola through (-h, a), (0, b), (h, c), as an offset within [-h, h].
double parabolaOffset(double a, double b, double c, double h) {
    const double curvature = a - 2.0 * b + c;
    if (!(curvature > 0.0)) return 0.0;
    return std::clamp(0.5 * h * (a - c) / curvature, -h, h);
}

}  // namespace

StrumAnalyzer::StrumAnalyzer(std::span<const double> targets) : m_targets(targets.begin(), targets.end()) {
    // Each comb searches a little beyond the reach a reading is given for, so that a string a
    // little further off is still cancelled and does not spoil the others' readings; never as
    // far as halfway to the next string of the set.
    const double reported = std::exp2(kStrumReachCents / 1200.0);
    std::size_t needed = 0;  // samples at the reduced rate the whole cascade takes
    double longest = 0.0;
    for (const double hz : m_targets) {
        double nearest = 2.0 * kSearchCents + 20.0;
        for (const double other : m_targets)
            if (other != hz) nearest = std::min(nearest, std::abs(1200.0 * std::log2(other / hz)));
        const double search = std::exp2(std::max(kStrumReachCents, std::min(kSearchCents, nearest / 2.0 - 10.0)) / 1200.0);
        Comb c;
        c.target = kRate / hz;
        c.lowest = c.target / search;
        c.highest = c.target * search;
        c.reportedLowest = c.target / reported;
        c.reportedHighest = c.target * reported;
        c.period = c.target;
        m_combs.push_back(c);
        needed += static_cast<std::size_t>(std::floor(c.highest)) + 3;
        longest = std::max(longest, c.highest);
    }
    m_order.resize(m_combs.size());
    std::iota(m_order.begin(), m_order.end(), std::size_t{0});
    std::sort(m_order.begin(), m_order.end(),
              [&](std::size_t a, std::size_t b) { return m_combs[a].target > m_combs[b].target; });
    m_leastResidual = std::max(kLeastResidual, static_cast<std::size_t>(std::ceil(2.0 * longest)));
    needed += m_leastResidual;

    // The window: whole blocks, enough for the cascade and what it must leave.
    std::size_t blocks = kLeastBlocks;
    while (blocks < kMostBlocks && blocks * kBlockLength / kDecimation < needed) ++blocks;
    const std::size_t length = blocks * kBlockLength / kDecimation;
    m_fits = !m_combs.empty() && length >= needed;
    m_windowSamples = blocks * kBlockLength;
    m_y.assign(length, 0.0);
    m_z.assign(length, 0.0);
    m_prefix.assign(length + 1, 0.0);
    m_fresh.reserve(kBlockLength / kDecimation + 1);
    m_taper.resize(length);
    for (std::size_t i = 0; i < length; ++i)
        m_taper[i] = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * (static_cast<double>(i) + 0.5) / static_cast<double>(length));
    // A string's first partial lies clear when no partial (below the cutoff's reach) of another
    // string can come within kClearBins of the window's resolution of it, each string anywhere in
    // its reach.
    const double clearHz = kClearBins * kRate / static_cast<double>(length);
    for (const double hz : m_targets) {
        bool clear = true;
        for (const double other : m_targets) {
            if (other == hz) continue;
            for (double h = 1.0; h * other < 2.0 * kCutoffHz; h += 1.0) {
                const double gap = std::abs(h * other - hz) - (h * other + hz) * (reported - 1.0);
                if (gap < clearHz) clear = false;
            }
        }
        m_ownFirst.push_back(clear);
    }
    const std::size_t partialBlocks = std::max<std::size_t>(blocks, 4);
    m_partials = std::make_unique<StrumPartials>(m_targets, partialBlocks);
    // Shorter windows for the second look early after a strum's onset (see shortLookFor()): the
    // cancellation's, and every whole number of blocks up to the look's own.
    for (std::size_t early = blocks; early < partialBlocks; ++early)
        m_earlyPartials.push_back(std::make_unique<StrumPartials>(m_targets, early));
    m_below.resize(m_targets.size());
    bool onSeries = false;
    for (std::size_t k = 0; k < m_targets.size(); ++k)
        for (std::size_t j = 0; j < m_targets.size(); ++j) {
            const double ratio = m_targets[k] / m_targets[j];
            const double multiple = std::round(ratio);
            if (multiple >= 2.0 && std::abs(1200.0 * std::log2(ratio / multiple)) < kMultipleCents) {
                m_below[k].push_back(j);
                onSeries = true;
            }
        }
    if (onSeries) {
        m_longPartials = std::make_unique<StrumPartials>(m_targets, kLongLookBlocks * partialBlocks);
        m_long.assign(m_targets.size(), {});
    }
    reset();
    m_result.assign(m_combs.size(), {});
    m_cancelled.assign(m_combs.size(), {});
    m_early.assign(m_combs.size(), {});
}

StrumAnalyzer::~StrumAnalyzer() = default;
StrumAnalyzer::StrumAnalyzer(StrumAnalyzer&&) noexcept = default;
StrumAnalyzer& StrumAnalyzer::operator=(StrumAnalyzer&&) noexcept = default;

double StrumAnalyzer::spectralPeak(double hz) const {
    // The window's spectrum is evaluated (Goertzel's recurrence, every frequency of the grid in
    // one pass over the sound) on a grid of kPeakStepCents around hz; the peak is refined with a
    // parabola through the log magnitudes, and is 0 when it lies on the edge of the grid.
    constexpr int steps = static_cast<int>(kPeakSearchCents / kPeakStepCents);
    constexpr std::size_t grid = 2 * steps + 1;
    std::array<double, grid> coefficient{}, s1{}, s2{}, power{};
    for (std::size_t i = 0; i < grid; ++i) {
        const double f = hz * std::exp2((static_cast<int>(i) - steps) * kPeakStepCents / 1200.0);
        coefficient[i] = 2.0 * std::cos(2.0 * std::numbers::pi * f / kRate);
    }
    for (std::size_t n = 0; n < m_y.size(); ++n) {
        const double x = m_y[n] * m_taper[n];
#pragma omp simd
        for (std::size_t i = 0; i < grid; ++i) {
            const double s0 = x + coefficient[i] * s1[i] - s2[i];
            s2[i] = s1[i];
            s1[i] = s0;
        }
    }
    for (std::size_t i = 0; i < grid; ++i) power[i] = s1[i] * s1[i] + s2[i] * s2[i] - coefficient[i] * s1[i] * s2[i];
    const auto best = static_cast<std::size_t>(std::max_element(power.begin(), power.end()) - power.begin());
    if (best == 0 || best == grid - 1 || !(power[best - 1] > 0.0) || !(power[best + 1] > 0.0)) return 0.0;
    const double offset = parabolaOffset(-std::log(power[best - 1]), -std::log(power[best]), -std::log(power[best + 1]), 1.0);
    return hz * std::exp2((static_cast<double>(static_cast<int>(best) - steps) + offset) * kPeakStepCents / 1200.0);
}

void StrumAnalyzer::reset() {
    if (m_partials) m_partials->reset();
    for (const auto& early : m_earlyPartials) early->reset();
    m_sinceOnset = kLongAgo;
    if (m_longPartials) m_longPartials->reset();
    m_filled = 0;
    m_phase = 0;
    // Butterworth's Q values for the three sections of a sixth-order low-pass.
    m_filter.clear();
    for (const double q : {1.9318516525781366, 0.7071067811865476, 0.5176380902050415}) m_filter.emplace_back(kCutoffHz, q);
}

std::size_t StrumAnalyzer::cascade(std::size_t skip, std::vector<double>& z) const {
    std::copy(m_y.begin(), m_y.end(), z.begin());
    std::size_t start = 0;
    for (const std::size_t j : m_order) {
        const Comb& c = m_combs[j];
        if (j == skip || !c.active || !(c.gain > 0.0)) continue;
        start = applyComb(z, start, c.period, c.gain);
    }
    return start;
}

double StrumAnalyzer::residualFrom(std::size_t start, const std::vector<double>& z) const {
    return dot(z.data() + start, z.data() + start, z.size() - start);
}

bool StrumAnalyzer::search(std::size_t k, bool wholeReach) {
    Comb& comb = m_combs[k];
    comb.interior = false;
    const std::size_t start = cascade(k, m_z);
    const std::size_t length = m_z.size();
    const std::size_t w0 = start + static_cast<std::size_t>(std::floor(comb.highest)) + 3;
    if (w0 + m_leastResidual > length) {
        comb.gain = 0.0;
        return false;
    }
    const double* z = m_z.data();
    const std::size_t n = length - w0;
    m_prefix[start] = 0.0;
    for (std::size_t i = start; i < length; ++i) m_prefix[i + 1] = m_prefix[i] + z[i] * z[i];
    const double s = m_prefix[length] - m_prefix[w0];

    const auto whole = [&](long lag) {
        const auto l = static_cast<std::size_t>(lag);
        return bestGain(dot(z + w0, z + w0 - l, n), m_prefix[length - l] - m_prefix[w0 - l], s);
    };
    const auto fractional = [&](double lag) {
        const auto l = static_cast<std::size_t>(std::floor(lag));
        const Cubic cubic(lag - static_cast<double>(l));
        double c = 0.0, e = 0.0;
        for (std::size_t t = w0; t < length; ++t) {
            const double d = cubic.at(z, t, l);
            c += z[t] * d;
            e += d * d;
        }
        return bestGain(c, e, s);
    };

    const long reachLow = static_cast<long>(std::floor(comb.lowest));
    const long reachHigh = static_cast<long>(std::ceil(comb.highest));
    long lo = reachLow, hi = reachHigh;
    if (!wholeReach) {
        const long at = std::lround(comb.period);
        lo = std::max(reachLow, at - kLocalReach);
        hi = std::min(reachHigh, at + kLocalReach);
    }
    long best = lo;
    double bestResidual = whole(lo).residual;
    for (long lag = lo + 1; lag <= hi; ++lag) {
        const double r = whole(lag).residual;
        if (r < bestResidual) {
            best = lag;
            bestResidual = r;
        }
    }
    if (!wholeReach && (best == lo || best == hi) && best != reachLow && best != reachHigh)
        return search(k, true);  // the period moved further than a local look reaches
    if (best == reachLow || best == reachHigh) {
        // The best period lies at the edge of the reach: the string is further off, or absent.
        const Fit edge = whole(best);
        comb.period = static_cast<double>(best);
        comb.gain = edge.gain;
        return false;
    }
    const double first = static_cast<double>(best) +
                         parabolaOffset(whole(best - 1).residual, bestResidual, whole(best + 1).residual, 1.0);
    const double fine = first + parabolaOffset(fractional(first - kFineStep).residual, fractional(first).residual,
                                               fractional(first + kFineStep).residual, kFineStep);
    const Fit fit = fractional(fine);
    comb.period = fine;
    comb.gain = fit.gain;
    comb.interior = fine > comb.lowest && fine < comb.highest;
    return comb.interior;
}

void StrumAnalyzer::settle() {
    for (int i = 0; i < kMostSweeps; ++i) {
        double moved = 0.0;
        for (const std::size_t k : m_order) {
            if (!m_combs[k].active) continue;
            const double before = m_combs[k].period;
            search(k, i < kWholeSweeps);
            moved = std::max(moved, std::abs(m_combs[k].period - before));
        }
        if (i >= kWholeSweeps && moved < kSettled) break;
    }
}

StrumAnalyzer::Instead StrumAnalyzer::toldApart(std::size_t k, double without, double left) const {
    // m_z holds the cascade without comb k. A comb whose period is a whole multiple of a higher
    // string's removes that string's partials too, and where that string is not quite periodic
    // (it decays, its partials stretch) a second comb on it deepens its notches: comb k removes
    // more than its string's sound would then. A string is told apart only when its comb does
    // clearly better than such a second comb at each such higher string's period, that is, when
    // what it removes lies between the higher string's partials (the lower string's own).
    // A higher string whose comb is out of the cascade may be what comb k has taken the place of
    // (a silent lower string's comb on a sounding higher one): its comb there is one at a whole
    // fraction of comb k's period, within its own search, and must remove clearly less.
    const Comb& c = m_combs[k];
    for (std::size_t j = 0; j < m_combs.size(); ++j) {
        const Comb& other = m_combs[j];
        if (j == k || other.target >= c.period) continue;
        double period = other.period;
        if (other.active && other.gain > 0.0) {
            const double ratio = c.period / other.period;
            const double multiple = std::round(ratio);
            if (multiple < 2.0 || std::abs(1200.0 * std::log2(ratio / multiple)) > kMultipleCents) continue;
        } else {
            period = c.period / std::round(c.period / other.target);
            if (period <= other.lowest || period >= other.highest) continue;
        }
        const auto n = static_cast<std::size_t>(std::floor(period));
        const Cubic cubic(period - static_cast<double>(n));
        const std::size_t from = std::max(m_allStart, n + 2);
        double cross = 0.0, energy = 0.0;
        for (std::size_t t = from; t < m_z.size(); ++t) {
            const double d = cubic.at(m_z.data(), t, n);
            cross += m_z[t] * d;
            energy += d * d;
        }
        const double second = bestGain(cross, energy, without).residual;
        if (second - left < kOwnShare * (without - left))
            return {false, other.active || second - left >= kStandInShare * (without - left) ? k : j, period};
    }
    return {true, k, c.period};
}

std::span<const StrumString> StrumAnalyzer::analyze(std::span<const std::int16_t> block, std::int16_t noiseLevel) {
    take(block);
    return read(block.size() > 1 && detector::isAboveNoise(block, noiseLevel));
}

void StrumAnalyzer::take(std::span<const std::int16_t> block) {
    m_partials->take(block);
    // The shorter windows are read only early after an onset, and only ever hold sound since then.
    if (m_sinceOnset < m_partials->windowSamples() + 2 * kBlockLength)
        for (const auto& early : m_earlyPartials) early->take(block);
    if (m_sinceOnset != kLongAgo) m_sinceOnset = std::min(m_sinceOnset + block.size(), kLongAgo - 1);
    if (m_longPartials) m_longPartials->take(block);
    // Low-passed as it comes; every kDecimation-th sample joins the window.
    m_fresh.clear();
    for (const std::int16_t sample : block) {
        double v = sample;
        for (Section& section : m_filter) v = section.step(v);
        if (m_phase++ % kDecimation == 0) m_fresh.push_back(v);
    }
    const std::size_t length = m_y.size();
    const std::size_t fresh = std::min(m_fresh.size(), length);
    std::memmove(m_y.data(), m_y.data() + fresh, (length - fresh) * sizeof(double));
    std::copy(m_fresh.end() - static_cast<long>(fresh), m_fresh.end(), m_y.end() - static_cast<long>(fresh));
    m_filled = std::min(length, m_filled + fresh);
}

std::span<const StrumString> StrumAnalyzer::read(bool aboveNoise) {
    const std::size_t length = m_y.size();
    std::fill(m_result.begin(), m_result.end(), StrumString{});
    m_withheld = 0;
    m_lookedLong = false;
    if (!m_fits || m_filled < length || !aboveNoise) return m_result;

    for (Comb& c : m_combs) {
        c.active = true;
        c.period = c.target;
        c.gain = 1.0;  // at first each string's comb sits on its target, which cancels most of a string near it
        c.interior = false;
    }
    settle();


    // Strings whose comb is not needed go, the lowest first (see the header), until every comb
    // left removes enough.
    const double floorShare = 1e-12 * dot(m_y.data(), m_y.data(), m_y.size());
    for (std::size_t round = 0; round < m_combs.size(); ++round) {
        const std::size_t allStart = cascade(m_combs.size(), m_z);
        const double left = std::max(residualFrom(allStart, m_z), floorShare);
        if (!(left > 0.0)) break;
        std::size_t unneeded = m_combs.size();
        for (const std::size_t k : m_order) {
            if (!m_combs[k].active) continue;
            cascade(k, m_z);
            if (residualFrom(allStart, m_z) < kStrumPresenceGain * left) {
                unneeded = k;
                break;
            }
        }
        if (unneeded == m_combs.size()) break;
        m_combs[unneeded].active = false;
        settle();
    }

    // A comb that removes only a sliver of the sound explains what the others leave (a silent
    // chord root whose partials the sounding strings all share), not a string.
    const std::size_t allStart = cascade(m_combs.size(), m_z);
    m_allStart = allStart;
    const double left = residualFrom(allStart, m_z);
    const double total = dot(m_y.data() + allStart, m_y.data() + allStart, m_y.size() - allStart);
    for (const std::size_t k : m_order) {
        Comb& c = m_combs[k];
        if (!c.active || !c.interior || c.gain < kLeastGain || c.period < c.reportedLowest ||
            c.period > c.reportedHighest)
            continue;
        cascade(k, m_z);
        const double without = residualFrom(allStart, m_z);
        if (without - left < kLeastShare * total) continue;
        if (const Instead instead = toldApart(k, without, left); !instead.told) {
            // Comb k stood for a higher string whose comb had gone: that string is read from it.
            if (instead.string != k) {
                const Comb& higher = m_combs[instead.string];
                if (instead.period > higher.reportedLowest && instead.period < higher.reportedHighest)
                    m_result[instead.string] = {true, kRate / instead.period};
            }
            continue;
        }
        m_result[k] = {true, kRate / c.period};
    }

    // A string whose first partial lies clear is checked against its spectral peak there (see the
    // header). Where the two disagree and the comb may have sat on a higher string's partials
    // (that string, at a whole multiple of it, reads a whole multiple of the peak or of this
    // comb's reading, or its comb has gone while the peak lies well off), neither is read.
    const auto centsApart = [](double a, double b) { return std::abs(1200.0 * std::log2(a / b)); };
    for (std::size_t k = 0; k < m_combs.size(); ++k) {
        if (!m_result[k].found || !m_ownFirst[k]) continue;
        const double reading = m_result[k].frequency;
        const double peak = spectralPeak(reading);
        if (peak > 0.0 && centsApart(peak, reading) <= kPeakCents) continue;
        bool misplaced = false;
        for (std::size_t j = 0; j < m_combs.size(); ++j) {
            const double ratio = m_targets[j] / m_targets[k];
            const double multiple = std::round(ratio);
            if (multiple < 2.0 || centsApart(ratio, multiple) >= kMultipleCents) continue;
            if (!m_result[j].found) {
                if (!m_combs[j].active)
                    misplaced = misplaced || !(peak > 0.0) || centsApart(peak, reading) > kStandInPeakCents;
                continue;
            }
            const double other = m_result[j].frequency;
            if ((peak > 0.0 && centsApart(other, multiple * peak) <= kPeakCents) ||
                centsApart(other, multiple * reading) <= kPeakCents) {
                misplaced = true;
                m_result[j] = {};
                ++m_withheld;
            }
        }
        if (!misplaced) continue;
        m_result[k] = {};
        ++m_withheld;
    }
    StrumPartials& early = shortLookFor();
    if (&early != m_partials.get()) {
        std::copy(m_result.begin(), m_result.end(), m_cancelled.begin());
        std::copy(m_result.begin(), m_result.end(), m_early.begin());
        early.complete(m_early);
    }
    m_partials->complete(m_result);
    if (&early != m_partials.get()) readFromEarlyLook();
    if (m_longPartials) {
        std::copy(m_result.begin(), m_result.end(), m_long.begin());
        readFromLongLook();
    }
    return m_result;
}

void StrumAnalyzer::onset() {
    m_sinceOnset = 0;
    for (const auto& early : m_earlyPartials) early->reset();
}

StrumPartials& StrumAnalyzer::shortLookFor() const {
    // A sampled string's attack (its pitch settling, the pluck's noise) weighs in the second look's
    // window for four blocks after it, and with it a strum's strings, struck one after another
    // over up to 150 ms, fit neither their own partials nor each other's: a string the
    // cancellation reads is then often not borne out, or left unread. Early after a strum's onset,
    // while its own window holds the onset's block or the block after it (into which the last
    // strings' attacks ring), the second look reads the longest of its shorter windows that lies
    // wholly after the onset's block; its own while none does.
    const std::size_t settled = m_sinceOnset >= kBlockLength ? m_sinceOnset - kBlockLength : 0;
    if (m_earlyPartials.empty() || m_partials->windowSamples() + kBlockLength <= settled ||
        m_earlyPartials.front()->windowSamples() > settled)
        return *m_partials;
    StrumPartials* look = m_earlyPartials.front().get();
    for (const auto& early : m_earlyPartials)
        if (early->windowSamples() <= settled) look = early.get();
    return *look;
}

void StrumAnalyzer::readFromEarlyLook() {
    // The look over the whole window still judges what it can, at a finer resolution: a
    // cancellation reading it does not bear out stays dropped (a comb on another string's partials
    // during the attacks reads the same wrong number in the next window too, and the early look
    // may let it stand), one it confirms stands, and one the early look leaves unread keeps its
    // reading (a string a few cents off a lower string's partial, which only the whole window
    // tells apart). Every other string is read as the early look reads it; but the early look
    // confirms no reading of a string on a lower string's series, nor of the stiffest strings (a
    // bass's E1 and A1): in its shorter window a fit on their clear partials bears out what is not
    // there (an E4 struck last, 20 cents below A2's third partial, read near that partial; a
    // silent E1's comb on a sounding D2's fifth partial).
    for (std::size_t k = 0; k < m_result.size(); ++k) {
        if (m_result[k].confirmed || !m_early[k].found || (m_cancelled[k].found && !m_result[k].found)) continue;
        m_result[k] = m_early[k];
        if (m_targets[k] < kStiffBelowHz || !m_below[k].empty()) m_result[k].confirmed = false;
    }
}

void StrumAnalyzer::readFromLongLook() {
    // A string on a lower string's series (E4 on E2's fourth partial and A2's third) that both
    // looks leave unread most often lies so near the lower string's partial that the second
    // look's window does not tell the two apart: the same look over a window twice as long is
    // asked for it (see the header), where a lower string it lies on is read (were none read, the
    // string's partials would lie clear of theirs, and the second look would have read it, were
    // it there). It starts from both looks' readings (m_long), each string read fitted there.
    const auto wanted = [&](std::size_t k) {
        return !m_result[k].found && !m_below[k].empty() &&
               std::any_of(m_below[k].begin(), m_below[k].end(), [&](std::size_t j) { return m_result[j].found; });
    };
    // Not for a string alone, which the strum check reads as string mode does: a string hidden
    // under another's partials is looked for only in a strum.
    bool any = false;
    std::size_t read = 0;
    for (std::size_t k = 0; k < m_result.size(); ++k) {
        any = any || wanted(k);
        if (m_result[k].found) ++read;
    }
    if (!any || read < 2 || !m_longPartials->filled()) return;
    m_lookedLong = true;
    m_longPartials->complete(m_long);
    for (std::size_t k = 0; k < m_result.size(); ++k)
        if (wanted(k) && m_long[k].found) m_result[k] = {true, m_long[k].frequency, false, true};
}

}  // namespace sonorel
