#pragma once
// What the analyze and listen commands share: the analysis options and the TSV they print.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tuning/TuningOptions.h"
#include "tuning/TuningSession.h"

namespace sonorel::cli {

// Exit codes of sonorel-cli.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // missing/unreadable file, no server, device gone
inline constexpr int kExitUsage = 2;    // unknown option, value out of range, unknown instrument or temperament

struct AnalysisOptions {
    tuning::Options tuning;           // A4, noise level, transposition, steady needle
    std::string instrument{tuning::kInstrumentDefault};
    bool classic = false;             // print the classic detector's own reading of each block
};

// Tries to take the option at args[i] (and its value at args[i + 1]) as one of --noise-level,
// --a4, --instrument, --temperament, --key, --steady, --classic. Returns true and advances i past what it took; returns false
// when args[i] is none of them; sets `error` (a one-line usage message) when it is one of them
// but its value is missing or invalid.
bool takeAnalysisOption(const std::vector<std::string>& args, std::size_t& i, AnalysisOptions& options,
                        std::string& error);

// Prints "block\ttime\tstatus\tfrequency\tnote\tcents\n".
void printHeader(std::FILE* out);

// Prints one TSV line for block `blockNumber` (from 1) starting at `startSeconds`, and flushes.
// A block without a live reading prints its status and "-": a held reading is the window's
// way of showing that the sound has just stopped, not a measurement.
void printBlock(std::FILE* out, long blockNumber, double startSeconds, const tuning::Reading& reading,
                const AnalysisOptions& options);

// Parses a number of seconds above 0 (at most a year); nullopt otherwise.
std::optional<double> parseSeconds(const std::string& text);

// Parses a whole decimal number in [lo, hi]; nullopt otherwise.
std::optional<long> parseWhole(const std::string& text, long lo, long hi);

}  // namespace sonorel::cli
