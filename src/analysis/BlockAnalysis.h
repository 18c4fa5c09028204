#pragma once
// What happens to one captured block: the length test, the noise gate, the detector and the
// refinement. The window and sonorel-cli both call analyzeBlock, so they read the same numbers.

#include <cstdint>
#include <span>

namespace sonorel {

inline constexpr std::int32_t kSampleRate = 44100;     // Hz, mono
inline constexpr std::int32_t kBlockLength = 4410;     // samples: 100 ms
inline constexpr std::int32_t kDetectorSpan = 1498;    // N of FindPitch; reads 2N + 1 = 2997 samples

enum class BlockStatus {
    Quiet,    // at most one sample, or nothing above the noise level in the first quarter
    NoPitch,  // too short for the detector, unsteady, or no dip
    Pitch,
};

struct BlockResult {
    BlockStatus status = BlockStatus::Quiet;
    float classicFrequency = 0.0F;  // FindPitch's own reading, Hz (0 without pitch)
    double frequency = 0.0;         // refined reading, Hz (0 without pitch)
};

BlockResult analyzeBlock(std::span<const std::int16_t> block, std::int16_t noiseLevel);

}  // namespace sonorel
