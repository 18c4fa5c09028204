// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The instruments the transposition list offers, with the shift each one needs.
//
// `transpose` is written pitch minus sounding pitch, in semitones: a Bb clarinet sounds a
// whole tone below its written note, so it reads +2. Names match exactly, letter case included.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace sonorel {

struct Instrument {
    std::string_view name;
    std::int16_t transpose;
};

// The 70 instruments, in the list's alphabetical order.
std::span<const Instrument> instruments();

// The transposition of the instrument named exactly `name`, or nullopt for a name not in the table.
std::optional<std::int16_t> lookupTranspose(std::string_view name);

// The instrument whose name is `name` but for letter case ("horn - f (most common)"), or null.
const Instrument* findInstrumentIgnoringCase(std::string_view name);

// The instruments a player's typing points to, in the table's order: each word typed (letters and
// digits; anything else separates words) must start a word of the name, letter case ignored, so
// "horn f" finds "Horn - F (most common)" and "cl bb" the three B flat clarinets. Nothing for a
// text without a word. The instrument picker offers these, and a text that is a whole name (case
// ignored) or fits one instrument alone picks it. Costs time in proportion to the text's length.
std::vector<const Instrument*> instrumentsMatching(std::string_view typed);

// What a typed text picks: the instrument it names (case ignored), else the one instrument its
// words fit; null when it fits none or several (instrumentsMatching lists them).
const Instrument* instrumentForText(std::string_view typed);

}  // namespace sonorel
