// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "analysis/BlockAnalysis.h"
#include "tuning/TuningSession.h"
#include "analysis/SoundFile.h"
#include "cli/CliCommon.h"
#include "cli/FileInput.h"
#include "cli/Commands.h"

namespace sonorel::cli {

// Reads the operand's sound in blocks of kBlockLength samples and feeds each block to one
// TuningSession. It prints every reading the session has after each block. Once the reader returns
// an empty block, endOfInput decides how the command ends.
int analyzeCommand(const Invocation& invocation) {
    const AnalysisOptions& options = invocation.analysis;
    const std::string& path = *invocation.operand;
    const NamedInput input = namedInputOf(path);
    // When refuseTerminal gives an exit code, the command ends with it before any reader is
    // opened.
    if (const auto refused = refuseTerminal("analyze", input)) return *refused;
    const auto& [standardInput, readerPath, shownName] = input;
    SoundFileReader reader(readerPath);
    if (!reader.isOpen()) {
        say("analyze", namedInput(reader.error(), standardInput));
        return kExitFailure;
    }
    // The header goes out before the first block, so a broken output fails the run before any
    // sound is read.
    if (const OutputStatus written = printHeader(stdout, options); !written.ok()) return outputFailed("analyze", written);
    tuning::TuningSession session(options.tuning);
    // Counted from 1 as each block reaches the session; after the loop it holds the number of
    // blocks read, 0 for a sound with no samples.
    long blockNumber = 0;
    while (true) {
        const std::vector<std::int16_t> block = reader.read(static_cast<std::size_t>(kBlockLength));
        // An empty block ends the loop; whether that was the end of the sound or a read error is
        // left to endOfInput to tell from the reader.
        if (block.empty()) break;
        ++blockNumber;
        session.feed(blockNumber, block);
        // A line that cannot be written ends the run: the lines after it would be lost too.
        for (const tuning::Reading& reading : session.readings())
            if (const OutputStatus written = printReading(stdout, reading, options); !written.ok())
                return outputFailed("analyze", written);
    }
    return endOfInput("analyze", reader, blockNumber, shownName, standardInput);
}

}  // namespace sonorel::cli
