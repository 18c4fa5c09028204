// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
// sonorel-soak: a day of capture, faster than real time. The real main window, its history
// window open, takes 24 hours of 100 ms blocks (864,000) from a scripted recorder: notes that
// change, silence and noise (DaySignal.h), a lost block now and then, two level reports a
// block as the real recorder makes. Every simulated hour the capture is switched off and on
// again (block numbers start again from 1), the strobe replaces the meter for a quarter of an
// hour and the steady needle is on for ten minutes; every six hours the device goes away and
// capture is switched on again. After each simulated second of sound the event loop runs, so
// paints, timers and deferred deletes happen as they would.
//
// At each simulated hour it prints the process's resident memory (VmRSS, and its peak VmHWM,
// from /proc/self/status), the heap in use (mallinfo2: allocated chunks, mmapped ones
// included), the history's points and the objects alive, and the change since hour 1. The run
// passes (exit 0) when neither the resident memory nor the heap in use ever stands more than
// --bound-mb (2 MB by default) above its hour-1 value, and the window took every block handed
// to it. The first hour is left out of the judgement: it fills the caches (fonts, glyphs, the
// history's 60 s of points, the strobe's face, the allocator's free lists).
//
// Why 2 MB: it is under 3 bytes a block over the 23 hours judged (828,000 blocks), while the
// smallest allocation glibc makes takes 32 bytes, so anything kept per block, or per reading,
// shows ten times over; what stays below it is a fixed cost or allocator fragmentation, which
// stops growing.
//
//   sonorel-soak [--hours N] [--corpus DIR] [--seed N] [--bound-mb MB]
//
// --corpus DIR mixes in notes of real instruments: up to 48 of the .wav files below DIR (the
// corpus that bench/corpus/make_corpus.py renders). Exit codes: 0 flat, 1 memory grew or the
// window missed blocks, 2 a usage error or an unreadable corpus.

#include "DaySignal.h"
#include "FakeRecorder.h"

#include "analysis/SoundFile.h"
#include "analysis/SoundFormat.h"
#include "capture/Levels.h"
#include "display/HistoryView.h"
#include "settings/SettingsStore.h"
#include "shell/MainWindow.h"
#include "shell/TuningPresenter.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <malloc.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using sonorel::soak::DaySignal;
using sonorel::soak::SoundKind;

constexpr std::int64_t kBlocksPerHour = std::int64_t(3600) * sonorel::kBlocksPerSecond;
constexpr std::int64_t kBlocksPerTick = sonorel::kBlocksPerSecond;  // the event loop runs between ticks
constexpr int kMaxHours = 1000;
constexpr std::size_t kMaxRecordings = 48;
constexpr double kLostBlockChance = 1.0 / 3000.0;  // a gap every five minutes or so, of 1 to 5 blocks
constexpr std::array<int, 5> kHistoryLengths{10, 30, 60, 5, 20};  // seconds, one an hour in turn

// Moments within each simulated hour, in blocks.
constexpr std::int64_t kStrobeOn = kBlocksPerHour / 4;       // minute 15
constexpr std::int64_t kStrobeOff = kBlocksPerHour / 2;      // minute 30, when the run restarts too
constexpr std::int64_t kDeviceLost = kBlocksPerHour * 3 / 4;  // minute 45, every sixth hour
constexpr std::int64_t kSteadyOn = kBlocksPerHour * 2 / 3;    // minute 40
constexpr std::int64_t kSteadyOff = kBlocksPerHour * 5 / 6;   // minute 50, with a new history length
constexpr int kDeviceLostEvery = 6;                           // hours

// A moment the script acts at (an hour's end included): no lost block passes over one.
bool isMoment(std::int64_t elapsed) {
    const std::int64_t inHour = elapsed % kBlocksPerHour;
    return inHour == 0 || inHour == kStrobeOn || inHour == kStrobeOff || inHour == kDeviceLost || inHour == kSteadyOn ||
           inHour == kSteadyOff;
}

struct Options {
    int hours = 24;
    std::string corpus;
    std::uint32_t seed = 1;
    double boundMb = 2.0;
};

