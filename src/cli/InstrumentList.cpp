// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include <cstdio>

#include "cli/CliCommon.h"
#include "cli/Commands.h"
#include "tuning/Instruments.h"

namespace sonorel::cli {

// Tab-separated under a header line, so `cut -f1` gives the names --instrument takes.
int instrumentsCommand(const Invocation&) {
    std::puts("instrument\ttranspose");
    for (const Instrument& instrument : instruments()) {
        std::printf(instrument.transpose == 0 ? "%.*s\t0\n" : "%.*s\t%+d\n", static_cast<int>(instrument.name.size()),
                    instrument.name.data(), instrument.transpose);
    }
    if (const OutputStatus written = flushOutput(stdout); !written.ok()) return outputFailed("instruments", written);
    return kExitOk;
}

}  // namespace sonorel::cli
