// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// What happens to one captured block: the length test, the noise gate, the classic detector,
// the choice of the note's period among the multiples of the one it found, and the measurement
// of that period to a small fraction of a sample on the part of the block where the note sounds.
// The tuning session calls analyzeBlock for the window and sonorel-cli alike.

#include <cstdint>
#include <span>
#include <vector>

#include "analysis/ClassicDetector.h"
#include "analysis/PeriodChoice.h"
#include "analysis/Refine.h"
#include "analysis/SoundFormat.h"

namespace sonorel {

inline constexpr std::int32_t kDetectorSpan = 1498;  // N of findPitch; reads 2N + 1 = 2997 samples

enum class BlockStatus {
    Quiet,    // at most one sample, or nothing above the noise level in the first quarter
    NoPitch,  // too short for the detector, unsteady, no dip, or the sounding part does not repeat
    Pitch,
};

struct BlockResult {
    BlockStatus status = BlockStatus::Quiet;
    float classicFrequency = 0.0F;  // findPitch's own reading, Hz (0 without pitch)
    double frequency = 0.0;         // the note's frequency, Hz (0 without pitch)
    detector::DipOutcome classicOutcome = detector::DipOutcome::BadArguments;  // why findPitch gave what it gave
};

// The note the blocks before held: it weighs in when a block could be read an octave or a
// twelfth away from it, the more so once it has sounded for a few blocks.
struct HeldNote {
    double frequency = 0.0;  // Hz, 0 for none
    int blocks = 0;          // how many blocks in a row have read it
};

// Analyses blocks one after another with buffers made once: after the first block of the
// longest length it is given (or once reserve() has made room for it), analyze() allocates
// nothing. One analyzer belongs to one thread.
class PitchAnalyzer {
public:
    // Room for blocks of up to `samples` samples.
    void reserve(std::size_t samples);
    BlockResult analyze(std::span<const std::int16_t> block, std::int16_t noiseLevel, const HeldNote& held = {});

private:
    std::vector<std::int32_t> m_sums;       // findPitch's difference function
    std::vector<Candidate> m_candidates;
    LowPass m_weighingFilter;
    LowPass m_measuringFilter;
    std::vector<double> m_weighing;         // the sounding span, low-passed for the octave choice
    std::vector<double> m_measuring;        // and for the measurement, when its cutoff differs
    ChoiceBuffers m_choice;
};

// One block on its own, with an analyzer of its own (which allocates).
BlockResult analyzeBlock(std::span<const std::int16_t> block, std::int16_t noiseLevel, const HeldNote& held = {});

}  // namespace sonorel
