// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// String sets: the open strings of an instrument in one tuning, as the string mode and the strum
// check tune them.
//
// Notes are MIDI numbers in sounding pitch (the guitar's low E is E2, 82.4 Hz, although guitar
// music is written an octave higher), listed in the order the instrument's strings lie, which is
// the order a row of strings shows them: low to high, but for re-entrant strings (the ukulele's
// G4 first, the banjo's short fifth string first). Every string of a set has a note of its own:
// two strings of one note (a mandolin's course, a 12-string's unison pairs) sound as one and are
// tuned as one, so a set lists it once.
//
// The built-in sets are fixed; a player makes, names, changes and removes sets of his own in a
// StringSetLibrary, whose every change is checked first and refused with the reason, leaving the
// library as it was. Sets travel as text: "E2 A2 D3 G3 B3 E4" (spaces or commas between notes).

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sonorel::tuning {

// A string's note may lie from B0 (30.9 Hz, the low string of a five-string bass, about the
// lowest pitch the detector reads) to C8 (4186 Hz).
inline constexpr int kLowestStringNote = 23;   // B0
inline constexpr int kHighestStringNote = 108; // C8
inline constexpr std::size_t kMostStrings = 12;
inline constexpr std::size_t kLongestSetName = 40;  // characters

struct StringSet {
    std::string name;        // the key: "guitar", "drop-d"; for a player's set, the name he gave it
    std::string title;       // for people: "Guitar, Drop D"; a player's set shows its name
    std::vector<int> notes;  // MIDI, sounding pitch, in the order of the instrument's strings
    bool builtIn = false;

    bool operator==(const StringSet&) const = default;
};

// Guitar standard first, then the other guitar tunings, 7- and 12-string guitar, bass (4 and
// 5 strings), ukulele (re-entrant and low G), baritone ukulele, mandolin, banjo (open G),
// violin, viola, cello and double bass.
std::span<const StringSet> builtInStringSets();
// The built-in set called `name` (letter case ignored), or null.
const StringSet* findBuiltInStringSet(std::string_view name);
// The set the string mode starts with: guitar in standard tuning.
const StringSet& defaultStringSet();

// The notes of a set as text ("E2 A2 D3 G3 B3 E4"): what parseStringNotes reads back.
std::string formatStringNotes(std::span<const int> notes);

struct StringNotesResult {
    std::vector<int> notes;  // empty when refused
    std::string error;       // why, for people; empty when accepted
    // The note the refused word was probably meant to be ("E2" for "E"), empty when none fits.
    std::string suggestion;
};
// Reads notes written as "E2 A2 D3 G3 B3 E4" or "E2,A2,D3,G3,B3,E4" (scientific pitch, sharps
// or flats: "F#3", "Bb2"). Refused: no note, a word that is no note, a note outside B0..C8, the
// same note twice, more than kMostStrings notes.
StringNotesResult parseStringNotes(std::string_view text);

// The library the window offers: the built-in sets, then the player's own, in the order made.
class StringSetLibrary {
public:
    StringSetLibrary();

    std::span<const StringSet> sets() const { return m_sets; }
    // The set called `name` (letter case ignored), built-in or the player's; null if none.
    const StringSet* find(std::string_view name) const;

    // Each returns the reason a change is refused, empty when it is made; a refused change
    // leaves the library as it was. Built-in sets cannot be changed, renamed or removed.
    std::string add(std::string_view name, std::string_view notes);
    std::string change(std::string_view name, std::string_view notes);
    std::string rename(std::string_view name, std::string_view newName);
    std::string remove(std::string_view name);

private:
    std::string checkNewName(std::string_view name, const StringSet* renamed) const;
    StringSet* findOwn(std::string_view name, std::string& error);

    std::vector<StringSet> m_sets;
};

}  // namespace sonorel::tuning
