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

// Frequency in Hz of the period measured to a small fraction of a sample inside
// [dip.m, dip.j]. Returns dip.frequency unchanged when the dip is empty or the
// measurement cannot improve on it.
double RefineFrequency(std::span<const std::int16_t> block, const Module2::PitchDip& dip,
                       std::int32_t sampleRate);

}  // namespace sonorel
