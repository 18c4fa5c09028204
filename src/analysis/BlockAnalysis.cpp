// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "analysis/BlockAnalysis.h"

#include <algorithm>

namespace sonorel {
namespace {

// A stretch of one note must hold this many periods to be measured.
constexpr double kShortestMeasure = 4.0;
// A note read this many blocks in a row has settled: its octave is not given up lightly.
constexpr int kSettledBlocks = 3;

}  // namespace

void PitchAnalyzer::reserve(std::size_t samples) {
    m_sums.reserve(static_cast<std::size_t>(kDetectorSpan) + 1);
    m_candidates.reserve(kMaxCandidates);
    m_weighingFilter.reserve(samples);
    m_measuringFilter.reserve(samples);
    m_weighing.reserve(samples);
    m_measuring.reserve(samples);
    m_choice.reserve(samples);
}

BlockResult PitchAnalyzer::analyze(std::span<const std::int16_t> block, std::int16_t noiseLevel, const HeldNote& held) {
    BlockResult result;
    if (block.size() <= 1 || !detector::isAboveNoise(block, noiseLevel)) {
        result.status = BlockStatus::Quiet;
        return result;
    }
    result.status = BlockStatus::NoPitch;
    // A block shorter than the detector's span cannot be measured; treat it as pitchless.
    if (block.size() < static_cast<std::size_t>(2 * kDetectorSpan + 1)) {
        return result;
    }
    const detector::PitchDip dip = detector::findPitchDip(block, kDetectorSpan, kSampleRate, &m_sums);
    result.classicOutcome = dip.outcome;
    result.classicFrequency = dip.frequency;
    if (!(dip.frequency > 0.0F)) {
        return result;
    }

    const double heldLag = held.frequency > 0.0 ? kSampleRate / held.frequency : 0.0;
    candidateLags(dip, m_sums, heldLag, m_candidates);
    if (m_candidates.empty()) return result;
    const SampleSpan span = soundingSpan(block, m_candidates);
    const auto sounding = block.subspan(span.begin, span.size());
    // Weighed with the shortest candidate's first partials, measured with the chosen one's.
    const double weighingCutoff = measuringCutoff(static_cast<double>(m_candidates.front().lag), kSampleRate);
    m_weighingFilter.filter(sounding, weighingCutoff, kSampleRate, m_weighing);
    const PeriodChoice choice = choosePeriod(m_weighing, dip, m_candidates, heldLag, held.blocks >= kSettledBlocks,
                                            std::min(weighingCutoff / kSampleRate, 0.45), m_choice);
    if (!(choice.lag > 0.0)) return result;

    const double cutoff = measuringCutoff(choice.lag, kSampleRate);
    std::span<const double> measuring = m_weighing;
    if (cutoff != weighingCutoff) {
        m_measuringFilter.filter(sounding, cutoff, kSampleRate, m_measuring);
        measuring = m_measuring;
    }
    // A note that changes inside the block is measured where it holds still.
    const SampleSpan steady = steadySpan(measuring, choice.lag, m_choice);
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

BlockResult analyzeBlock(std::span<const std::int16_t> block, std::int16_t noiseLevel, const HeldNote& held) {
    return PitchAnalyzer().analyze(block, noiseLevel, held);
}

}  // namespace sonorel
