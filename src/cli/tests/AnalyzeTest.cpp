// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
// sonorel-cli analyze, run as a separate process on files written here.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "../../analysis/tests/TestSoundFiles.h"
#include "../../analysis/tests/Strums.h"
#include "../../analysis/tests/Tones.h"
#include "help/BuildConfig.h"
#include "tuning/Instruments.h"

namespace fs = std::filesystem;

namespace {

struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class AnalyzeTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("sonorel-cli-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string wav(const std::string& name, const std::vector<std::int16_t>& samples, int rate = sonorel::kSampleRate) {
        const std::string path = (m_dir / name).string();
        sonorel::test::writeSoundFile(path, samples, rate);
        return path;
    }

    CliRun run(const std::string& arguments) { return cli("analyze " + arguments); }

    // sonorel-cli with `arguments` (shell words), its output read through a pipe, or sent to
    // `output` (a file name for the shell) when one is given.
    CliRun cli(const std::string& arguments, const std::string& output = {}) {
        return shell(std::string(SONOREL_CLI) + " " + arguments, output);
    }

    // A shell command, as cli() runs sonorel-cli.
    CliRun shell(const std::string& line, const std::string& output = {}) {
        const std::string errFile = (m_dir / "stderr").string();
        const std::string command = line + " 2>" + errFile + (output.empty() ? "" : " >" + output);
        CliRun r;
        FILE* pipe = ::popen(command.c_str(), "r");
        std::array<char, 4096> buffer{};
        while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) r.out += buffer.data();
        const int status = ::pclose(pipe);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(errFile);
        std::stringstream ss;
        ss << in.rdbuf();
        r.err = ss.str();
        return r;
    }

    static std::vector<std::vector<std::string>> rows(const std::string& tsv) {
        std::vector<std::vector<std::string>> table;
        std::istringstream lines(tsv);
        for (std::string line; std::getline(lines, line);) {
            std::vector<std::string> cells;
            std::istringstream fields(line);
            for (std::string cell; std::getline(fields, cell, '\t');) cells.push_back(cell);
            table.push_back(cells);
        }
        return table;
    }

    fs::path m_dir;
};

}  // namespace

TEST_F(AnalyzeTest, ReadsA440ClassicAndRefined) {
    const std::string file = wav("a4.wav", sonorel::test::sine(440.0));
    const CliRun classic = run(file + " --classic");
    ASSERT_EQ(classic.exitCode, 0) << classic.err;
    auto table = rows(classic.out);
    ASSERT_EQ(table.size(), 2U);
    EXPECT_EQ(table[0], (std::vector<std::string>{"block", "time", "status", "frequency", "note", "cents"}));
    EXPECT_EQ(table[1], (std::vector<std::string>{"1", "0.000", "pitch", "438.8060", "A4", "-4.70"}));

    const CliRun refined = run("--noise-level 500 " + file);
    ASSERT_EQ(refined.exitCode, 0) << refined.err;
    table = rows(refined.out);
    ASSERT_EQ(table.size(), 2U);
    EXPECT_EQ(table[1][2], "pitch");
    EXPECT_NEAR(sonorel::test::centsBetween(std::stod(table[1][3]), 440.0), 0.0, 0.05);
    EXPECT_EQ(table[1][4], "A4");
    EXPECT_EQ(table[1][5], "+0.00");
}

// "-" is standard input, read as a stream: a pipe gives the lines the file gives.
TEST_F(AnalyzeTest, ReadsStandardInputFromAPipe) {
    const std::string file = wav("pipe.wav", sonorel::test::sine(329.63, 8000.0, 3 * 4410 + 100));
    const CliRun direct = run(file + " --json");
    ASSERT_EQ(direct.exitCode, 0) << direct.err;
    std::string piped;
    FILE* pipe = ::popen(("cat '" + file + "' | " + std::string(SONOREL_CLI) + " analyze - --json").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) piped += buffer.data();
    EXPECT_EQ(::pclose(pipe), 0);
    EXPECT_EQ(piped, direct.out);
    const CliRun redirected = run("- --json < '" + file + "'");
    EXPECT_EQ(redirected.exitCode, 0) << redirected.err;
    EXPECT_EQ(redirected.out, direct.out);
    EXPECT_EQ(std::count(direct.out.begin(), direct.out.end(), '\n'), 4);
}

