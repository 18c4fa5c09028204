#include "analysis/BlockAnalysis.h"

#include "analysis/Module2.h"
#include "analysis/Refine.h"

namespace sonorel {

BlockResult analyzeBlock(std::span<const std::int16_t> block, std::int16_t noiseLevel) {
    BlockResult result;
    if (block.size() <= 1 || !Module2::IsAboveNoise(block, noiseLevel)) {
        result.status = BlockStatus::Quiet;
        return result;
    }
    result.status = BlockStatus::NoPitch;
    // A block shorter than the detector's span cannot be measured; treat it as pitchless.
    if (block.size() < static_cast<std::size_t>(2 * kDetectorSpan + 1)) {
        return result;
    }
    const Module2::PitchDip dip = Module2::FindPitchDip(block, kDetectorSpan, kSampleRate);
    if (!(dip.frequency > 0.0F)) {
        return result;
    }
    result.status = BlockStatus::Pitch;
    result.classicFrequency = dip.frequency;
    result.frequency = RefineFrequency(block, dip, kSampleRate);
    return result;
}

}  // namespace sonorel
