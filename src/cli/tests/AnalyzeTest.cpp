// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
// sonorel-cli analyze, run as a separate process on files written here.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "../../analysis/tests/TestSoundFiles.h"
#include "../../analysis/tests/Tones.h"
#include "help/BuildConfig.h"
#include "tuning/Instruments.h"

namespace fs = std::filesystem;

namespace {

// One run of the program. exitCode stays -1 when the process did not exit normally (for example,
// when a signal killed it). out is the captured standard output; err is standard error, read back
// from a file.
struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Each test gets its own temporary directory, and every sound file it writes goes there. TearDown
// removes the directory with everything in it.
class AnalyzeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes running at the same time out of each
        // other's directories.
        m_dir = fs::temp_directory_path() / ("sonorel-cli-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Writes 16-bit samples at rate (kSampleRate unless given) into the test directory and returns
    // the path, ready to paste into a command line.
    std::string wav(const std::string& name, const std::vector<std::int16_t>& samples, int rate = sonorel::kSampleRate) {
        const std::string path = (m_dir / name).string();
        sonorel::test::writeSoundFile(path, samples, rate);
        return path;
    }

    CliRun run(const std::string& arguments) { return cli("analyze " + arguments); }

    // Runs the program through the shell with arguments pasted in as they are, so a path with
    // spaces or quotes must carry its own quoting. popen only gives standard output, so standard
    // error is redirected into a file in the test directory.
    CliRun cli(const std::string& arguments) {
        const std::string errFile = (m_dir / "stderr").string();
        const std::string command = std::string(SONOREL_CLI) + " " + arguments + " 2>" + errFile;
        CliRun r;
        FILE* pipe = ::popen(command.c_str(), "r");
        std::array<char, 4096> buffer{};
        while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) r.out += buffer.data();
        // pclose returns the wait status. WEXITSTATUS means something only when WIFEXITED holds,
        // which is why any other ending maps to -1.
        const int status = ::pclose(pipe);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // The standard error file is read only after pclose, once the process has ended and the
        // file is complete.
        std::ifstream in(errFile);
        std::stringstream ss;
        ss << in.rdbuf();
        r.err = ss.str();
        return r;
    }

