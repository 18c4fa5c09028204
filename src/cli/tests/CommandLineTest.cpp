// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
// The command-line table: parsing, hints, and the man page held to what the program accepts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "tuning/Instruments.h"
#include "tuning/ReferenceTone.h"
#include "tuning/Temperament.h"
#include "tuning/TuningOptions.h"

using namespace sonorel::cli;

namespace {

// Looks up the command by name and parses args into inv, as the program does for a command line.
ParseResult parse(std::string_view command, const std::vector<std::string>& args, Invocation& inv) {
    const Command* c = findCommand(command);
    EXPECT_NE(c, nullptr) << command;
    return parseArguments(*c, args, inv);
}

// Whether `text` has `word` with no letter or digit on either side.
bool namesWord(const std::string& text, std::string_view word) {
    // Letters and digits count as word characters. The cast to unsigned char keeps isalnum away
    // from negative char values.
    const auto isWordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    // Each search restarts one past the previous hit, so a match inside a longer word does not
    // hide a later standalone one. For example, in "unequal, equal", "equal" at 2 follows 'n' and
    // is skipped; the one at 9 follows a space and ends the text, so the result is true.
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const std::size_t end = at + word.size();
        if ((at == 0 || !isWordChar(text[at - 1])) && (end == text.size() || !isWordChar(text[end]))) return true;
    }
    return false;
}

}  // namespace

// The window's instrument field and --instrument take the same texts: a name, letter case aside,
// or words that fit one name alone. The gate is automatic unless a level is given.
TEST(CommandLine, TakesInstrumentsAsTheWindowDoesAndTheNoiseLevelAutoOrManual) {
    // Typed text and the table name it must resolve to: any letter case, a shortened pair of words
    // ("sax bar"), with or without the dash.
    const std::pair<const char*, const char*> cases[] = {
        {"piano", "Piano"}, {"horn f", "Horn - F (most common)"}, {"horn - f", "Horn - F (most common)"},
        {"Flute", "Flute"}, {"sax bar", "Saxophone - Eb Baritone"}, {"VIOLONCELLO", "Violoncello"}};
    for (const auto& [typed, name] : cases) {
        Invocation inv;
        ASSERT_EQ(parse("analyze", {"a.wav", "--instrument", typed}, inv).outcome, ParseOutcome::Run) << typed;
        EXPECT_EQ(inv.analysis.instrument, name);
        // The transpose must come from the table entry for the resolved name.
        EXPECT_EQ(inv.analysis.tuning.transpose, *sonorel::lookupTranspose(name)) << typed;
    }
    Invocation automatic;
    ASSERT_EQ(parse("analyze", {"a.wav"}, automatic).outcome, ParseOutcome::Run);
    EXPECT_TRUE(automatic.analysis.tuning.autoNoiseLevel);
    Invocation back;
    // The later --noise-level=auto replaces the earlier 300: the last value given wins.
    ASSERT_EQ(parse("listen", {"--noise-level", "300", "--noise-level=auto"}, back).outcome, ParseOutcome::Run);
    EXPECT_TRUE(back.analysis.tuning.autoNoiseLevel);
}

// A file name containing a space, both the "--a4=442" and the "--noise-level 0" forms, and flags
// after the file. Level 0 given by hand is manual, not automatic, and the Bb clarinet sets
// transpose 2.
TEST(CommandLine, TakesOptionsInAnyOrderAndBothValueForms) {
    Invocation inv;
    const ParseResult r = parse("analyze",
                                {"--a4=442", "take 1.wav", "--noise-level", "0", "--instrument",
                                 "Clarinet - Bb (most common)", "--json", "--steady", "--classic"},
                                inv);
    ASSERT_EQ(r.outcome, ParseOutcome::Run) << r.error;
    EXPECT_EQ(inv.operand, "take 1.wav");
    EXPECT_EQ(inv.analysis.tuning.a4, 442);
    EXPECT_EQ(inv.analysis.tuning.noiseLevel, 0);
    EXPECT_FALSE(inv.analysis.tuning.autoNoiseLevel);
    EXPECT_EQ(inv.analysis.tuning.transpose, 2);
    EXPECT_TRUE(inv.analysis.json && inv.analysis.tuning.steady && inv.analysis.classic);

    Invocation dashed;  // after "--", a name starting with a dash is the file
    ASSERT_EQ(parse("analyze", {"--json", "--", "-take.wav"}, dashed).outcome, ParseOutcome::Run);
    EXPECT_EQ(dashed.operand, "-take.wav");

    // listen's options: --seconds is parsed as a number, while --device and --input are kept as
    // the strings typed.
    Invocation live;
    ASSERT_EQ(parse("listen", {"--seconds", "2.5", "--device=tonein", "--input", "0"}, live).outcome,
              ParseOutcome::Run);
    EXPECT_EQ(live.seconds, 2.5);
    EXPECT_EQ(live.device, "tonein");
    EXPECT_EQ(live.input, "0");
}

