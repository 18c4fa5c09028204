// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "analysis/StrumPartials.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <numeric>

#include "analysis/SoundFormat.h"

namespace sonorel {
namespace {

// Read at a quarter of the rate, low-passed (sixth-order Butterworth) below kCutoffHz; partials
// are fitted up to kHighestHz: the first dozen of a low string, the first few of a high one.
constexpr std::size_t kDecimation = 4;
constexpr double kRate = static_cast<double>(kSampleRate) / kDecimation;
constexpr double kCutoffHz = 3000.0;
constexpr double kHighestHz = 2600.0;
// How far from its target each string's first partial is searched, at most, cents; never as
// far as halfway to the next string of the set.
constexpr double kSearchCents = 90.0;
// A string within this many cents of a whole multiple of another's target lies on its series.
constexpr double kMultipleCents = 60.0;
// The whole search: the first kCoarsePartials partials' salience, in steps of kWholeCents, with
// the stretch kCoarseStretch; a fit then looks within kLocalCents of the estimate, in steps of
// kCoarseCents.
constexpr std::size_t kCoarsePartials = 8;
constexpr double kWholeCents = 2.0;
constexpr double kCoarseCents = 1.0;
constexpr double kCoarseStretch = 1e-5;
constexpr double kLocalCents = 4.0;
// The stretches b a string's partials are fitted with.
constexpr std::array kStretches{0.0, 0.5e-5, 1e-5, 2e-5, 3e-5, 4.5e-5, 6.5e-5, 9e-5};
constexpr double kStiffBelowHz = 65.0;
constexpr double kStiffestAbove = 2e-5;
// Two partials closer than this many of the window's bins (its length's inverse) are not told
// apart: their joint fit shares their energy out at will.
constexpr double kResolutionBins = 1.1;
// A clear partial within kPulledResolutions of the resolution beyond another string's partial
// weighs less in a reading, from nothing at the resolution to its whole weight that much further.
constexpr double kPulledResolutions = 0.5;
// How far (window bins) each partial may lie from the string's model.
constexpr double kPartialFreedom = 0.25;
// A string is read from at least this many clear partials, below kReadingBandHz.
constexpr std::size_t kLeastClear = 2;
// A string the cancellation did not read is fitted and read on its first kSoughtPartials partials
// (below kHighestHz): far up a low string's series its partials lie too far off any smooth
// stretch to be modelled, and what they leave would pass for a higher string's upper partials.
constexpr std::size_t kSoughtPartials = 8;
// A string sounds when its clear partials hold at least kLeastShare of all the fitted energy and
// kPartialsPresenceRatio times what the model leaves around them, kAround window bins either side.
constexpr double kLeastShare = 1e-4;
// ... each of them at least kLeastPartialShare of it (a silent string's partial over an empty
// stretch of the spectrum stands above what is left there, however faint).
constexpr double kLeastPartialShare = 1e-5;
constexpr std::array kAround{1.0, 1.5, 2.0};
constexpr double kReadingBandHz = 2600.0;
// A reading of the cancellation's is confirmed when the string's clear partials read within
// kConfirmCents of it; read further off, within kReadCents, the string is read from them instead.
constexpr double kConfirmCents = 2.0;
constexpr double kReadCents = 8.0;
// The Hann window's spectrum is tabulated this far (window bins) either side of its centre, in
// kKernelSteps steps a bin of the FFT; beyond it the side lobes lie 60 dB down.
constexpr double kKernelExtent = 6.0;
constexpr std::size_t kKernelSteps = 64;
// A partial this far under the spectrum's strongest (power) is left out of the model.
constexpr double kNegligible = 1e-6;
// Sweeps over the strings, until no first partial moves by more than kSettledCents.
constexpr int kMostSweeps = 8;
constexpr int kWholePasses = 2;
constexpr double kSettledCents = 0.02;

double centsBetween(double a, double b) { return 1200.0 * std::log2(a / b); }

// The vertex of the parabola through (-h, a), (0, b), (h, c), as an offset within [-h, h]; 0
// when it is no maximum.
double peakOffset(double a, double b, double c, double h) {
    const double curvature = a - 2.0 * b + c;
    if (!(curvature < 0.0)) return 0.0;
    return std::clamp(0.5 * h * (a - c) / curvature, -h, h);
}

std::size_t powerOfTwoAtLeast(std::size_t n) {
    std::size_t p = 1;
    while (p < n) p <<= 1;
    return p;
}

}  // namespace


StrumPartials::StrumPartials(std::span<const double> targets, std::size_t blocks) {
    const std::size_t length = blocks * kBlockLength / kDecimation;
    m_windowSamples = blocks * kBlockLength;
    m_resolutionHz = kResolutionBins * kRate / static_cast<double>(length);
    const double reported = std::exp2(kStrumReachCents / 1200.0);
    for (const double hz : targets) {
        double nearest = 2.0 * kSearchCents + 20.0;
        for (const double other : targets)
            if (other != hz) nearest = std::min(nearest, std::abs(centsBetween(other, hz)));
        const double search = std::exp2(std::max(kStrumReachCents, std::min(kSearchCents, nearest / 2.0 - 10.0)) / 1200.0);
        StringFit s;
        s.target = hz;
        s.lowest = hz / search;
        s.highest = hz * search;
        s.reportedLowest = hz / reported;
        s.reportedHighest = hz * reported;
        // Low strings are the stiffest (a bass's B0 stretches its sixteenth partial 30 cents).
        s.stiffest = hz < kStiffBelowHz ? kStretches.back() : kStiffestAbove;
        while (s.count < kMostPartials) {
            const double h = static_cast<double>(s.count + 1);
            if (h * s.highest * (1.0 + s.stiffest * (h * h - 1.0)) > kHighestHz) break;
            ++s.count;
        }
        m_strings.push_back(s);
    }
    // The higher strings on each string's series (its octave, its twelfth...) and where.
    for (StringFit& s : m_strings)
        for (std::size_t j = 0; j < m_strings.size(); ++j) {
            const double multiple = std::round(m_strings[j].target / s.target);
            if (multiple >= 2.0 && std::abs(centsBetween(m_strings[j].target, multiple * s.target)) < kMultipleCents)
                s.above.emplace_back(j, static_cast<std::size_t>(multiple));
        }
    m_order.resize(m_strings.size());
    std::iota(m_order.begin(), m_order.end(), std::size_t{0});
    std::sort(m_order.begin(), m_order.end(),
              [&](std::size_t a, std::size_t b) { return m_strings[a].target < m_strings[b].target; });

    m_y.assign(length, 0.0);
    m_hann.resize(length);
    for (std::size_t i = 0; i < length; ++i)
        m_hann[i] = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * (static_cast<double>(i) + 0.5) / static_cast<double>(length));
    m_fresh.reserve(kBlockLength / kDecimation + 1);

