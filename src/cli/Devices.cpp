#include <cstdio>

#include "cli/CliCommon.h"
#include "cli/Commands.h"

namespace sonorel::cli {

int devicesCommand(const std::vector<std::string>& /*args*/) {
    std::fputs("sonorel-cli: devices is not available yet\n", stderr);
    return kExitFailure;
}

}  // namespace sonorel::cli
