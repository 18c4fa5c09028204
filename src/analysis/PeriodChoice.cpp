// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "analysis/PeriodChoice.h"

#include "analysis/NoteNaming.h"
#include "analysis/Simd.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace sonorel {
namespace {


constexpr std::array<double, 9> kMultiples{0.25, 1.0 / 3.0, 0.5, 2.0 / 3.0, 1.0, 1.5, 2.0, 3.0, 4.0};

// Within a block, stretches of kSegment samples (or two periods) whose periods lie within
// kSteadyCents of their median belong to one note: a vibrato swings less, a new note more.
constexpr long kSegment = 441;
constexpr double kSteadyCents = 40.0;
constexpr double kSpreads = 6.0;
constexpr double kLeastTolerance = 4.0;       // cents
constexpr double kNoiseCents = 150.0;
constexpr double kLeastUnrepeated = 0.0005;
// A candidate must repeat at least this well to be weighed at all.
constexpr double kLeastClarity = 0.5;
// The shortest candidate whose unrepeated part is at most kNearFactor times the best one's plus
// kNearMargin is taken: a tone repeats at multiples of its period as well as at the period.
constexpr double kNearFactor = 1.5;
constexpr double kNearMargin = 0.005;
// A shorter candidate that repeats this well (1 - n at most kDoubtfulAtMost), within
// kDoubtFactor times the chosen one's unrepeated part, leaves the octave in doubt.
constexpr double kDoubtfulAtMost = 0.1;
constexpr double kDoubtFactor = 10.0;
// The same for a note starting.
constexpr double kStartingDoubtfulAtMost = 0.3;
// A shorter period than a settled held note's must repeat within this margin of it (beside the factor):
// a string whose odd partials have faded 35 dB still sounds its own note, a new note an octave
// up repeats as well at its own period as at the old one.
constexpr double kHeldMargin = 0.0002;
// The held note's unrepeated part counts at this share.
constexpr double kHeldWeight = 0.75;
// A candidate continues the held note when it lies within half a semitone of it.
constexpr double kHeldCents = 50.0;
// Above this cutoff (as a share of the sample rate) peaks of n are interpolated with a sinc.
constexpr double kParabolaShare = 0.06;
constexpr std::size_t kInterpolatedWindow = 1536;

// Sum of a[i] b[i], i < n, as four partial sums over the four quarters: with one running sum
// each step would wait for the one before it.
SONOREL_VECTOR_CLONES double sumProducts(const double* a, const double* b, std::size_t n) {
    const std::size_t q = n / 4;
    double acc0 = 0.0, acc1 = 0.0, acc2 = 0.0, acc3 = 0.0;
#pragma omp simd reduction(+ : acc0, acc1, acc2, acc3)
    for (std::size_t i = 0; i < q; ++i) {
        acc0 += a[i] * b[i];
        acc1 += a[i + q] * b[i + q];
        acc2 += a[i + 2 * q] * b[i + 2 * q];
        acc3 += a[i + 3 * q] * b[i + 3 * q];
    }
    for (std::size_t i = 4 * q; i < n; ++i) acc0 += a[i] * b[i];
    return (acc0 + acc1) + (acc2 + acc3);
}

// Running sums of y^2, from which the energy of any stretch of y is one subtraction.
void runningEnergy(std::span<const double> y, std::vector<double>& e) {
    e.resize(y.size() + 1);
    e[0] = 0.0;
    for (std::size_t i = 0; i < y.size(); ++i) e[i + 1] = e[i] + y[i] * y[i];
}

// The median of `v`, reordering it.
double medianOf(std::span<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

class Clarity {
public:
    // The window starts `start` samples into y, so lags down to -start can be read too.
    // `energy` is runningEnergy(y).
    Clarity(std::span<const double> y, const std::vector<double>& energy, std::size_t start, std::size_t window)
        : m_y(y), m_start(start), m_window(window), m_energy(energy) {}
    double correlation(long lag) const {
        const double* x = m_y.data() + m_start;
        return sumProducts(x, x + lag, m_window);
    }
    double energy(double lag) const {  // of both windows; of the lagged one between whole lags linearly
        const long whole = static_cast<long>(std::floor(lag));
        const double f = lag - static_cast<double>(whole);
        const auto at = [&](long l) {
            const auto from = static_cast<std::size_t>(static_cast<long>(m_start) + l);
            return m_energy[from + m_window] - m_energy[from];
        };
        return at(0) + (1.0 - f) * at(whole) + f * at(whole + 1);
    }
    double at(long lag) const {
        const double m = energy(static_cast<double>(lag));
        return m > 0.0 ? 2.0 * correlation(lag) / m : 0.0;
    }

private:
    std::span<const double> m_y;
    std::size_t m_start;
    std::size_t m_window;
    const std::vector<double>& m_energy;
};

constexpr int kSincHalf = 12;  // taps either side of a fractional lag

// The Blackman-windowed sinc at fraction f - t of a lag, for whole t = -kSincHalf + 1 .. kSincHalf.
// Written with the angle-addition rules, the sines and cosines of whole t come from a table made
// once and those of f are taken once for all taps: sin(pi (f - t)) = (-1)^t sin(pi f), and
// cos(a (f - t)) = cos(a f) cos(a t) + sin(a f) sin(a t).
class SincTaps {
public:
    static constexpr int kCount = 2 * kSincHalf;
    explicit SincTaps(double f) {
        struct Table {
            std::array<double, kCount> cos1{}, sin1{}, cos2{}, sin2{};  // of pi t / K and 2 pi t / K
        };
        static const Table table = [] {
            Table made;
            for (int i = 0; i < kCount; ++i) {
                const double angle = std::numbers::pi * static_cast<double>(i - kSincHalf + 1) / kSincHalf;
                made.cos1[static_cast<std::size_t>(i)] = std::cos(angle);
                made.sin1[static_cast<std::size_t>(i)] = std::sin(angle);
                made.cos2[static_cast<std::size_t>(i)] = std::cos(2.0 * angle);
                made.sin2[static_cast<std::size_t>(i)] = std::sin(2.0 * angle);
            }
            return made;
        }();
        const double sinF = std::sin(std::numbers::pi * f);
        const double cosA = std::cos(std::numbers::pi * f / kSincHalf);
        const double sinA = std::sin(std::numbers::pi * f / kSincHalf);
        const double cos2A = 2.0 * cosA * cosA - 1.0;
        const double sin2A = 2.0 * sinA * cosA;
        for (int i = 0; i < kCount; ++i) {
            const auto at = static_cast<std::size_t>(i);
            const int t = i - kSincHalf + 1;
            const double u = f - static_cast<double>(t);
            if (std::abs(u) >= kSincHalf) {
                m_taps[at] = 0.0;
                continue;
            }
            const double window = 0.42 + 0.5 * (cosA * table.cos1[at] + sinA * table.sin1[at]) +
                                  0.08 * (cos2A * table.cos2[at] + sin2A * table.sin2[at]);
            const double sinU = t % 2 == 0 ? sinF : -sinF;
            m_taps[at] = (u == 0.0 ? 1.0 : sinU / (std::numbers::pi * u)) * window;
        }
    }
    // The tap for whole t.
    double operator[](long t) const { return m_taps[static_cast<std::size_t>(t + kSincHalf - 1)]; }

private:
    std::array<double, kCount> m_taps{};
};

struct Peak {
    double lag = 0.0;
    double value = 0.0;
};

struct WholePeak {
    long lag = 0;
    double value = 0.0;
    double left = -1.0;     // n at lag - 1 when leftRead (else -1: the climb may not go there)
    double right = 0.0;     // n at lag + 1
    bool leftRead = false;  // lag - 1 is not below the lowest lag the climb was given
};

// From whole lag k uphill to the nearest peak of n, at most `steps` lags, never below `lowest`:
// a dip of the difference function and the peak of n may sit a sample or two apart.
WholePeak climb(const Clarity& clarity, long k, long steps, long lowest) {
    const auto leftOf = [&](long lag) { return lag - 1 >= lowest ? clarity.at(lag - 1) : -1.0; };
    double here = clarity.at(k);
    double left = leftOf(k);
    double right = clarity.at(k + 1);
    for (long step = 0; step < steps; ++step) {
        if (left > here && left >= right) {
            --k;
            right = here;
            here = left;
            left = leftOf(k);
        } else if (right > here) {
            ++k;
            left = here;
            here = right;
            right = clarity.at(k + 1);
        } else {
            break;
        }
    }
    return {k, here, left, right, k - 1 >= lowest};
}

// The peak of n near whole lag k (a peak that climb found), where n is already highest among
// k - 1, k, k + 1.
Peak parabolicPeak(const Clarity& clarity, const WholePeak& top) {
    const long k = top.lag;
    const double here = top.value;
    const double left = top.leftRead ? top.left : clarity.at(k - 1);
    const double right = top.right;
    const double curvature = left - 2.0 * here + right;
    const double offset = std::clamp(curvature < 0.0 ? 0.5 * (left - right) / curvature : 0.0, -0.5, 0.5);
    return {static_cast<double>(k) + offset, here - 0.25 * (left - right) * offset};
}

Peak interpolatedPeak(const Clarity& clarity, long k) {
    std::array<double, 2 * kSincHalf + 3> r{};  // correlations at k - kSincHalf - 1 .. k + kSincHalf + 1
    const long first = k - kSincHalf - 1;
    for (std::size_t i = 0; i < r.size(); ++i) r[i] = clarity.correlation(first + static_cast<long>(i));
    const auto n = [&](double lag) {
        const long base = static_cast<long>(std::floor(lag));
        const double frac = lag - static_cast<double>(base);
        const SincTaps taps(frac);
        double sum = 0.0;
        for (long t = -kSincHalf + 1; t <= kSincHalf; ++t) {
            const long at = base + t - first;
            if (at < 0 || at >= static_cast<long>(r.size())) continue;
            sum += r[static_cast<std::size_t>(at)] * taps[t];
        }
        const double m = clarity.energy(lag);
        return m > 0.0 ? 2.0 * sum / m : 0.0;
    };
    // Golden-section search for the highest n within a sample of k.
    constexpr double kGolden = 0.6180339887498949;
    double a = static_cast<double>(k) - 1.0;
    double b = static_cast<double>(k) + 1.0;
    double c = b - kGolden * (b - a);
    double d = a + kGolden * (b - a);
    double nc = n(c);
    double nd = n(d);
    for (int i = 0; i < 24; ++i) {
        if (nc > nd) {
            b = d;
            d = c;
            nd = nc;
            c = b - kGolden * (b - a);
            nc = n(c);
        } else {
            a = c;
            c = d;
            nc = nd;
            d = a + kGolden * (b - a);
            nd = n(d);
        }
    }
    const double lag = 0.5 * (a + b);
    return {lag, n(lag)};
}

// Where y turns by more than a tenth of a turn per sample, peaks are found by interpolation,
// and the sinc reaches kSincHalf + 1 lags either side of a candidate.
struct WeighingRoom {
    explicit WeighingRoom(double cutoffShare)
        : interpolate(cutoffShare > kParabolaShare), margin(interpolate ? kSincHalf + 3 : 3), start(interpolate ? margin : 0) {}
    bool interpolate;
    long margin;  // lags read beyond a candidate
    long start;   // where the window starts in y, so that lags down to -start can be read
};

}  // namespace

long longestWeighable(std::size_t samples, double cutoffShare) {
    // choosePeriod needs 2 (lag + margin) + start samples.
    const WeighingRoom room(cutoffShare);
    return (static_cast<long>(samples) - room.start) / 2 - room.margin;
}

void ChoiceBuffers::reserve(std::size_t samples) {
    energy.reserve(samples + 1);
    // steadySpan's segments are at least kSegment samples long.
    const std::size_t segments = samples / static_cast<std::size_t>(kSegment) + 1;
    for (std::vector<double>* v : {&local, &unrepeated, &periods, &clarities, &scratch}) v->reserve(segments);
}

SampleSpan soundingSpan(std::span<const std::int16_t> block, std::span<const Candidate> candidates) {
    const std::size_t n = block.size();
    const auto level = [&](std::size_t i) { return std::abs(static_cast<int>(block[i])); };
    int top = 0;
    for (std::size_t i = 0; i < n; ++i) top = std::max(top, level(i));
    if (top == 0) return {0, n};
    const double floor = kSoundingFloor * top;
    const auto loudAnywhere = [&](long from, long to) {  // any sample of [from, to) at the floor or above
        for (long i = std::max(0L, from); i < std::min(static_cast<long>(n), to); ++i) {
            if (level(static_cast<std::size_t>(i)) >= floor) return true;
        }
        return false;
    };
    // A quiet stretch at an end of the block is silence when the sound is loud somewhere in the
    // same stretch one period further in, for every period the block might have; otherwise it is
    // a quiet part of the waveform itself, which comes round again every period.
    const auto silence = [&](long from, long to, long towardsMiddle) {
        if (from >= to) return false;
        for (const Candidate& c : candidates) {
            if (!loudAnywhere(from + towardsMiddle * c.lag, to + towardsMiddle * c.lag)) return false;
        }
        return true;
    };
    std::size_t begin = 0;
    while (begin < n && level(begin) < floor) ++begin;
    std::size_t end = n;
    while (end > begin && level(end - 1) < floor) --end;
    if (!silence(0, static_cast<long>(begin), 1)) begin = 0;
    if (!silence(static_cast<long>(end), static_cast<long>(n), -1)) end = n;
    return {begin, end};
}

namespace {

// The difference function as a whole, for candidateLags.
struct WholeDifference {
    std::span<const std::int32_t> sums;
    std::int32_t span() const { return static_cast<std::int32_t>(sums.size()) - 1; }
    std::int32_t at(long k) const { return sums[static_cast<std::size_t>(k)]; }
    std::int32_t lowest(long k) const { return at(k); }
    std::int32_t highest(long k) const { return at(k); }
    bool exceeds(long k, std::int32_t value) const { return at(k) > value; }
    bool reaches(long k, std::int32_t value) const { return at(k) >= value; }
};

// And as worked out on demand.
struct LazyDifference {
    detector::DifferenceFunction& d;
    std::int32_t span() const { return d.span(); }
    std::int32_t at(long k) const { return d.at(static_cast<std::int32_t>(k)); }
    std::int32_t lowest(long k) const { return d.lowest(static_cast<std::int32_t>(k)); }
    std::int32_t highest(long k) const { return d.highest(static_cast<std::int32_t>(k)); }
    bool exceeds(long k, std::int32_t value) const { return d.exceeds(static_cast<std::int32_t>(k), value); }
    bool reaches(long k, std::int32_t value) const { return d.reaches(static_cast<std::int32_t>(k), value); }
};

template <typename Difference>
void findCandidates(const detector::PitchDip& dip, const Difference& D, double heldLag, std::vector<Candidate>& found) {
    found.clear();
    if (dip.m <= 0 || dip.j <= dip.m || D.span() < 3) return;
    const long last = static_cast<long>(D.span()) - 1;  // a dip needs a neighbour on each side
    const double period = 0.5 * static_cast<double>(dip.m + dip.j);
    const auto add = [&](double centre, long reach, double multiple) {
        const long lo = std::max(2L, std::lround(centre) - reach);
        const long hi = std::min(last, std::lround(centre) + reach);
        if (lo > hi) return;
        // The first lowest point of the window. The lag with the lowest upper bound is worked out
        // first; only a lag whose lower bound lies at or below its value can then be lower, or as
        // low and earlier.
        long likeliest = lo;
        for (long i = lo + 1; i <= hi; ++i) {
            if (D.highest(i) < D.highest(likeliest)) likeliest = i;
        }
        const std::int32_t ceiling = D.at(likeliest);
        long k = -1;
        std::int32_t lowest = 0;
        for (long i = lo; i <= hi; ++i) {
            if (D.exceeds(i, ceiling)) continue;
            if (const std::int32_t v = D.at(i); k < 0 || v < lowest) {
                k = i;
                lowest = v;
            }
        }
        // The lowest point of the window must be a dip of its own, not the slope of another.
        if (!(D.exceeds(k - 1, lowest) && D.reaches(k + 1, lowest))) return;
        for (const Candidate& c : found) {
            if (std::abs(c.lag - k) <= 1) return;
        }
        found.push_back({k, multiple});
    };
    for (const double multiple : kMultiples) {
        // findPitch's period lies within its dip, give or take its half-sample steps; a multiple
        // of it, within as much times.
        const double known = 0.5 * static_cast<double>(dip.j - dip.m) + 1.5;
        const auto reach = static_cast<long>(std::ceil(std::max(multiple * known, 0.02 * multiple * period))) + 1;
        add(multiple * period, std::max(2L, reach), multiple);
    }
    // The note held before is weighed even where it is no simple multiple of this block's dip
    // (a choir read two octaves up for a block).
    if (heldLag > 2.0) add(heldLag, std::max(2L, std::lround(0.03 * heldLag)), heldLag / period);
    std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) { return a.lag < b.lag; });
}

}  // namespace