    // The FFT, zero-padded to at least four times the window, as a half-size complex transform.
    m_fftSize = powerOfTwoAtLeast(2 * length);
    const std::size_t half = m_fftSize / 2;
    m_bins = std::min(half - 2, static_cast<std::size_t>(std::ceil((kHighestHz + 200.0) * static_cast<double>(m_fftSize) / kRate)));
    m_work.assign(half, {});
    m_twiddle.resize(half / 2);
    for (std::size_t i = 0; i < half / 2; ++i)
        m_twiddle[i] = std::polar(1.0, -2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(half));
    m_realTwiddle.resize(m_bins + 1);
    m_centre.resize(m_bins + 1);
    for (std::size_t k = 0; k <= m_bins; ++k) {
        m_realTwiddle[k] = std::polar(1.0, -2.0 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(m_fftSize));
        m_centre[k] = std::polar(1.0, std::numbers::pi * static_cast<double>(k) * static_cast<double>(length - 1) /
                                          static_cast<double>(m_fftSize));
    }
    m_reversed.resize(half);
    std::size_t bits = 0;
    while ((std::size_t{1} << bits) < half) ++bits;
    for (std::size_t i = 0; i < half; ++i) {
        std::size_t r = 0;
        for (std::size_t b = 0; b < bits; ++b)
            if (i & (std::size_t{1} << b)) r |= std::size_t{1} << (bits - 1 - b);
        m_reversed[i] = static_cast<std::uint32_t>(r);
    }
    m_spectrum.assign(m_bins + 1, {});
    m_model.assign(m_bins + 1, {});

