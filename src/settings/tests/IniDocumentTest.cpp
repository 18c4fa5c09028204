// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "settings/IniDocument.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace sonorel::settings;

namespace {

// One value to look up after parsing; nullopt means the key must be absent, as when its line could
// not be read.
struct Expected {
    const char* section;
    const char* key;
    std::optional<std::string> value;
};

// A file's text, the values it must yield, and the problems it must report in order, each by its
// 1-based line number and fault.
struct HostileCase {
    const char* name;
    std::string text;
    std::vector<Expected> values;
    std::vector<std::pair<int, IniFault>> problems;  // line, fault
};

// A string literal with the NULs it holds.
template <std::size_t N>
std::string bytes(const char (&literal)[N]) {
    // N - 1 drops the literal's terminating NUL, and giving the length keeps the NULs inside it,
    // where construction from a plain char pointer would stop.
    return std::string(literal, N - 1);
}

}  // namespace

// Hand edits as people make them: every value that can be read is, and each line that cannot
// is named, alone, by its number.
TEST(IniDocument, HandEditedFilesKeepEveryReadableValueAndNameTheRest) {
    const std::vector<HostileCase> cases = {
        {"byte-order mark", "\xEF\xBB\xBF[Startup]\ntuning_freq=442\n", {{"Startup", "tuning_freq", "442"}}, {}},
        {"comments", "# mine\n; also mine\n[Startup]\n  # indented\ntuning_freq = 442 ; was 440\n",
         {{"Startup", "tuning_freq", "442"}}, {}},
        {"sharp in a value", "[Settings]\ntemperament_key=C#\n", {{"Settings", "temperament_key", "C#"}}, {}},
        {"windows line ends", "[Startup]\r\ntuning_freq=442\r\nmiddle_c=0\r\n",
         {{"Startup", "tuning_freq", "442"}, {"Startup", "middle_c", "0"}}, {}},
        {"line without =", "[Settings]\nstrobe 0\n[Startup]\ntuning_freq=442\n",
         {{"Startup", "tuning_freq", "442"}, {"Settings", "strobe", std::nullopt}}, {{2, IniFault::NotASetting}}},
        {"unclosed section", "[Settings\nstrobe=1\n[Startup]\ntuning_freq=442\n",
         {{"Settings", "strobe", "1"}, {"Startup", "tuning_freq", "442"}}, {{1, IniFault::UnclosedSection}}},
        {"stray quote", "[Settings]\nhistory_seconds=\"30\n[Startup]\ntuning_freq=442\nmiddle_c=0\n",
         {{"Settings", "history_seconds", std::nullopt}, {"Startup", "tuning_freq", "442"}, {"Startup", "middle_c", "0"}},
         {{2, IniFault::UnclosedQuote}}},
        {"no name", "[Startup]\n=5\ntuning_freq=442\n", {{"Startup", "tuning_freq", "442"}}, {{2, IniFault::EmptyKey}}},
        {"several at once", "\xEF\xBB\xBF# notes\n[Settings\nstrobe 0\nMainLeft=\"12\n[Startup]\ntuning_freq=442\n",
         {{"Startup", "tuning_freq", "442"}},
         {{2, IniFault::UnclosedSection}, {3, IniFault::NotASetting}, {4, IniFault::UnclosedQuote}}},
        {"binary junk", bytes("[Startup]\n\x01\x02\xff\xfe\ntuning_freq=442\n\0\0\n"),
         {{"Startup", "tuning_freq", "442"}}, {{2, IniFault::NotASetting}, {4, IniFault::NotASetting}}},
        {"last of two wins", "[Startup]\ntuning_freq=441\ntuning_freq=442\n", {{"Startup", "tuning_freq", "442"}}, {}},
    };
    for (const HostileCase& c : cases) {
        const IniDocument doc = IniDocument::parse(c.text);
        for (const Expected& e : c.values) EXPECT_EQ(doc.value(e.section, e.key), e.value) << c.name << ": " << e.key;
        // ASSERT, not EXPECT: the loop below indexes both lists by the same position.
        ASSERT_EQ(doc.problems().size(), c.problems.size()) << c.name;
        for (std::size_t i = 0; i < c.problems.size(); ++i) {
            EXPECT_EQ(doc.problems()[i].line, c.problems[i].first) << c.name;
            EXPECT_EQ(doc.problems()[i].fault, c.problems[i].second) << c.name;
        }
        // Written afresh, the file reads without a problem and with the same values.
        const IniDocument again = IniDocument::parse(doc.text());
        EXPECT_TRUE(again.problems().empty()) << c.name << ":\n" << doc.text();
        for (const Expected& e : c.values) EXPECT_EQ(again.value(e.section, e.key), e.value) << c.name << ": " << e.key;
    }
    // A lost value is reported with its section and key as well as its line, so the setting can be
    // named to the user.
    const IniDocument quote = IniDocument::parse("[Settings]\nhistory_seconds=\"30\n");
    EXPECT_EQ(quote.problems().front().key, "history_seconds") << "the lost value is named by its key";
    EXPECT_EQ(quote.problems().front().section, "Settings");
}

