// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "tuning/Temperament.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "Tones.h"
#include "tuning/TuningSession.h"

using namespace sonorel;
using namespace sonorel::tuning;

namespace {

// One published table per named temperament: the expected cents of each of the twelve pitch
// classes above C, which the first test compares with what the library holds.
struct Published {
    const char* name;
    std::array<double, 12> centsAboveC;  // C, C#, ..., B, as the tables in the literature give them
};

// Cents above C, to three decimals, as printed in J. M. Barbour, Tuning and Temperament (1951),
// and in the primary sources cited in Temperament.cpp.
const Published kPublished[] = {
    {"equal", {0, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100}},
    {"pythagorean", {0, 113.685, 203.910, 294.135, 407.820, 498.045, 611.730, 701.955, 815.640, 905.865, 996.090, 1109.775}},
    {"just", {0, 111.731, 203.910, 315.641, 386.314, 498.045, 590.224, 701.955, 813.686, 884.359, 1017.596, 1088.269}},
    {"meantone", {0, 76.049, 193.157, 310.265, 386.314, 503.422, 579.471, 696.578, 772.627, 889.735, 1006.843, 1082.892}},
    {"werckmeister3", {0, 90.225, 192.180, 294.135, 390.225, 498.045, 588.270, 696.090, 792.180, 888.270, 996.090, 1092.180}},
    {"kirnberger3", {0, 90.225, 193.157, 294.135, 386.314, 498.045, 590.224, 696.578, 792.180, 889.735, 996.090, 1088.269}},
    {"vallotti", {0, 94.135, 196.090, 298.045, 392.180, 501.955, 592.180, 698.045, 796.090, 894.135, 1000.000, 1090.225}},
    {"young2", {0, 90.225, 196.090, 294.135, 392.180, 498.045, 588.270, 698.045, 792.180, 894.135, 996.090, 1090.225}},
};

std::string scl(const std::string& body) { return "! test.scl\n!\nTest scale\n" + body; }

}  // namespace

TEST(Temperament, EveryNamedTemperamentMatchesItsPublishedTable) {
    // Equal sizes plus a successful lookup of each of the eight distinct names below tie the
    // library's list to this table one to one, so no named temperament goes unchecked.
    ASSERT_EQ(namedTemperaments().size(), std::size(kPublished));
    for (const Published& p : kPublished) {
        const NamedTemperament* t = findTemperament(p.name);
        ASSERT_NE(t, nullptr) << p.name;
        EXPECT_FALSE(t->source.empty()) << p.name;
        // scale holds each pitch class's deviation from equal temperament in cents, so adding 100
        // per semitone gives cents above C: Pythagorean C# at 113.685 means scale[1] is about
        // 13.685. The tolerance covers the tables' rounding to three decimals.
        for (std::size_t pc = 0; pc < 12; ++pc)
            EXPECT_NEAR(t->scale[pc] + 100.0 * static_cast<double>(pc), p.centsAboveC[pc], 0.0006)
                << p.name << " pitch class " << pc;
    }
    // Lookup is case-sensitive, so a capitalised name is not found.
    EXPECT_EQ(findTemperament("Meantone"), nullptr);  // names are spelled exactly
}