TEST_F(AnalyzeTest, BlocksQuietNoPitchAndTransposedNotes) {
    // 0.0-0.1 s silence, 0.1-0.2 s a sound too low to steady, 0.2-0.3 s A4, then a short tail.
    std::vector<std::int16_t> samples(sonorel::test::kBlockSamples, 0);
    const auto low = sonorel::test::sine(41.2);
    const auto a4 = sonorel::test::sine(440.0 * std::pow(2.0, 20.0 / 1200.0));
    samples.insert(samples.end(), low.begin(), low.end());
    samples.insert(samples.end(), a4.begin(), a4.end());
    samples.insert(samples.end(), a4.begin(), a4.begin() + 100);
    const CliRun r = run(wav("mix.wav", samples) + " --instrument 'Clarinet - Bb (most common)' --a4 440");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto table = rows(r.out);
    ASSERT_EQ(table.size(), 5U);
    EXPECT_EQ(table[1], (std::vector<std::string>{"1", "0.000", "quiet", "-", "-", "-"}));
    EXPECT_EQ(table[2], (std::vector<std::string>{"2", "0.100", "nopitch", "-", "-", "-"}));
    EXPECT_EQ(table[3][1], "0.200");
    EXPECT_EQ(table[3][4], "B4");  // a sounding A4 reads B4 on a Bb clarinet
    EXPECT_EQ(table[3][5], "+20.00");
    EXPECT_EQ(table[4][1], "0.300");
    EXPECT_EQ(table[4][2], "nopitch");  // 100 samples: too short for the detector (2.3 ms; 1000 would read)
}

// With --hop, a line a hop: its time where the hop starts, its block the one it lies in; a note
// after silence is read a few hops in, as a whole block of it would read, and --json likewise.
TEST_F(AnalyzeTest, EveryHopALineTimedByTheHop) {
    std::vector<std::int16_t> samples(25 * sonorel::kBlockLength / 10, 0);
    const auto a4 = sonorel::test::sine(440.0, 10000.0, 35 * sonorel::kBlockLength / 10, 0.5);
    samples.insert(samples.end(), a4.begin(), a4.end());
    const std::string file = wav("hops.wav", samples);
    const CliRun r = run(file + " --hop 10 --noise-level 0");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto table = rows(r.out);
    ASSERT_EQ(table.size(), 61U);  // the header and 60 hops of 10 ms
    double first = -1.0;
    for (std::size_t i = 1; i < table.size(); ++i) {
        const double time = std::stod(table[i][1]);
        EXPECT_NEAR(time, 0.01 * static_cast<double>(i - 1), 1e-9);
        EXPECT_EQ(table[i][0], std::to_string((i - 1) / 10 + 1));
        if (table[i][2] != "pitch") continue;
        if (first < 0.0) first = time + 0.01;  // the hop ends there
        EXPECT_EQ(table[i][4], "A4");
        EXPECT_EQ(table[i][5], "+0.00");
    }
    EXPECT_GT(first, 0.25);
    EXPECT_LE(first, 0.28) << "the note read 30 ms or more after it started";

    const CliRun json = run(file + " --hop 10 --noise-level 0 --json");
    ASSERT_EQ(json.exitCode, 0) << json.err;
    std::istringstream lines(json.out);
    std::size_t count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        const auto object = nlohmann::json::parse(line);
        EXPECT_EQ(object["block"].get<int>(), static_cast<int>(count / 10 + 1));
        EXPECT_NEAR(object["time"].get<double>(), 0.01 * static_cast<double>(count), 1e-9);
    }
    EXPECT_EQ(count, 60U);
}