// For every command, a help flag gives Help even after an unknown option or an out-of-range value
// such as "--a4 1".
TEST(CommandLine, HelpWinsOverEverythingElseOnTheLine) {
    for (const Command& c : commands()) {
        for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
                 {"--help"}, {"-h"}, {"--bogus", "-h"}, {"--a4", "1", "--help"}}) {
            Invocation inv;
            EXPECT_EQ(parseArguments(c, args, inv).outcome, ParseOutcome::Help) << c.name << " " << args.front();
        }
    }
    Invocation inv;  // after "--" it is a file name
    EXPECT_EQ(parse("analyze", {"--", "--help"}, inv).outcome, ParseOutcome::Run);
}

// Each case must be a UsageError with this exact message.
TEST(CommandLine, RefusesWithOneLineThatSaysWhatToType) {
    struct Case {
        std::string_view command;
        std::vector<std::string> args;
        std::string message;
    };
    // A misspelled option gets its nearest name; an option from another command points to that
    // command's --help. An ambiguous instrument lists up to six names, then "or N more": 12 fits
    // give six names and "6 more".
    const Case cases[] = {
        {"analyze", {}, "no FILE given (usage: sonorel-cli analyze FILE [OPTIONS])"},
        {"analyze", {"a.wav", "b.wav"}, "one FILE at a time ('a.wav' and 'b.wav')"},
        {"analyze", {"a.wav", "--noise"}, "unknown option '--noise' (did you mean '--noise-level'?)"},
        {"analyze", {"a.wav", "--jsno"}, "unknown option '--jsno' (did you mean '--json'?)"},
        {"analyze", {"a.wav", "-json"}, "unknown option '-json' (did you mean '--json'?)"},
        {"analyze", {"a.wav", "--seconds", "2"},
         "unknown option '--seconds' (sonorel-cli analyze --help lists them)"},
        {"analyze", {"a.wav", "--a4"}, "--a4 needs a value (HZ)"},
        {"analyze", {"a.wav", "--a4="}, "--a4 must be a whole number of hertz from 401 to 499, not ''"},
        {"analyze", {"a.wav", "--a4", "440.5"}, "--a4 must be a whole number of hertz from 401 to 499, not '440.5'"},
        {"analyze", {"a.wav", "--json=yes"}, "--json takes no value"},
        {"analyze", {"a.wav", "--instrument", "pianp"}, "unknown instrument 'pianp' (did you mean 'Piano'?)"},
        {"analyze", {"a.wav", "--instrument", "Clarinet - Bb"},  // offered, never guessed between
         "'Clarinet - Bb' fits 3 instruments (did you mean 'Clarinet - Bb (most common)', 'Clarinet - Bb Bass (bass "
         "clef)' or 'Clarinet - Bb Bass (treble clef)'?)"},
        {"analyze", {"a.wav", "--instrument", "trumpet"},
         "'trumpet' fits 12 instruments (did you mean 'Trumpet - A (obsolete)', 'Trumpet - A Piccolo', 'Trumpet - Ab "
         "(obsolete)', 'Trumpet - Bb (bands)', 'Trumpet - Bb Piccolo', 'Trumpet - C (orchestras)' or 6 more "
         "(sonorel-cli instruments lists them)?)"},
        {"analyze", {"a.wav", "--noise-level", "Auto"}, "--noise-level must be auto or a whole number from 0 to 10000, not 'Auto'"},
        {"listen", {"--seconds", "0"}, "--seconds must be a number above 0, not '0'"},
        {"listen", {"--seconds", "nan"}, "--seconds must be a number above 0, not 'nan'"},
        {"listen", {"tonein"}, "takes no arguments ('tonein'); sonorel-cli listen --help tells more"},
        {"devices", {"--json"}, "unknown option '--json' (sonorel-cli devices --help lists them)"},
        {"instruments", {"all"}, "takes no arguments ('all'); sonorel-cli instruments --help tells more"},
    };
    for (const Case& c : cases) {
        Invocation inv;
        const ParseResult r = parse(c.command, c.args, inv);
        EXPECT_EQ(r.outcome, ParseOutcome::UsageError) << c.message;
        EXPECT_EQ(r.error, c.message);
    }
}

