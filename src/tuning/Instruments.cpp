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

namespace {

// Letters, digits and the underscore, and any byte of a UTF-8 letter: the words of a regular
// expression's \w.
bool isWordLetter(char c) {
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) != 0 || c == '_' || u >= 0x80;
}
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// The next word of `text` at or after `at`, which moves past it; empty at the end.
std::string_view nextWord(std::string_view text, std::size_t& at) {
    while (at < text.size() && !isWordLetter(text[at])) ++at;
    const std::size_t begin = at;
    while (at < text.size() && isWordLetter(text[at])) ++at;
    return text.substr(begin, at - begin);
}

// Whether `typed` starts one of the words of `name`, case ignored.
bool startsAWord(std::string_view typed, std::string_view name) {
    std::size_t at = 0;
    for (std::string_view word = nextWord(name, at); !word.empty(); word = nextWord(name, at))
        if (word.size() >= typed.size() && std::ranges::equal(typed, word.substr(0, typed.size()), {}, lower, lower))
            return true;
    return false;
}

}  // namespace

std::vector<const Instrument*> instrumentsMatching(std::string_view typed) {
    std::vector<const Instrument*> found;
    std::size_t at = 0;
    if (nextWord(typed, at).empty()) return found;
    for (const Instrument& instrument : kInstruments) {
        bool all = true;
        at = 0;
        // Each typed word costs one pass over a name of a few words, or less when it is longer
        // than every word of the name: the whole costs the text's length times the table's.
        for (std::string_view word = nextWord(typed, at); all && !word.empty(); word = nextWord(typed, at))
            all = startsAWord(word, instrument.name);
        if (all) found.push_back(&instrument);
    }
    return found;
}

const Instrument* instrumentForText(std::string_view typed) {
    if (const Instrument* named = findInstrumentIgnoringCase(typed)) return named;
    const std::vector<const Instrument*> matches = instrumentsMatching(typed);
    return matches.size() == 1 ? matches.front() : nullptr;
}

const Instrument* findInstrumentIgnoringCase(std::string_view name) {
    const auto it = std::find_if(kInstruments.begin(), kInstruments.end(), [&](const Instrument& i) {
        return std::ranges::equal(i.name, name, {}, lower, lower);
    });
    return it == kInstruments.end() ? nullptr : &*it;
}

}  // namespace sonorel