TEST_F(AnalyzeTest, BadInputGetsOneLineAndTheRightExitCode) {
    const std::string good = wav("ok.wav", sonorel::test::sine(440.0));
    const std::string text = (m_dir / "t.txt").string();
    std::ofstream(text) << "hello";
    struct Case {
        std::string args;
        int exitCode;
        const char* words;
    };
    const Case cases[] = {
        {"", 2, "no FILE"},
        {good + " --bogus", 2, "unknown option"},
        {good + " --noise-level 10001", 2, "--noise-level"},
        {good + " --noise-level abc", 2, "--noise-level"},
        {good + " --a4 400", 2, "--a4"},
        {good + " --a4", 2, "needs a value"},
        {good + " --instrument pianp", 2, "unknown instrument"},
        {good + " --hop 4", 2, "--hop"},
        {good + " --hop 101", 2, "--hop"},
        {good + " --hop 2.5", 2, "--hop"},
        {"- < /dev/null", 1, "standard input: not a sound file"},
        {(m_dir / "nope.wav").string(), 1, "No such file"},
        {text, 1, "not a sound file"},
        {m_dir.string(), 1, "directory"},
    };
    for (const auto& c : cases) {
        const CliRun real = run(c.args);
        EXPECT_EQ(real.exitCode, c.exitCode) << c.args << ": " << real.err;
        EXPECT_NE(real.err.find(c.words), std::string::npos) << c.args << ": " << real.err;
        EXPECT_EQ(std::count(real.err.begin(), real.err.end(), '\n'), 1) << real.err;
    }
}

TEST_F(AnalyzeTest, BadSamplesAreWarnedAboutAndABadRateIsRefusedBeforeAnyOutput) {
    std::vector<float> samples(static_cast<std::size_t>(sonorel::kSampleRate), 0.0F);
    for (std::size_t n = 0; n < samples.size(); ++n) samples[n] = 0.3F * static_cast<float>(std::sin(0.0627 * double(n)));
    samples[100] = std::numeric_limits<float>::quiet_NaN();
    samples[200] = std::numeric_limits<float>::infinity();
    const std::string floats = (m_dir / "nan.wav").string();
    ASSERT_NO_FATAL_FAILURE(sonorel::test::writeFloatWav(floats, samples, sonorel::kSampleRate));
    const CliRun warned = run(floats);
    EXPECT_EQ(warned.exitCode, 0) << warned.err;
    EXPECT_NE(warned.err.find("warning: " + floats + ": 2 samples were not numbers"), std::string::npos) << warned.err;
    EXPECT_EQ(rows(warned.out).size(), 11U);

    const CliRun slow = run(wav("slow.wav", std::vector<std::int16_t>(1000, 100), 100));
    EXPECT_EQ(slow.exitCode, 1);
    EXPECT_EQ(slow.out, "");
    EXPECT_NE(slow.err.find("sample rate of 100 Hz is not supported"), std::string::npos) << slow.err;
}

TEST_F(AnalyzeTest, JsonFeedIsOneObjectPerBlockWithNullsWithoutAPitch) {
    std::vector<std::int16_t> samples(sonorel::test::kBlockSamples, 0);  // a quiet block, then A4 20 cents sharp
    const auto a4 = sonorel::test::sine(440.0 * std::pow(2.0, 20.0 / 1200.0), 10000.0, 2 * sonorel::test::kBlockSamples);
    samples.insert(samples.end(), a4.begin(), a4.end());
    const CliRun r = run("--json " + wav("a4.wav", samples));
    ASSERT_EQ(r.exitCode, 0) << r.err;

    std::vector<nlohmann::ordered_json> objects;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) objects.push_back(nlohmann::ordered_json::parse(line));
    ASSERT_EQ(objects.size(), 3U) << r.out;
    const std::vector<std::string> keys{"block", "time", "status", "frequency", "note", "cents"};
    for (const auto& o : objects) {
        std::vector<std::string> seen;
        for (const auto& item : o.items()) seen.push_back(item.key());
        EXPECT_EQ(seen, keys) << o;  // and in this order, as the table's columns
    }
    EXPECT_EQ(objects[0], nlohmann::ordered_json::parse(
                              R"({"block":1,"time":0.0,"status":"quiet","frequency":null,"note":null,"cents":null})"));
    EXPECT_EQ(objects[2]["block"], 3);
    EXPECT_DOUBLE_EQ(objects[2]["time"].get<double>(), 0.2);
    EXPECT_EQ(objects[2]["status"], "pitch");
    EXPECT_EQ(objects[2]["note"], "A4");
    EXPECT_NEAR(objects[2]["frequency"].get<double>(), 440.0 * std::pow(2.0, 20.0 / 1200.0), 0.01);
    EXPECT_DOUBLE_EQ(objects[2]["cents"].get<double>(), 20.0);
}