    // The centred Hann window's spectrum, 0.5 D(w) + 0.25 D(w - 2pi/L) + 0.25 D(w + 2pi/L) with
    // Dirichlet's kernel D(w) = sin(L w / 2) / sin(w / 2), over its value at 0 (L / 2).
    const auto dirichlet = [&](double w) {
        const double s = std::sin(0.5 * w);
        return std::abs(s) < 1e-12 ? static_cast<double>(length) : std::sin(0.5 * static_cast<double>(length) * w) / s;
    };
    const double shift = 2.0 * std::numbers::pi / static_cast<double>(length);
    const double binsPerWindowBin = static_cast<double>(m_fftSize) / static_cast<double>(length);
    const std::size_t steps = static_cast<std::size_t>(std::ceil(kKernelExtent * binsPerWindowBin)) * kKernelSteps + 2;
    m_kernel.resize(steps);
    for (std::size_t i = 0; i < steps; ++i) {
        const double w = 2.0 * std::numbers::pi * (static_cast<double>(i) / kKernelSteps) / static_cast<double>(m_fftSize);
        m_kernel[i] = (0.5 * dirichlet(w) + 0.25 * dirichlet(w - shift) + 0.25 * dirichlet(w + shift)) /
                      (0.5 * static_cast<double>(length));
    }
    reset();
}

void StrumPartials::reset() {
    m_filled = 0;
    m_phase = 0;
    m_filter.clear();
    for (const double q : {1.9318516525781366, 0.7071067811865476, 0.5176380902050415}) m_filter.emplace_back(kCutoffHz, q);
}

