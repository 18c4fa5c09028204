#pragma once
// Sub-sample period refinement.
//
// FindPitch reads the period as the middle of a dip in half-sample steps, which is several
// cents off for most notes. RefineFrequency measures the period again, from the whole block,
// near the dip FindPitch found, and never outside it, so a right note never turns into
// another note.

#include <cstdint>
#include <span>

#include "analysis/Module2.h"

namespace sonorel {

// Frequency in Hz of the period measured to a small fraction of a sample between lags
// dip.m - 1 and dip.j, where FindPitch's difference function lies below its threshold.
// Returns dip.frequency unchanged when there is no dip or the block is not periodic enough
// to measure it better.
double RefineFrequency(std::span<const std::int16_t> block, const Module2::PitchDip& dip,
                       std::int32_t sampleRate);

}  // namespace sonorel