// A match is suggested despite letter case, a swapped pair of letters, a missing last letter or a
// prefix ("dev"). Words far from every name get an empty result.
TEST(CommandLine, SuggestsOnlyWhatIsCloseAndUnambiguous) {
    const std::vector<std::string_view> commandNames{"analyze", "listen", "devices", "instruments", "help"};
    struct Case {
        std::string_view typed;
        std::string expected;
    };
    const Case cases[] = {
        {"analyse", "analyze"}, {"lsiten", "listen"},   {"Devices", "devices"}, {"instrument", "instruments"},
        {"dev", "devices"},     {"tune", ""},           {"x", ""},              {"analyzer-of-things", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(closestMatch(c.typed, commandNames), c.expected) << c.typed;
    // "--" starts every option: no single one is meant.
    const std::vector<std::string_view> options{"--device", "--input"};
    // "--" is a prefix of both options, so no single one is meant and the result is empty.
    EXPECT_EQ(closestMatch("--", options), "");
}

// For every command, help is written to a temporary file because printCommandHelp takes a FILE*.
// Each option's "  NAME VALUE" head must start a line and be followed by a space or a line break,
// and no line may pass 79 characters.
TEST(CommandLine, HelpListsEveryOptionWithItsValueAndFitsATerminal) {
    for (const Command& c : commands()) {
        std::FILE* f = std::tmpfile();
        printCommandHelp(f, c);
        std::rewind(f);
        std::string text;
        // Reads back every character written, up to EOF.
        for (int ch; (ch = std::fgetc(f)) != EOF;) text += static_cast<char>(ch);
        std::fclose(f);
        EXPECT_TRUE(text.starts_with("Usage: " + usageLine(c) + "\n")) << text;
        for (const Option& o : c.options) {
            std::string head(2, ' ');  // built in steps: GCC 12 warns wrongly on "  " + string
            head += o.name;
            if (!o.value.empty()) (head += ' ') += o.value;
            // A head too long for the option column has its text on the next line.
            EXPECT_TRUE(text.find("\n" + head + " ") != std::string::npos ||
                        text.find("\n" + head + "\n") != std::string::npos)
                << c.name << ": " << head;
        }
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79U) << line;
    }
}

// The man page is written by hand; this keeps it and the program from drifting apart.
class ManPage : public ::testing::Test {
protected:
    struct Item {
        std::vector<std::string> options;  // the item's tag, e.g. {"--a4"} or {"-h", "--help"}
        std::string text;                  // the paragraph under it
    };

    // Parses the man page. .SH lines set the current section, and .SS lines under COMMANDS give
    // command headings. Each .TP starts an item: the next line is its tag, and the lines after
    // that form its paragraph.
    void SetUp() override {
        std::ifstream in(SONOREL_CLI_MAN_PAGE);
        ASSERT_TRUE(in) << SONOREL_CLI_MAN_PAGE;
        std::vector<std::string> lines;
        std::string section;
        for (std::string line; std::getline(in, line);) lines.push_back(plain(line));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].starts_with(".SH ")) section = lines[i].substr(4);
            if (lines[i].starts_with(".SS ") && section == "COMMANDS")
                m_commandHeadings.insert(lines[i].substr(4, lines[i].find(' ', 4) - 4));
            // A .TP on the last line has no tag line after it and is skipped.
            if (lines[i] != ".TP" || i + 1 >= lines.size()) continue;
            Item item;
            std::istringstream tag(lines[i + 1]);
            for (std::string word; tag >> word;) {
                word.erase(std::remove(word.begin(), word.end(), ','), word.end());
                if (word.starts_with("-")) item.options.push_back(word);
            }
            // ".S" stops the paragraph at both .SH and .SS.
            for (std::size_t j = i + 2; j < lines.size() && !lines[j].starts_with(".TP") &&
                                        !lines[j].starts_with(".S") && !lines[j].starts_with(".PP");
                 ++j) {
                item.text += lines[j] + " ";
            }
            if (!item.options.empty()) m_items.push_back(item);
        }
    }

    // The text a reader sees of one roff line, near enough: escapes and font changes dropped.
    static std::string plain(std::string line) {
        std::string out;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] != '\\' || i + 1 >= line.size()) {
                if (line[i] != '"') out += line[i];
                continue;
            }
            const char next = line[++i];
            if (next == '-') out += '-';
            else if (next == 'f' && i + 1 < line.size()) ++i;  // \fB, \fI, \fR
            else if (next == '(' && i + 2 < line.size()) i += 2;
        }
        return out;
    }

    // Returns the first item whose tag lists option, or null when no item does.
    const Item* itemFor(std::string_view option) const {
        for (const Item& item : m_items) {
            if (std::find(item.options.begin(), item.options.end(), option) != item.options.end()) return &item;
        }
        return nullptr;
    }

    std::vector<Item> m_items;
    std::set<std::string> m_commandHeadings;  // first words of the subsections of COMMANDS
};

