#pragma once
// The sub-commands of sonorel-cli. Each takes the arguments after its own name and returns
// the process exit code (see CliCommon.h).

#include <string>
#include <vector>

namespace sonorel::cli {

int analyzeCommand(const std::vector<std::string>& args);
int listenCommand(const std::vector<std::string>& args);
int devicesCommand(const std::vector<std::string>& args);
int toneCommand(const std::vector<std::string>& args);

}  // namespace sonorel::cli
