#include <cstdio>

#include "cli/CliCommon.h"
#include "cli/Commands.h"

namespace sonorel::cli {

int listenCommand(const std::vector<std::string>& /*args*/) {
    std::fputs("sonorel-cli: listen is not available yet\n", stderr);
    return kExitFailure;
}

}  // namespace sonorel::cli
