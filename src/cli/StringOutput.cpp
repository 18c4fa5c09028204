// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "cli/StringOutput.h"

#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "analysis/BlockAnalysis.h"
#include "analysis/NoteNaming.h"
#include "cli/CommandLine.h"
#include "tuning/Temperament.h"

namespace sonorel::cli {
namespace {

// Cents as the strum lines give them: a tenth of a cent is what the analysis resolves, and a
// reading that rounds to zero is in tune, never -0.0.
double roundedCents(double cents) {
    // Example: -0.04 gives round(-0.4)/10 = -0.0, which compares equal to 0.0 and is replaced by
    // +0.0, so the line shows "+0.0"; 1.26 gives round(12.6)/10 = 1.3.
    const double r = std::round(cents * 10.0) / 10.0;
    return r == 0.0 ? 0.0 : r;
}

// A comma, space or tab, or a value that parses as one note, marks the value as notes; anything
// else is taken as a mistyped set name and gets a name hint instead of a note-parsing error.
bool looksLikeNotes(const std::string& value) {
    return value.find_first_of(", \t") != std::string::npos || tuning::parseNote(value).has_value();
}

}  // namespace

// A built-in set's name is looked up first, so a set name is never read as notes.
std::string takeStrings(Invocation& invocation, const std::string& value) {
    if (const tuning::StringSet* set = tuning::findBuiltInStringSet(value)) {
        invocation.analysis.strings = *set;
        return {};
    }
    if (!looksLikeNotes(value)) {
        std::vector<std::string_view> names;
        for (const tuning::StringSet& s : tuning::builtInStringSets()) names.push_back(s.name);
        // The hint compares the value only with built-in set names; when none is close, the
        // message points to the strings command and shows the notes form.
        const std::string near = closestMatch(value, names);
        return "unknown string set '" + value + "'" +
               (near.empty() ? std::string(" (sonorel-cli strings lists them; or give notes, such as E2,A2,D3,G3,B3,E4)")
                             : " (did you mean '" + near + "'?)");
    }
    const tuning::StringNotesResult notes = tuning::parseStringNotes(value);
    if (!notes.error.empty())
        return "--strings: " + notes.error + (notes.suggestion.empty() ? "" : " (did you mean '" + notes.suggestion + "'?)");
    // A set given as notes uses the formatted note list as both its name and its title, so headers
    // and messages show the notes in one normalized spelling.
    const std::string text = tuning::formatStringNotes(notes.notes);
    invocation.analysis.strings = tuning::StringSet{text, text, notes.notes, false};
    return {};
}

void printStringSets(std::FILE* out) {
    std::fputs("set\tnotes\ttitle\n", out);
    for (const tuning::StringSet& s : tuning::builtInStringSets())
        std::fprintf(out, "%s\t%s\t%s\n", s.name.c_str(), tuning::formatStringNotes(s.notes).c_str(), s.title.c_str());
}

OutputStatus printStrumHeader(std::FILE* out, const tuning::StringSet& set, bool json) {
    // JSON output has no header line: each block's object names its own notes.
    if (json) return {};
    std::fputs("block\ttime", out);
    for (const int note : set.notes) std::fprintf(out, "\t%s", noteName(note).c_str());
    std::fputc('\n', out);
    return flushOutput(out);
}

OutputStatus printStrumBlock(std::FILE* out, long blockNumber, const tuning::StringSet& set,
                             std::span<const tuning::StrumReading> strings, bool json, std::optional<std::int32_t> level) {
    // Block numbers start at 1, so block 1 starts at time 0 and block n starts n-1 block lengths
    // later.
    const double startSeconds = static_cast<double>(blockNumber - 1) * kBlockLength / kSampleRate;
    if (json) {
        nlohmann::ordered_json line;
        line["block"] = blockNumber;
        // Milliseconds, the same precision as the text form's %.3f.
        line["time"] = std::round(startSeconds * 1e3) / 1e3;
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (std::size_t i = 0; i < set.notes.size(); ++i) {
            nlohmann::ordered_json s;
            s["note"] = noteName(set.notes[i]);
            s["cents"] = nullptr;
            // A string that was not measured, or that lies past the end of `strings` when it is
            // shorter than the set, stays null here and prints "-" in text.
            if (i < strings.size() && strings[i].measured) s["cents"] = roundedCents(strings[i].cents);
            list.push_back(s);
        }
        line["strings"] = list;
        if (level) line["level"] = *level;
        std::fprintf(out, "%s\n", line.dump().c_str());
    } else {
        std::fprintf(out, "%ld\t%.3f", blockNumber, startSeconds);
        for (std::size_t i = 0; i < set.notes.size(); ++i) {
            if (i < strings.size() && strings[i].measured)
                std::fprintf(out, "\t%+.1f", roundedCents(strings[i].cents));
            else
                std::fputs("\t-", out);
        }
        std::fputc('\n', out);
    }
    // Each line is flushed as it is written, so a reader on a pipe sees every block as it comes;
    // the caller checks the returned status and stops on a failed write.
    return flushOutput(out);
}

}  // namespace sonorel::cli