void usage(std::FILE* to) {
    std::fprintf(to,
                 "usage: sonorel-soak [--hours N] [--corpus DIR] [--seed N] [--bound-mb MB]\n"
                 "  --hours N      simulated hours of capture, 1 to %d (default 24)\n"
                 "  --corpus DIR   mix in real instrument notes: up to %zu .wav files below DIR\n"
                 "  --seed N       the day's sounds (default 1)\n"
                 "  --bound-mb MB  growth allowed after hour 1, in MB (default 2)\n",
                 kMaxHours, kMaxRecordings);
}

template <typename T>
std::optional<T> number(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Options from the command line, or nullopt after saying what is wrong (or printing the help,
// with `helped` set).
std::optional<Options> parse(int argc, char** argv, bool& helped) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            usage(stdout);
            helped = true;
            return std::nullopt;
        }
        if (arg != "--hours" && arg != "--corpus" && arg != "--seed" && arg != "--bound-mb") {
            std::fprintf(stderr, "sonorel-soak: unknown option '%s'\n", argv[i]);
            usage(stderr);
            return std::nullopt;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "sonorel-soak: %s needs a value\n", argv[i]);
            return std::nullopt;
        }
        const std::string_view value = argv[++i];
        bool good = true;
        if (arg == "--hours") {
            const auto hours = number<int>(value);
            good = hours && *hours >= 1 && *hours <= kMaxHours;
            if (good) options.hours = *hours;
        } else if (arg == "--seed") {
            const auto seed = number<std::uint32_t>(value);
            good = seed.has_value();
            if (good) options.seed = *seed;
        } else if (arg == "--bound-mb") {
            const auto bound = number<double>(value);
            good = bound && *bound > 0.0 && *bound <= 1024.0;
            if (good) options.boundMb = *bound;
        } else {
            options.corpus = std::string(value);
            good = !value.empty();
        }
        if (!good) {
            std::fprintf(stderr, "sonorel-soak: '%.*s' is no valid value for %.*s\n", int(value.size()), value.data(),
                         int(arg.size()), arg.data());
            usage(stderr);
            return std::nullopt;
        }
    }
    return options;
}

// Up to kMaxRecordings of the .wav files below `dir`, spread evenly over them in name order.
// Nullopt after saying why when there are none or one cannot be read.
std::optional<std::vector<std::vector<std::int16_t>>> readRecordings(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code error;
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(dir, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file() && it->path().extension() == ".wav") files.push_back(it->path());
    if (error) {
        std::fprintf(stderr, "sonorel-soak: cannot read the folder %s: %s\n", dir.c_str(), error.message().c_str());
        return std::nullopt;
    }
    if (files.empty()) {
        std::fprintf(stderr, "sonorel-soak: no .wav files below %s (bench/corpus/make_corpus.py %s renders them)\n",
                     dir.c_str(), dir.c_str());
        return std::nullopt;
    }
    std::sort(files.begin(), files.end());
    const std::size_t step = (files.size() + kMaxRecordings - 1) / kMaxRecordings;
    std::vector<std::vector<std::int16_t>> recordings;
    for (std::size_t i = 0; i < files.size(); i += step) {
        sonorel::SoundFileReader reader(files[i].string());
        std::vector<std::int16_t> sound;
        for (std::vector<std::int16_t> part; reader.isOpen() && !(part = reader.read(sonorel::kSampleRate)).empty();)
            sound.insert(sound.end(), part.begin(), part.end());
        if (!reader.isOpen() || !reader.error().empty() || sound.empty()) {
            std::fprintf(stderr, "sonorel-soak: cannot read %s: %s\n", files[i].c_str(),
                         reader.error().empty() ? "no samples" : reader.error().c_str());
            return std::nullopt;
        }
        recordings.push_back(std::move(sound));
    }
    return recordings;
}

struct Memory {
    long rssKb = 0;
    long peakKb = 0;
    std::size_t heapBytes = 0;
};

Memory memoryNow() {
    Memory m;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        std::istringstream fields(line);
        std::string key;
        long kb = 0;
        fields >> key >> kb;
        if (key == "VmRSS:") m.rssKb = kb;
        if (key == "VmHWM:") m.peakKb = kb;
    }
    const struct mallinfo2 heap = mallinfo2();
    m.heapBytes = heap.uordblks + heap.hblkhd;
    return m;
}