    // Splits tab-separated output into rows of cells, one row per line. A line ending in a tab
    // loses its empty last cell, because getline yields nothing after the final tab.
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

// The same 440 Hz file is read twice. The classic reading is pinned to exact text (438.8060 Hz,
// -4.70 cents). The default reading must land within 0.05 cents of 440 and print as +0.00. The
// file gives a header and one block row.
TEST_F(AnalyzeTest, ReadsA440ClassicAndRefined) {
    const std::string file = wav("a4.wav", sonorel::test::sine(440.0));
    const CliRun classic = run(file + " --classic");
    ASSERT_EQ(classic.exitCode, 0) << classic.err;
    auto table = rows(classic.out);
    ASSERT_EQ(table.size(), 2U);
    EXPECT_EQ(table[0], (std::vector<std::string>{"block", "time", "status", "frequency", "note", "cents"}));
    EXPECT_EQ(table[1], (std::vector<std::string>{"1", "0.000", "pitch", "438.8060", "A4", "-4.70"}));

    // The option comes before the file here, to check that order does not matter.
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
    // Three full blocks of 4410 samples plus a 100-sample tail. With --json there is no header, so
    // the tail makes the fourth line, as the newline count at the end checks.
    const std::string file = wav("pipe.wav", sonorel::test::sine(329.63, 8000.0, 3 * 4410 + 100));
    const CliRun direct = run(file + " --json");
    ASSERT_EQ(direct.exitCode, 0) << direct.err;
    std::string piped;
    // Sent through a real shell pipe, so standard input cannot be seeked. The file name is quoted
    // for the shell.
    FILE* pipe = ::popen(("cat '" + file + "' | " + std::string(SONOREL_CLI) + " analyze - --json").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) piped += buffer.data();
    EXPECT_EQ(::pclose(pipe), 0);
    EXPECT_EQ(piped, direct.out);
    // A shell redirection makes standard input a file rather than a pipe; the output must still
    // match byte for byte.
    const CliRun redirected = run("- --json < '" + file + "'");
    EXPECT_EQ(redirected.exitCode, 0) << redirected.err;
    EXPECT_EQ(redirected.out, direct.out);
    EXPECT_EQ(std::count(direct.out.begin(), direct.out.end(), '\n'), 4);
}

// The header plus four block rows: silence reads quiet; 41.2 Hz gives no steady pitch; a sounding
// A4 20 cents sharp reads B4 +20.00 on a Bb clarinet (transpose +2); and the 1000-sample tail is
// still a row of its own.
TEST_F(AnalyzeTest, BlocksQuietNoPitchAndTransposedNotes) {
    // 0.0-0.1 s silence, 0.1-0.2 s a sound too low to steady, 0.2-0.3 s A4, then a short tail.
    std::vector<std::int16_t> samples(sonorel::test::kBlockSamples, 0);
    const auto low = sonorel::test::sine(41.2);
    // 440 × 2^(20/1200) ≈ 445.1 Hz, exactly 20 cents above A4.
    const auto a4 = sonorel::test::sine(440.0 * std::pow(2.0, 20.0 / 1200.0));
    samples.insert(samples.end(), low.begin(), low.end());
    samples.insert(samples.end(), a4.begin(), a4.end());
    samples.insert(samples.end(), a4.begin(), a4.begin() + 1000);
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
    EXPECT_EQ(table[4][2], "nopitch");  // 1000 samples: too short for the detector
}

// Usage errors exit with 2 and input failures with 1. Each writes exactly one line to standard
// error, and that line contains the expected words.
TEST_F(AnalyzeTest, BadInputGetsOneLineAndTheRightExitCode) {
    const std::string good = wav("ok.wav", sonorel::test::sine(440.0));
    const std::string text = (m_dir / "t.txt").string();
    std::ofstream(text) << "hello";
    struct Case {
        std::string args;
        int exitCode;
        const char* words;
    };
    // An empty standard input counts as not a sound file, and the message names it "standard
    // input" rather than "-".
    const Case cases[] = {
        {"", 2, "no FILE"},
        {good + " --bogus", 2, "unknown option"},
        {good + " --noise-level 10001", 2, "--noise-level"},
        {good + " --noise-level abc", 2, "--noise-level"},
        {good + " --a4 400", 2, "--a4"},
        {good + " --a4", 2, "needs a value"},
        {good + " --instrument pianp", 2, "unknown instrument"},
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

// A one-second float file at amplitude 0.3 with one NaN and one infinity gives a warning that
// counts two bad samples, exit 0, and a header plus 10 block rows. A 100 Hz file is refused with
// exit 1 and an empty standard output, so the rate is checked before the header is printed.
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

// A quiet block followed by two blocks of A4 20 cents sharp: three JSON objects. The quiet one has
// null frequency, note and cents. The third, at time 0.2, reads A4 and +20 cents.
TEST_F(AnalyzeTest, JsonFeedIsOneObjectPerBlockWithNullsWithoutAPitch) {
    std::vector<std::int16_t> samples(sonorel::test::kBlockSamples, 0);  // a quiet block, then A4 20 cents sharp
    const auto a4 = sonorel::test::sine(440.0 * std::pow(2.0, 20.0 / 1200.0), 10000.0, 2 * sonorel::test::kBlockSamples);
    samples.insert(samples.end(), a4.begin(), a4.end());
    const CliRun r = run("--json " + wav("a4.wav", samples));
    ASSERT_EQ(r.exitCode, 0) << r.err;

    // ordered_json keeps keys in the order they were parsed, which is what makes the key-order
    // check below meaningful; plain json would sort them.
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

// Both --help and -h print usage on standard output with nothing on standard error. --version
// prints one line of title and version. A close typo gets a one-line hint only: standard output
// stays empty, because the overall usage is printed only when no near match is found.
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
    // Each row after the header must match instruments() at the same position, by name and by
    // transpose.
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
    // Three seconds at 8000 amplitude: two seconds of A4 whose pitch swings ±15 cents, then B4 at
    // 493.88 Hz. The phase is summed sample by sample, so the wave stays continuous while the
    // frequency changes.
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
        // Row 0 is the header, so row b is block b, which starts at (b-1) × 0.1 s.
        for (std::size_t b = 4; b <= 19; ++b) {  // 0.3-1.9 s: the vibrato, well inside
            const double cents = std::stod(table[b][5]);
            lo = std::min(lo, cents);
            hi = std::max(hi, cents);
        }
        return hi - lo;
    };
    // The raw spread must exceed 15 cents of the vibrato's 30 peak to peak, and --steady must cut
    // it below 60% of that.
    EXPECT_GT(spread(raw), 15.0);
    EXPECT_LT(spread(steady), 0.6 * spread(raw));
    std::size_t firstRaw = 0, firstSteady = 0;
    // Finds the first row reading B4 in each table. --steady must change note in the same block
    // and show the same frequency there.
    for (std::size_t b = 1; b < raw.size(); ++b) {
        if (firstRaw == 0 && raw[b][4] == "B4") firstRaw = b;
        if (firstSteady == 0 && steady[b][4] == "B4") firstSteady = b;
    }
    EXPECT_GT(firstRaw, 0U);
    EXPECT_EQ(firstSteady, firstRaw);
    EXPECT_EQ(steady[firstSteady][3], raw[firstRaw][3]) << "the first block of a new note is shown as it is";
}
