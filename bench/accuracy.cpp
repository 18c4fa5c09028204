// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
// Accuracy harness: how far the classic detector and the tuner's reading are from the true
// pitch, one block per tone, and whether every tone is read as the right note.
// Sets: pure sines, harmonic tones with and without fundamental, noisy sines (MIDI 24-108),
// tones of 1-8 partials with random amplitudes, with and without fundamental (MIDI 28-100), and
// sines and harmonic tones made at 48 and 96 kHz and converted as sound files are.
// Prints a table and checks the targets; exits non-zero when a target is missed.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "HopReader.h"
#include "Tones.h"
#include "analysis/BlockAnalysis.h"
#include "analysis/Resampler.h"

using namespace sonorel;
using sonorel::test::centsBetween;
using sonorel::test::midiToHz;

namespace {

struct Errors {
    std::vector<double> classic;  // |cents| of findPitch's reading, right notes only
    std::vector<double> refined;  // |cents| of the tuner's reading, right notes only
    int tones = 0;
    int wrongNote = 0;            // the tuner read more than 50 cents off
    int classicWrongNote = 0;     // findPitch did
    int steadinessDropped = 0;    // no reading because the steadiness test dropped the block
    int unexplainedMiss = 0;      // no reading for any other reason
    std::vector<std::string> wrong;
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return NAN;
    std::sort(v.begin(), v.end());
    const auto idx = static_cast<std::size_t>(std::min<double>(static_cast<double>(v.size() - 1), std::floor(p * static_cast<double>(v.size() - 1) + 0.5)));
    return v[idx];
}

void measure(PitchAnalyzer& analyzer, Errors& e, const std::vector<std::int16_t>& block, double truth, const char* what,
             int midi) {
    ++e.tones;
    const BlockResult r = analyzer.analyze(block, 0);
    if (r.status != BlockStatus::Pitch) {
        if (r.classicOutcome == sonorel::detector::DipOutcome::Unsteady) {
            ++e.steadinessDropped;
        } else {
            ++e.unexplainedMiss;
            if (e.wrong.size() < 12) e.wrong.push_back(std::string(what) + " MIDI " + std::to_string(midi) + ": no reading");
        }
        return;
    }
    const double refined = centsBetween(r.frequency, truth);
    const double classic = r.classicFrequency > 0.0F ? centsBetween(r.classicFrequency, truth) : NAN;
    if (std::abs(classic) > 50.0) ++e.classicWrongNote;
    if (std::abs(refined) > 50.0) {
        ++e.wrongNote;
        if (e.wrong.size() < 12) {
            char line[160];
            std::snprintf(line, sizeof line, "%s MIDI %d: %+.1f cents (classic %+.1f)", what, midi, refined, classic);
            e.wrong.emplace_back(line);
        }
        return;
    }
    e.refined.push_back(std::abs(refined));
    if (std::abs(classic) <= 50.0) e.classic.push_back(std::abs(classic));
}

// Partials 1..count (or 2..count without the fundamental) with random amplitudes in [0.1, 1]
// and random phases, at a peak of 10000.
std::vector<std::int16_t> randomPartials(double hz, int count, bool withFundamental, std::mt19937& rng,
                                         std::size_t length = test::kBlockSamples) {
    std::uniform_real_distribution<double> amp(0.1, 1.0);
    std::uniform_real_distribution<double> phase(0.0, 2.0 * std::numbers::pi);
    std::vector<double> a(9, 0.0), p(9, 0.0);
    for (int h = withFundamental ? 1 : 2; h <= count; ++h) {
        a[static_cast<std::size_t>(h)] = amp(rng);
        p[static_cast<std::size_t>(h)] = phase(rng);
    }
    return test::partials(hz, a, p, 10000.0, length);
}

// The same tones read every 10 ms hop as the window reads them, each after silence: the first
// reading of the note, and every hop once the note has sounded a block.
struct HopErrors {
    int tones = 0;
    int firstWrong = 0;             // the first reading more than 50 cents off
    int steadyWrong = 0;            // a hop after the first block more than 50 cents off
    int neverRead = 0;
    std::vector<double> firstToSteady;  // |cents| between the first reading and the median of the hops after
    std::vector<double> steady;     // |cents| of the hops after the first block, right notes
    std::vector<double> delays;     // ms of the note heard when it was first read
    std::vector<std::string> wrong;
};

void measureHops(PitchAnalyzer& analyzer, HopErrors& e, const std::vector<std::int16_t>& tone, std::size_t silence,
                 double truth, const char* what, int midi) {
    ++e.tones;
    std::vector<std::int16_t> x(silence, 0);
    x.insert(x.end(), tone.begin(), tone.end());
    double first = 0.0;
    long firstEnd = 0;
    std::vector<double> after;
    for (const test::HopReading& h : test::readEveryHop(analyzer, x)) {
        if (h.result.status != BlockStatus::Pitch) continue;
        const double c = centsBetween(h.result.frequency, truth);
        if (first == 0.0) {
            first = h.result.frequency;
            firstEnd = h.end;
            if (std::abs(c) > 50.0) {
                ++e.firstWrong;
                if (e.wrong.size() < 12) e.wrong.push_back(std::string(what) + " MIDI " + std::to_string(midi) + ": first reading " + std::to_string(c) + " cents");
            }
        }
        if (h.end < static_cast<long>(silence) + kBlockLength) continue;
        if (std::abs(c) > 50.0) {
            ++e.steadyWrong;
            if (e.wrong.size() < 12) e.wrong.push_back(std::string(what) + " MIDI " + std::to_string(midi) + ": hop " + std::to_string(c) + " cents");
            continue;
        }
        e.steady.push_back(std::abs(c));
        after.push_back(h.result.frequency);
    }
    if (first == 0.0) {
        ++e.neverRead;
        return;
    }
    e.delays.push_back(1000.0 * static_cast<double>(firstEnd - static_cast<long>(silence)) / kSampleRate);
    if (!after.empty()) e.firstToSteady.push_back(std::abs(centsBetween(first, percentile(after, 0.5))));
}

void printHopRow(const char* name, const HopErrors& e) {
    std::printf("%-30s %5d %5d %5d %5d | %6.1f %6.1f | %8.4f %8.4f | %8.4f %8.4f %8.4f\n", name, e.tones, e.firstWrong,
                e.steadyWrong, e.neverRead, percentile(e.delays, 0.5), percentile(e.delays, 0.95),
                percentile(e.firstToSteady, 0.95), percentile(e.firstToSteady, 1.0), percentile(e.steady, 0.5),
                percentile(e.steady, 0.95), percentile(e.steady, 1.0));
}

void printRow(const char* name, const Errors& e) {
    std::printf("%-30s %5d %4d %4d %5d %5d | %7.3f %7.3f | %8.4f %8.4f %8.4f\n", name, e.tones, e.wrongNote,
                e.classicWrongNote, e.steadinessDropped, e.unexplainedMiss, percentile(e.classic, 0.5),
                percentile(e.classic, 0.95), percentile(e.refined, 0.5), percentile(e.refined, 0.95),
                percentile(e.refined, 1.0));
}

}  // namespace

