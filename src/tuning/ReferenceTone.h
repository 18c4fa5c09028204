// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The reference tone as the player chooses and hears it: its timbres, one table for sonorel-cli's
// --timbre and its help, the stored reference_timbre with its default and the settings dialog's
// list; its level and fades; the frequencies it may have. The tone generator
// (capture/ToneGenerator.h) makes its sound.

#include <array>
#include <optional>
#include <string_view>

#include "tuning/TableText.h"

namespace sonorel::tuning {

inline constexpr double kToneLevelDbfs = -20.0;   // peak level, dB below full scale: starts low
inline constexpr double kToneFadeSeconds = 0.020;  // raised-cosine fade in and out: no click

// Audible, and below what kSampleRate samples can carry.
inline constexpr double kToneLowestHz = 20.0;
inline constexpr double kToneHighestHz = 19000.0;

enum class Timbre {
    Sine,  // one pure partial: what the tuner reads most precisely
    Soft,  // partials 1 to 6 at 1/k^2, mellow as a stopped organ pipe; easier to match by ear
};

struct NamedTimbre {
    Timbre timbre;
    std::string_view name;         // as the command line and the settings spell it: "soft"
    std::string_view title;        // as the window lists it: "Soft (with harmonics)"
    std::string_view description;  // for sonorel-cli's help, after the name
};

inline constexpr std::array<NamedTimbre, 2> kTimbres{{
    {Timbre::Sine, "sine", SONOREL_TEXT("Timbre", "Sine"), "a pure tone"},
    {Timbre::Soft, "soft", SONOREL_TEXT("Timbre", "Soft (with harmonics)"), "with a few gentle harmonics that are easier to match by ear"},
}};

inline constexpr Timbre kTimbreDefault = Timbre::Sine;

constexpr std::string_view timbreName(Timbre timbre) {
    for (const NamedTimbre& t : kTimbres) {
        if (t.timbre == timbre) return t.name;
    }
    return kTimbres.front().name;
}

// The timbre spelt `name` exactly (as timbreName gives it); nullopt for any other text.
constexpr std::optional<Timbre> findTimbre(std::string_view name) {
    for (const NamedTimbre& t : kTimbres) {
        if (t.name == name) return t.timbre;
    }
    return std::nullopt;
}

}  // namespace sonorel::tuning
