// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The options a player sets, with their ranges and defaults, written once for the window,
// the settings dialog and sonorel-cli.

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "tuning/Temperament.h"

namespace sonorel::tuning {

// Reference frequency of A4, whole hertz. Baroque pitch (415) and the orchestras' 442-443 lie
// well inside; below 401 or above 499 a note would read as the neighbouring one.
inline constexpr int kA4Min = 401;
inline constexpr int kA4Max = 499;
inline constexpr int kA4Default = kConcertA4;
inline constexpr bool isValidA4(long hz) { return hz >= kA4Min && hz <= kA4Max; }

// The noise gate is automatic (it follows the room: tuning/AutoNoiseLevel.h) unless a manual
// level is set. New players start with the automatic one; a level set by hand stays manual.
inline constexpr bool kAutoNoiseLevelDefault = true;

// The manual noise gate's threshold in sample units (16-bit samples): a block opens the gate when
// one of the samples of its first quarter lies strictly above it. 0 lets any positive sample
// through. kNoiseLevelDefault is the manual level offered when the automatic one is left.
inline constexpr int kNoiseLevelMin = 0;
inline constexpr int kNoiseLevelMax = 10000;
inline constexpr int kNoiseLevelDefault = 500;
inline constexpr int clampNoiseLevel(int value) { return std::clamp(value, kNoiseLevelMin, kNoiseLevelMax); }
inline constexpr bool isValidNoiseLevel(long value) { return value >= kNoiseLevelMin && value <= kNoiseLevelMax; }

inline constexpr std::string_view kInstrumentDefault = "Piano";

// The steady needle shows a robust average of the last readings of the note instead of each
// block as it comes. On by default in the window: a player tunes to where the note sits, and a
// needle that jumps with every wobble of a bow or a breath is harder to read than one that
// settles. Off by default in sonorel-cli, whose output is data, block by block.
inline constexpr bool kSteadyDefault = true;

// How long the displays keep the last reading, greyed, once no block has a pitch.
inline constexpr double kHoldSeconds = 1.0;

struct Options {
    int a4 = kA4Default;
    std::int16_t noiseLevel = kNoiseLevelDefault;  // the manual level, used unless autoNoiseLevel
    std::int16_t transpose = 0;  // written minus sounding, semitones (the instrument's)
    bool steady = false;
    Temperament temperament{};  // equal on C unless chosen otherwise
    bool autoNoiseLevel = kAutoNoiseLevelDefault;
};

}  // namespace sonorel::tuning