std::string loadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

double megabytes(double kb) { return kb / 1024.0; }

// The scripted recorder, numbering blocks itself so that a lost one leaves a gap.
class SoakRecorder : public FakeRecorder {
public:
    using FakeRecorder::FakeRecorder;
    void deliverNumbered(std::int64_t number, const SampleBlock& block) { emit blockReady(number, block); }
};

struct Row {
    int hour = 0;
    std::int64_t blocks = 0;
    Memory memory;
    std::size_t historyPoints = 0;
    qsizetype objects = 0;
    qsizetype widgets = 0;
    double wallSeconds = 0.0;
};

class Soak {
public:
    Soak(const Options& options, std::vector<std::vector<std::int16_t>> recordings)
        : m_options(options), m_signal(options.seed, std::move(recordings)), m_lostRandom(options.seed + 1),
          m_block(std::size_t(sonorel::kBlockLength)),
          m_store(m_dir.filePath(QStringLiteral("Sonorel.conf"))),
          m_window(m_store, [this](QObject* parent) { return m_recorder = new SoakRecorder(parent); }, QString()) {
        m_window.load();
        m_window.show();
        m_history = m_window.findChild<HistoryView*>("history");
        m_captureButton = m_window.findChild<QPushButton*>("captureButton");
        m_strobeAction = m_window.findChild<QAction*>("strobeAction");
        m_steadyAction = m_window.findChild<QAction*>("steadyAction");
        if (auto* history = m_window.findChild<QAction*>("historyAction")) history->trigger();  // Tuner > History
    }

    bool valid() const {
        return m_recorder != nullptr && m_history != nullptr && m_captureButton != nullptr && m_strobeAction != nullptr &&
               m_steadyAction != nullptr && m_history->isVisible();
    }

    // Runs the day in the event loop; returns the exit code.
    int run() {
        m_started = std::chrono::steady_clock::now();
        std::printf("Simulated capture: %d h = %lld blocks of %d ms; seed %u; load average %s\n", m_options.hours,
                    static_cast<long long>(m_options.hours * kBlocksPerHour), int(sonorel::kBlockMilliseconds),
                    m_options.seed, loadAverage().c_str());
        std::printf("%4s %9s %8s %9s %8s %9s %9s %7s %8s %8s %8s\n", "hour", "blocks", "RSS MB", "peak MB", "heap MB",
                    "dRSS MB", "dheap MB", "points", "objects", "widgets", "wall s");
        record(0);
        if (!m_window.capture().isOn()) m_captureButton->click();  // on: the recorder answers from the event loop

        QTimer ticks;
        QObject::connect(&ticks, &QTimer::timeout, [this] {
            if (!tick()) QCoreApplication::quit();
        });
        ticks.start(0);
        QApplication::exec();
        ticks.stop();
        m_window.close();
        return verdict();
    }

private:
    // A simulated second of capture, or a wait for the recorder to start; false at the end.
    bool tick() {
        if (!m_recorder->isRecording()) {
            if (!m_window.capture().isOn()) m_captureButton->click();  // after the device went away
            return true;
        }
        for (std::int64_t i = 0; i < kBlocksPerTick; ++i) {
            if (m_elapsed > 0 && m_elapsed % kBlocksPerHour == 0 && !m_hourRecorded) {
                m_hourRecorded = true;
                record(int(m_elapsed / kBlocksPerHour));
                if (m_elapsed == m_options.hours * kBlocksPerHour) return false;
            }
            if (!scripted()) return true;  // capture was switched off and on: wait for it
            feedOne();
        }
        return true;
    }

