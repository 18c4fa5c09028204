// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "analysis/BlockAnalysis.h"

#include <algorithm>
#include <vector>

#include "analysis/PeriodChoice.h"
#include "analysis/Refine.h"

namespace sonorel {
namespace {

// A stretch of one note must hold this many periods to be measured.
constexpr double kShortestMeasure = 4.0;
// A note read this many blocks in a row has settled: its octave is not given up lightly.
constexpr int kSettledBlocks = 3;

}  // namespace

BlockResult analyzeBlock(std::span<const std::int16_t> block, std::int16_t noiseLevel, const HeldNote& held) {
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
    std::vector<std::int32_t> sums;
    const detector::PitchDip dip = detector::findPitchDip(block, kDetectorSpan, kSampleRate, &sums);
    result.classicOutcome = dip.outcome;
    result.classicFrequency = dip.frequency;
    if (!(dip.frequency > 0.0F)) {
        return result;
    }

    const double heldLag = held.frequency > 0.0 ? kSampleRate / held.frequency : 0.0;
    const std::vector<Candidate> candidates = candidateLags(dip, sums, heldLag);
    if (candidates.empty()) return result;
    const SampleSpan span = soundingSpan(block, candidates);
    const auto sounding = block.subspan(span.begin, span.size());
    // Weighed with the shortest candidate's first partials, measured with the chosen one's.
    const double weighingCutoff = measuringCutoff(static_cast<double>(candidates.front().lag), kSampleRate);
    const std::vector<double> weighing = lowPass(sounding, weighingCutoff, kSampleRate);
    const PeriodChoice choice = choosePeriod(weighing, dip, candidates, heldLag, held.blocks >= kSettledBlocks,
                                            std::min(weighingCutoff / kSampleRate, 0.45));
    if (!(choice.lag > 0.0)) return result;

    const double cutoff = measuringCutoff(choice.lag, kSampleRate);
    std::vector<double> remeasured;
    if (cutoff != weighingCutoff) remeasured = lowPass(sounding, cutoff, kSampleRate);
    std::span<const double> measuring = cutoff != weighingCutoff ? remeasured : weighing;
    // A note that changes inside the block is measured where it holds still.
    const SampleSpan steady = steadySpan(measuring, choice.lag);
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

}  // namespace sonorel
