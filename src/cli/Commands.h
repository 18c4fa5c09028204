// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The sub-commands of sonorel-cli. Each runs what its parsed command line asked for (see
// CommandLine.h) and returns the process exit code (see CliCommon.h).

#include <QString>

#include "cli/CommandLine.h"

class PulseRecorder;

namespace sonorel::cli {

int analyzeCommand(const Invocation& invocation);
int listenCommand(const Invocation& invocation);
int devicesCommand(const Invocation& invocation);
int instrumentsCommand(const Invocation& invocation);
int toneCommand(const Invocation& invocation);
int stringsCommand(const Invocation& invocation);
int strumCommand(const Invocation& invocation);

// The name the sound server lists sonorel-cli's recorders and players under.
QString serverClientName();

// The first step of the commands on the sound server's inputs: waits for the device list.
// False, with the reason printed as `command`'s, when the server did not give one.
bool awaitDevices(PulseRecorder& recorder, const char* command);

}  // namespace sonorel::cli
