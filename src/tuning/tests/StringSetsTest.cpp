// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "tuning/StringSets.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace sonorel::tuning;

// Tests the string-set module. The 12 built-in sets listed here must format to their expected note
// text. Every built-in set must parse back from its own text, and all 21 built-in names must be
// distinct. Note text is parsed into MIDI numbers; a refusal carries a reason and sometimes a
// suggested note. A StringSetLibrary lets a player add, change, rename and remove their own sets
// by name, with case ignored. Any refused operation must leave the library exactly as it was.
TEST(StringSets, BuiltInSetsSoundWhereTheInstrumentsDo) {
    const struct {
        const char* name;
        const char* notes;
    } cases[] = {
        {"guitar", "E2 A2 D3 G3 B3 E4"},   {"drop-d", "D2 A2 D3 G3 B3 E4"}, {"dadgad", "D2 A2 D3 G3 A3 D4"},
        {"guitar-7", "B1 E2 A2 D3 G3 B3 E4"}, {"guitar-12", "E2 E3 A2 A3 D3 D4 G3 G4 B3 E4"},
        {"bass-5", "B0 E1 A1 D2 G2"},       {"ukulele", "G4 C4 E4 A4"},      {"ukulele-low-g", "G3 C4 E4 A4"},
        {"half-step-down", "D#2 G#2 C#3 F#3 A#3 D#4"}, {"banjo", "G4 D3 G3 B3 D4"}, {"violin", "G3 D4 A4 E5"},
        {"double-bass", "E1 A1 D2 G2"},
    };
    // Each built-in is formatted back to text and compared whole, so both its notes and their
    // order (for example G4 first on ukulele) are checked.
    for (const auto& c : cases) {
        const StringSet* set = findBuiltInStringSet(c.name);
        ASSERT_NE(set, nullptr) << c.name;
        EXPECT_EQ(formatStringNotes(set->notes), c.notes) << c.name;
    }
    EXPECT_EQ(defaultStringSet().name, "guitar");
    // Lookup ignores letter case and returns the same entry, so the two pointers compare equal.
    EXPECT_EQ(findBuiltInStringSet("Drop-D"), findBuiltInStringSet("drop-d"));
    EXPECT_EQ(findBuiltInStringSet("lute"), nullptr);

    // insert().second is false on a repeat, flagging a duplicate built-in name.
    std::set<std::string> names;
    for (const StringSet& s : builtInStringSets()) {
        EXPECT_TRUE(names.insert(s.name).second) << s.name;
        EXPECT_TRUE(s.builtIn);
        // Every built-in set reads back from its own text.
        EXPECT_EQ(parseStringNotes(formatStringNotes(s.notes)).notes, s.notes) << s.name;
    }
    EXPECT_EQ(builtInStringSets().size(), 21U);
}

TEST(StringSets, NotesAreReadOrRefusedWithTheReason) {
    // Commas and runs of spaces both separate notes, lower-case letters and flats are accepted,
    // and notes map to MIDI numbers: E2 is 40 and Bb3 is 58. B0 (23) and C8 (108) are the accepted
    // limits.
    EXPECT_EQ(parseStringNotes("E2,A2, D3  g3 Bb3 E4").notes, (std::vector<int>{40, 45, 50, 55, 58, 64}));
    EXPECT_EQ(parseStringNotes("B0 C8").notes, (std::vector<int>{23, 108}));
    const struct {
        const char* text;
        const char* reason;      // a part of the reason
        const char* suggestion;  // what the word was probably meant to be
    } refused[] = {
        {"", "no notes", ""},
        {" , ", "no notes", ""},
        {"E2 A2 X3", "'X3' is no note", ""},
        {"E2 A2 D", "'D' is no note", "D3"},
        {"E2 H2", "'H2' is no note", "B2"},
        {"A0 E1", "outside B0 to C8", ""},
        {"E2 C#8", "outside B0 to C8", ""},
        {"E2 A2 E2", "E2 is there twice", ""},
        {"C2 C#2 D2 D#2 E2 F2 F#2 G2 G#2 A2 A#2 B2 C3", "at most 12", ""},
    };
    // Every refusal returns no notes. The error must contain the reason, and the suggestion must
    // match exactly, being empty where none is expected.
    for (const auto& r : refused) {
        const StringNotesResult result = parseStringNotes(r.text);
        EXPECT_TRUE(result.notes.empty()) << r.text;
        EXPECT_NE(result.error.find(r.reason), std::string::npos) << r.text << ": " << result.error;
        EXPECT_EQ(result.suggestion, r.suggestion) << r.text;
    }
}

TEST(StringSets, APlayersSetsAreMadeChangedRenamedAndRemovedAndARefusalKeepsTheLibrary) {
    StringSetLibrary library;
    const std::size_t builtIn = library.sets().size();
    // Leading and trailing spaces are trimmed from the name, and an empty returned string means
    // success.
    EXPECT_EQ(library.add("  Open C  ", "C2 G2 C3 G3 C4 E4"), "");
    ASSERT_NE(library.find("open c"), nullptr);
    EXPECT_EQ(library.find("Open C")->notes.front(), 36);
    EXPECT_FALSE(library.find("Open C")->builtIn);

    // After each refusal, the library must still hold the built-ins plus Open C, with Open C's
    // notes untouched.
    const auto unchanged = [&](const std::string& error, const char* part) {
        EXPECT_NE(error.find(part), std::string::npos) << error;
        ASSERT_EQ(library.sets().size(), builtIn + 1);
        EXPECT_EQ(formatStringNotes(library.find("Open C")->notes), "C2 G2 C3 G3 C4 E4");
    };
    unchanged(library.add("Open C", "C2 G2"), "already");
    unchanged(library.add("guitar", "C2 G2"), "already");
    unchanged(library.add("Guitar, Drop D", "C2 G2"), "already");
    unchanged(library.add("", "C2 G2"), "needs a name");
    // A 41-character name is one character over the limit.
    unchanged(library.add(std::string(41, 'x'), "C2 G2"), "at most 40");
    unchanged(library.add("tab\there", "C2 G2"), "control characters");
    unchanged(library.add("Drop C", "C2 G2 C3 X"), "is no note");
    // A note repeated in the new notes refuses the change, just as it refuses an add.
    unchanged(library.change("Open C", "C2 C2"), "twice");
    unchanged(library.change("guitar", "C2 G2"), "built in");
    unchanged(library.change("nothing", "C2 G2"), "no set called");
    unchanged(library.rename("Open C", "bass"), "already");
    unchanged(library.remove("violin"), "built in");

    EXPECT_EQ(library.change("open c", "C2 G2 C3 G3 C4 D4"), "");
    EXPECT_EQ(formatStringNotes(library.find("Open C")->notes), "C2 G2 C3 G3 C4 D4");
    EXPECT_EQ(library.rename("Open C", "Open Csus2"), "");
    EXPECT_EQ(library.find("Open C"), nullptr);
    EXPECT_EQ(library.find("Open Csus2")->title, "Open Csus2");
    // Renaming a set to its own name in other letters is accepted, not treated as a clash with
    // itself.
    EXPECT_EQ(library.rename("Open Csus2", "open csus2"), "");  // its own name in other letters
    EXPECT_EQ(library.remove("open csus2"), "");
    EXPECT_EQ(library.sets().size(), builtIn);
}
