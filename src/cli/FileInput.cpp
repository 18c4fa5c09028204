// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "cli/FileInput.h"

#include "cli/CliCommon.h"

#include <unistd.h>

namespace sonorel::cli {

// "-" becomes standard input, which the reader opens by kStandardInput and messages call "standard
// input"; any other path is both opened and shown as given.
NamedInput namedInputOf(const std::string& path) {
    const bool standardInput = path == "-";
    return {standardInput, standardInput ? std::string(kStandardInput) : path, standardInput ? "standard input" : path};
}

std::optional<int> refuseTerminal(const char* command, const NamedInput& input) {
    // Only "-" with a terminal on standard input is refused; a named file or a pipe into standard
    // input gives nullopt, and the caller goes on reading.
    if (!input.standardInput || ::isatty(STDIN_FILENO) != 1) return std::nullopt;
    say(command, std::string("standard input is a terminal; pipe a sound file into it (sonorel-cli ") + command +
                     " - < take.wav)");
    return kExitUsage;
}

int endOfInput(const char* command, const SoundFileReader& reader, long blocks, const std::string& shownName,
               bool standardInput) {
    // The reader's error is checked before the block count, so a file that failed to open reports
    // that failure rather than "no samples".
    if (!reader.error().empty()) {
        say(command, namedInput(reader.error(), standardInput));
        return kExitFailure;
    }
    if (blocks == 0) {
        say(command, shownName + ": no samples");
        return kExitFailure;
    }
    // The two warnings below may both print, and neither changes the exit code from kExitOk.
    if (const std::string shortfall = reader.shortfall(); !shortfall.empty())
        say(command, "warning: " + namedInput(shortfall, standardInput));
    if (reader.nonFiniteSamples() > 0)
        say(command, "warning: " + shownName + ": " + std::to_string(reader.nonFiniteSamples()) +
                         " samples were not numbers (NaN or infinite) and were read as silence");
    return kExitOk;
}

}  // namespace sonorel::cli