TEST(Temperament, AStaysAtTheReferenceAndTheScaleMovesWithItsKey) {
    // Meantone on C (A at 440): E lies 3.42 cents below equal temperament, C 10.26 above.
    const Temperament onC = *makeTemperament("meantone", 0);
    EXPECT_NEAR(onC.offset(4), -3.4215, 0.0001);
    EXPECT_NEAR(onC.offset(0), 10.2647, 0.0001);
    // A's offset is 0, so note 69 sounds exactly at the reference and note 81, an octave up, at
    // twice it: 2 × 442 = 884.
    EXPECT_NEAR(temperedFrequency(69, 440.0, onC), 440.0, 1e-9);
    EXPECT_NEAR(temperedFrequency(81, 442.0, onC), 884.0, 1e-9);

    // On every key, A stays put and the key's own third and fifth are the temperament's.
    for (int key = 0; key < 12; ++key) {
        const Temperament mt = *makeTemperament("meantone", key);
        const Temperament py = *makeTemperament("pythagorean", key);
        // On every key A's offset stays 0: the key turns the scale around a fixed A rather than
        // moving A.
        EXPECT_DOUBLE_EQ(mt.offset(9), 0.0) << key;
        const int tonic = 60 + key;
        // centsBetween takes the higher frequency first; meantone's major third on the key must be
        // the pure 5/4, about 386.314 cents.
        EXPECT_NEAR(test::centsBetween(temperedFrequency(tonic + 4, 440, mt), temperedFrequency(tonic, 440, mt)),
                    1200.0 * std::log2(5.0 / 4.0), 1e-6)
            << "pure major third on key " << key;
        // Pythagorean's fifth on the key must be the pure 3/2, about 701.955 cents.
        EXPECT_NEAR(test::centsBetween(temperedFrequency(tonic + 7, 440, py), temperedFrequency(tonic, 440, py)),
                    1200.0 * std::log2(1.5), 1e-6)
            << "pure fifth on key " << key;
    }
    // Equal temperament has no deviations on any key, so its table equals a value-initialised
    // CentsTable.
    EXPECT_TRUE(makeTemperament("equal", 5)->isEqual());
    EXPECT_EQ(makeTemperament("equal", 5)->offsets(), CentsTable{});
}

TEST(Temperament, KeysAreReadAsMusiciansWriteThem) {
    // parseKey reads a letter in either case with at most one sharp or flat, after trimming
    // surrounding spaces. Spellings wrap around the octave, B# to 0 and Cb to 11, while H, double
    // sharps and a trailing octave digit are refused.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"C", 0}, {"c#", 1}, {"Db", 1}, {"Bb", 10}, {"B#", 0}, {"Cb", 11}, {" F# ", 6},
        {"H", std::nullopt}, {"", std::nullopt}, {"C##", std::nullopt}, {"Cx", std::nullopt}, {"A4", std::nullopt},
    };
    for (const auto& [text, pc] : cases) EXPECT_EQ(parseKey(text), pc) << "'" << text << "'";
    // parseNote adds an octave number, with C4 at 60, and applies the accidental after the octave,
    // so Cb4 is 59 and B#3 is 60. Results outside 0..127 are refused: G9 is 12 × 10 + 7 = 127, G#9
    // would be 128 and Cb-1 would be -1.
    const std::pair<const char*, std::optional<int>> notes[] = {
        {"A4", 69}, {"C4", 60}, {"c#5", 73}, {"Bb3", 58}, {"Cb4", 59}, {"B#3", 60}, {"C-1", 0}, {"G9", 127},
        {"G#9", std::nullopt}, {"Cb-1", std::nullopt}, {"A", std::nullopt}, {"A10", std::nullopt}, {"440", std::nullopt},
        {"A4.5", std::nullopt}, {"H4", std::nullopt},
    };
    for (const auto& [text, midi] : notes) EXPECT_EQ(parseNote(text), midi) << "'" << text << "'";
    // keyName spells with sharps and reduces the pitch class modulo 12 even below zero, so -1
    // gives B.
    EXPECT_EQ(keyName(10), "A#");
    EXPECT_EQ(keyName(-1), "B");
}

TEST(Temperament, TonesTunedToATemperamentReadInTuneByIt) {
    // Every note of the octave from C4, tuned to meantone on C with A at 440, reads 0.00 cent
    // against meantone; against equal temperament E4 reads -3.42 cents.
    TuningSession meantone;
    // This session reads notes against meantone; the second keeps the default and serves as the
    // comparison.
    meantone.setTemperament(*makeTemperament("meantone", 0));
    TuningSession equal;
    for (int note = 60; note < 72; ++note) {
        const double hz = temperedFrequency(note, 440.0, *makeTemperament("meantone", 0));
        const Reading r = meantone.feed(test::sine(hz));
        ASSERT_EQ(r.state, ReadingState::Live) << note;
        EXPECT_EQ(r.note.soundingNote, note);
        EXPECT_NEAR(r.note.cents, 0.0, 0.05) << noteName(note);
        // Only E4 is cross-checked: its -3.42 cents against equal matches onC.offset(4) in the
        // test above.
        if (note == 64) {
            const Reading e = equal.feed(test::sine(hz));
            EXPECT_EQ(e.note.soundingNote, 64);
            EXPECT_NEAR(e.note.cents, -3.42, 0.05);
        }
    }
    // Changing the temperament re-reads what is shown.
    meantone.setTemperament({});
    // Clearing the temperament re-reads the last reading, B4 (note 71), so its cents become
    // meantone's B4 measured against the equal-tempered B4 from midiToHz.
    EXPECT_NEAR(meantone.reading().note.cents, test::centsBetween(temperedFrequency(71, 440.0, *makeTemperament("meantone", 0)),
                                                                  test::midiToHz(71)),
                0.05);
}