void candidateLags(const detector::PitchDip& dip, std::span<const std::int32_t> sums, double heldLag,
                   std::vector<Candidate>& found) {
    found.clear();
    if (sums.size() < 4) return;
    findCandidates(dip, WholeDifference{sums}, heldLag, found);
}

void candidateLags(const detector::PitchDip& dip, detector::DifferenceFunction& D, double heldLag,
                   std::vector<Candidate>& found) {
    findCandidates(dip, LazyDifference{D}, heldLag, found);
}

std::vector<Candidate> candidateLags(const detector::PitchDip& dip, std::span<const std::int32_t> sums,
                                     double heldLag) {
    std::vector<Candidate> found;
    candidateLags(dip, sums, heldLag, found);
    return found;
}

PeriodChoice choosePeriod(std::span<const double> y, const detector::PitchDip& dip,
                          std::span<const Candidate> candidates, double heldLag, bool settled, double cutoffShare) {
    ChoiceBuffers buffers;
    return choosePeriod(y, dip, candidates, heldLag, settled, cutoffShare, buffers);
}

PeriodChoice choosePeriod(std::span<const double> y, const detector::PitchDip& dip,
                          std::span<const Candidate> candidates, double heldLag, bool settled, double cutoffShare,
                          ChoiceBuffers& buffers, bool starting, bool energyKnown) {
    PeriodChoice choice;
    if (candidates.empty() || candidates.back().lag > longestWeighable(y.size(), cutoffShare)) return choice;
    const WeighingRoom room(cutoffShare);
    const bool interpolate = room.interpolate;
    const long margin = room.margin;
    const long longest = candidates.back().lag + margin;
    const long start = room.start;
    std::size_t window = static_cast<std::size_t>(static_cast<long>(y.size()) - longest - start - 1);
    // High notes repeat dozens of times in this many samples; more would only cost time.
    if (interpolate) window = std::min(window, kInterpolatedWindow);
    if (!energyKnown) runningEnergy(y, buffers.energy);
    const Clarity clarity(y, buffers.energy, static_cast<std::size_t>(start), window);

    struct Weighed {
        double lag = 0.0;
        double unrepeated = 1.0;  // 1 - n
        double weighted = 1.0;    // counted at kHeldWeight for the held note
        double multiple = 1.0;
        bool held = false;
    };
    std::array<Weighed, kMaxCandidates> weighedRoom;
    std::size_t count = 0;
    for (const Candidate& c : candidates.first(std::min(candidates.size(), kMaxCandidates))) {
        const WholePeak top = climb(clarity, c.lag, 1, 2);
        const Peak peak = interpolate ? interpolatedPeak(clarity, top.lag) : parabolicPeak(clarity, top);
        if (peak.value < kLeastClarity) continue;
        const bool held = heldLag > 0.0 && std::abs(centsBetween(peak.lag, heldLag)) < kHeldCents;
        const double unrepeated = 1.0 - std::min(peak.value, 1.0);
        weighedRoom[count++] = {peak.lag, unrepeated, unrepeated * (held ? kHeldWeight : 1.0), c.multiple, held};
    }
    if (count == 0) return choice;
    const std::span<const Weighed> weighed(weighedRoom.data(), count);

    // The shortest candidate that repeats nearly as well as every longer one.
    std::size_t chosen = weighed.size() - 1;
    for (std::size_t i = 0; i < weighed.size(); ++i) {
        bool near = true;
        for (std::size_t l = i + 1; l < weighed.size() && near; ++l) {
            const double allowance = weighed[l].held && settled ? kHeldMargin : kNearMargin;
            near = weighed[i].weighted <= kNearFactor * weighed[l].weighted + allowance;
        }
        if (near) {
            chosen = i;
            break;
        }
    }
    // A shorter candidate that repeats well, though clearly less well than the chosen one, leaves
    // the octave in doubt (the first blocks of a bass string can repeat better every two periods
    // than every one). The held note settles the doubt; without one the block has no reading.
    if (!weighed[chosen].held) {
        for (std::size_t i = 0; i < chosen; ++i) {
            const Weighed& w = weighed[i];
            if (w.unrepeated <= (starting ? kStartingDoubtfulAtMost : kDoubtfulAtMost) &&
                w.unrepeated <= kDoubtFactor * weighed[chosen].unrepeated + kNearMargin) {
                if (!w.held) return choice;
                chosen = i;
                break;
            }
        }
    }
    const Weighed& w = weighed[chosen];
    choice.lag = w.lag;
    choice.unrepeated = w.unrepeated;
    // findPitch's dip bounds its own period; a multiple of it is bounded as much times.
    choice.lowest = std::min(w.lag - 1.0, w.multiple * (dip.m - 1));
    choice.highest = std::max(w.lag + 1.0, w.multiple * dip.j);
    return choice;
}