TEST_F(AnalyzeTest, EveryCommandHasHelpAndTheToolItsVersion) {
    for (const std::string command : {"analyze", "listen", "devices", "instruments"}) {
        for (const std::string flag : {"--help", "-h"}) {
            const CliRun r = cli(command + " " + flag);
            EXPECT_EQ(r.exitCode, 0) << command << flag << r.err;
            EXPECT_TRUE(r.out.starts_with("Usage: sonorel-cli " + command)) << r.out;
            EXPECT_TRUE(r.err.empty()) << r.err;
        }
    }
    const CliRun help = cli("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("instruments"), std::string::npos) << help.out;
    const CliRun version = cli("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "sonorel-cli (" + std::string(sonorel::build::kAppTitle) + ") " +
                               std::string(sonorel::build::kVersion) + "\n");

    const CliRun typo = cli("analyse x.wav");
    EXPECT_EQ(typo.exitCode, 2);
    EXPECT_EQ(typo.err, "sonorel-cli: unknown command 'analyse' (did you mean 'analyze'?)\n");
    EXPECT_TRUE(typo.out.empty());
}

// The table, one name a line as --instrument takes it (CommandLineTest checks that it does).
TEST_F(AnalyzeTest, InstrumentsListsTheInstrumentTable) {
    const CliRun r = cli("instruments");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto table = rows(r.out);
    ASSERT_EQ(table.size(), 71U);  // the header and 70 instruments
    EXPECT_EQ(table[0], (std::vector<std::string>{"instrument", "transpose"}));
    EXPECT_NE(std::find(table.begin(), table.end(), std::vector<std::string>{"Clarinet - Bb (most common)", "+2"}),
              table.end());
    const auto known = sonorel::instruments();
    for (std::size_t i = 1; i < table.size(); ++i) {
        EXPECT_EQ(table[i][0], known[i - 1].name);
        EXPECT_EQ(std::stoi(table[i][1]), known[i - 1].transpose) << table[i][0];
    }
}

// A violinist's A4 with a vibrato of +-15 cents at 5.5 Hz, then B4 without: --steady shows a
// needle that moves far less on the vibrato, and the new note in the same block as without it.
TEST_F(AnalyzeTest, SteadyReadingsCalmAVibratoAndFollowANewNoteAtOnce) {
    std::vector<std::int16_t> samples;
    double phase = 0.0;
    for (long i = 0; i < 3 * sonorel::kSampleRate; ++i) {
        const double t = static_cast<double>(i) / sonorel::kSampleRate;
        const double hz = t < 2.0 ? 440.0 * std::exp2(15.0 * std::sin(2.0 * std::numbers::pi * 5.5 * t) / 1200.0) : 493.88;
        phase += 2.0 * std::numbers::pi * hz / sonorel::kSampleRate;
        samples.push_back(static_cast<std::int16_t>(std::lround(8000.0 * std::sin(phase))));
    }
    const std::string file = wav("vibrato.wav", samples);
    const auto readings = [&](const std::string& options) {
        const CliRun r = run(file + options);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return rows(r.out);
    };
    const auto raw = readings("");
    const auto steady = readings(" --steady");
    ASSERT_EQ(raw.size(), steady.size());
    const auto spread = [](const std::vector<std::vector<std::string>>& table) {
        double lo = 1e9, hi = -1e9;
        for (std::size_t b = 4; b <= 19; ++b) {  // 0.3-1.9 s: the vibrato, well inside
            const double cents = std::stod(table[b][5]);
            lo = std::min(lo, cents);
            hi = std::max(hi, cents);
        }
        return hi - lo;
    };
    EXPECT_GT(spread(raw), 15.0);
    EXPECT_LT(spread(steady), 0.6 * spread(raw));
    std::size_t firstRaw = 0, firstSteady = 0;
    for (std::size_t b = 1; b < raw.size(); ++b) {
        if (firstRaw == 0 && raw[b][4] == "B4") firstRaw = b;
        if (firstSteady == 0 && steady[b][4] == "B4") firstSteady = b;
    }
    EXPECT_GT(firstRaw, 0U);
    EXPECT_EQ(firstSteady, firstRaw);
    EXPECT_EQ(steady[firstSteady][3], raw[firstRaw][3]) << "the first block of a new note is shown as it is";
}

TEST_F(AnalyzeTest, StringsListsTheSetsStringsTakes) {
    const CliRun r = cli("strings");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto table = rows(r.out);
    ASSERT_EQ(table.size(), 22U);
    EXPECT_EQ(table[0], (std::vector<std::string>{"set", "notes", "title"}));
    EXPECT_EQ(table[1], (std::vector<std::string>{"guitar", "E2 A2 D3 G3 B3 E4", "Guitar (standard)"}));
    for (std::size_t i = 1; i < table.size(); ++i) {
        const CliRun each = cli("strum " + wav("s.wav", sonorel::test::sine(440.0)) + " --strings " + table[i][0]);
        EXPECT_EQ(each.exitCode, 0) << table[i][0] << ": " << each.err;
    }
}

TEST_F(AnalyzeTest, StringsNameTheNearestStringAndMeasureFromIt) {
    // E3, 5 cents sharp: no guitar string is E3, so the low E an octave down is meant.
    const std::string e3 = wav("e3.wav", sonorel::test::sine(164.8138 * std::exp2(5.0 / 1200.0), 10000.0, 4410 * 3));
    const auto table = rows(run(e3 + " --strings guitar").out);
    ASSERT_EQ(table[0], (std::vector<std::string>{"block", "time", "status", "frequency", "note", "string", "cents"}));
    EXPECT_EQ(table[2][4], "E3");
    EXPECT_EQ(table[2][5], "E2");
    EXPECT_NEAR(std::stod(table[2][6]), 5.0, 0.05);
    // A set of one's own: D3 is nearest, 200 cents up.
    const auto own = rows(run(e3 + " --strings D3,A3").out);
    EXPECT_EQ(own[2][5], "D3");
    EXPECT_NEAR(std::stod(own[2][6]), 205.0, 0.05);

    const auto json = nlohmann::json::parse(rows(run(e3 + " --strings guitar --json").out)[1][0]);
    EXPECT_EQ(json["string"], "E2");
    EXPECT_EQ(json.begin().key(), "block");
    const auto quiet = nlohmann::json::parse(rows(run(wav("q.wav", std::vector<std::int16_t>(4410, 0)) +
                                                      " --strings guitar --json").out)[0][0]);
    EXPECT_TRUE(quiet["string"].is_null());

    const struct {
        std::string args;
        const char* words;
    } refused[] = {
        {"--strings gutar", "did you mean 'guitar'?"},
        {"--strings E2,A2,X3", "'X3' is no note"},
        {"--strings E2,A2,D", "did you mean 'D3'?"},
        {"--strings E2,E2", "twice"},
        {"--strings A0", "outside B0 to C8"},
    };
    for (const auto& r : refused) {
        const CliRun bad = run(e3 + " " + r.args);
        EXPECT_EQ(bad.exitCode, 2) << r.args;
        EXPECT_NE(bad.err.find(r.words), std::string::npos) << r.args << ": " << bad.err;
    }
}

TEST_F(AnalyzeTest, StrumReadsEveryStringOfAFileOrOfStandardInput) {
    const std::vector<double> offsets{-23.0, 14.0, 7.5, -11.0, 28.0, -5.0};
    const std::vector<double> open{82.4069, 110.0, 146.8324, 195.9977, 246.9417, 329.6276};
    std::vector<std::optional<double>> strings;
    for (std::size_t i = 0; i < open.size(); ++i) strings.push_back(open[i] * std::exp2(offsets[i] / 1200.0));
    const std::string chord = wav("chord.wav", sonorel::test::strummed(strings, 5));

    const CliRun table = cli("strum " + chord);
    ASSERT_EQ(table.exitCode, 0) << table.err;
    const auto lines = rows(table.out);
    ASSERT_EQ(lines.size(), 6U);
    EXPECT_EQ(lines[0], (std::vector<std::string>{"block", "time", "E2", "A2", "D3", "G3", "B3", "E4"}));
    EXPECT_EQ(lines[1], (std::vector<std::string>{"1", "0.000", "-", "-", "-", "-", "-", "-"}));
    for (std::size_t i = 0; i < offsets.size(); ++i) EXPECT_NEAR(std::stod(lines[5][2 + i]), offsets[i], 0.5) << i;

    const CliRun piped = cli("strum - --json < " + chord);
    ASSERT_EQ(piped.exitCode, 0) << piped.err;
    const auto last = nlohmann::json::parse(rows(piped.out).back()[0]);
    EXPECT_EQ(last["block"], 5);
    ASSERT_EQ(last["strings"].size(), 6U);
    EXPECT_EQ(last["strings"][5]["note"], "E4");
    EXPECT_NEAR(last["strings"][5]["cents"].get<double>(), offsets[5], 0.5);
    EXPECT_TRUE(nlohmann::json::parse(rows(piped.out).front()[0])["strings"][0]["cents"].is_null());

    const CliRun bad = cli("strum " + chord + " --strings lute");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("sonorel-cli strings lists them"), std::string::npos) << bad.err;
}

