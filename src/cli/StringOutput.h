// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The command line's string sets: the --strings option, the list the strings command prints,
// and the strum check's lines (strum, listen --strum).

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>

#include "cli/CliCommon.h"
#include "tuning/StrumCheck.h"

namespace sonorel::cli {

struct Invocation;

// --strings SET|NOTE,NOTE,...: a built-in set by name, or notes of one's own. Returns the reason
// it is refused (with a "did you mean" where one fits), empty when taken.
std::string takeStrings(Invocation& invocation, const std::string& value);

// "set\tnotes\ttitle" and one line per built-in set: its name, as --strings takes it, its notes
// in sounding pitch and its title.
void printStringSets(std::FILE* out);

// The strum check's lines: "block\ttime" then one column per string headed by its note, each the
// cents from its target or "-"; or one JSON object a line:
//   {"block":1,"time":0.0,"strings":[{"note":"E2","cents":-3.2},...],"level":75}
// (level only when given, as listen gives it). Both flush and return whether the output was written.
OutputStatus printStrumHeader(std::FILE* out, const tuning::StringSet& set, bool json);
OutputStatus printStrumBlock(std::FILE* out, long blockNumber, const tuning::StringSet& set,
                             std::span<const tuning::StrumReading> strings, bool json,
                             std::optional<std::int32_t> level = std::nullopt);

}  // namespace sonorel::cli
