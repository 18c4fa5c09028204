// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "analysis/BlockAnalysis.h"
#include "tuning/TuningSession.h"
#include "analysis/SoundFile.h"
#include "cli/CliCommon.h"
#include "cli/Commands.h"

namespace sonorel::cli {

namespace {

constexpr std::string_view kStandardInput = "/dev/stdin";

// The reader's messages name what it opened; "-" is named for what it is.
std::string named(std::string message, bool standardInput) {
    if (standardInput && message.starts_with(kStandardInput)) message.replace(0, kStandardInput.size(), "standard input");
    return message;
}

}  // namespace

int analyzeCommand(const Invocation& invocation) {
    const AnalysisOptions& options = invocation.analysis;
    const std::string& path = *invocation.operand;
    // "-" is standard input, read as a stream like any pipe (a file called "-" is "./-").
    const bool standardInput = path == "-";
    if (standardInput && ::isatty(STDIN_FILENO) == 1) {
        std::fputs("sonorel-cli analyze: standard input is a terminal; pipe a sound file into it "
                   "(sonorel-cli analyze - < take.wav)\n",
                   stderr);
        return kExitUsage;
    }
    const std::string shownName = standardInput ? "standard input" : path;

    SoundFileReader reader(standardInput ? std::string(kStandardInput) : path);
    if (!reader.isOpen()) {
        std::fprintf(stderr, "sonorel-cli analyze: %s\n", named(reader.error(), standardInput).c_str());
        return kExitFailure;
    }
    printHeader(stdout, options);
    tuning::TuningSession session(options.tuning);
    long blockNumber = 0;
    while (true) {
        const std::vector<std::int16_t> block = reader.read(static_cast<std::size_t>(kBlockLength));
        if (block.empty()) break;
        ++blockNumber;
        printBlock(stdout, blockNumber, session.feed(blockNumber, block), options);
    }
    if (!reader.error().empty()) {
        std::fprintf(stderr, "sonorel-cli analyze: %s\n", named(reader.error(), standardInput).c_str());
        return kExitFailure;
    }
    if (blockNumber == 0) {
        std::fprintf(stderr, "sonorel-cli analyze: %s: no samples\n", shownName.c_str());
        return kExitFailure;
    }
    if (reader.nonFiniteSamples() > 0)
        std::fprintf(stderr, "sonorel-cli analyze: warning: %s: %llu samples were not numbers (NaN or infinite) "
                             "and were read as silence\n",
                     shownName.c_str(), static_cast<unsigned long long>(reader.nonFiniteSamples()));
    return kExitOk;
}

}  // namespace sonorel::cli
