// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// sonorel-cli's commands and their options, as one table.
//
// Everything the command line knows derives from commands(): the parser, each command's
// --help, the overall usage, the "did you mean" hints, and the test that holds the man page
// (src/cli/sonorel-cli.1) to what the program accepts. A new option is one entry in its
// command's list (or in analysisOptions() when analyze and listen share it) plus the field of
// Invocation it fills.
//
// Syntax: options and the operand may come in any order; a value follows its option as the
// next argument or after '=' (--a4 442, --a4=442); "--" ends the options, so a file may be
// called "-x"; -h or --help anywhere asks for the command's help.

#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CliCommon.h"
#include "tuning/ReferenceTone.h"

namespace sonorel::cli {

// What one run of the command line asked for. Each command reads the fields its options fill.
struct Invocation {
    std::optional<std::string> operand;  // FILE of analyze, NOTE|HZ of tone
    AnalysisOptions analysis;            // analyze, listen; tone takes its A4 and temperament
    std::optional<std::string> device;   // listen --device (a source), tone --device (a sink)
    std::optional<std::string> input;    // listen --input
    std::optional<double> seconds;       // listen --seconds, tone --seconds
    tuning::Timbre timbre = tuning::kTimbreDefault;  // tone --timbre
};

struct Option {
    std::string_view name;   // "--a4"
    std::string_view value;  // what the value is called in usage ("HZ"); empty for a switch
    std::string help;        // one or two sentences for --help
    // Stores `value` (empty for a switch) in the invocation; returns the reason it is refused,
    // empty when it is taken.
    std::string (*apply)(Invocation&, const std::string& value);
};

struct Command {
    std::string_view name;     // "analyze"
    std::string_view operand;  // "FILE"; empty for a command that takes none
    std::string_view summary;  // one line for the overall help
    std::string description;   // the paragraph under the command's usage in its --help
    std::vector<Option> options;
};

// The commands, in the order the overall help lists them.
std::span<const Command> commands();
const Command* findCommand(std::string_view name);
// The options analyze and listen share (tuning, output form); tone takes its tuning ones.
std::vector<Option> analysisOptions();

enum class ParseOutcome { Run, Help, UsageError };

struct ParseResult {
    ParseOutcome outcome = ParseOutcome::Run;
    std::string error;  // one line, for UsageError
};

// Reads `args` (the words after the command's name) into `invocation`.
ParseResult parseArguments(const Command& command, std::span<const std::string> args, Invocation& invocation);

// "sonorel-cli analyze FILE [OPTIONS]"
std::string usageLine(const Command& command);
// The command's usage, description, options and exit codes, wrapped for a terminal.
void printCommandHelp(std::FILE* out, const Command& command);
// Every command's usage, with a line on each; `appTitle` names the tuner.
void printOverallHelp(std::FILE* out, std::string_view appTitle);
// The short usage sonorel-cli prints to stderr when it is given no command.
void printOverallUsage(std::FILE* out);

// The candidate nearest to `typed` when it is close enough to be a slip of the fingers (up to
// `maxEdits` letters added, dropped, changed or swapped, one in a short word; letter case
// ignored), or else the one candidate `typed` is the start of; empty otherwise.
std::string closestMatch(std::string_view typed, std::span<const std::string_view> candidates,
                         std::size_t maxEdits = 2);

}  // namespace sonorel::cli
