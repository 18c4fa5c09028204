// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
// The strings and strum commands.
#include <cstdio>
#include <string>
#include <unistd.h>

#include "analysis/BlockAnalysis.h"
#include "analysis/SoundFile.h"
#include "cli/CliCommon.h"
#include "cli/FileInput.h"
#include "cli/Commands.h"
#include "cli/StringOutput.h"
#include "tuning/StrumCheck.h"
#include "tuning/TuningSession.h"

namespace sonorel::cli {

// Prints the built-in string sets to standard output. printStringSets reports nothing itself, so
// the flush is where a failed write shows up; outputFailed turns it into the exit code.
int stringsCommand(const Invocation&) {
    printStringSets(stdout);
    if (const OutputStatus written = flushOutput(stdout); !written.ok()) return outputFailed("strings", written);
    return kExitOk;
}

// Reads the file in blocks of kBlockLength samples and prints one line per block. Each block goes
// first to the TuningSession, which gives the single-pitch reading, and then to StrumCheck::update
// with that reading, which gives the per-string cents that printStrumBlock writes.
int strumCommand(const Invocation& invocation) {
    const AnalysisOptions& options = invocation.analysis;
    const tuning::StringSet set = options.strings.value_or(tuning::defaultStringSet());
    tuning::StrumCheck check(set, options.tuning.a4);
    // A set with more low strings than the check can read at once is a usage error, refused before
    // any input is opened.
    if (!check.fits()) {
        say("strum", tuning::formatStringNotes(set.notes) + ": too many low strings to read at once");
        return kExitUsage;
    }
    const std::string& path = *invocation.operand;
    const NamedInput input = namedInputOf(path);
    if (const auto refused = refuseTerminal("strum", input)) return *refused;
    const auto& [standardInput, readerPath, shownName] = input;
    SoundFileReader reader(readerPath);
    if (!reader.isOpen()) {
        say("strum", namedInput(reader.error(), standardInput));
        return kExitFailure;
    }
    // The header is written only after the reader has opened, so an input that fails to open
    // prints nothing on standard output.
    if (const OutputStatus written = printStrumHeader(stdout, set, options.json); !written.ok())
        return outputFailed("strum", written);
    tuning::TuningSession session(options.tuning);
    long blockNumber = 0;
    while (true) {
        const std::vector<std::int16_t> block = reader.read(static_cast<std::size_t>(kBlockLength));
        // An empty read ends the loop. blockNumber then holds the number of blocks read, and
        // endOfInput uses it along with the reader to choose the exit code.
        if (block.empty()) break;
        ++blockNumber;
        // Block numbers start at 1. feed must run before check.update, because update takes the
        // reading feed returns.
        const tuning::Reading single = session.feed(blockNumber, block);
        if (const OutputStatus written = printStrumBlock(stdout, blockNumber, set,
                                                         check.update(block, options.tuning.noiseLevel, single), options.json);
            !written.ok())
            return outputFailed("strum", written);
    }
    return endOfInput("strum", reader, blockNumber, shownName, standardInput);
}

}  // namespace sonorel::cli
