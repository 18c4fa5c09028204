#include "analysis/PeriodChoice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace sonorel {
namespace {

constexpr std::size_t kFrame = 64;
constexpr double kSoundingFloor = 0.0316;  // -30 dB of the block's peak
constexpr std::size_t kShortestSilence = 256;

constexpr std::array<double, 9> kMultiples{0.25, 1.0 / 3.0, 0.5, 2.0 / 3.0, 1.0, 1.5, 2.0, 3.0, 4.0};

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
// The held note's unrepeated part counts at this share.
constexpr double kHeldWeight = 0.75;
// A candidate continues the held note when it lies within half a semitone of it.
constexpr double kHeldCents = 50.0;
// Above this cutoff (as a share of the sample rate) peaks of n are interpolated with a sinc.
constexpr double kParabolaShare = 0.06;
constexpr std::size_t kInterpolatedWindow = 1536;

double sumProducts(const double* a, const double* b, std::size_t n) {
    double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        s0 += a[i] * b[i];
        s1 += a[i + 1] * b[i + 1];
        s2 += a[i + 2] * b[i + 2];
        s3 += a[i + 3] * b[i + 3];
    }
    for (; i < n; ++i) s0 += a[i] * b[i];
    return (s0 + s1) + (s2 + s3);
}

// n(lag) over a fixed window of y, with the energies from running sums of y^2.
//
// The peak of n near a candidate lag lies between whole samples. Where y keeps partials that
// turn by a large angle from one sample to the next (short periods, high cutoff), a parabola
// through three whole lags misses the peak's height by far more than the differences being
// weighed, and unequally for a period and its multiples. There the correlation at fractional
// lags is interpolated from whole lags with a windowed sinc: as a function of the lag it has the
// same band as y itself, so the interpolation is exact but for the window's truncation.
class Clarity {
public:
    // The window starts `start` samples into y, so lags down to -start can be read too.
    Clarity(const std::vector<double>& y, std::size_t start, std::size_t window)
        : m_y(y), m_start(start), m_window(window), m_energy(y.size() + 1, 0.0) {
        for (std::size_t i = 0; i < y.size(); ++i) m_energy[i + 1] = m_energy[i] + y[i] * y[i];
    }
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
    const std::vector<double>& m_y;
    std::size_t m_start;
    std::size_t m_window;
    std::vector<double> m_energy;
};

constexpr int kSincHalf = 12;  // taps either side of a fractional lag

double sincTap(double t) {
    if (std::abs(t) >= kSincHalf) return 0.0;
    const double window = 0.42 + 0.5 * std::cos(std::numbers::pi * t / kSincHalf) + 0.08 * std::cos(2.0 * std::numbers::pi * t / kSincHalf);
    return (t == 0.0 ? 1.0 : std::sin(std::numbers::pi * t) / (std::numbers::pi * t)) * window;
}

struct Peak {
    double lag = 0.0;
    double value = 0.0;
};

// The peak of n near whole lag k, where n is already highest among k - 1, k, k + 1.
Peak parabolicPeak(const Clarity& clarity, long k, double here) {
    const double left = clarity.at(k - 1);
    const double right = clarity.at(k + 1);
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
        double sum = 0.0;
        for (long t = -kSincHalf + 1; t <= kSincHalf; ++t) {
            const long at = base + t - first;
            if (at < 0 || at >= static_cast<long>(r.size())) continue;
            sum += r[static_cast<std::size_t>(at)] * sincTap(frac - static_cast<double>(t));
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

}  // namespace

SampleSpan soundingSpan(std::span<const std::int16_t> block, std::size_t longestGap) {
    SampleSpan whole{0, block.size()};
    const std::size_t frames = block.size() / kFrame;
    if (frames < 2) return whole;
    std::vector<int> peak(frames, 0);
    int top = 0;
    for (std::size_t f = 0; f < frames; ++f) {
        for (std::size_t i = f * kFrame; i < (f + 1) * kFrame; ++i) peak[f] = std::max(peak[f], std::abs(int(block[i])));
        top = std::max(top, peak[f]);
    }
    if (top == 0) return whole;
    const double floor = kSoundingFloor * top;
    const std::size_t gap = std::max(longestGap, kShortestSilence);

    // Quiet stretches at either end that last longer than the waveform can be quiet within one
    // period are silence; a note's own waveform may dip below the floor for part of a period.
    std::size_t lead = 0;
    while (lead < frames && peak[lead] < floor) ++lead;
    std::size_t trail = 0;
    while (trail < frames - lead && peak[frames - 1 - trail] < floor) ++trail;
    std::size_t begin = 0;
    std::size_t end = block.size();
    if (lead * kFrame >= gap && lead < frames) {
        begin = lead * kFrame;
        while (begin < end && std::abs(int(block[begin])) < floor) ++begin;
    }
    if (trail * kFrame >= gap && trail < frames) {
        end = (frames - trail) * kFrame;
        while (end > begin && std::abs(int(block[end - 1])) < floor) --end;
    }
    return {begin, end};
}

std::vector<Candidate> candidateLags(const Module2::PitchDip& dip, const std::vector<std::int32_t>& sums,
                                     double heldLag) {
    std::vector<Candidate> found;
    if (dip.m <= 0 || dip.j <= dip.m || sums.size() < 4) return found;
    const long last = static_cast<long>(sums.size()) - 2;  // a dip needs a neighbour on each side
    const double period = 0.5 * static_cast<double>(dip.m + dip.j);
    const auto D = [&](long k) { return sums[static_cast<std::size_t>(k)]; };
    const auto add = [&](double centre, long reach, double multiple) {
        const long lo = std::max(2L, std::lround(centre) - reach);
        const long hi = std::min(last, std::lround(centre) + reach);
        if (lo > hi) return;
        long k = lo;
        for (long i = lo; i <= hi; ++i) {
            if (D(i) < D(k)) k = i;
        }
        // The lowest point of the window must be a dip of its own, not the slope of another.
        if (!(D(k - 1) > D(k) && D(k + 1) >= D(k))) return;
        for (const Candidate& c : found) {
            if (std::abs(c.lag - k) <= 1) return;
        }
        found.push_back({k, multiple});
    };
    for (const double multiple : kMultiples) {
        // FindPitch's period lies within its dip, give or take its half-sample steps; a multiple
        // of it, within as much times.
        const double known = 0.5 * static_cast<double>(dip.j - dip.m) + 1.5;
        const auto reach = static_cast<long>(std::ceil(std::max(multiple * known, 0.02 * multiple * period))) + 1;
        add(multiple * period, std::max(2L, reach), multiple);
    }
    // The note held before is weighed even where it is no simple multiple of this block's dip
    // (a choir read two octaves up for a block).
    if (heldLag > 2.0) add(heldLag, std::max(2L, std::lround(0.03 * heldLag)), heldLag / period);
    std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) { return a.lag < b.lag; });
    return found;
}

