// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The sound the tuner works on: 16-bit mono at kSampleRate, cut into blocks of kBlockLength
// samples. The recorders capture in this form, sound files are converted to it, the reference
// tone is played in it, and the analysis, the history and sonorel-cli count time by its blocks.

#include <cstdint>

namespace sonorel {

inline constexpr std::int32_t kSampleRate = 44100;  // Hz, mono
inline constexpr std::int32_t kBlockMilliseconds = 100;
inline constexpr std::int32_t kBlockLength = kSampleRate * kBlockMilliseconds / 1000;  // 4410 samples
inline constexpr std::int32_t kBlocksPerSecond = 1000 / kBlockMilliseconds;
static_assert(kBlockLength * kBlocksPerSecond == kSampleRate, "a second is a whole number of blocks");

}  // namespace sonorel
