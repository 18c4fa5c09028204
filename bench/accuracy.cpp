// Accuracy harness: how far the classic detector and the refined reading are from the true
// pitch, on pure sines, harmonic tones (with and without fundamental) and noisy sines,
// one 4410-sample block per note from MIDI 24 to 108. Prints a table and checks the targets;
// exits non-zero when a target is missed.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "Tones.h"
#include "analysis/BlockAnalysis.h"
#include "analysis/Module2.h"
#include "analysis/Refine.h"

using namespace sonorel;
using sonorel::test::centsBetween;
using sonorel::test::midiToHz;

namespace {

struct Errors {
    std::vector<double> classic;  // |cents|, notes FindPitch found
    std::vector<double> refined;
    int missed = 0;               // notes FindPitch did not find
    int changedNote = 0;          // refined reading more than 50 cents off where the classic one was within 50
    int semitoneOff = 0;          // classic reading 50-150 cents off: the half-sample step near the top
    int semitoneMended = 0;       // ... of which the refined reading is within 0.1 cent
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return NAN;
    std::sort(v.begin(), v.end());
    const auto idx = static_cast<std::size_t>(std::min<double>(static_cast<double>(v.size() - 1), std::floor(p * static_cast<double>(v.size() - 1) + 0.5)));
    return v[idx];
}

void measure(Errors& e, const std::vector<std::int16_t>& block, double truth, bool onlyNearClassic) {
    const auto dip = Module2::FindPitchDip(block, kDetectorSpan, kSampleRate);
    if (!(dip.frequency > 0.0F)) {
        ++e.missed;
        return;
    }
    const double classic = std::abs(centsBetween(dip.frequency, truth));
    const double refined = std::abs(centsBetween(RefineFrequency(block, dip, kSampleRate), truth));
    if (classic > 50.0 && classic < 150.0) {
        ++e.semitoneOff;
        if (refined <= 0.1) ++e.semitoneMended;
    }
    if (onlyNearClassic && classic > 50.0) return;
    e.classic.push_back(classic);
    e.refined.push_back(refined);
    if (classic <= 50.0 && refined > 50.0) ++e.changedNote;
}

void printRow(const char* name, const Errors& e) {
    std::printf("%-34s %5zu %5d | %8.3f %8.3f %8.3f | %8.4f %8.4f %8.4f\n", name, e.refined.size(), e.missed,
                percentile(e.classic, 0.5), percentile(e.classic, 0.95), percentile(e.classic, 1.0),
                percentile(e.refined, 0.5), percentile(e.refined, 0.95), percentile(e.refined, 1.0));
}

}  // namespace

int main() {
    std::mt19937 rng(20261215);
    std::uniform_real_distribution<double> phase(0.0, 2.0 * std::numbers::pi);
    std::normal_distribution<double> gauss(0.0, 1.0);
    constexpr int kRuns = 4;  // random phases per note

    Errors sines, harmonics, missingFundamental, noisy;
    for (int midi = 24; midi <= 108; ++midi) {
        const double hz = midiToHz(midi);
        for (int run = 0; run < kRuns; ++run) {
            measure(sines, test::sine(hz, 10000.0, 4410, phase(rng)), hz, false);
            measure(harmonics, test::harmonic(hz, true, 10000.0, 4410, rng), hz, true);
            measure(missingFundamental, test::harmonic(hz, false, 10000.0, 4410, rng), hz, true);
            // 20 dB SNR: noise power a hundredth of the sine's (A^2 / 2).
            auto x = test::sine(hz, 10000.0, 4410, phase(rng));
            const double sigma = std::sqrt(10000.0 * 10000.0 / 2.0 / 100.0);
            for (auto& v : x) v = static_cast<std::int16_t>(std::clamp(std::lround(v + sigma * gauss(rng)), -32768L, 32767L));
            measure(noisy, x, hz, true);
        }
    }

    std::printf("Reading error in cents, MIDI 24-108, %d random phases per note, one 4410-sample block each\n", kRuns);
    std::printf("%-34s %5s %5s | %-26s | %-26s\n", "signal", "found", "miss", "   classic: median  p95  max", "   refined: median  p95  max");
    printRow("pure sine, amplitude 10000", sines);
    printRow("8 partials (classic within 50c)", harmonics);
    printRow("partials 2-8 (classic within 50c)", missingFundamental);
    printRow("sine + white noise, 20 dB SNR", noisy);

    const int off = sines.semitoneOff + harmonics.semitoneOff + missingFundamental.semitoneOff + noisy.semitoneOff;
    const int mended = sines.semitoneMended + harmonics.semitoneMended + missingFundamental.semitoneMended + noisy.semitoneMended;
    std::printf("classic readings a semitone off (half-sample steps at high notes): %d, refined within 0.1 cent: %d\n",
                off, mended);

    bool ok = true;
    const auto check = [&](const char* what, bool pass) {
        std::printf("%-58s %s\n", what, pass ? "met" : "MISSED");
        ok = ok && pass;
    };
    check("pure sines: every found note within 0.05 cent", percentile(sines.refined, 1.0) <= 0.05);
    check("harmonic tones: every note within 0.1 cent", percentile(harmonics.refined, 1.0) <= 0.1);
    check("without fundamental: every note within 0.1 cent", percentile(missingFundamental.refined, 1.0) <= 0.1);
    check("20 dB SNR: median within 0.5 cent", percentile(noisy.refined, 0.5) <= 0.5);
    check("20 dB SNR: 95th percentile within 2 cents", percentile(noisy.refined, 0.95) <= 2.0);
    check("refinement never moves a right note to another note",
          sines.changedNote + harmonics.changedNote + missingFundamental.changedNote + noisy.changedNote == 0);
    return ok ? 0 : 1;
}
