// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// What the analyze and listen commands share: the analysis options and the lines they print,
// a tab-separated table for people or one JSON object per block for programs.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tuning/StringSets.h"
#include "tuning/TuningOptions.h"
#include "tuning/TuningSession.h"

namespace sonorel::cli {

// Exit codes of sonorel-cli.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // missing/unreadable file, no server, device gone, output not written
inline constexpr int kExitUsage = 2;    // unknown option, value out of range, unknown instrument
// Not an exit code: the reader of the output went away (`| head`). main() ends the program as
// the broken pipe's signal would, quietly, once the command has stopped what it was doing.
inline constexpr int kExitReaderGone = -1;

// `text` as a terminal may safely show it: control characters (a tab, an escape, C1 codes) and
// bytes that are no UTF-8 written as \t, \n, \r or \xHH, so a name can neither colour the
// terminal nor break a line or a column. Everything else as it is.
std::string shown(std::string_view text);

// "sonorel-cli COMMAND: MESSAGE" on stderr ("sonorel-cli: MESSAGE" without a command), the
// message shown() safe.
void say(std::string_view command, std::string_view message);

// 'value' as a message quotes what the user gave: a value longer than a line is cut, with its
// length said ('abc…' (100000 characters)).
std::string quote(std::string_view value);

// A file operand "-" is standard input, read through this path as a stream like any pipe (a file
// called "-" is "./-"); the reader's messages, which name the path, name it "standard input".
inline constexpr std::string_view kStandardInput = "/dev/stdin";
std::string namedInput(std::string message, bool standardInput);

// Whether all that was written to an output has gone: 0, or the system's error.
struct OutputStatus {
    int error = 0;
    bool ok() const { return error == 0; }
};
// Flushes `out` and says whether everything written to it so far was written.
OutputStatus flushOutput(std::FILE* out);
// How `command` ends for output it could not write: a reader that went away, quietly
// (kExitReaderGone); any other failure (a full disk, /dev/full, an input/output error) with the
// system's reason on stderr (kExitFailure).
int outputFailed(std::string_view command, OutputStatus status);

struct AnalysisOptions {
    tuning::Options tuning;           // A4, noise level, transposition, steady needle
    std::string instrument{tuning::kInstrumentDefault};
    bool classic = false;             // print the classic detector's own reading of each block
    bool json = false;                // one JSON object per block instead of the table
    // --strings: readings name the set's nearest string and measure the cents from its target;
    // the strum check's set.
    std::optional<tuning::StringSet> strings;
    bool strum = false;               // listen --strum: the strum check's lines
};

// Prints the table's header, "block\ttime\tstatus\tfrequency\tnote\tcents\n" (with "string"
// before "cents" under --strings); nothing in JSON.
// Both printers flush and return whether the output was written.
OutputStatus printHeader(std::FILE* out, const AnalysisOptions& options);

// Prints the line of a reading: its block (from 1) and time (where the block, or the hop, starts
// in the sound), and flushes, so a program reading the pipe gets each as it is analysed. A reading
// without a live pitch
// prints its status and "-" (null in JSON): a held reading is the window's way of showing that
// the sound has just stopped, not a measurement. `level` (0..100, the window's level bar) goes
// into the JSON object when given.
//   {"block":1,"time":0.0,"status":"pitch","frequency":440.0,"note":"A4","cents":0.0,"level":75}
// Under --strings the string nearest the reading (string mode's choice) is named after the note,
// and the cents are from its target: "string":"E2".
OutputStatus printReading(std::FILE* out, const tuning::Reading& reading, const AnalysisOptions& options,
                          std::optional<std::int32_t> level = std::nullopt);

// Parses a whole decimal number in [lo, hi]; nullopt otherwise.
std::optional<long> parseWhole(const std::string& text, long lo, long hi);

// Parses a number, fractions allowed ("2", "0.5", "1e3"), that is the whole of `text`; nullopt
// otherwise. "inf" and "nan" parse too: the caller's range check refuses them.
std::optional<double> parseNumber(const std::string& text);

}  // namespace sonorel::cli