PeriodChoice choosePeriod(const std::vector<double>& y, const Module2::PitchDip& dip,
                          std::span<const Candidate> candidates, double heldLag, double cutoffShare) {
    PeriodChoice choice;
    if (candidates.empty()) return choice;
    // Where y turns by more than a tenth of a turn per sample, peaks are found by interpolation.
    const bool interpolate = cutoffShare > kParabolaShare;
    // The sinc reaches kSincHalf + 1 lags either side of a candidate.
    const long margin = interpolate ? kSincHalf + 3 : 3;
    const long longest = candidates.back().lag + margin;
    const long start = interpolate ? margin : 0;
    if (static_cast<long>(y.size()) < 2 * longest + start) return choice;
    std::size_t window = static_cast<std::size_t>(static_cast<long>(y.size()) - longest - start - 1);
    // High notes repeat dozens of times in this many samples; more would only cost time.
    if (interpolate) window = std::min(window, kInterpolatedWindow);
    const Clarity clarity(y, static_cast<std::size_t>(start), window);

    struct Weighed {
        double lag = 0.0;
        double clarity = 0.0;
        double unrepeated = 1.0;  // 1 - n
        double weighted = 1.0;    // counted at kHeldWeight for the held note
        double multiple = 1.0;
        bool held = false;
    };
    std::vector<Weighed> weighed;
    for (const Candidate& c : candidates) {
        // The dip of the difference function and the peak of n may sit a sample apart.
        long k = c.lag;
        double here = clarity.at(k);
        const double left = k - 1 >= 2 ? clarity.at(k - 1) : -1.0;
        const double right = clarity.at(k + 1);
        if (left > here && left >= right) {
            --k;
            here = left;
        } else if (right > here) {
            ++k;
            here = right;
        }
        const Peak peak = interpolate ? interpolatedPeak(clarity, k) : parabolicPeak(clarity, k, here);
        if (peak.value < kLeastClarity) continue;
        const bool held = heldLag > 0.0 && std::abs(1200.0 * std::log2(peak.lag / heldLag)) < kHeldCents;
        const double unrepeated = 1.0 - std::min(peak.value, 1.0);
        weighed.push_back({peak.lag, peak.value, unrepeated, unrepeated * (held ? kHeldWeight : 1.0), c.multiple, held});
    }
    if (weighed.empty()) return choice;

    // The shortest candidate that repeats nearly as well as every longer one.
    std::size_t chosen = weighed.size() - 1;
    for (std::size_t i = 0; i < weighed.size(); ++i) {
        bool near = true;
        for (std::size_t l = i + 1; l < weighed.size() && near; ++l) {
            near = weighed[i].weighted <= kNearFactor * weighed[l].weighted + kNearMargin;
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
            if (w.unrepeated <= kDoubtfulAtMost &&
                w.unrepeated <= kDoubtFactor * weighed[chosen].unrepeated + kNearMargin) {
                if (!w.held) return choice;
                chosen = i;
                break;
            }
        }
    }
    const Weighed& w = weighed[chosen];
    choice.lag = w.lag;
    choice.clarity = w.clarity;
    choice.multiple = w.multiple;
    // FindPitch's dip bounds its own period; a multiple of it is bounded as much times.
    choice.lowest = std::min(w.lag - 1.0, w.multiple * (dip.m - 1));
    choice.highest = std::max(w.lag + 1.0, w.multiple * dip.j);
    return choice;
}

}  // namespace sonorel