TEST(Scala, AcceptsCentsRatiosAndCommentsAndMatchesTheNamedTable) {
    // Werckmeister III as Scala gives it: ratios and cents mixed, trailing comments, CRLF.
    const std::string text =
        "! werck3.scl\r\n!\r\nWerckmeister III (1691)\r\n 12\r\n!\r\n256/243\r\n192.18000 cents\r\n32/27\r\n390.225\r\n"
        "4/3\r\n1024/729\r\n696.09\r\n128/81\r\n888.27\r\n16/9\r\n1092.18\r\n2/1\r\n! after the scale\r\nignored\r\n";
    // The parser skips lines starting with ! and takes the first other line as the description. It
    // accepts the count's leading space, CRLF endings and words after a number; a decimal point
    // marks cents and a slash a ratio. Lines after the twelfth pitch do not cause an error.
    const ScalaResult r = parseScala(text);
    ASSERT_TRUE(r.scale) << r.message();
    EXPECT_EQ(r.scale->description, "Werckmeister III (1691)");
    const NamedTemperament* w = findTemperament("werckmeister3");
    // Comparing degree by degree with the named table shows that parsed pitches become the same
    // per-degree deviations from equal temperament.
    for (std::size_t d = 0; d < 12; ++d) EXPECT_NEAR(r.scale->scale[d], w->scale[d], 0.001) << d;
    EXPECT_EQ(r.message(), "");
}

TEST(Scala, MalformedFilesAreRefusedWithTheirLineAndReason) {
    const std::string twelve = "12\n100.\n200.\n300.\n400.\n500.\n600.\n700.\n800.\n900.\n1000.\n1100.\n";
    struct Case {
        std::string text;
        int line;
        const char* reason;
    };
    const Case cases[] = {
        {"", 0, "empty"},
        {"! only comments\n", 0, "empty"},
        {"Desc\n", 0, "ends before the number of notes"},
        {scl("twelve\n"), 4, "whole number"},
        {scl("7\n"), 4, "has 7 notes"},
        {scl("12\n100.\n3/0\n"), 6, "positive"},
        {scl("12\n100.\n-9/8\n"), 6, "positive"},
        {scl("12\n100.\nabc\n"), 6, "neither cents"},
        {scl("12\n100.\n1.2.3\n"), 6, "not a number of cents"},
        {scl("12\n100.\n200.\n"), 6, "ends after 2 of the 12 pitches announced on line 4"},
        {scl("12\n100.\n200.\n300.\n460.\n"), 8, "pitch 4 (460.000 cents) lies 60.000 cents"},
        {scl(twelve + "1199.\n"), 16, "not the octave"},
        {scl(twelve + "3/1\n"), 16, "not the octave"},
        {scl("12\n1.0e308\n"), 5, "pitch 1 (1e+308 cents) lies 1e+308 cents from the key"},
    };
    for (const Case& c : cases) {
        const ScalaResult r = parseScala(c.text);
        EXPECT_FALSE(r.scale) << c.text;
        EXPECT_EQ(r.line, c.line) << c.text << "\n" << r.message();
        EXPECT_NE(r.reason.find(c.reason), std::string::npos) << r.reason;
        // message() starts with "line N: " only when the problem has a line.
        if (c.line > 0) {
            EXPECT_EQ(r.message().rfind("line " + std::to_string(c.line) + ": ", 0), 0u) << r.message();
        }
    }
    // The blank line before 2 is not taken as a pitch; otherwise the twelfth pitch would not be
    // the octave.
    EXPECT_TRUE(parseScala(scl(twelve + "\n2\n")).scale) << "a whole number is a ratio over 1";
}