SampleSpan steadySpan(std::span<const double> y, double lag) {
    ChoiceBuffers buffers;
    return steadySpan(y, lag, buffers);
}

SampleSpan steadySpan(std::span<const double> y, double lag, ChoiceBuffers& buffers, bool energyKnown) {
    const long whole = std::lround(lag);
    const SampleSpan all{0, y.size()};
    const long segment = std::max(whole, kSegment);
    // A segment's peak is looked for within about 50 cents of the period, and at least 2 lags.
    const long reach = std::max(3L, std::lround(0.03 * lag) + 1);
    const long usable = static_cast<long>(y.size()) - whole - reach - 2;  // room for the climb's reach
    const long count = usable / segment;
    if (whole < 2 || count < 2) return all;
    // Segment k covers [k * segment, (k + 1) * segment); the last one takes the remainder too.
    const auto from = [&](long k) { return k * segment; };
    const auto to = [&](long k) { return k == count - 1 ? usable : (k + 1) * segment; };

    // Where each segment repeats best near the period; NAN where it does not peak there at all
    // (another note).
    if (!energyKnown) runningEnergy(y, buffers.energy);
    std::vector<double>& local = buffers.local;
    std::vector<double>& unrepeated = buffers.unrepeated;
    local.assign(static_cast<std::size_t>(count), NAN);
    unrepeated.assign(static_cast<std::size_t>(count), 1.0);
    for (long k = 0; k < count; ++k) {
        const Clarity clarity(y, buffers.energy, static_cast<std::size_t>(from(k)), static_cast<std::size_t>(to(k) - from(k)));
        // The segment's own peak: a vibrato moves it by a sample or two.
        const WholePeak top = climb(clarity, whole, reach, 1);
        if (std::abs(top.lag - whole) >= reach || top.value < kLeastClarity) continue;
        const Peak peak = parabolicPeak(clarity, top);
        local[static_cast<std::size_t>(k)] = peak.lag;
        unrepeated[static_cast<std::size_t>(k)] = 1.0 - std::min(1.0, peak.value);
    }
    // A segment belongs to the note when its period and how well it repeats lie with the others':
    // within six times their median deviation (a vibrato or noise spreads them, a segment across
    // a change of note stands out), never more than kSteadyCents off in period.
    std::vector<double>& periods = buffers.periods;
    std::vector<double>& clarities = buffers.clarities;
    periods.clear();
    clarities.clear();
    for (std::size_t k = 0; k < local.size(); ++k) {
        if (std::isnan(local[k])) continue;
        periods.push_back(local[k]);
        clarities.push_back(unrepeated[k]);
    }
    if (periods.empty()) return {0, 0};
    std::vector<double>& scratch = buffers.scratch;
    const auto median = [&](const std::vector<double>& v) {
        scratch.assign(v.begin(), v.end());
        return medianOf(scratch);
    };
    const auto spread = [&](const std::vector<double>& v, double centre, auto distance) {
        scratch.clear();
        for (const double x : v) scratch.push_back(distance(x, centre));
        return medianOf(scratch);
    };
    const auto cents = [](double a, double b) { return std::abs(centsBetween(a, b)); };
    const auto apart = [](double a, double b) { return std::abs(a - b); };
    const double period = median(periods);
    const double clarity = median(clarities);
    // Noise scatters each segment's reading by about the square root of what does not repeat; with
    // few segments their spread says little about that.
    const double scatter = kLeastTolerance + kNoiseCents * std::sqrt(clarity);
    const double periodTolerance = std::clamp(kSpreads * spread(periods, period, cents), scatter, kSteadyCents);
    const double clarityTolerance = std::max({kSpreads * spread(clarities, clarity, apart), 2.0 * clarity, kLeastUnrepeated});
    const auto steady = [&](long k) {
        const double l = local[static_cast<std::size_t>(k)];
        return !std::isnan(l) && cents(l, period) <= periodTolerance &&
               unrepeated[static_cast<std::size_t>(k)] <= clarity + clarityTolerance;
    };
    long bestFrom = 0, bestLength = 0;
    for (long k = 0; k < count;) {
        if (!steady(k)) {
            ++k;
            continue;
        }
        long e = k;
        while (e < count && steady(e)) ++e;
        if (e - k > bestLength) {
            bestFrom = k;
            bestLength = e - k;
        }
        k = e;
    }
    if (bestLength == count) return all;
    // The segment next to the change may hold a little of the other note and still read near
    // this one: it is left out too. The segments kept compare only with samples inside them.
    long first = bestFrom;
    long last = bestFrom + bestLength;  // one past
    if (first > 0) ++first;
    if (last < count) --last;
    if (last <= first) return {0, 0};
    return {static_cast<std::size_t>(from(first)), static_cast<std::size_t>(last == count ? static_cast<long>(y.size()) : to(last - 1))};
}

}  // namespace sonorel