void StrumPartials::take(std::span<const std::int16_t> block) {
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

double StrumPartials::kernel(double bins) const {
    const double at = std::abs(bins) * kKernelSteps;
    const auto i = static_cast<std::size_t>(at);
    if (i + 1 >= m_kernel.size()) return 0.0;
    const double t = at - static_cast<double>(i);
    return m_kernel[i] + t * (m_kernel[i + 1] - m_kernel[i]);
}

void StrumPartials::transform() {
    // The window, its mean taken out, through the Hann window, as pairs of samples into the
    // half-size complex FFT (iterative radix 2), then split into the real signal's spectrum.
    const std::size_t length = m_y.size();
    const std::size_t half = m_fftSize / 2;
    const double mean = std::accumulate(m_y.begin(), m_y.end(), 0.0) / static_cast<double>(length);
    const auto sample = [&](std::size_t n) { return n < length ? (m_y[n] - mean) * m_hann[n] : 0.0; };
    for (std::size_t i = 0; i < half; ++i) m_work[m_reversed[i]] = {sample(2 * i), sample(2 * i + 1)};
    for (std::size_t size = 2; size <= half; size <<= 1) {
        const std::size_t stride = half / size;
        for (std::size_t start = 0; start < half; start += size)
            for (std::size_t j = 0; j < size / 2; ++j) {
                const std::complex<double> t = m_twiddle[j * stride] * m_work[start + j + size / 2];
                m_work[start + j + size / 2] = m_work[start + j] - t;
                m_work[start + j] += t;
            }
    }
    for (std::size_t k = 0; k <= m_bins; ++k) {
        const std::complex<double> z = m_work[k];
        const std::complex<double> mirror = std::conj(m_work[(half - k) % half]);
        const std::complex<double> even = 0.5 * (z + mirror);
        const std::complex<double> odd = std::complex<double>(0.0, -0.5) * (z - mirror);
        m_spectrum[k] = (even + m_realTwiddle[k] * odd) * m_centre[k];
    }
}

std::complex<double> StrumPartials::residualAt(double hz) const {
    // Cubic (4-point Lagrange) interpolation of what the model leaves of the spectrum.
    const double u = hz * static_cast<double>(m_fftSize) / kRate;
    const auto k = static_cast<std::size_t>(u);
    if (k < 1 || k + 2 > m_bins) return {};
    const double t = u - static_cast<double>(k);
    const double w[4] = {-t * (t - 1.0) * (t - 2.0) / 6.0, (t + 1.0) * (t - 1.0) * (t - 2.0) / 2.0,
                         -(t + 1.0) * t * (t - 2.0) / 2.0, (t + 1.0) * t * (t - 1.0) / 6.0};
    std::complex<double> r;
    for (std::size_t i = 0; i < 4; ++i) r += w[i] * (m_spectrum[k - 1 + i] - m_model[k - 1 + i]);
    return r;
}

void StrumPartials::addToModel(const StringFit& s, double sign) {
    const double extent = kKernelExtent * static_cast<double>(m_fftSize) / static_cast<double>(m_y.size());
    for (std::size_t h = 0; h < s.count; ++h) {
        const Partial& p = s.partials[h];
        if (!(std::norm(p.amplitude) > m_negligible)) continue;
        const double u = p.hz * static_cast<double>(m_fftSize) / kRate;
        const auto from = static_cast<std::size_t>(std::max(0.0, std::ceil(u - extent)));
        const auto to = std::min(m_bins, static_cast<std::size_t>(std::floor(u + extent)));
        const std::complex<double> a = sign * p.amplitude;
        for (std::size_t k = from; k <= to; ++k) m_model[k] += a * kernel(static_cast<double>(k) - u);
    }
}

double StrumPartials::energy(const StringFit& s, double first, double stretch, bool clearOnly) const {
    double e = 0.0;
    for (std::size_t h = 0; h < s.used; ++h) {
        if (clearOnly && !(s.partials[h].clear && s.partials[h].own)) continue;
        const double m = static_cast<double>(h + 1);
        e += std::norm(residualAt(m * first * (1.0 + stretch * (m * m - 1.0))));
    }
    return e;
}

double StrumPartials::salience(const StringFit& s, double first) const {
    // The lower partials' amplitudes over their numbers, each no larger than the mean of it and
    // its two neighbours (spectral smoothness).
    const std::size_t n = std::min(s.used, kCoarsePartials);
    std::array<double, kCoarsePartials + 2> a{};
    for (std::size_t h = 0; h < n; ++h) {
        const double m = static_cast<double>(h + 1);
        a[h + 1] = std::sqrt(std::norm(residualAt(m * first * (1.0 + kCoarseStretch * (m * m - 1.0)))));
    }
    a[0] = a[1];
    a[n + 1] = a[n];
    double e = 0.0;
    for (std::size_t h = 0; h < n; ++h)
        e += std::min(a[h + 1], (a[h] + a[h + 1] + a[h + 2]) / 3.0) / static_cast<double>(h + 1);
    return e;
}

void StrumPartials::place(StringFit& s, double first, double stretch) const {
    // The model's partials, each then moved to where it holds the most within kPartialFreedom of
    // the window's bins.
    s.first = first;
    s.stretch = stretch;
    const double freedom = kPartialFreedom * m_resolutionHz / kResolutionBins;
    for (std::size_t h = 0; h < s.count; ++h) {
        const double m = static_cast<double>(h + 1);
        const double model = m * first * (1.0 + stretch * (m * m - 1.0));
        double e[5];
        int at = 0;
        for (int i = -2; i <= 2; ++i) {
            e[i + 2] = std::norm(residualAt(model + 0.5 * i * freedom));
            if (e[i + 2] > e[at + 2]) at = i;
        }
        double hz = model + 0.5 * at * freedom;
        if (at > -2 && at < 2) hz += peakOffset(e[at + 1], e[at + 2], e[at + 3], 0.5 * freedom);
        s.partials[h].hz = hz;
        s.partials[h].amplitude = residualAt(hz);
    }
}

double StrumPartials::reading(const StringFit& s, std::size_t upTo) const {
    // What a period measured on the string alone would read: each clear partial gives the first
    // partial, its frequency over h and over the model's stretch there; these are averaged, each
    // weighted by its power times h squared (what a period weighs a partial by); and the average
    // is stretched back by the weighted stretch of all the string's partials, clear or not. A
    // string whose low partials lie on a lower string's is then read from its upper ones without
    // their stretch pulling it sharp.
    double first = 0.0, weight = 0.0, stretched = 0.0, all = 0.0;
    std::size_t used = 0;
    for (std::size_t h = 0; h < std::min(s.used, upTo); ++h) {
        const Partial& p = s.partials[h];
        if (p.hz > kReadingBandHz) continue;
        const double m = static_cast<double>(h + 1);
        const double stretch = 1.0 + s.stretch * (m * m - 1.0);
        const double w = std::norm(p.amplitude) * m * m;
        stretched += w * stretch;
        all += w;
        if (!p.clear || !p.own) continue;
        // A clear partial just beyond the resolution from another string's is pulled by what that
        // string's model leaves of its own: it weighs the less, the nearer it lies.
        const double near = std::min(1.0, (p.apart / m_resolutionHz - 1.0) / kPulledResolutions);
        first += near * w * p.hz / (m * stretch);
        weight += near * w;
        ++used;
    }
    return used >= kLeastClear && weight > 0.0 ? first / weight * stretched / all : 0.0;
}

void StrumPartials::fit(std::size_t k, bool wholeSearch, bool clearOnly) {
    StringFit& s = m_strings[k];
    addToModel(s, -1.0);
    for (Partial& p : s.partials) p.amplitude = {};
    if (s.used == 0) {
        s.inside = false;
        return;
    }
    const double step = std::exp2(kCoarseCents / 1200.0);
    // A string the cancellation read is fitted near that reading, never further.
    double centre = s.known ? s.read : s.first;
    bool edge = false;
    if (wholeSearch) {
        double best = -1.0;
        const double wholeStep = std::exp2(kWholeCents / 1200.0);
        for (double f = s.lowest; f <= s.highest * (1.0 + 1e-12); f *= wholeStep) {
            const double e = salience(s, f);
            if (e > best) {
                best = e;
                centre = f;
            }
        }
        edge = centre < s.lowest * std::sqrt(wholeStep) || centre > s.highest / std::sqrt(wholeStep);
    }
    // Each stretch: the best first partial near the centre, on a grid of cents, then a parabola.
    double bestFirst = centre, bestStretch = s.stretch, bestEnergy = -1.0;
    constexpr int most = static_cast<int>(kLocalCents / kCoarseCents);
    const int reach = s.known ? 0 : most;
    for (const double stretch : kStretches) {
        if (stretch > s.stiffest) break;
        int at = 0;
        std::array<double, 2 * most + 1> grid{};
        for (int i = -reach; i <= reach; ++i) {
            grid[static_cast<std::size_t>(i + most)] =
                energy(s, centre * std::exp2(i * kCoarseCents / 1200.0), stretch, clearOnly);
            if (grid[static_cast<std::size_t>(i + most)] > grid[static_cast<std::size_t>(at + most)]) at = i;
        }
        double cents = at * kCoarseCents;
        const auto i = static_cast<std::size_t>(at + most);
        if (at > -reach && at < reach) cents += peakOffset(grid[i - 1], grid[i], grid[i + 1], kCoarseCents);
        const double f = centre * std::exp2(cents / 1200.0);
        const double e = energy(s, f, stretch, clearOnly);
        if (e > bestEnergy) {
            bestEnergy = e;
            bestFirst = f;
            bestStretch = stretch;
        }
    }
    s.inside = !edge && bestFirst > s.lowest * std::sqrt(step) && bestFirst < s.highest / std::sqrt(step);
    place(s, bestFirst, bestStretch);
    if (s.active) addToModel(s, 1.0);
}

void StrumPartials::settle(int wholePasses) {
    // The strings not read by the cancellation are searched whole `wholePasses` times; a second
    // time with every other string in place, one which first took a higher string's partials (D3
    // on D4's, an octave up, while D2 held D3's own) finds its own.
    for (int pass = 0; pass < wholePasses; ++pass)
        for (const std::size_t k : m_order)
            if (m_strings[k].active && !m_strings[k].known) fit(k, true, false);
    for (int i = 0; i < kMostSweeps; ++i) {
        double moved = 0.0;
        for (const std::size_t k : m_order) {
            if (!m_strings[k].active) continue;
            const double before = m_strings[k].first;
            fit(k, false, false);
            moved = std::max(moved, std::abs(centsBetween(m_strings[k].first, before)));
        }
        if (moved < kSettledCents) break;
    }
}

void StrumPartials::markClear() {
    for (StringFit& s : m_strings)
        for (std::size_t h = 0; h < s.count; ++h) {
            bool clear = s.active;
            double apart = std::numeric_limits<double>::infinity();
            for (const StringFit& other : m_strings) {
                if (&other == &s || !other.active) continue;
                for (std::size_t j = 0; j < other.count; ++j)
                    apart = std::min(apart, std::abs(other.partials[j].hz - s.partials[h].hz));
            }
            if (apart < m_resolutionHz) clear = false;
            s.partials[h].apart = apart;
            s.partials[h].clear = clear;
            // A partial on the series of a higher string that has gone from the model is no
            // evidence that this string sounds: that string may be what it holds (a silent A2's
            // even partials on a sounding A3, while A3's model sat elsewhere).
            bool own = true;
            for (const auto& [j, multiple] : s.above)
                if ((h + 1) % multiple == 0 && !m_strings[j].active) own = false;
            s.partials[h].own = own;
        }
}

double StrumPartials::energyOf(const StringFit& s) const {
    double e = 0.0;
    for (std::size_t h = 0; h < s.count; ++h) e += std::norm(s.partials[h].amplitude);
    return e;
}

double StrumPartials::fittedEnergy() const {
    double e = 0.0;
    for (const StringFit& s : m_strings)
        if (s.active)
            for (std::size_t h = 0; h < s.count; ++h) e += std::norm(s.partials[h].amplitude);
    return e;
}

bool StrumPartials::sounds(const StringFit& s, double all) const {
    // At least kLeastClear clear partials off any higher string's series, each standing
    // kPartialsPresenceRatio times above what the model leaves around it, and holding together
    // kLeastShare of the fitted energy.
    const double bin = m_resolutionHz / kResolutionBins;
    double clear = 0.0;
    std::size_t standing = 0, looked = 0, divisor = 0;
    for (std::size_t h = 0; h < s.used; ++h) {
        const Partial& p = s.partials[h];
        if (!p.clear || !p.own) continue;
        ++looked;
        double around = 0.0;
        for (const double at : kAround)
            around += std::norm(residualAt(p.hz + at * bin)) + std::norm(residualAt(p.hz - at * bin));
        around /= 2.0 * kAround.size();
        const double power = std::norm(p.amplitude);
        if (power >= kPartialsPresenceRatio * around && power >= kLeastPartialShare * all) {
            ++standing;
            clear += power;
            divisor = std::gcd(divisor, h + 1);
        } else if (looked == 1) {
            return false;  // a string's lowest partials are its strongest: the lowest clear one must stand
        }
    }
    // Partials standing only at multiples of some m (a silent A3's 4th, 6th and 8th on a D3's
    // every third) fit a string m times as high as well: nothing shows this one sounds.
    return standing >= kLeastClear && clear >= kLeastShare * all && divisor == 1;
}

void StrumPartials::complete(std::span<StrumString> strings) {
    if (!filled() || strings.size() != m_strings.size()) return;
    transform();
    std::fill(m_model.begin(), m_model.end(), std::complex<double>{});
    double loudest = 0.0;
    for (const std::complex<double>& y : m_spectrum) loudest = std::max(loudest, std::norm(y));
    m_negligible = kNegligible * loudest;
    // The strings read fitted near their readings first, the others searched on what they leave.
    for (std::size_t k = 0; k < m_strings.size(); ++k) {
        StringFit& s = m_strings[k];
        s.known = strings[k].found;
        s.used = s.known ? s.count : std::min(s.count, kSoughtPartials);
        s.active = true;
        s.first = s.known ? strings[k].frequency : s.target;
        s.read = s.first;
        s.stretch = kCoarseStretch;
        for (Partial& p : s.partials) {
            p.hz = 0.0;
            p.amplitude = {};
        }
    }
    for (const std::size_t k : m_order)
        if (m_strings[k].known) fit(k, false, false);
    settle(kWholePasses);
    // A reading of the cancellation's for a string with a higher one on its series that its own
    // partials do not bear out (D3's comb on D4's partials, an octave up) is dropped, and the
    // string looked for afresh.
    markClear();
    bool doubted = false;
    for (const std::size_t k : m_order) {
        StringFit& s = m_strings[k];
        if (s.known && !s.above.empty() && !sounds(s, fittedEnergy())) {
            s.known = false;
            s.used = std::min(s.count, kSoughtPartials);
            strings[k] = {};
            doubted = true;
        }
    }
    if (doubted) settle(kWholePasses);

    // Strings whose clear partials do not show them sounding go, the lowest first, until every
    // one left does.
    for (std::size_t round = 0; round < m_strings.size(); ++round) {
        markClear();
        const double all = fittedEnergy();
        std::size_t weak = m_strings.size();
        for (const std::size_t k : m_order)
            if (m_strings[k].active && !m_strings[k].known && !sounds(m_strings[k], all)) {
                weak = k;
                break;
            }
        if (weak == m_strings.size()) break;
        // With it go the weak strings that hold next to nothing at all: they hold no other
        // string's partials either, and fitting the rest again once is enough.
        for (const std::size_t k : m_order) {
            StringFit& s = m_strings[k];
            const bool alsoGoes = energyOf(s) < kLeastShare * all && !sounds(s, all);
            if (!s.active || s.known || (k != weak && !alsoGoes)) continue;
            addToModel(s, -1.0);
            s.active = false;
        }
        settle(1);
    }

    // A reading of the cancellation's is confirmed when its string, fitted afresh near it on its
    // clear partials, reads alike; each string found sounding here is read from its clear
    // partials alone.
    markClear();
    for (const std::size_t k : m_order) {
        StringFit& s = m_strings[k];
        if (s.active && s.known && strings[k].found) {
            const auto partials = s.partials;
            const double first = s.first, stretch = s.stretch;
            const bool inside = s.inside;
            s.known = false;
            s.first = s.read;
            fit(k, false, true);
            const double hz = s.inside ? reading(s, kSoughtPartials) : 0.0;
            const double apart = hz > 0.0 ? std::abs(centsBetween(hz, strings[k].frequency)) : kReadCents + 1.0;
            strings[k].confirmed = apart <= kConfirmCents;
            if (apart > kConfirmCents && apart <= kReadCents && s.target >= kStiffBelowHz && hz > s.reportedLowest &&
                hz < s.reportedHighest)
                strings[k].frequency = hz;
            addToModel(s, -1.0);
            s.partials = partials;
            s.first = first;
            s.stretch = stretch;
            s.inside = inside;
            s.known = true;
            addToModel(s, 1.0);
        }
        if (!s.active || s.known) continue;
        fit(k, false, true);
        const double hz = reading(s, s.used);
        if (s.inside && hz > s.reportedLowest && hz < s.reportedHighest) strings[k] = {true, hz};
    }
}

}  // namespace sonorel
