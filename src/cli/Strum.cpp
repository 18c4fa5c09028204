// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
// The strings and strum commands.
#include <cstdio>

#include "analysis/BlockAnalysis.h"
#include "analysis/SoundFile.h"
#include "cli/CliCommon.h"
#include "cli/Commands.h"
#include "cli/StringOutput.h"
#include "tuning/StrumCheck.h"
#include "tuning/TuningSession.h"

namespace sonorel::cli {

int stringsCommand(const Invocation&) {
    printStringSets(stdout);
    return std::fflush(stdout) == 0 ? kExitOk : kExitFailure;
}

int strumCommand(const Invocation& invocation) {
    const AnalysisOptions& options = invocation.analysis;
    const tuning::StringSet set = options.strings.value_or(tuning::defaultStringSet());
    tuning::StrumCheck check(set, options.tuning.a4);
    if (!check.fits()) {
        std::fprintf(stderr, "sonorel-cli strum: %s: too many low strings to read at once\n",
                     tuning::formatStringNotes(set.notes).c_str());
        return kExitUsage;
    }
    const std::string& operand = *invocation.operand;
    const std::string path = operand == "-" ? "/dev/stdin" : operand;
    SoundFileReader reader(path);
    if (!reader.isOpen()) {
        std::fprintf(stderr, "sonorel-cli strum: %s\n", reader.error().c_str());
        return kExitFailure;
    }
    printStrumHeader(stdout, set, options.json);
    tuning::TuningSession session(options.tuning);
    long blockNumber = 0;
    while (true) {
        const std::vector<std::int16_t> block = reader.read(static_cast<std::size_t>(kBlockLength));
        if (block.empty()) break;
        const tuning::Reading single = session.feed(block);
        printStrumBlock(stdout, ++blockNumber, set, check.update(block, options.tuning.noiseLevel, single), options.json);
    }
    if (!reader.error().empty()) {
        std::fprintf(stderr, "sonorel-cli strum: %s\n", reader.error().c_str());
        return kExitFailure;
    }
    if (blockNumber == 0) {
        std::fprintf(stderr, "sonorel-cli strum: %s: no samples\n", operand.c_str());
        return kExitFailure;
    }
    if (reader.nonFiniteSamples() > 0)
        std::fprintf(stderr, "sonorel-cli strum: warning: %s: %llu samples were not numbers (NaN or infinite) "
                             "and were read as silence\n",
                     operand.c_str(), static_cast<unsigned long long>(reader.nonFiniteSamples()));
    return kExitOk;
}

}  // namespace sonorel::cli
