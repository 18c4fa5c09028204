#pragma once
// The sub-commands of sonorel-cli. Each runs what its parsed command line asked for (see
// CommandLine.h) and returns the process exit code (see CliCommon.h).

#include "cli/CommandLine.h"

namespace sonorel::cli {

int analyzeCommand(const Invocation& invocation);
int listenCommand(const Invocation& invocation);
int devicesCommand(const Invocation& invocation);
int instrumentsCommand(const Invocation& invocation);
int toneCommand(const Invocation& invocation);

}  // namespace sonorel::cli
