// sonorel-cli: the tuner's analysis in a terminal.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/CliCommon.h"
#include "cli/Commands.h"

namespace {

void printUsage(std::FILE* out) {
    std::fputs(
        "usage: sonorel-cli analyze FILE [--noise-level N] [--a4 HZ] [--instrument NAME] [--steady] [--classic]\n"
        "                          [--temperament NAME|FILE.scl] [--key NOTE]\n"
        "       sonorel-cli listen [--device NAME|INDEX] [--input NAME|INDEX] [--seconds S]\n"
        "                          [--noise-level N] [--a4 HZ] [--instrument NAME] [--steady] [--classic]\n"
        "                          [--temperament NAME|FILE.scl] [--key NOTE]\n"
        "       sonorel-cli devices\n"
        "       sonorel-cli tone NOTE|HZ [--a4 HZ] [--temperament NAME|FILE.scl] [--key NOTE] [--seconds S]\n"
        "                          [--device SINK] [--timbre sine|soft]\n"
        "temperaments: equal pythagorean just meantone werckmeister3 kirnberger3 vallotti young2\n",
        out);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace sonorel::cli;
    if (argc < 2) {
        printUsage(stderr);
        return kExitUsage;
    }
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "analyze") return analyzeCommand(args);
    if (command == "listen") return listenCommand(args);
    if (command == "devices") return devicesCommand(args);
    if (command == "tone") return toneCommand(args);
    if (command == "--help" || command == "-h" || command == "help") {
        printUsage(stdout);
        return kExitOk;
    }
    std::fprintf(stderr, "sonorel-cli: unknown command '%s'\n", command.c_str());
    printUsage(stderr);
    return kExitUsage;
}