// sonorel-accuracy [SEED]: another seed draws other phases and partials, to try the targets afresh.
int main(int argc, char** argv) {
    std::mt19937 rng(argc > 1 ? static_cast<std::mt19937::result_type>(std::strtoul(argv[1], nullptr, 10)) : 20261215U);
    std::uniform_real_distribution<double> phase(0.0, 2.0 * std::numbers::pi);
    std::uniform_int_distribution<int> withCount(1, 8);
    std::uniform_int_distribution<int> withoutCount(3, 8);
    std::normal_distribution<double> gauss(0.0, 1.0);
    constexpr int kRuns = 16;  // random phases (and partials) per note
    constexpr int kConvertedRuns = 4;  // the same at other rates
    PitchAnalyzer analyzer;  // one for every tone, as the tuner keeps one

    Errors sines, harmonics, missingFundamental, noisy, partials, partialsNoFundamental;
    for (int midi = 24; midi <= 108; ++midi) {
        const double hz = midiToHz(midi);
        for (int run = 0; run < kRuns; ++run) {
            measure(analyzer, sines, test::sine(hz, 10000.0, test::kBlockSamples, phase(rng)), hz, "sine", midi);
            measure(analyzer, harmonics, test::harmonic(hz, true, 10000.0, test::kBlockSamples, rng), hz, "8 partials", midi);
            measure(analyzer, missingFundamental, test::harmonic(hz, false, 10000.0, test::kBlockSamples, rng), hz, "partials 2-8", midi);
            // 20 dB SNR: noise power a hundredth of the sine's (A^2 / 2).
            auto x = test::sine(hz, 10000.0, test::kBlockSamples, phase(rng));
            const double sigma = std::sqrt(10000.0 * 10000.0 / 2.0 / 100.0);
            for (auto& v : x) v = static_cast<std::int16_t>(std::clamp(std::lround(v + sigma * gauss(rng)), -32768L, 32767L));
            measure(analyzer, noisy, x, hz, "20 dB SNR", midi);
            if (midi >= 28 && midi <= 100) {
                measure(analyzer, partials, randomPartials(hz, withCount(rng), true, rng), hz, "random partials", midi);
                measure(analyzer, partialsNoFundamental, randomPartials(hz, withoutCount(rng), false, rng), hz,
                        "random partials, no fundamental", midi);
            }
        }
    }

    // Every hop, each tone after 2000 to 2440 samples of silence and two blocks long.
    constexpr int kHopRuns = 3;
    constexpr std::size_t kHopTone = 2 * test::kBlockSamples;
    std::uniform_int_distribution<std::size_t> lead(2000, 2000 + test::kHopSamples - 1);
    HopErrors hopSines, hopHarmonics, hopMissing, hopNoisy, hopPartials, hopPartialsNoFundamental;
    for (int midi = 24; midi <= 108; ++midi) {
        const double hz = midiToHz(midi);
        for (int run = 0; run < kHopRuns; ++run) {
            measureHops(analyzer, hopSines, test::sine(hz, 10000.0, kHopTone, phase(rng)), lead(rng), hz, "sine", midi);
            measureHops(analyzer, hopHarmonics, test::harmonic(hz, true, 10000.0, kHopTone, rng), lead(rng), hz, "8 partials", midi);
            measureHops(analyzer, hopMissing, test::harmonic(hz, false, 10000.0, kHopTone, rng), lead(rng), hz, "partials 2-8", midi);
            auto x = test::sine(hz, 10000.0, kHopTone, phase(rng));
            const double sigma = std::sqrt(10000.0 * 10000.0 / 2.0 / 100.0);
            for (auto& v : x) v = static_cast<std::int16_t>(std::clamp(std::lround(v + sigma * gauss(rng)), -32768L, 32767L));
            measureHops(analyzer, hopNoisy, x, lead(rng), hz, "20 dB SNR", midi);
            if (midi >= 28 && midi <= 100) {
                measureHops(analyzer, hopPartials, randomPartials(hz, withCount(rng), true, rng, kHopTone), lead(rng), hz,
                            "random partials", midi);
                measureHops(analyzer, hopPartialsNoFundamental, randomPartials(hz, withoutCount(rng), false, rng, kHopTone),
                            lead(rng), hz, "random partials, no fundamental", midi);
            }
        }
    }

    // The same tones recorded at other rates, as a sound file of them is read: converted to the
    // analysis rate, then one block from their middle.
    Errors sines48k, harmonics48k, sines96k, harmonics96k;
    for (const int rate : {48000, 96000}) {
        Resampler resampler(rate);
        Errors& s = rate == 48000 ? sines48k : sines96k;
        Errors& h = rate == 48000 ? harmonics48k : harmonics96k;
        // A block and kEdge samples either side, at the analysis rate: the block is clear of the
        // converter's start and end.
        constexpr long kEdge = 1000;
        const auto count = static_cast<std::size_t>((kBlockLength + 2 * kEdge) * static_cast<long>(rate) / kSampleRate);
        const auto middle = [&](const std::vector<std::int16_t>& tone) {
            const std::vector<std::int16_t> converted = convertToSampleRate(resampler, tone);
            return std::vector<std::int16_t>(converted.begin() + kEdge, converted.begin() + kEdge + kBlockLength);
        };
        for (int midi = 24; midi <= 108; ++midi) {
            const double hz = midiToHz(midi);
            for (int run = 0; run < kConvertedRuns; ++run) {
                measure(analyzer, s, middle(test::sine(hz, 10000.0, count, phase(rng), rate)), hz, "sine, resampled", midi);
                measure(analyzer, h, middle(test::harmonic(hz, true, 10000.0, count, rng, rate)), hz, "8 partials, resampled", midi);
            }
        }
    }

    std::printf("One %d-sample block per tone, %d runs per note (%d at other rates); cents of the right notes' readings\n",
                kBlockLength, kRuns, kConvertedRuns);
    std::printf("%-30s %5s %4s %4s %5s %5s | %-15s | %-26s\n", "signal", "tones", "wrong", "cl.w", "unst.", "miss",
                "classic med p95", "  tuner: median   p95    max");
    printRow("pure sine, MIDI 24-108", sines);
    printRow("8 partials 1/h", harmonics);
    printRow("partials 2-8 1/h", missingFundamental);
    printRow("sine + noise, 20 dB SNR", noisy);
    printRow("1-8 random partials, MIDI 28-100", partials);
    printRow("  without fundamental", partialsNoFundamental);
    printRow("pure sine at 48 kHz, converted", sines48k);
    printRow("8 partials at 48 kHz, converted", harmonics48k);
    printRow("pure sine at 96 kHz, converted", sines96k);
    printRow("8 partials at 96 kHz, converted", harmonics96k);
    const Errors* const all[] = {&sines, &harmonics, &missingFundamental, &noisy, &partials, &partialsNoFundamental,
                                 &sines48k, &harmonics48k, &sines96k, &harmonics96k};
    for (const Errors* e : all)
        for (const auto& line : e->wrong) std::printf("  %s\n", line.c_str());
    std::printf("(wrong: the tuner read more than 50 cents off; cl.w: the classic detector did; unst.: dropped by the\n"
                " classic detector's steadiness test; miss: no reading for any other reason)\n");

    std::printf("\nEvery 10 ms hop, %d runs per note, each tone after silence; cents of the right notes' readings\n", kHopRuns);
    std::printf("%-30s %5s %5s %5s %5s | %-13s | %-17s | %-26s\n", "signal", "tones", "1stW", "hopW", "never",
                "first ms p95", "first-steady p95 max", "  hops after a block: median p95 max");
    const std::pair<const char*, const HopErrors*> hopSets[] = {
        {"pure sine, MIDI 24-108", &hopSines}, {"8 partials 1/h", &hopHarmonics}, {"partials 2-8 1/h", &hopMissing},
        {"sine + noise, 20 dB SNR", &hopNoisy}, {"1-8 random partials, MIDI 28-100", &hopPartials},
        {"  without fundamental", &hopPartialsNoFundamental}};
    for (const auto& [name, e] : hopSets) printHopRow(name, *e);
    for (const auto& [name, e] : hopSets)
        for (const auto& line : e->wrong) std::printf("  %s\n", line.c_str());
    std::printf("(1stW: the first reading of the note more than 50 cents off; hopW: a hop after the first block;\n"
                " first ms: of the note heard when first read; first-steady: from the first reading to the median of\n"
                " the hops after the first block)\n");

    bool ok = true;
    const auto check = [&](const char* what, bool pass) {
        std::printf("%-62s %s\n", what, pass ? "met" : "MISSED");
        ok = ok && pass;
    };
    int wrong = 0, missed = 0;
    for (const Errors* e : all) {
        wrong += e->wrongNote;
        missed += e->unexplainedMiss;
    }
    check("pure sines: every reading within 0.05 cent", percentile(sines.refined, 1.0) <= 0.05);
    check("harmonic tones: every reading within 0.1 cent", percentile(harmonics.refined, 1.0) <= 0.1);
    check("without fundamental: every reading within 0.1 cent", percentile(missingFundamental.refined, 1.0) <= 0.1);
    check("sines at 48 and 96 kHz, converted: every reading within 0.05 cent",
          std::max(percentile(sines48k.refined, 1.0), percentile(sines96k.refined, 1.0)) <= 0.05);
    check("harmonic tones at 48 and 96 kHz, converted: every reading within 0.1 cent",
          std::max(percentile(harmonics48k.refined, 1.0), percentile(harmonics96k.refined, 1.0)) <= 0.1);
    check("20 dB SNR: median within 0.5 cent", percentile(noisy.refined, 0.5) <= 0.5);
    check("20 dB SNR: 95th percentile within 2 cents", percentile(noisy.refined, 0.95) <= 2.0);
    check("no wrong note in any set", wrong == 0);
    check("no reading missed but where the steadiness test drops the block", missed == 0);
    int hopWrong = 0, neverRead = 0;
    double cleanFirst = 0.0;
    for (const auto& [name, e] : hopSets) {
        hopWrong += e->firstWrong + e->steadyWrong;
        neverRead += e->neverRead;
        if (e != &hopNoisy) cleanFirst = std::max(cleanFirst, percentile(e->firstToSteady, 1.0));
    }
    check("every hop: no wrong note, first reading or after", hopWrong == 0);
    check("every hop: every tone read", neverRead == 0);
    check("every hop: clean tones' first readings within 1 cent of their steady value", cleanFirst <= 1.0);
    check("every hop, pure sines: every reading after a block within 0.05 cent", percentile(hopSines.steady, 1.0) <= 0.05);
    check("every hop, harmonic tones: every reading after a block within 0.1 cent",
          std::max(percentile(hopHarmonics.steady, 1.0), percentile(hopMissing.steady, 1.0)) <= 0.1);
    check("every hop, 20 dB SNR: median within 0.5 cent, 95th percentile within 2 cents",
          percentile(hopNoisy.steady, 0.5) <= 0.5 && percentile(hopNoisy.steady, 0.95) <= 2.0);
    return ok ? 0 : 1;
}