// Checks both directions: every command has a subsection and every option has an item; and every
// long option or -h the page documents is one the program takes. Single-dash words other than -h
// are left unchecked.
TEST_F(ManPage, DocumentsEveryCommandAndOptionTheProgramTakesAndNoOther) {
    std::set<std::string> accepted{"--version", "--help", "-h"};
    for (const Command& c : commands()) {
        EXPECT_TRUE(m_commandHeadings.contains(std::string(c.name))) << "COMMANDS has no subsection " << c.name;
        for (const Option& o : c.options) {
            accepted.insert(std::string(o.name));
            EXPECT_NE(itemFor(o.name), nullptr) << o.name << " of " << c.name << " is not an item of the page";
        }
    }
    for (const Item& item : m_items) {
        for (const std::string& o : item.options) {
            if (o.starts_with("--") || o == "-h") {
                EXPECT_TRUE(accepted.contains(o)) << "the page documents " << o;
            }
        }
    }
}

// Every instrument name, as `sonorel-cli instruments` prints it, is one --instrument takes.
TEST(CommandLine, InstrumentTakesEveryNameOfTheTable) {
    // Each exact name from the table must parse to a run, with that instrument's transpose.
    for (const sonorel::Instrument& instrument : sonorel::instruments()) {
        Invocation inv;
        const ParseResult r = parse("analyze", {"x.wav", "--instrument", std::string(instrument.name)}, inv);
        EXPECT_EQ(r.outcome, ParseOutcome::Run) << instrument.name << ": " << r.error;
        EXPECT_EQ(inv.analysis.tuning.transpose, instrument.transpose) << instrument.name;
    }
}

// Every temperament and timbre name must appear as a whole word in its option's paragraph, so a
// name that only sits inside a longer word does not count.
TEST_F(ManPage, NamesEveryTemperamentAndTimbreTheProgramTakes) {
    const Item* temperament = itemFor("--temperament");
    ASSERT_NE(temperament, nullptr);
    for (const auto& t : sonorel::tuning::namedTemperaments())
        EXPECT_TRUE(namesWord(temperament->text, t.name)) << "--temperament does not name " << t.name;
    const Item* timbre = itemFor("--timbre");
    ASSERT_NE(timbre, nullptr);
    for (const auto& t : sonorel::tuning::kTimbres)
        EXPECT_TRUE(namesWord(timbre->text, t.name)) << "--timbre does not name " << t.name;
}

// Each option's paragraph must contain its range, written as "MIN to MAX", and its default,
// checked as plain substrings.
TEST_F(ManPage, StatesTheRangesAndDefaultsTheProgramUses) {
    namespace t = sonorel::tuning;
    const std::map<std::string, std::vector<std::string>> facts{
        {"--a4", {std::to_string(t::kA4Min) + " to " + std::to_string(t::kA4Max), std::to_string(t::kA4Default)}},
        {"--noise-level",
         {std::to_string(t::kNoiseLevelMin) + " to " + std::to_string(t::kNoiseLevelMax), "Default: auto",
          std::to_string(t::kNoiseLevelDefault)}},
        {"--instrument", {"Default: " + std::string(t::kInstrumentDefault)}},
        {"--temperament", {"Default: " + std::string(t::kTemperamentDefault)}},
    };
    for (const auto& [option, words] : facts) {
        const Item* item = itemFor(option);
        ASSERT_NE(item, nullptr) << option;
        for (const std::string& w : words) EXPECT_NE(item->text.find(w), std::string::npos) << option << ": " << w;
    }
}
