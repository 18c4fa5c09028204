// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
// sonorel-cli: the tuner's analysis in a terminal.
#include <csignal>
#include <cstdio>
#include <pthread.h>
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
        say("", "unknown command " + quote(word));
        printOverallUsage(stderr);
    } else {
        say("", "unknown command " + quote(word) + " (did you mean '" + near + "'?)");
    }
    return kExitUsage;
}

// What a command printed for the user (help, the version) must have reached its output too. A
// command that failed has said why already.
int written(int code) {
    if (code != kExitOk) return code;
    if (const OutputStatus status = flushOutput(stdout); !status.ok()) return outputFailed("", status);
    return code;
}

int run(int argc, char** argv) {
    if (argc < 2) {
        printOverallUsage(stderr);
        return kExitUsage;
    }
    const std::string word = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (word == "--version") {
        std::printf("sonorel-cli (%s) %s\n", sonorel::build::kAppTitle.data(), sonorel::build::kVersion.data());
        return written(kExitOk);
    }
    if (word == "--help" || word == "-h" || word == "help") {
        if (word == "help" && !args.empty()) {
            const Command* command = findCommand(args.front());
            if (command == nullptr) return unknownCommand(args.front());
            printCommandHelp(stdout, *command);
        } else {
            printOverallHelp(stdout, sonorel::build::kAppTitle);
        }
        return written(kExitOk);
    }
    const Command* command = findCommand(word);
    const auto runCommand = runnerOf(word);
    if (command == nullptr || runCommand == nullptr) return unknownCommand(word);

    Invocation invocation;
    const ParseResult parsed = parseArguments(*command, args, invocation);
    switch (parsed.outcome) {
    case ParseOutcome::Help:
        printCommandHelp(stdout, *command);
        return written(kExitOk);
    case ParseOutcome::UsageError:
        say(word, parsed.error);
        return kExitUsage;
    case ParseOutcome::Run:
        break;
    }
    return written(runCommand(invocation));
}

}  // namespace

int main(int argc, char** argv) {
    // A write to a reader that went away fails (EPIPE) instead of ending the program on the
    // spot, so a command first stops what it runs: the capture, the tone with its fade.
    std::signal(SIGPIPE, SIG_IGN);
    const int code = run(argc, argv);
    if (code != kExitReaderGone) return code;
    // Then it ends as other tools do when their reader goes: quietly, by the broken pipe's signal.
    std::fflush(stdout);
    std::signal(SIGPIPE, SIG_DFL);
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_UNBLOCK, &pipe, nullptr);
    std::raise(SIGPIPE);
    return 128 + SIGPIPE;
}
