// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
// String sets as a player types them: any text as notes and as names, through the library's
// add, change, rename and remove, and every set that is accepted read back from its own text.
// The input's lines are the steps: "a NAME|NOTES", "c NAME|NOTES", "r NAME|NEW", "d NAME", or
// notes alone. Whatever is typed, a refusal says why and leaves the library as it was, and a
// set in the library always holds 1 to 12 distinct notes from B0 to C8.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "tuning/StringSets.h"
#include "tuning/StringTuner.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

void checkNotes(const std::vector<int>& notes) {
    using namespace sonorel::tuning;
    check(!notes.empty() && notes.size() <= kMostStrings);
    for (const int n : notes) check(n >= kLowestStringNote && n <= kHighestStringNote);
    std::vector<int> sorted = notes;
    std::sort(sorted.begin(), sorted.end());
    check(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end());
    check(parseStringNotes(formatStringNotes(notes)).notes == notes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sonorel::tuning;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    StringSetLibrary library;
    std::size_t at = 0;
    for (int step = 0; step < 64 && at < text.size(); ++step) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        const std::size_t bar = line.find('|');
        const std::string_view first = line.substr(std::min<std::size_t>(2, line.size()), bar == std::string_view::npos ? std::string_view::npos : bar - std::min<std::size_t>(2, line.size()));
        const std::string_view second = bar == std::string_view::npos ? std::string_view{} : line.substr(bar + 1);
        const std::vector<StringSet> before(library.sets().begin(), library.sets().end());
        std::string error;
        switch (line.empty() ? ' ' : line[0]) {
        case 'a': error = library.add(first, second); break;
        case 'c': error = library.change(first, second); break;
        case 'r': error = library.rename(first, second); break;
        case 'd': error = library.remove(first); break;
        default: {
            const StringNotesResult r = parseStringNotes(line);
            check(r.notes.empty() != r.error.empty());
            if (!r.notes.empty()) {
                checkNotes(r.notes);
                const StringSet set{"typed", "typed", r.notes, false};
                // Any frequency names a string of the set or none, within the octave's reach.
                for (const double hz : {20.0, 82.4, 440.0, 4186.0, 20000.0}) {
                    const StringMatch m = nearestString(set, hz, 440);
                    check(m.string >= 0 && static_cast<std::size_t>(m.string) < r.notes.size());
                    check(m.octaves >= -1 && m.octaves <= 1);
                }
            }
            continue;
        }
        }
        if (!error.empty()) check(std::equal(before.begin(), before.end(), library.sets().begin(), library.sets().end()));
        for (const StringSet& s : library.sets()) checkNotes(s.notes);
    }
    return 0;
}
