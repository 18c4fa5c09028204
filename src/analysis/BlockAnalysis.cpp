// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "analysis/BlockAnalysis.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace sonorel {
namespace {

// A stretch of one note must hold this many periods to be measured.
constexpr double kShortestMeasure = 4.0;
// A note read this many blocks in a row has settled: its octave is not given up lightly.
constexpr int kSettledBlocks = 3;
// A window must reach this much beyond a period to weigh it: a candidate's dip may lie a little off.
constexpr double kOctaveRoom = 1.03;
// A starting note is not shown yet while the unrepeated part (1 - n) at its period is above
// kOnsetUnrepeated, or while a parabola holds more than kOnsetSlowShare of the window's energy.
constexpr double kOnsetUnrepeated = 0.02;
constexpr double kOnsetSlowShare = 0.5;

// The share of the energy of `x` (its mean taken away) that a parabola over its length holds: near 1
// when it is a stretch of a wave far longer than itself, near 0 when it holds a few of its periods.
// Least squares on 1, t and t^2 - mean(t^2), t centred: the three are orthogonal on the samples.
double slowShare(std::span<const std::int16_t> x) {
    const auto n = static_cast<double>(x.size());
    if (x.size() < 3) return 1.0;
    const double centre = 0.5 * (n - 1.0);
    double sum = 0.0, sumT2 = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = static_cast<double>(i) - centre;
        sum += x[i];
        sumT2 += t * t;
    }
    const double mean = sum / n;
    const double meanT2 = sumT2 / n;
    double energy = 0.0, xt = 0.0, xq = 0.0, qq = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = static_cast<double>(i) - centre;
        const double v = x[i] - mean;
        const double q = t * t - meanT2;
        energy += v * v;
        xt += v * t;
        xq += v * q;
        qq += q * q;
    }
    if (!(energy > 0.0)) return 1.0;
    return (xt * xt / sumT2 + xq * xq / qq) / energy;
}
}  // namespace

void PitchAnalyzer::reserve(std::size_t samples) {
    m_difference.reserve(kDetectorSpan);
    m_candidates.reserve(kMaxCandidates);
    m_weighingFilter.reserve(samples);
    m_measuringFilter.reserve(samples);
    m_weighing.reserve(samples);
    m_measuring.reserve(samples);
    m_choice.reserve(samples);
}

BlockResult PitchAnalyzer::analyze(std::span<const std::int16_t> block, std::int16_t noiseLevel, const HeldNote& held) {
    return analyzeStretch(block, noiseLevel, held, true, false);
}

BlockResult PitchAnalyzer::analyzeStretch(std::span<const std::int16_t> block, std::int16_t noiseLevel,
                                          const HeldNote& held, bool whole, bool starting) {
    BlockResult result;
    if (block.size() <= 1 || !detector::isAboveNoise(block, noiseLevel)) {
        result.status = BlockStatus::Quiet;
        return result;
    }
    result.status = BlockStatus::NoPitch;
    if (block.size() < kShortestStretch) return result;
    const auto span = static_cast<std::int32_t>(std::min<std::size_t>(kDetectorSpan, (block.size() - 1) / 2));
    const detector::PitchDip dip = detector::findPitchDip(block, span, kSampleRate, m_difference);
    result.classicOutcome = dip.outcome;
    result.classicFrequency = dip.frequency;
    if (!(dip.frequency > 0.0F)) {
        return result;
    }

    const double heldLag = held.frequency > 0.0 ? kSampleRate / held.frequency : 0.0;
    candidateLags(dip, m_difference, heldLag, m_candidates);
    if (m_candidates.empty()) return result;
    const SampleSpan part = soundingSpan(block, m_candidates);
    const auto sounding = block.subspan(part.begin, part.size());
    // Weighed with the shortest candidate's first partials, measured with the chosen one's.
    const double weighingCutoff = measuringCutoff(static_cast<double>(m_candidates.front().lag), kSampleRate);
    const double weighingShare = std::min(weighingCutoff / kSampleRate, 0.45);
    m_weighingFilter.filter(sounding, weighingCutoff, kSampleRate, m_weighing, &m_choice.energy);
    // A window shorter than a block weighs the candidates it has room for; it must have room for
    // the detector's own period and, once the choice is made, for the octave below it (as far as
    // a candidate may lie from its multiple): until then, too little of the note has been heard.
    double weighable = std::numeric_limits<double>::max();
    if (!whole) {
        weighable = static_cast<double>(std::min(static_cast<long>(span) - 2, longestWeighable(m_weighing.size(), weighingShare)));
        const double detected = 0.5 * static_cast<double>(dip.m + dip.j);
        if (kOctaveRoom * detected > weighable) return result;
        std::erase_if(m_candidates, [&](const Candidate& c) { return static_cast<double>(c.lag) > weighable; });
    }
    const PeriodChoice choice = choosePeriod(m_weighing, dip, m_candidates, heldLag, held.blocks >= kSettledBlocks,
                                            weighingShare, m_choice, starting, true);
    if (!(choice.lag > 0.0) || 2.0 * kOctaveRoom * choice.lag > weighable) return result;
    // A note starting is shown once it repeats clearly (an attack, a pluck's or a breath's, may
    // repeat an octave off for its first few periods), and once the window holds more than a slow
    // swell: a window shorter than a period of a low note holds a stretch of slope or crest, which
    // repeats at every short lag.
    if (starting && (choice.unrepeated > kOnsetUnrepeated || slowShare(sounding) > kOnsetSlowShare)) return result;

    const double cutoff = measuringCutoff(choice.lag, kSampleRate);
    std::span<const double> measuring = m_weighing;  // whose running energy the filter left in m_choice
    if (cutoff != weighingCutoff) {
        m_measuringFilter.filter(sounding, cutoff, kSampleRate, m_measuring);
        measuring = m_measuring;
    }
    // A note that changes inside the block is measured where it holds still.
    const SampleSpan steady = steadySpan(measuring, choice.lag, m_choice, measuring.data() == m_weighing.data());
    if (steady.size() != measuring.size()) {
        if (static_cast<double>(steady.size()) < kShortestMeasure * choice.lag) return result;
        measuring = measuring.subspan(steady.begin, steady.size());
    }
    double period = refinePeriod(measuring, choice.lag, choice.lowest, choice.highest);
    if (!(period > 0.0)) period = choice.lag;  // a clear repetition too short to measure finer
    result.status = BlockStatus::Pitch;
    result.frequency = kSampleRate / period;
    return result;
}

