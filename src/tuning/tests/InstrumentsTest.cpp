// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "tuning/Instruments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

using sonorel::instruments;
using sonorel::findInstrumentIgnoringCase;
using sonorel::Instrument;
using sonorel::lookupTranspose;

TEST(Instruments, TableHasSeventyUniqueNamesInCaseInsensitiveOrder) {
    const auto table = instruments();
    ASSERT_EQ(table.size(), 70U);
    std::set<std::string_view> names;
    for (const auto& i : table) names.insert(i.name);
    EXPECT_EQ(names.size(), 70U);
    const auto lower = [](std::string_view s) {
        std::string out(s);
        std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
        return out;
    };
    for (std::size_t k = 1; k < table.size(); ++k) {
        EXPECT_LT(lower(table[k - 1].name), lower(table[k].name)) << table[k].name;
    }
}

TEST(Instruments, LookupGivesTheNegatedSoundingInterval) {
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
    for (const auto& [name, transpose] : cases) {
        const auto found = lookupTranspose(name);
        ASSERT_TRUE(found.has_value()) << name;
        EXPECT_EQ(*found, transpose) << name;
    }
}

TEST(Instruments, NamesMatchExactlyOrNotAtAll) {
    for (const char* name : {"piano", "Piano ", "", "Clarinet - Bb", "Tuba!"}) {
        EXPECT_FALSE(lookupTranspose(name).has_value()) << '"' << name << '"';
    }
}

TEST(Instruments, CaseBlindFindingNeedsTheWholeName) {
    const std::pair<const char*, const char*> cases[] = {
        {"horn - f (most common)", "Horn - F (most common)"}, {"PIANO", "Piano"}, {"Piano", "Piano"},
        {"horn f", nullptr}, {"Piano ", nullptr}, {"", nullptr}, {"Horn - C (rare", nullptr}};
    for (const auto& [typed, name] : cases) {
        const Instrument* found = findInstrumentIgnoringCase(typed);
        EXPECT_EQ(found ? found->name : std::string_view("<none>"), name ? name : "<none>") << typed;
    }
}

TEST(Instruments, RangeIsMinusTwentyFourToTwentySix) {
    const auto table = instruments();
    const auto [lo, hi] = std::minmax_element(table.begin(), table.end(),
        [](const auto& a, const auto& b) { return a.transpose < b.transpose; });
    EXPECT_EQ(lo->transpose, -24);
    EXPECT_EQ(hi->transpose, 26);
}