TEST(Scala, FilesAndNamesResolveOrSayWhy) {
    // The process id in the folder name keeps concurrent runs apart; remove_all at the end deletes
    // the folder.
    const auto dir = std::filesystem::temp_directory_path() / ("sonorel-scl-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string good = (dir / "quarter.scl").string();
    // These cents are the named meantone's own, so reading this file on key 2 must match meantone
    // on D.
    std::ofstream(good) << scl("12\n76.049\n193.157\n310.265\n386.314\n503.422\n579.471\n696.578\n772.627\n889.735\n"
                               "1006.843\n1082.892\n2/1\n");
    const std::string bad = (dir / "bad.SCL").string();
    std::ofstream(bad) << scl("12\n100.\nx\n");

    std::string error;
    const auto fromFile = resolveTemperament(good, 2, error);
    ASSERT_TRUE(fromFile) << error;
    // A file's name is its path and its title is the file's description line; the key is the one
    // passed in.
    EXPECT_EQ(fromFile->name, good);
    EXPECT_EQ(fromFile->title, "Test scale");
    EXPECT_EQ(fromFile->key, 2);
    EXPECT_NEAR(fromFile->offset(6), makeTemperament("meantone", 2)->offset(6), 0.001);

    EXPECT_FALSE(resolveTemperament(bad, 0, error));
    // The error names the file, then gives the parser's message with its line; the upper-case
    // extension is still read as a scale file.
    EXPECT_EQ(error, bad + ": line 6: 'x' is neither cents (with a decimal point) nor a ratio such as 3/2");
    EXPECT_FALSE(resolveTemperament((dir / "missing.scl").string(), 0, error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
    // A name ending in .scl, in any case, is opened as a file and never looked up among the named
    // temperaments.
    EXPECT_FALSE(resolveTemperament("no-such-scale.SCL", 0, error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << "a name ending in .scl is a file: " << error;
    EXPECT_FALSE(resolveTemperament("werckmeister", 0, error));
    // An unknown name is answered with the list of named temperaments, in the library's order.
    EXPECT_NE(error.find("unknown temperament 'werckmeister' (one of equal pythagorean just meantone werckmeister3 "
                         "kirnberger3 vallotti young2"),
              std::string::npos)
        << error;
    EXPECT_TRUE(resolveTemperament("young2", 0, error));
    std::filesystem::remove_all(dir);
}

// What is no scale file is refused at once with the reason, never waited on: a pipe would wait
// for a writer for ever (the window froze before it appeared), a device or a huge file never end.
TEST(Scala, PipesFoldersDevicesAndHugeFilesAreRefusedWithoutWaiting) {
    const auto dir = std::filesystem::temp_directory_path() / ("sonorel-scl-odd-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "folder.scl");
    const std::string fifo = (dir / "fifo.scl").string();
    // mkfifo makes a named pipe; opening it for reading would block until a writer appears.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = (dir / "huge.scl").string();
    // The comma expression first creates the empty file through a temporary ofstream and then
    // yields the path; resize_file grows it one byte past kMaxScalaBytes without writing content.
    std::filesystem::resize_file((std::ofstream(huge), huge), kMaxScalaBytes + 1);
    const std::pair<std::string, std::string> cases[] = {
        {fifo, "is not a regular file but a pipe, socket or device"},
        {(dir / "folder.scl").string(), "is a folder, not a scale file"},
        {"/dev/zero", "is not a regular file"},
        {huge, "is too large to be a scale"},
    };
    for (const auto& [path, words] : cases) {
        std::string error;
        EXPECT_FALSE(resolveTemperament(path, 0, error)) << path;
        EXPECT_NE(error.find(words), std::string::npos) << error;
        // Every refusal starts with the path and ": ", whatever the reason.
        EXPECT_EQ(error.find(path + ": "), 0U) << error;
    }
    std::filesystem::remove_all(dir);
}