// Every command that prints checks that its output was written: into a full disk it ends with
// exit 1 and the system's reason, never exit 0 with lines lost.
TEST_F(AnalyzeTest, OutputThatCannotBeWrittenEndsTheCommandWithItsReason) {
    const std::string file = wav("a.wav", sonorel::test::sine(440.0, 10000.0, 44100));
    for (const std::string& args : {"analyze " + file, "analyze --json " + file, std::string("instruments"),
                                   std::string("--help"), std::string("--version"), std::string("analyze --help"),
                                   std::string("strings"), "strum " + file, "strum --json " + file}) {
        const CliRun r = cli(args, "/dev/full");
        EXPECT_EQ(r.exitCode, 1) << args;
        EXPECT_NE(r.err.find("cannot write the output: No space left on device"), std::string::npos) << args << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

// A file system that fills up part way: the lines that went are kept, and the run says it ended.
TEST_F(AnalyzeTest, AFileSystemThatFillsUpEndsTheRunWithAnError) {
    if (std::system("unshare -rm true 2>/dev/null") != 0) GTEST_SKIP() << "no private mount namespace here";
    const std::string file = wav("long.wav", sonorel::test::sine(440.0, 10000.0, 44100 * 60));
    const std::string disk = (m_dir / "disk").string();
    fs::create_directories(disk);
    const std::string script = "mount -t tmpfs -o size=8k none " + disk + " || exit 90; " + SONOREL_CLI + " analyze " +
                               file + " >" + disk + "/results.tsv; echo \"exit $?\"; wc -l <" + disk + "/results.tsv";
    const CliRun r = shell("unshare -rm sh -c '" + script + "'");
    if (r.out.empty()) GTEST_SKIP() << "cannot mount a file system here";
    EXPECT_EQ(r.out.substr(0, 7), "exit 1\n") << r.out << r.err;
    EXPECT_NE(r.err.find("sonorel-cli analyze: cannot write the output: No space left on device"), std::string::npos) << r.err;
    EXPECT_LT(std::stoi(r.out.substr(7)), 601) << "the disk was too large to fill";
}

// A reader that goes away (`| head`) ends the command quietly, by the broken pipe's signal, as
// other tools end. The pipe here has no reader from the start, so every write finds it gone.
TEST_F(AnalyzeTest, AReaderThatGoesAwayEndsTheCommandQuietly) {
    const std::string file = wav("a.wav", sonorel::test::sine(440.0, 10000.0, 44100));
    for (const std::vector<std::string>& args : {std::vector<std::string>{"analyze", file}, {"instruments"}}) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        ::close(fds[0]);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, (m_dir / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::vector<char*> argv{const_cast<char*>(SONOREL_CLI)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        pid_t child = 0;
        ASSERT_EQ(posix_spawn(&child, SONOREL_CLI, &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << args[0] << ": status " << status;
        std::ifstream err(m_dir / "stderr");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(err), {}), "") << args[0];
    }
}

// A file that holds less than it declares is analysed for what it holds, and the warning names
// the file and how much is missing: a WAV or AIFF whose header says 4410 frames and a FLAC cut
// in the middle.
TEST_F(AnalyzeTest, TruncatedFilesAreAnalysedForWhatTheyHoldWithAWarning) {
    struct Case {
        const char* name;
        int format;
        std::size_t keepBytes;
        const char* missing;
    };
    const Case cases[] = {
        {"cut.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 100, "(28 of 4410 frames; 4382 missing)"},
        {"cut.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 1000, "of 4410 frames;"},
        {"cut.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 8000, "of 132300 frames;"},
    };
    for (const Case& c : cases) {
        const std::string whole = (m_dir / (std::string("whole-") + c.name)).string();
        const auto samples = sonorel::test::sine(440.0, 10000.0, std::string(c.name) == "cut.flac" ? 132300 : 4410);
        sonorel::test::writeSoundFile(whole, samples, 44100, 1, c.format);
        const std::string cut = (m_dir / c.name).string();
        fs::copy_file(whole, cut);
        fs::resize_file(cut, c.keepBytes);
        const CliRun r = run(cut);
        EXPECT_EQ(r.exitCode, 0) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find("sonorel-cli analyze: warning: " + cut + ": the file is cut short: it holds "),
                  std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.missing), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("what it holds was analysed"), std::string::npos) << r.err;
        EXPECT_GE(rows(r.out).size(), 2U) << c.name;
        EXPECT_EQ(run(whole).err, "") << "the whole file is no shortfall";
    }
}

// Hostile input is refused in our words and at once: a 100,000-character option value, a pipe
// given as a scale, a file name that would colour the terminal, a header libsndfile cannot
// follow. Nothing of libsndfile's own wording reaches the user.
TEST_F(AnalyzeTest, HostileInputIsRefusedAtOnceInOurWords) {
    const std::string good = wav("ok.wav", sonorel::test::sine(440.0));
    const std::string fifo = (m_dir / "fifo.scl").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string junk = (m_dir / "junk.wav").string();
    std::ofstream(junk, std::ios::binary) << std::string("RIFF\x24\0\0\0WAVEfmt ", 16);
    // Quoted for the shell; the name holds the escape sequence that turns a terminal red.
    const std::string coloured = std::string(1, '\'').append((m_dir / "\x1b[31mred.wav").string()).append(1, '\'');
    struct Case {
        std::string args;
        int exitCode;
        std::string words;
    };
    const Case cases[] = {
        {good + " --instrument " + std::string(100000, 'x'), 2, "(100000 characters) is longer than any name"},
        {good + " --temperament " + fifo, 2, "is not a regular file but a pipe"},
        {coloured, 1, "\\x1b[31mred.wav: No such file or directory"},
        {junk, 1, junk + ": not a sound file libsndfile can read (its header or data is damaged"},
    };
    for (const Case& c : cases) {
        // `timeout` turns a hang into a failure of this test rather than of the whole run.
        const CliRun r = shell("timeout 60 " + std::string(SONOREL_CLI) + " analyze " + c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.substr(0, 80) << ": " << r.err.substr(0, 300);
        EXPECT_NE(r.err.find(c.words), std::string::npos) << c.words << " in " << r.err.substr(0, 300);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err.substr(0, 300);
        EXPECT_LT(r.err.size(), 400U) << "a value is cut, not echoed whole";
        EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << "no escape reaches the terminal";
        for (const char* libsndfile : {"Error :", "Error in", "Internal error", "Unspecified", "possibly a pipe"})
            EXPECT_EQ(r.err.find(libsndfile), std::string::npos) << r.err;
    }
}
