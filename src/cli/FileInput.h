// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The end of a sound file read by analyze or strum.

#include <optional>
#include <string>

#include "analysis/SoundFile.h"

namespace sonorel::cli {

// "-" is standard input, read as a stream like any pipe (a file called "-" is "./-"). A terminal
// there is refused (exit 2, said for `command`); otherwise nullopt and the reader's path.
struct NamedInput {
    bool standardInput = false;
    std::string readerPath;  // what SoundFileReader opens
    std::string shownName;   // what messages call it
};
std::optional<int> refuseTerminal(const char* command, const NamedInput& input);
NamedInput namedInputOf(const std::string& path);

// What a command that read a sound file to its end says of it: the reader's error or no sound at
// all (exit 1), else warnings for a file cut short or samples that were no numbers (exit 0).
int endOfInput(const char* command, const SoundFileReader& reader, long blocks, const std::string& shownName,
               bool standardInput);

}  // namespace sonorel::cli
