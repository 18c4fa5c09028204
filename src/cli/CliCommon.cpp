// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "cli/CliCommon.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "analysis/BlockAnalysis.h"
#include "analysis/NoteNaming.h"

namespace sonorel::cli {

std::optional<long> parseWhole(const std::string& text, long lo, long hi) {
    long value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (text.empty() || ec != std::errc() || ptr != last || value < lo || value > hi) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> parseNumber(const std::string& text) {
    double value = 0.0;
    const char* last = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), last, value);
    if (text.empty() || ec != std::errc() || ptr != last) return std::nullopt;
    return value;
}

void printHeader(std::FILE* out, const AnalysisOptions& options) {
    if (options.json) return;
    std::fputs("block\ttime\tstatus\tfrequency\tnote\tcents\n", out);
    std::fflush(out);
}

void printReading(std::FILE* out, const tuning::Reading& reading, const AnalysisOptions& options,
                  std::optional<std::int32_t> level) {
    const std::int64_t blockNumber = reading.block;
    const double startSeconds = reading.seconds;
    BlockStatus shown = reading.status;
    if (options.classic) {
        if (shown != BlockStatus::Quiet) shown = reading.classicFrequency > 0.0F ? BlockStatus::Pitch : BlockStatus::NoPitch;
    } else if (reading.state != tuning::ReadingState::Live) {
        shown = shown == BlockStatus::Quiet ? BlockStatus::Quiet : BlockStatus::NoPitch;
    }
    const char* status = shown == BlockStatus::Quiet     ? "quiet"
                         : shown == BlockStatus::NoPitch ? "nopitch"
                                                         : "pitch";
    double hz = 0.0;
    std::string note;
    double cents = 0.0;
    if (shown == BlockStatus::Pitch) {
        hz = options.classic ? static_cast<double>(reading.classicFrequency) : reading.frequency;
        const NoteReading named =
            tuning::readTemperedNote(hz, options.tuning.a4, options.tuning.transpose, options.tuning.temperament.offsets());
        note = noteName(named.writtenNote);
        // A reading that rounds to zero is in tune: print it as +0.00, never -0.00.
        cents = std::abs(named.cents) < 0.005 ? 0.0 : named.cents;
    }

    if (options.json) {
        // Rounded as the table prints them: more digits than the analysis resolves are noise.
        const auto rounded = [](double v, double scale) {
            const double r = std::round(v * scale) / scale;
            return r == 0.0 ? 0.0 : r;
        };
        nlohmann::ordered_json line;
        line["block"] = blockNumber;
        line["time"] = rounded(startSeconds, 1e3);
        line["status"] = status;
        line["frequency"] = nullptr;
        line["note"] = nullptr;
        line["cents"] = nullptr;
        if (shown == BlockStatus::Pitch) {
            line["frequency"] = rounded(hz, 1e4);
            line["note"] = note;
            line["cents"] = rounded(cents, 1e2);
        }
        if (level) line["level"] = *level;
        std::fprintf(out, "%s\n", line.dump().c_str());
    } else if (shown != BlockStatus::Pitch) {
        std::fprintf(out, "%lld\t%.3f\t%s\t-\t-\t-\n", static_cast<long long>(blockNumber), startSeconds, status);
    } else {
        std::fprintf(out, "%lld\t%.3f\t%s\t%.4f\t%s\t%+.2f\n", static_cast<long long>(blockNumber), startSeconds,
                     status, hz, note.c_str(), cents);
    }
    std::fflush(out);
}

}  // namespace sonorel::cli