    // What the user does at this moment of the hour; false when capture is starting again.
    bool scripted() {
        const std::int64_t inHour = m_elapsed % kBlocksPerHour;
        const std::int64_t hour = m_elapsed / kBlocksPerHour;
        if (m_actedAt == m_elapsed) return true;
        m_actedAt = m_elapsed;
        if (inHour == kStrobeOn || inHour == kStrobeOff) m_strobeAction->trigger();
        if (inHour == kSteadyOn || inHour == kSteadyOff) m_steadyAction->trigger();
        if (inHour == kSteadyOff) m_history->setSeconds(kHistoryLengths[std::size_t(hour) % kHistoryLengths.size()]);
        if (inHour == kStrobeOff) {
            m_captureButton->click();  // off, and on again: a new run
            m_captureButton->click();
            m_number = 0;
            ++m_runs;
            return false;
        }
        if (inHour == kDeviceLost && hour % kDeviceLostEvery == kDeviceLostEvery / 2) {
            m_recorder->fail(QStringLiteral("The device was unplugged."));
            m_number = 0;
            ++m_runs;
            return false;
        }
        return true;
    }

    void feedOne() {
        m_hourRecorded = false;
        if (std::uniform_real_distribution<double>(0.0, 1.0)(m_lostRandom) < kLostBlockChance) {
            const int lost = std::uniform_int_distribution<int>(1, 5)(m_lostRandom);
            for (int i = 0; i < lost && !isMoment(m_elapsed + 1); ++i) {
                m_signal.next(m_block);  // the sound went by; the block never came
                ++m_number;
                ++m_elapsed;
                ++m_lost;
            }
        }
        m_signal.next(m_block);
        const std::span<const std::int16_t> samples(m_block);
        const std::size_t half = samples.size() / 2;
        m_recorder->level(sonorel::capture::levelFromPeak(sonorel::capture::blockPeak(samples.first(half))));
        m_recorder->level(sonorel::capture::levelFromPeak(sonorel::capture::blockPeak(samples.subspan(half))));
        m_recorder->deliverNumbered(++m_number, m_block);
        ++m_elapsed;
        ++m_handed;
        const auto kind = std::size_t(m_signal.kind());
        ++m_kindBlocks[kind];
        if (m_window.presenter().reading().live()) ++m_kindLive[kind];
    }

