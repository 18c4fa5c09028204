// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// Input level for the level bar: the peak of the samples since the last report, on a 0..100
// scale in decibels. A linear bar shows a normal instrument at a few percent (a mic at -30 dBFS
// is 3% of full scale), so it hardly moves below fortissimo; a bar spanning -60..0 dBFS moves
// over its whole length as the player goes from pianissimo to clipping, like a mixer's meter.
//
//   level = 100 * (20 * log10(peak / 32768) + 60) / 60, clamped to 0..100
//
// so silence (peak 0) reads 0, -60 dBFS or below reads 0, -30 dBFS reads 50, full scale 100.
// No Qt: the PulseAudio thread and the tests use it as well.

#include <cstdint>
#include <cstdlib>
#include <span>

namespace sonorel::capture {

inline constexpr double kLevelFloorDb = -60.0;  // dBFS shown as 0

// Largest |sample| in `samples`, 0..32768 (-32768 counts as 32768).
inline std::int32_t blockPeak(std::span<const std::int16_t> samples) {
    std::int32_t peak = 0;
    for (const std::int16_t s : samples) {
        const std::int32_t magnitude = std::abs(static_cast<std::int32_t>(s));
        if (magnitude > peak) peak = magnitude;
    }
    return peak;
}

// Peak 0..32768 to the bar's 0..100 (see above); values out of range are clamped.
std::int32_t levelFromPeak(std::int32_t peak);

}  // namespace sonorel::capture
