// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The end of a sound file read by analyze or strum.

#include <string>

#include "analysis/SoundFile.h"

namespace sonorel::cli {

// What a command that read a sound file to its end says of it: the reader's error or no sound at
// all (exit 1), else warnings for a file cut short or samples that were no numbers (exit 0).
int endOfInput(const char* command, const SoundFileReader& reader, long blocks, const std::string& shownName,
               bool standardInput);

}  // namespace sonorel::cli