    void record(int hour) {
        Row row;
        row.hour = hour;
        row.blocks = m_elapsed;
        m_recorder->log.clear();  // the scripted recorder's own record of calls is no part of the window
        row.memory = memoryNow();
        row.historyPoints = m_history->points().size();
        row.objects = m_window.findChildren<QObject*>().size();
        row.widgets = QApplication::allWidgets().size();
        row.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_started).count();
        const Row& base = m_rows.size() > 1 ? m_rows[1] : row;
        std::printf("%4d %9lld %8.2f %9.2f %8.2f %+9.3f %+9.3f %7zu %8lld %8lld %8.1f\n", row.hour,
                    static_cast<long long>(row.blocks), megabytes(double(row.memory.rssKb)),
                    megabytes(double(row.memory.peakKb)), double(row.memory.heapBytes) / 1048576.0,
                    hour >= 1 ? megabytes(double(row.memory.rssKb - base.memory.rssKb)) : 0.0,
                    hour >= 1 ? (double(row.memory.heapBytes) - double(base.memory.heapBytes)) / 1048576.0 : 0.0,
                    row.historyPoints, static_cast<long long>(row.objects), static_cast<long long>(row.widgets),
                    row.wallSeconds);
        std::fflush(stdout);
        m_rows.push_back(row);
    }

    int verdict() const {
        const double wall = m_rows.back().wallSeconds;
        const double simulated = double(m_elapsed) / double(sonorel::kBlocksPerSecond);
        std::printf("\nBlocks handed to the window %lld, lost on the way %lld, runs %d; the window counted %d.\n",
                    static_cast<long long>(m_handed), static_cast<long long>(m_lost), m_runs, m_window.blockCount());
        std::printf("Read as a note:");
        for (int k = 0; k < sonorel::soak::kSoundKinds; ++k) {
            const auto blocks = m_kindBlocks[std::size_t(k)];
            if (blocks > 0)
                std::printf("  %s %.1f%% of %lld", sonorel::soak::soundKindName(SoundKind(k)),
                            100.0 * double(m_kindLive[std::size_t(k)]) / double(blocks), static_cast<long long>(blocks));
        }
        std::printf("\nWall time %.1f s for %.0f s of sound (%.0fx real time), %.3f ms a block; load average %s\n",
                    wall, simulated, simulated / wall, 1000.0 * wall / double(m_handed), loadAverage().c_str());

        bool pass = true;
        if (m_window.blockCount() != m_handed) {
            std::printf("FAIL: the window counted %d blocks of the %lld handed to it\n", m_window.blockCount(),
                        static_cast<long long>(m_handed));
            pass = false;
        }
        const auto noteBlocks = m_kindBlocks[std::size_t(SoundKind::Note)];
        if (noteBlocks > 0 && m_kindLive[std::size_t(SoundKind::Note)] == 0) {
            std::printf("FAIL: no note was read: the window did not analyse what it was given\n");
            pass = false;
        }
        if (m_rows.size() < 3) {
            std::printf("No verdict on memory: it needs at least 2 simulated hours (hour 1 is the baseline).\n");
            return pass ? 0 : 1;
        }
        const Row& base = m_rows[1];
        long rssGrowthKb = 0;
        double heapGrowth = 0.0;
        int rssHour = 1;
        int heapHour = 1;
        for (std::size_t i = 2; i < m_rows.size(); ++i) {
            if (m_rows[i].memory.rssKb - base.memory.rssKb > rssGrowthKb) {
                rssGrowthKb = m_rows[i].memory.rssKb - base.memory.rssKb;
                rssHour = m_rows[i].hour;
            }
            const double heap = double(m_rows[i].memory.heapBytes) - double(base.memory.heapBytes);
            if (heap > heapGrowth) {
                heapGrowth = heap;
                heapHour = m_rows[i].hour;
            }
        }
        const double rssMb = megabytes(double(rssGrowthKb));
        const double heapMb = heapGrowth / 1048576.0;
        const bool flat = rssMb < m_options.boundMb && heapMb < m_options.boundMb;
        std::printf("Most above hour 1: RSS %+.3f MB (hour %d), heap in use %+.3f MB (hour %d); bound %.2f MB\n", rssMb,
                    rssHour, heapMb, heapHour, m_options.boundMb);
        std::printf("%s: memory %s after hour 1 over %d hours\n", flat && pass ? "PASS" : "FAIL",
                    flat ? "stays flat" : "grows", m_options.hours);
        return flat && pass ? 0 : 1;
    }

    Options m_options;
    DaySignal m_signal;
    std::mt19937 m_lostRandom;
    SampleBlock m_block;
    QTemporaryDir m_dir;
    SettingsStore m_store;
    SoakRecorder* m_recorder = nullptr;  // owned by the window's capture controller
    MainWindow m_window;
    HistoryView* m_history = nullptr;
    QPushButton* m_captureButton = nullptr;
    QAction* m_strobeAction = nullptr;
    QAction* m_steadyAction = nullptr;

    std::int64_t m_elapsed = 0;  // blocks of sound so far, lost ones included
    std::int64_t m_number = 0;   // the current run's last block number
    std::int64_t m_handed = 0;
    std::int64_t m_lost = 0;
    std::int64_t m_actedAt = -1;
    bool m_hourRecorded = false;
    int m_runs = 1;
    std::array<std::int64_t, sonorel::soak::kSoundKinds> m_kindBlocks{};
    std::array<std::int64_t, sonorel::soak::kSoundKinds> m_kindLive{};
    std::vector<Row> m_rows;
    std::chrono::steady_clock::time_point m_started;
};

}  // namespace

int main(int argc, char** argv) {
    bool helped = false;
    const std::optional<Options> options = parse(argc, argv, helped);
    if (!options) return helped ? 0 : 2;
    std::vector<std::vector<std::int16_t>> recordings;
    if (!options->corpus.empty()) {
        auto read = readRecordings(options->corpus);
        if (!read) return 2;
        recordings = std::move(*read);
    }

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Soak soak(*options, std::move(recordings));
    if (!soak.valid()) {
        std::fprintf(stderr, "sonorel-soak: the window lacks a part the soak drives (history, capture switch, actions)\n");
        return 2;
    }
    return soak.run();
}
