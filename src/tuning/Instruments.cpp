// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "tuning/Instruments.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace sonorel {
namespace {

// Written pitch minus sounding pitch. The glockenspiel sounds two octaves above its part.
constexpr std::array<Instrument, 70> kInstruments{{
    {"Banjo", 0},
    {"Banjo - Tenor", 12},
    {"Bassoon", 0},
    {"Celesta", -12},
    {"Clarinet - A (orchestras)", 3},
    {"Clarinet - A Bass (obsolete)", 3},
    {"Clarinet - Bb (most common)", 2},
    {"Clarinet - Bb Bass (bass clef)", 2},
    {"Clarinet - Bb Bass (treble clef)", 14},
    {"Clarinet - C", 0},
    {"Clarinet - D", -2},
    {"Clarinet - Eb", -3},
    {"Clarinet - Eb Alto", 9},
    {"Contrabass", 12},
    {"Contrabassoon", 12},
    {"Double Bass", 12},
    {"English Horn", 7},
    {"Euphonium", 12},
    {"Flute", 0},
    {"Flute - C Bass", 12},
    {"Flute - C Piccolo", -12},
    {"Flute - Db Piccolo (rare)", -13},
    {"Flute - G Alto", 5},
    {"Glockenspiel", -24},
    {"Guitar", 12},
    {"Harp", 0},
    {"Harpsichord", 0},
    {"Heckelphone", 12},
    {"Horn - A", 3},
    {"Horn - Ab", 4},
    {"Horn - B alto (Bb)", 2},
    {"Horn - B basso (Bb)", 14},
    {"Horn - C", 12},
    {"Horn - C (rare)", 0},
    {"Horn - D", 10},
    {"Horn - E", 8},
    {"Horn - Eb", 9},
    {"Horn - F (most common)", 7},
    {"Horn - G", 5},
    {"Horn - H (B natural)", 13},
    {"Marimba", 0},
    {"Oboe", 0},
    {"Oboe d'Amore", 3},
    {"Organ", 0},
    {"Piano", 0},
    {"Saxophone - Bb Bass", 26},
    {"Saxophone - Bb Soprano", 2},
    {"Saxophone - Bb Tenor", 14},
    {"Saxophone - Eb Alto", 9},
    {"Saxophone - Eb Baritone", 21},
    {"Timpani", 0},
    {"Trombone", 0},
    {"Trumpet - A (obsolete)", 3},
    {"Trumpet - A Piccolo", -9},
    {"Trumpet - Ab (obsolete)", 4},
    {"Trumpet - Bb (bands)", 2},
    {"Trumpet - Bb Piccolo", -10},
    {"Trumpet - C (orchestras)", 0},
    {"Trumpet - C Piccolo", -12},
    {"Trumpet - D", -2},
    {"Trumpet - E", -4},
    {"Trumpet - Eb", -3},
    {"Trumpet - F", -5},
    {"Trumpet - G", -7},
    {"Tuba", 0},
    {"Vibraphone", 0},
    {"Viola", 0},
    {"Violin", 0},
    {"Violoncello", 0},
    {"Xylophone", -12},
}};

}  // namespace

std::span<const Instrument> instruments() { return kInstruments; }

std::optional<std::int16_t> lookupTranspose(std::string_view name) {
    const auto it = std::find_if(kInstruments.begin(), kInstruments.end(),
                                 [name](const Instrument& i) { return i.name == name; });
    if (it == kInstruments.end()) {
        return std::nullopt;
    }
    return it->transpose;
}

const Instrument* findInstrumentIgnoringCase(std::string_view name) {
    const auto lower = [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); };
    const auto it = std::find_if(kInstruments.begin(), kInstruments.end(), [&](const Instrument& i) {
        return std::ranges::equal(i.name, name, {}, lower, lower);
    });
    return it == kInstruments.end() ? nullptr : &*it;
}

}  // namespace sonorel
