// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include <cstdio>

#include "analysis/BlockAnalysis.h"
#include "tuning/TuningSession.h"
#include "analysis/SoundFile.h"
#include "cli/CliCommon.h"
#include "cli/Commands.h"

namespace sonorel::cli {

int analyzeCommand(const Invocation& invocation) {
    const AnalysisOptions& options = invocation.analysis;
    const std::string& path = *invocation.operand;

    SoundFileReader reader(path);
    if (!reader.isOpen()) {
        std::fprintf(stderr, "sonorel-cli analyze: %s\n", reader.error().c_str());
        return kExitFailure;
    }
    printHeader(stdout, options);
    tuning::TuningSession session(options.tuning);
    long blockNumber = 0;
    while (true) {
        const std::vector<std::int16_t> block = reader.read(static_cast<std::size_t>(kBlockLength));
        if (block.empty()) break;
        printBlock(stdout, ++blockNumber, session.feed(block), options);
    }
    if (!reader.error().empty()) {
        std::fprintf(stderr, "sonorel-cli analyze: %s\n", reader.error().c_str());
        return kExitFailure;
    }
    if (blockNumber == 0) {
        std::fprintf(stderr, "sonorel-cli analyze: %s: no samples\n", path.c_str());
        return kExitFailure;
    }
    if (reader.nonFiniteSamples() > 0)
        std::fprintf(stderr, "sonorel-cli analyze: warning: %s: %llu samples were not numbers (NaN or infinite) "
                             "and were read as silence\n",
                     path.c_str(), static_cast<unsigned long long>(reader.nonFiniteSamples()));
    return kExitOk;
}

}  // namespace sonorel::cli