// Each value goes through escape and unescape directly, then through a whole save and parse, and
// must come back byte for byte, including blanks at its ends, quotes, separators, line breaks,
// NULs, '@' prefixes and text that looks like a comment or a section header.
TEST(IniDocument, ValuesComeBackExactlyThroughTheirEscapedForm) {
    const std::vector<std::string> values = {
        "", "440", "Horn in F, alto \"old\" @home", " leading", "trailing ", "a;b", "x=y", "tab\there",
        "line\nbreak\r", std::string("nul\0after", 9), "\x01" "a", "@at", "@@twice", "C:\\scales\\x.scl",
        "Gr\xC3\xBC\xC3\x9F" "e \xE2\x99\xAA", "# not a comment", "[not a section]", "\"quoted\"", "\x7F" "F",
    };
    for (const std::string& v : values) {
        const std::string escaped = escapeIniValue(v);
        EXPECT_EQ(unescapeIniValue(escaped), v) << escaped;
        IniDocument doc;
        doc.set("Startup", "transpose", v);
        const IniDocument back = IniDocument::parse(doc.text());
        EXPECT_TRUE(back.problems().empty()) << doc.text();
        EXPECT_EQ(back.value("Startup", "transpose"), v) << doc.text();
    }
    // What the settings file has always held: Qt's forms, lists read back joined.
    EXPECT_EQ(unescapeIniValue("1, 5"), "1, 5");
    // A list is joined with ", " whatever blanks stood around its commas.
    EXPECT_EQ(unescapeIniValue("a,b ,  c"), "a, b, c");
    // "@Invalid()" reads as no value at all.
    EXPECT_EQ(unescapeIniValue("@Invalid()"), std::nullopt);
    EXPECT_EQ(unescapeIniValue("@ByteArray(raw)"), "raw");
    EXPECT_EQ(unescapeIniValue("\\x41\\102"), "AB");
    // Keys have percent escapes of their own, which unescapeIniKey turns into UTF-8 text.
    EXPECT_EQ(unescapeIniKey("%41b%U00e9"), "Ab\xC3\xA9");
}

// The unreadable "strobe 0" line is left out, while the unclosed "[Settings" header comes back
// closed with MainTop still under it.
TEST(IniDocument, SavingKeepsCommentsAndOrderAndLeavesOutOnlyTheUnreadableLines) {
    IniDocument doc = IniDocument::parse("# My tuner\n[Settings]\nMainLeft=10\nstrobe 0\n\n[Startup]\n; A4\n"
                                         "tuning_freq=440\n\n[Settings\nMainTop=20\n");
    // A key already present changes in place, beneath its comment.
    doc.set("Startup", "tuning_freq", "442");
    // A new key goes after the section's last setting, before the blank line that ends it.
    doc.set("Startup", "transpose", "Tuba");
    doc.set("Settings", "MainTop", "30");
    doc.set("Settings", "strobe", "1");  // goes to the section's last appearance
    // A section the file does not have is appended after a blank line.
    doc.set("Extra", "x", "y");
    EXPECT_EQ(doc.text(),
              "# My tuner\n[Settings]\nMainLeft=10\n\n[Startup]\n; A4\ntuning_freq=442\ntranspose=Tuba\n\n"
              "[Settings]\nMainTop=30\nstrobe=1\n\n[Extra]\nx=y\n");
}
