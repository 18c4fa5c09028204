// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "tuning/StringSets.h"

#include <algorithm>
#include <cctype>

#include "analysis/NoteNaming.h"
#include "tuning/TableText.h"
#include "tuning/Temperament.h"

namespace sonorel::tuning {
namespace {

// MIDI numbers of the notes a set is written with here.
constexpr int B0 = 23, E1 = 28, A1 = 33, B1 = 35;
constexpr int C2 = 36, D2 = 38, E2 = 40, G2 = 43, A2 = 45, B2 = 47;
constexpr int C3 = 48, D3 = 50, F3 = 53, E3 = 52, G3 = 55, A3 = 57, B3 = 59;
constexpr int C4 = 60, D4 = 62, E4 = 64, G4 = 67, A4 = 69, E5 = 76;
// Added to a MIDI number, these shift a note by one semitone: F3 + kSharp is 54, F#3, and E2 +
// kFlat is 39, Eb2.
constexpr int kSharp = 1;
constexpr int kFlat = -1;

// Builds the table that builtInStringSets keeps; its first entry is the default set, and every
// entry has builtIn set to true, which makes the library's findOwn refuse to change, rename or
// remove it.
std::vector<StringSet> makeBuiltIns() {
    const auto set = [](std::string name, std::string title, std::vector<int> notes) {
        return StringSet{std::move(name), std::move(title), std::move(notes), true};
    };
    return {
        set("guitar", SONOREL_TEXT("StringSet", "Guitar (standard)"), {E2, A2, D3, G3, B3, E4}),
        set("drop-d", SONOREL_TEXT("StringSet", "Guitar, Drop D"), {D2, A2, D3, G3, B3, E4}),
        set("dadgad", SONOREL_TEXT("StringSet", "Guitar, DADGAD"), {D2, A2, D3, G3, A3, D4}),
        set("open-g", SONOREL_TEXT("StringSet", "Guitar, open G"), {D2, G2, D3, G3, B3, D4}),
        set("open-d", SONOREL_TEXT("StringSet", "Guitar, open D"), {D2, A2, D3, F3 + kSharp, A3, D4}),
        set("open-e", SONOREL_TEXT("StringSet", "Guitar, open E"), {E2, B2, E3, G3 + kSharp, B3, E4}),
        set("half-step-down", SONOREL_TEXT("StringSet", "Guitar, half step down"),
            {E2 + kFlat, A2 + kFlat, D3 + kFlat, G3 + kFlat, B3 + kFlat, E4 + kFlat}),
        set("whole-step-down", SONOREL_TEXT("StringSet", "Guitar, whole step down"), {D2, G2, C3, F3, A3, D4}),
        set("guitar-7", SONOREL_TEXT("StringSet", "7-string guitar"), {B1, E2, A2, D3, G3, B3, E4}),
        // Each of the four lower courses pairs a string with its octave; the two upper courses
        // are unison pairs, tuned as one string.
        set("guitar-12", SONOREL_TEXT("StringSet", "12-string guitar"), {E2, E3, A2, A3, D3, D4, G3, G4, B3, E4}),
        set("bass", SONOREL_TEXT("StringSet", "Bass, 4 strings"), {E1, A1, D2, G2}),
        set("bass-5", SONOREL_TEXT("StringSet", "Bass, 5 strings"), {B0, E1, A1, D2, G2}),
        set("ukulele", SONOREL_TEXT("StringSet", "Ukulele"), {G4, C4, E4, A4}),
        set("ukulele-low-g", SONOREL_TEXT("StringSet", "Ukulele, low G"), {G3, C4, E4, A4}),
        set("baritone-ukulele", SONOREL_TEXT("StringSet", "Baritone ukulele"), {D3, G3, B3, E4}),
        set("mandolin", SONOREL_TEXT("StringSet", "Mandolin"), {G3, D4, A4, E5}),
        set("banjo", SONOREL_TEXT("StringSet", "Banjo, open G"), {G4, D3, G3, B3, D4}),
        set("violin", SONOREL_TEXT("StringSet", "Violin"), {G3, D4, A4, E5}),
        set("viola", SONOREL_TEXT("StringSet", "Viola"), {C3, G3, D4, A4}),
        set("cello", SONOREL_TEXT("StringSet", "Cello"), {C2, G2, D3, A3}),
        set("double-bass", SONOREL_TEXT("StringSet", "Double bass"), {E1, A1, D2, G2}),
    };
}

// Lengths are compared first, so std::equal never reads past the end of b; each byte is folded
// with tolower before comparing.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Returns a view into the same text with leading and trailing whitespace removed; an all-blank
// text gives an empty view.
std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// What a word that is no note was probably meant to be: a note name without its octave gets
// the octave that puts it nearest above the note before it (strings are mostly listed low to
// high), or octave 3 at the start; "H" (German for B) becomes B. Spelled as noteName spells it.
std::string suggestNote(std::string_view word, const std::vector<int>& before) {
    // Only the first letter is swapped, so "h3" becomes "B3"; this function is only reached after
    // parseNote refused the word, so a success on the next line means the H was the only problem.
    std::string fixed(word);
    if (!fixed.empty() && (fixed[0] == 'H' || fixed[0] == 'h')) fixed[0] = 'B';
    if (parseNote(fixed)) return fixed;
    const auto pitchClass = parseKey(fixed);
    if (!pitchClass) return {};
    // With no note before, octave 3: 48 plus the pitch class, so "A" gives 57, A3. Otherwise, with
    // an E2 (40) before and "A" (9): (40 - 9) % 12 is 7, note is 33, and since that is not above
    // 40 it becomes 45, A2. The second "+ 12) % 12" keeps the remainder non-negative when the
    // pitch class is larger than the previous note. A repeat of the previous pitch class lands one
    // octave above it.
    int note = 12 * (3 + 1) + *pitchClass;
    if (!before.empty()) {
        note = before.back() - ((before.back() - *pitchClass) % 12 + 12) % 12;
        if (note <= before.back()) note += 12;
    }
    return noteName(std::clamp(note, kLowestStringNote, kHighestStringNote));
}

}  // namespace

// Built on the first call and kept for the program's life, so the span and pointers into it stay
// valid.
std::span<const StringSet> builtInStringSets() {
    static const std::vector<StringSet> sets = makeBuiltIns();
    return sets;
}

// Matches the trimmed name against the sets' short names only, letter case ignored; titles are not
// considered.
const StringSet* findBuiltInStringSet(std::string_view name) {
    for (const StringSet& s : builtInStringSets())
        if (sameIgnoringCase(s.name, trimmed(name))) return &s;
    return nullptr;
}

const StringSet& defaultStringSet() { return builtInStringSets().front(); }

// Notes are joined by single spaces; an empty span gives an empty string.
std::string formatStringNotes(std::span<const int> notes) {
    std::string text;
    for (const int note : notes) {
        if (!text.empty()) text += ' ';
        text += noteName(note);
    }
    return text;
}

// Words are split at commas, spaces and tabs, and runs of separators yield empty words that are
// skipped, so "E2,, A2" reads as two notes. The first bad word returns at once with its error,
// with result.notes left empty; the count limit is checked only once every word has been read.
StringNotesResult parseStringNotes(std::string_view text) {
    StringNotesResult result;
    std::vector<int> notes;
    const auto refuse = [&](std::string error, std::string suggestion = {}) {
        result.error = std::move(error);
        result.suggestion = std::move(suggestion);
        return result;
    };
    std::size_t at = 0;
    while (at < text.size()) {
        // find_first_of gives npos after the last word; std::min turns that into the text's end.
        const std::size_t end = std::min(text.find_first_of(", \t", at), text.size());
        const std::string_view word = text.substr(at, end - at);
        // Can step one past the text's size after the last word, which ends the loop.
        at = end + 1;
        if (word.empty()) continue;
        const auto note = parseNote(word);
        if (!note)
            return refuse("'" + std::string(word) + "' is no note: write a note with its octave, such as E2 or F#3",
                          suggestNote(word, notes));
        if (*note < kLowestStringNote || *note > kHighestStringNote)
            return refuse(std::string(word) + " lies outside " + noteName(kLowestStringNote) + " to " +
                          noteName(kHighestStringNote) + ", the notes a string may have");
        if (std::find(notes.begin(), notes.end(), *note) != notes.end())
            return refuse(noteName(*note) + " is there twice: strings of one note sound as one, list it once");
        notes.push_back(*note);
    }
    if (notes.empty()) return refuse("no notes: a set needs at least one string, such as E2 A2 D3 G3 B3 E4");
    if (notes.size() > kMostStrings)
        return refuse(std::to_string(notes.size()) + " notes: a set has at most " + std::to_string(kMostStrings) +
                      " strings");
    result.notes = std::move(notes);
    return result;
}

// Starts with a copy of every built-in set, in table order; sets added later are appended after
// them.
StringSetLibrary::StringSetLibrary() : m_sets(builtInStringSets().begin(), builtInStringSets().end()) {}

// A built-in set also answers to its title; a user's set has its title equal to its name, so its
// name is enough. The first match in the list's order is returned.
const StringSet* StringSetLibrary::find(std::string_view name) const {
    name = trimmed(name);
    for (const StringSet& s : m_sets)
        if (sameIgnoringCase(s.name, name) || (s.builtIn && sameIgnoringCase(s.title, name))) return &s;
    return nullptr;
}

// Expects a name that has already been trimmed. Its length is counted in bytes. Because find also
// matches built-in titles and ignores case, "VIOLIN" is refused. `renamed` lets a set keep its own
// name, for example when only its letter case changes.
std::string StringSetLibrary::checkNewName(std::string_view name, const StringSet* renamed) const {
    if (name.empty()) return "a set needs a name";
    if (name.size() > kLongestSetName)
        return "a set's name has at most " + std::to_string(kLongestSetName) + " characters";
    if (std::any_of(name.begin(), name.end(), [](char c) { return std::iscntrl(static_cast<unsigned char>(c)) != 0; }))
        return "a set's name cannot hold control characters";
    const StringSet* other = find(name);
    if (other != nullptr && other != renamed)
        return "there is a set called '" + (other->builtIn ? other->title : other->name) + "' already";
    return {};
}

// find returns a pointer into m_sets, so its offset from m_sets.data() gives the same element
// without the const. Like any pointer into the vector, it lasts only until m_sets is next changed.
StringSet* StringSetLibrary::findOwn(std::string_view name, std::string& error) {
    const StringSet* found = find(name);
    if (found == nullptr) {
        error = "there is no set called '" + std::string(trimmed(name)) + "'";
        return nullptr;
    }
    if (found->builtIn) {
        error = "'" + found->title + "' is built in: make a set of your own from it instead";
        return nullptr;
    }
    return &m_sets[static_cast<std::size_t>(found - m_sets.data())];
}

// The name is checked before the notes, so a bad name is reported even when the notes are bad too;
// the new set takes the trimmed name as both its name and its title.
std::string StringSetLibrary::add(std::string_view name, std::string_view notes) {
    name = trimmed(name);
    if (std::string error = checkNewName(name, nullptr); !error.empty()) return error;
    StringNotesResult parsed = parseStringNotes(notes);
    if (!parsed.error.empty()) return parsed.error;
    m_sets.push_back({std::string(name), std::string(name), std::move(parsed.notes), false});
    return {};
}

// The notes are replaced only when the whole text parses; on an error the set keeps its old notes.
std::string StringSetLibrary::change(std::string_view name, std::string_view notes) {
    std::string error;
    StringSet* own = findOwn(name, error);
    if (own == nullptr) return error;
    StringNotesResult parsed = parseStringNotes(notes);
    if (!parsed.error.empty()) return parsed.error;
    own->notes = std::move(parsed.notes);
    return {};
}

// The set is looked up by its old name, and the new name is checked with the set itself excluded,
// so it cannot clash with itself.
std::string StringSetLibrary::rename(std::string_view name, std::string_view newName) {
    std::string error;
    StringSet* own = findOwn(name, error);
    if (own == nullptr) return error;
    newName = trimmed(newName);
    if (error = checkNewName(newName, own); !error.empty()) return error;
    own->name = newName;
    own->title = newName;
    return {};
}

// Erasing shifts every later set down one place, so pointers held to those sets no longer point to
// the same sets.
std::string StringSetLibrary::remove(std::string_view name) {
    std::string error;
    StringSet* own = findOwn(name, error);
    if (own == nullptr) return error;
    m_sets.erase(m_sets.begin() + (own - m_sets.data()));
    return {};
}

}  // namespace sonorel::tuning
