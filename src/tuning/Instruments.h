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

}  // namespace sonorel
