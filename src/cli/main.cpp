// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
// sonorel-cli: the tuner's analysis in a terminal.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CliCommon.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "help/BuildConfig.h"

namespace {

using namespace sonorel::cli;

int (*runnerOf(std::string_view command))(const Invocation&) {
    if (command == "analyze") return analyzeCommand;
    if (command == "listen") return listenCommand;
    if (command == "devices") return devicesCommand;
    if (command == "instruments") return instrumentsCommand;
    if (command == "tone") return toneCommand;
    if (command == "strings") return stringsCommand;
    if (command == "strum") return strumCommand;
    return nullptr;
}

int unknownCommand(const std::string& word) {
    std::vector<std::string_view> names{"help", "--help", "--version"};
    for (const Command& c : commands()) names.push_back(c.name);
    const std::string near = closestMatch(word, names);
    if (near.empty()) {
        std::fprintf(stderr, "sonorel-cli: unknown command '%s'\n", word.c_str());
        printOverallUsage(stderr);
    } else {
        std::fprintf(stderr, "sonorel-cli: unknown command '%s' (did you mean '%s'?)\n", word.c_str(), near.c_str());
    }
    return kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        printOverallUsage(stderr);
        return kExitUsage;
    }
    const std::string word = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (word == "--version") {
        std::printf("sonorel-cli (%s) %s\n", sonorel::build::kAppTitle.data(), sonorel::build::kVersion.data());
        return kExitOk;
    }
    if (word == "--help" || word == "-h" || word == "help") {
        if (word == "help" && !args.empty()) {
            const Command* command = findCommand(args.front());
            if (command == nullptr) return unknownCommand(args.front());
            printCommandHelp(stdout, *command);
        } else {
            printOverallHelp(stdout, sonorel::build::kAppTitle);
        }
        return kExitOk;
    }
    const Command* command = findCommand(word);
    const auto run = runnerOf(word);
    if (command == nullptr || run == nullptr) return unknownCommand(word);

    Invocation invocation;
    const ParseResult parsed = parseArguments(*command, args, invocation);
    switch (parsed.outcome) {
    case ParseOutcome::Help:
        printCommandHelp(stdout, *command);
        return kExitOk;
    case ParseOutcome::UsageError:
        std::fprintf(stderr, "sonorel-cli %s: %s\n", word.c_str(), parsed.error.c_str());
        return kExitUsage;
    case ParseOutcome::Run:
        break;
    }
    return run(invocation);
}