BlockResult PitchAnalyzer::analyzeLatest(std::span<const std::int16_t> recent, std::size_t hop, std::int16_t noiseLevel,
                                         const HeldNote& held) {
    const std::size_t heard = soundingLength(recent, hop, noiseLevel);
    if (heard == 0) return {};
    const double heldLag = held.frequency > 0.0 ? kSampleRate / held.frequency : 0.0;
    const std::size_t length = std::min({heard, std::max(noteWindow(heldLag), hop), static_cast<std::size_t>(kBlockLength)});
    // A window as long as a block reads as a block does.
    const bool whole = length >= static_cast<std::size_t>(kBlockLength);
    const bool starting = !(heldLag > 0.0) && heard < kStartingSamples;
    return analyzeStretch(recent.last(length), noiseLevel, held, whole, starting);
}

std::size_t noteWindow(double lag) {
    constexpr auto block = static_cast<std::size_t>(kBlockLength);
    if (!(lag > 0.0)) return block;
    // Two periods of the lowest candidate (four times the period), and room for the filter and
    // the peaks' neighbours.
    const auto wanted = static_cast<std::size_t>(std::ceil(8.0 * lag)) + 64;
    return std::clamp(wanted, kShortestWindow, block);
}

std::size_t soundingLength(std::span<const std::int16_t> recent, std::size_t hop, std::int16_t noiseLevel) {
    const auto level = [&](std::size_t i) { return std::abs(static_cast<int>(recent[i])); };
    const std::size_t n = recent.size();
    int peak = 0;
    for (std::size_t i = n - std::min(hop, n); i < n; ++i) peak = std::max(peak, level(i));
    if (peak <= noiseLevel) return 0;
    // Quiet: at or below the noise level or the sounding floor of the latest hop's peak, whichever is higher.
    const double quiet = std::max(static_cast<double>(noiseLevel), kSoundingFloor * peak);
    // The latest stretch of kQuietRun quiet samples, found by its start, latest first. A sounding
    // sample at j rules out every stretch that holds it, so the next start to try is j - kQuietRun:
    // through a note, whose samples are nearly all above the floor, a look every kQuietRun
    // samples or so, not one a sample.
    if (n < kQuietRun) return n;
    std::size_t start = n - kQuietRun;
    for (;;) {
        std::size_t j = start;
        while (j < start + kQuietRun && level(j) <= quiet) ++j;
        if (j == start + kQuietRun) return n - start - kQuietRun;
        if (j < kQuietRun) return n;
        start = j - kQuietRun;
    }
}

BlockResult analyzeBlock(std::span<const std::int16_t> block, std::int16_t noiseLevel, const HeldNote& held) {
    return PitchAnalyzer().analyze(block, noiseLevel, held);
}

}  // namespace sonorel
