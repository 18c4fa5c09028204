// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "tuning/Instruments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

using sonorel::instruments;
using sonorel::findInstrumentIgnoringCase;
using sonorel::Instrument;
using sonorel::lookupTranspose;

// Tests the instrument table and its four ways of finding an entry. The table has 70 names, all
// distinct and sorted with case ignored. lookupTranspose matches a name only exactly and gives its
// transpose as the negated sounding interval. findInstrumentIgnoringCase matches the whole name
// with case ignored. instrumentsMatching finds every name whose words are started by the typed
// words. instrumentForText picks the exact name, or the single name the text fits.
TEST(Instruments, TableHasSeventyUniqueNamesInCaseInsensitiveOrder) {
    const auto table = instruments();
    ASSERT_EQ(table.size(), 70U);
    std::set<std::string_view> names;
    for (const auto& i : table) names.insert(i.name);
    EXPECT_EQ(names.size(), 70U);
    // Each char is cast to unsigned char before std::tolower, because passing a negative char
    // value (from a byte beyond ASCII) is undefined behaviour.
    const auto lower = [](std::string_view s) {
        std::string out(s);
        std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
        return out;
    };
    // A strict less-than between neighbours proves two things: the table is sorted, and no two
    // names differ only in letter case.
    for (std::size_t k = 1; k < table.size(); ++k) {
        EXPECT_LT(lower(table[k - 1].name), lower(table[k].name)) << table[k].name;
    }
}

TEST(Instruments, LookupGivesTheNegatedSoundingInterval) {
    // Transposes are written-minus-sounding: a Bb clarinet sounds a tone below its part, giving 2;
    // a glockenspiel sounds two octaves above, giving -24; a horn in F sounds a fifth below,
    // giving 7.
    const std::pair<const char*, int> cases[] = {
        {"Piano", 0},
        {"Clarinet - Bb (most common)", 2},
        {"Horn - C", 12},
        {"Horn - C (rare)", 0},
        {"Clarinet - Bb Bass (treble clef)", 14},
        {"Clarinet - Bb Bass (bass clef)", 2},
        {"Glockenspiel", -24},  // two octaves up, as written parts are
        {"Saxophone - Bb Bass", 26},
        {"Horn - F (most common)", 7},
        {"Saxophone - Eb Alto", 9},
        {"Trumpet - A Piccolo", -9},
        {"Xylophone", -12},
    };
    // ASSERT stops the test at the first name not found, so the next line never dereferences an
    // empty optional.
    for (const auto& [name, transpose] : cases) {
        const auto found = lookupTranspose(name);
        ASSERT_TRUE(found.has_value()) << name;
        EXPECT_EQ(*found, transpose) << name;
    }
}

TEST(Instruments, NamesMatchExactlyOrNotAtAll) {
    // Lower case, a trailing space, the empty string and a leading part of a longer name each fail
    // the exact lookup.
    for (const char* name : {"piano", "Piano ", "", "Clarinet - Bb", "Tuba!"}) {
        EXPECT_FALSE(lookupTranspose(name).has_value()) << '"' << name << '"';
    }
}

TEST(Instruments, CaseBlindFindingNeedsTheWholeName) {
    // A nullptr in the second column means no instrument may be found.
    const std::pair<const char*, const char*> cases[] = {
        {"horn - f (most common)", "Horn - F (most common)"}, {"PIANO", "Piano"}, {"Piano", "Piano"},
        {"horn f", nullptr}, {"Piano ", nullptr}, {"", nullptr}, {"Horn - C (rare", nullptr}};
    for (const auto& [typed, name] : cases) {
        const Instrument* found = findInstrumentIgnoringCase(typed);
        EXPECT_EQ(found ? found->name : std::string_view("<none>"), name ? name : "<none>") << typed;
    }
}

// The instrument field's rule: every typed word starts a word of the name, letter case ignored.
TEST(Instruments, TypedWordsFindTheNamesTheyStartWordsOf) {
    // The expected names are listed in table order, which is case-insensitive order; for example
    // "(" sorts before "b", so "Bb (most common)" comes before "Bb Bass".
    const std::pair<const char*, std::vector<std::string_view>> cases[] = {
        {"horn f", {"Horn - F (most common)"}},
        {"cl bb", {"Clarinet - Bb (most common)", "Clarinet - Bb Bass (bass clef)", "Clarinet - Bb Bass (treble clef)"}},
        {"  BASS  treble, bb!", {"Clarinet - Bb Bass (treble clef)"}},
        {"piano", {"Piano"}},
        {"flute piccolo", {"Flute - C Piccolo", "Flute - Db Piccolo (rare)"}},
        {"orn", {}},         // a word must start a word: "Horn" does not start with "orn"
        {"hornf", {}},
        {"cl\xc3\xa9", {}},  // a letter beyond ASCII belongs to the word, as in the window
        {" - ()", {}},
        {"", {}},
    };
    for (const auto& [typed, names] : cases) {
        std::vector<std::string_view> found;
        for (const Instrument* i : sonorel::instrumentsMatching(typed)) found.push_back(i->name);
        EXPECT_EQ(found, names) << '"' << typed << '"';
    }
    // One 100,000-letter word matches nothing. A word preceded by 50,000 spaces is still found.
    const std::string flood(100'000, 'a');
    EXPECT_TRUE(sonorel::instrumentsMatching(flood).empty());
    EXPECT_EQ(sonorel::instrumentsMatching(std::string(50'000, ' ') + "tuba").size(), 1U);
}

TEST(Instruments, ATextPicksTheNameItIsOrTheOneItFits) {
    // An exact name wins over prefix fits: "Flute" starts four other names yet picks itself. "cl
    // bb" fits three names, so nothing is picked.
    const std::pair<const char*, const char*> cases[] = {
        {"Flute", "Flute"},  // the whole name, though it starts four others
        {"HORN - C", "Horn - C"}, {"horn f", "Horn - F (most common)"}, {"viola", "Viola"},
        {"cl bb", nullptr}, {"violin", "Violin"}, {"xyz", nullptr}, {"", nullptr}};
    for (const auto& [typed, name] : cases) {
        const Instrument* picked = sonorel::instrumentForText(typed);
        EXPECT_EQ(picked ? picked->name : std::string_view("<none>"), name ? name : "<none>") << typed;
    }
}

// minmax_element with a transpose comparison returns the table's lowest and highest transposes in
// one pass.
TEST(Instruments, RangeIsMinusTwentyFourToTwentySix) {
    const auto table = instruments();
    const auto [lo, hi] = std::minmax_element(table.begin(), table.end(),
        [](const auto& a, const auto& b) { return a.transpose < b.transpose; });
    EXPECT_EQ(lo->transpose, -24);
    EXPECT_EQ(hi->transpose, 26);
}
