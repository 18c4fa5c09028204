// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "cli/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>

#include "analysis/SoundFormat.h"
#include "tuning/Instruments.h"
#include "tuning/ReferenceTone.h"
#include "tuning/Temperament.h"

namespace sonorel::cli {

namespace {

constexpr std::string_view kProgram = "sonorel-cli";
constexpr std::size_t kHelpWidth = 79;
// The help text of each option starts at this column. A head wider than 22 characters, which
// leaves no two-space gap, puts its text on the next line instead.
constexpr std::size_t kOptionColumn = 24;  // where the option's text starts in --help

// Example: range(1, 10) gives "1 to 10".
std::string range(long lo, long hi) { return std::to_string(lo) + " to " + std::to_string(hi); }

// A number as people write it: 20, 0.5, -20.
std::string number(double value) {
    // %g drops trailing zeros: 20.0 prints as "20" and 0.5 as "0.5".
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// "a, b or c", each word as `spell` gives it.
template <typename Items, typename Spell>
std::string oneOf(const Items& items, Spell spell, std::string_view lastJoin = " or ") {
    // With items a, b and c this builds "a, b or c"; two items give "a or b" and one gives "a". A
    // lastJoin of ", " gives "a, b, c".
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += i + 1 == items.size() ? std::string(lastJoin) : std::string(", ");
        text += spell(items[i]);
    }
    return text;
}

// "sine|soft": the value of --timbre as its usage shows it.
std::string_view timbreChoices() {
    // Built once, on the first call; the static string outlives every caller, so the returned view
    // stays valid.
    static const std::string choices = [] {
        std::string text;
        // The separator goes only before the second and later names, giving "sine|soft".
        for (const tuning::NamedTimbre& t : tuning::kTimbres) (text += text.empty() ? "" : "|") += t.name;
        return text;
    }();
    return choices;
}

// --seconds of listen and tone.
std::string takeSeconds(Invocation& inv, const std::string& value) {
    // A year is more than any session; the cap keeps the block count far from overflow.
    const auto seconds = parseNumber(value);
    // !(*seconds > 0.0) also refuses NaN, and the upper cap refuses inf, so only finite positive
    // values up to 31,536,000 (365 × 86,400) pass.
    if (!seconds || !(*seconds > 0.0) || *seconds > 31'536'000.0)
        return "--seconds must be a number above 0, not '" + value + "'";
    inv.seconds = seconds;
    return {};
}

std::vector<Option> listenOptions() {
    // Listen's own options come first, so its help lists them before the shared analysis options.
    // --device and --input take any text, the empty one included.
    std::vector<Option> options{
        {"--device", "NAME|INDEX",
         "The device to listen to: its index, its name or its source name as 'sonorel-cli devices' lists them. "
         "Default: the sound server's default input.",
         [](Invocation& inv, const std::string& value) {
             inv.device = value;
             return std::string();
         }},
        {"--input", "NAME|INDEX",
         "The input of that device (a microphone or a line input), by index or name. Default: the device's "
         "active input.",
         [](Invocation& inv, const std::string& value) {
             inv.input = value;
             return std::string();
         }},
        {"--seconds", "S",
         "Stop after S seconds of sound (a number above 0; fractions are fine). Default: listen until "
         "Ctrl-C.",
         takeSeconds},
    };
    const std::vector<Option> shared = analysisOptions();
    options.insert(options.end(), shared.begin(), shared.end());
    return options;
}

std::vector<Option> toneOptions() {
    std::vector<Option> options;
    // Tone reuses three of the analysis options, parsers and help included, so --a4, --temperament
    // and --key are checked as the other commands check them.
    for (const Option& o : analysisOptions())
        if (o.name == "--a4" || o.name == "--temperament" || o.name == "--key") options.push_back(o);
    options.push_back({"--seconds", "S",
                       "Play for S seconds, fades included (a number above 0; fractions are fine). Default: until "
                       "Ctrl-C.",
                       takeSeconds});
    options.push_back({"--device", "SINK",
                       "The sound server's output to play on, by its sink name (as 'pactl list short sinks' lists "
                       "them). Default: the server's default output.",
                       [](Invocation& inv, const std::string& value) {
                           inv.device = value;
                           // Unlike listen's --device, an empty sink name is refused here.
                           return value.empty() ? std::string("--device needs a sink name") : std::string();
                       }});
    options.push_back({"--timbre", timbreChoices(),
                       oneOf(tuning::kTimbres,
                             [](const tuning::NamedTimbre& t) { return std::string(t.name) + ", " + std::string(t.description); },
                             ", or ") +
                           ". Default: " + std::string(tuning::timbreName(tuning::kTimbreDefault)) + ".",
                       [](Invocation& inv, const std::string& value) {
                           const auto timbre = tuning::findTimbre(value);
                           if (!timbre)
                               return "--timbre must be " +
                                      oneOf(tuning::kTimbres, [](const tuning::NamedTimbre& t) { return std::string(t.name); }) +
                                      ", not '" + value + "'";
                           inv.timbre = *timbre;
                           return std::string();
                       }});
    return options;
}

std::vector<Command> buildCommands() {
    // The block length is shown in milliseconds in the texts of analyze and listen.
    const std::string blockSeconds = std::to_string(kBlockMilliseconds) + " ms";
    return {
        {"analyze", "FILE", "read a sound file and print its readings",
         "Reads FILE (any format libsndfile reads: WAV, FLAC, OGG, AIFF...), mixes it to mono, converts it to " +
             std::to_string(kSampleRate) + " Hz and prints one reading per " + blockSeconds +
             " block, with the analysis the tuner's window uses: block, time, status, frequency, note and cents, "
             "tab-separated under a header line. Status is quiet (nothing above the noise level), nopitch or "
             "pitch; a block without a pitch prints '-' for the rest. FILE - reads standard input as a stream "
             "(WAV, AIFF, OGG).",
         analysisOptions()},
        {"listen", "", "listen to a sound input and print its readings",
         "Listens to a device of the sound server (PulseAudio or PipeWire) and prints one reading per " +
             blockSeconds + " block as it comes, like analyze. Ctrl-C stops it.",
         listenOptions()},
        {"devices", "", "list the sound server's input devices",
         "Prints one line per input device: its index, its name, the server's source name and 'default' for "
         "the server's default one, under a header line; then one indented line per input of the device. "
         "The index and either name are what 'listen --device' takes.",
         {}},
        {"instruments", "", "list the instrument names --instrument takes",
         "Prints the instruments the tuner knows, one a line under a header line: the name, exactly as "
         "--instrument takes it, and the transposition in semitones (written pitch minus sounding pitch: a "
         "Bb clarinet reads +2, as its notes are written a whole tone above the sound).",
         {}},
        {"tone", "NOTE|HZ", "play a reference tone",
         "Plays NOTE (A4, C#5, Bb3: scientific pitch, C4 is middle C) at --a4 in the chosen temperament, or a "
         "frequency of " + number(tuning::kToneLowestHz) + " to " + number(tuning::kToneHighestHz) +
             " Hz, on the sound server's output: a " + std::string(tuning::timbreName(tuning::kTimbreDefault)) +
             " at " + number(tuning::kToneLevelDbfs) + " dBFS (or another --timbre) that fades in and out over " +
             number(tuning::kToneFadeSeconds * 1000.0) +
             " ms. It prints the note and its frequency when it starts, and plays for --seconds or until Ctrl-C, "
             "which fades it out.",
         toneOptions()},
    };
}

// Damerau-Levenshtein distance (optimal string alignment), letter case ignored: a swapped pair
// of letters is one slip, as a typist makes it.
std::size_t editDistance(std::string_view a, std::string_view b) {
    // tolower takes the char as unsigned char, so bytes above 0x7F give no negative argument.
    const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    // d[i][j] holds the edits between the first i letters of a and the first j of b; the first row
    // and column count pure insertions and deletions.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // A swap of two neighbouring letters costs one edit: "--jsno" against "--json" comes
            // to 1, not 2.
            if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) && lower(a[i - 2]) == lower(b[j - 1]))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

// --instrument: what the window's instrument picker takes. Several names that fit are offered,
// never guessed between: they differ in what matters ("Clarinet - Bb", "Clarinet - Eb"), and a
// wrong guess would transpose.
std::string takeInstrument(Invocation& inv, const std::string& value) {
    // An exact pick from instrumentForText wins. It sets both the name and the transposition, so
    // notes are read as written for that instrument.
    if (const Instrument* picked = instrumentForText(value)) {
        inv.analysis.instrument = picked->name;
        inv.analysis.tuning.transpose = picked->transpose;
        return {};
    }
    const std::vector<const Instrument*> matches = instrumentsMatching(value);
    // When no name fits, the suggestion comes from edit distance over all instrument names. When
    // none is close, the user is pointed to the list.
    if (matches.empty()) {
        std::vector<std::string_view> names;
        for (const Instrument& i : instruments()) names.push_back(i.name);
        const std::string near = closestMatch(value, names);
        return "unknown instrument '" + value + "'" +
               (near.empty() ? std::string(" (sonorel-cli instruments lists them)") : " (did you mean '" + near + "'?)");
    }
    // With 8 matches, the first 6 are joined by commas, followed by " or 2 more (...)". With 3
    // matches the text is "'a', 'b' or 'c'".
    constexpr std::size_t kOffered = 6;
    const std::size_t shown = std::min(matches.size(), kOffered);
    std::string offer;
    for (std::size_t k = 0; k < shown; ++k) {
        // When more names exist than are offered, the last one shown is joined with a comma,
        // because " or N more" follows it.
        if (k > 0) offer += k + 1 == shown && matches.size() <= kOffered ? " or " : ", ";
        offer += "'" + std::string(matches[k]->name) + "'";
    }
    if (matches.size() > kOffered)
        offer += " or " + std::to_string(matches.size() - kOffered) + " more (sonorel-cli instruments lists them)";
    return "'" + value + "' fits " + std::to_string(matches.size()) + " instruments (did you mean " + offer + "?)";
}

// Splits on whitespace, so runs of spaces and newlines in the text collapse to single spaces.
// firstColumn tells where the cursor already stands, and each new line is indented by indent.
void printWrapped(std::FILE* out, std::string_view text, std::size_t indent, std::size_t firstColumn) {
    std::size_t column = firstColumn;
    std::istringstream words{std::string(text)};
    bool lineStart = true;
    for (std::string word; words >> word;) {
        // The word and the space before it must end by column 79. The first word of a line is
        // never moved, so a word longer than the width stays on its own line.
        if (!lineStart && column + 1 + word.size() > kHelpWidth) {
            std::fprintf(out, "\n%*s", static_cast<int>(indent), "");
            column = indent;
            lineStart = true;
        }
        if (!lineStart) {
            std::fputc(' ', out);
            ++column;
        }
        std::fputs(word.c_str(), out);
        column += word.size();
        lineStart = false;
    }
    // The text always ends with a newline, even when it holds no words.
    std::fputc('\n', out);
}

void printExitCodes(std::FILE* out) {
    std::fprintf(out, "\nExit status: %d fine, %d a file or sound server problem, %d a usage error.\n", kExitOk,
                 kExitFailure, kExitUsage);
}

}  // namespace

// Each apply returns an empty string when the value is taken and an error message otherwise; the
// message becomes the usage error.
std::vector<Option> analysisOptions() {
    return {
        {"--noise-level", "auto|N",
         "The noise gate. auto measures the room's background level while no note sounds and lets through "
         "what stands clearly above it, so a soft note is read to the end of its ring and steady room noise, "
         "hum or a fan are not. N, a whole number of sample units from " +
             range(tuning::kNoiseLevelMin, tuning::kNoiseLevelMax) +
             ", is a fixed threshold: a block is analysed only when one sample of its first quarter rises above "
             "it. Default: auto.",
         [](Invocation& inv, const std::string& value) {
             // Only the exact, lower-case word auto selects the measured gate.
             if (value == "auto") {
                 inv.analysis.tuning.autoNoiseLevel = true;
                 return std::string();
             }
             const auto v = parseWhole(value, tuning::kNoiseLevelMin, tuning::kNoiseLevelMax);
             if (!v)
                 return "--noise-level must be auto or a whole number from " +
                        range(tuning::kNoiseLevelMin, tuning::kNoiseLevelMax) + ", not '" + value + "'";
             inv.analysis.tuning.noiseLevel = static_cast<std::int16_t>(*v);
             // A fixed level turns auto off, so whichever of "auto" and N comes last on the line
             // wins.
             inv.analysis.tuning.autoNoiseLevel = false;
             return std::string();
         }},
        {"--a4", "HZ",
         "Reference frequency of A4 in whole hertz, " + range(tuning::kA4Min, tuning::kA4Max) +
             ". Default: " + std::to_string(tuning::kA4Default) + ".",
         [](Invocation& inv, const std::string& value) {
             const auto v = parseWhole(value, tuning::kA4Min, tuning::kA4Max);
             if (!v)
                 return "--a4 must be a whole number of hertz from " + range(tuning::kA4Min, tuning::kA4Max) +
                        ", not '" + value + "'";
             inv.analysis.tuning.a4 = static_cast<int>(*v);
             return std::string();
         }},
        {"--instrument", "NAME",
         "Name notes as written for this instrument: its name as 'sonorel-cli instruments' lists it (quote "
         "it), or words that start words of that one name, letter case ignored ('horn f' is Horn - F (most "
         "common)). Default: " +
             std::string(tuning::kInstrumentDefault) + ", which does not transpose.",
         takeInstrument},
        {"--temperament", "NAME|FILE.scl",
         "The temperament the notes are tuned to: " +
             oneOf(tuning::namedTemperaments(), [](const tuning::NamedTemperament& t) { return std::string(t.name); },
                   ", ") +
             ", or a Scala .scl file of 12 notes that repeats at the octave. Cents are measured from its notes (tone "
             "plays them), A staying at --a4. Default: " +
             std::string(tuning::kTemperamentDefault) + ".",
         [](Invocation& inv, const std::string& value) {
             // The key may come before or after: it is kept apart from the scale.
             std::string error;
             // The key already set is passed in and kept, so --key may come before or after
             // --temperament. resolveTemperament fills error when it fails.
             auto t = tuning::resolveTemperament(value, inv.analysis.tuning.temperament.key, error);
             if (!t) return error;
             inv.analysis.tuning.temperament = std::move(*t);
             return std::string();
         }},
        {"--key", "NOTE",
         "The key the temperament is built on (its 1/1): C, C#, Db, D ... B. A stays at --a4 whatever the key. "
         "Default: C.",
         [](Invocation& inv, const std::string& value) {
             const auto key = tuning::parseKey(value);
             if (!key) return "--key must be a note name such as C, F# or Bb, not '" + value + "'";
             // Only the key of the temperament chosen so far changes, so a later --temperament
             // keeps this key.
             inv.analysis.tuning.temperament.key = *key;
             return std::string();
         }},
        {"--steady", "",
         "Print the steady needle's value, a robust average of the note's last readings as the tuner's "
         "window shows it, instead of each block's own reading.",
         [](Invocation& inv, const std::string&) {
             inv.analysis.tuning.steady = true;
             return std::string();
         }},
        {"--classic", "",
         "Print the classic detector's coarse reading (to half a sample of period) instead of the refined "
         "one.",
         [](Invocation& inv, const std::string&) {
             inv.analysis.classic = true;
             return std::string();
         }},
        {"--json", "",
         "Print one JSON object a line per block instead of the table, flushed as it is written: block, "
         "time (s), status, frequency (Hz), note and cents, null where there is no pitch; listen adds level "
         "(0 to 100, the window's level bar).",
         [](Invocation& inv, const std::string&) {
             inv.analysis.json = true;
             return std::string();
         }},
    };
}

std::span<const Command> commands() {
    // The table is built on the first call and lives for the whole program; the span views that
    // static vector.
    static const std::vector<Command> table = buildCommands();
    return table;
}

const Command* findCommand(std::string_view name) {
    for (const Command& c : commands()) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

ParseResult parseArguments(const Command& command, std::span<const std::string> args, Invocation& invocation) {
    // Help first, whatever else is on the line: someone who asks for it wants it.
    for (const std::string& a : args) {
        // "--" ends the help scan too, so a "--help" after it is an operand, not a request for
        // help.
        if (a == "--") break;
        if (a == "--help" || a == "-h") return {ParseOutcome::Help, {}};
    }
    const auto usageError = [&](const std::string& message) {
        return ParseResult{ParseOutcome::UsageError, message};
    };
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (!optionsEnded && word == "--") {
            optionsEnded = true;
            continue;
        }
        // A lone "-" is shorter than 2 and so counts as an operand, which is how analyze gets
        // standard input. Every word after "--" is an operand too, even one starting with a dash.
        if (optionsEnded || word.size() < 2 || word[0] != '-') {
            if (command.operand.empty())
                return usageError("takes no arguments ('" + word + "'); " + std::string(kProgram) + " " +
                                  std::string(command.name) + " --help tells more");
            // A second operand is refused, and both words are named.
            if (invocation.operand)
                return usageError("one " + std::string(command.operand) + " at a time ('" + *invocation.operand +
                                  "' and '" + word + "')");
            invocation.operand = word;
            continue;
        }
        // "--a4=440" splits at its first '=' into "--a4" and "440"; any later '=' stays in the
        // value.
        const std::size_t equals = word.find('=');
        const std::string name = word.substr(0, equals);
        const auto option = std::find_if(command.options.begin(), command.options.end(),
                                         [&](const Option& o) { return o.name == name; });
        if (option == command.options.end()) {
            // "--help" is among the candidates, so "--hepl" suggests it even though it is no
            // Option.
            std::vector<std::string_view> names{"--help"};
            for (const Option& o : command.options) names.push_back(o.name);
            const std::string near = closestMatch(name, names);
            return usageError("unknown option '" + name + "'" +
                              (near.empty() ? " (" + std::string(kProgram) + " " + std::string(command.name) +
                                                  " --help lists them)"
                                            : " (did you mean '" + near + "'?)"));
        }
        std::string value;
        if (option->value.empty()) {
            // A flag given a value, such as "--json=1", is refused.
            if (equals != std::string::npos) return usageError(name + " takes no value");
        } else if (equals != std::string::npos) {
            value = word.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // The next word is taken as the value even when it starts with a dash. "--a4 -5" gives
            // the value "-5", which apply then refuses.
            value = args[++i];
        } else {
            return usageError(name + " needs a value (" + std::string(option->value) + ")");
        }
        // The first error ends parsing, so the words after it are not checked.
        if (std::string error = option->apply(invocation, value); !error.empty()) return usageError(error);
    }
    // A missing operand is found only after every word has been read, so an option error is
    // reported first.
    if (!command.operand.empty() && !invocation.operand)
        return usageError("no " + std::string(command.operand) + " given (usage: " + usageLine(command) + ")");
    return {};
}

// Example: "sonorel-cli analyze FILE [OPTIONS]"; a command with no operand and no options, such as
// devices, is just "sonorel-cli devices".
std::string usageLine(const Command& command) {
    std::string line = std::string(kProgram) + " " + std::string(command.name);
    if (!command.operand.empty()) line += " " + std::string(command.operand);
    if (!command.options.empty()) line += " [OPTIONS]";
    return line;
}

void printCommandHelp(std::FILE* out, const Command& command) {
    std::fprintf(out, "Usage: %s\n\n", usageLine(command).c_str());
    printWrapped(out, command.description, 0, 0);
    std::fputs("\nOptions:\n", out);
    // The copy lets the help entry be appended without touching the command table. Its apply is
    // null, but it is only printed, never applied.
    std::vector<Option> listed = command.options;
    listed.push_back({"-h, --help", "", "Print this help and exit.", nullptr});
    for (const Option& o : listed) {
        std::string head(2, ' ');
        head += o.name;
        if (!o.value.empty()) (head += ' ') += o.value;
        std::fputs(head.c_str(), out);
        // "  --noise-level auto|N" is 22 characters, and 22 + 2 is not above 24, so its text
        // follows after two spaces. "  --temperament NAME|FILE.scl" is 29 characters, so its text
        // starts on the next line.
        if (head.size() + 2 > kOptionColumn) {
            std::fprintf(out, "\n%*s", static_cast<int>(kOptionColumn), "");
        } else {
            std::fprintf(out, "%*s", static_cast<int>(kOptionColumn - head.size()), "");
        }
        // Indent and start column are both 24, because the padding or the new line has put the
        // cursor there.
        printWrapped(out, o.help, kOptionColumn, kOptionColumn);
    }
    printExitCodes(out);
}

void printOverallUsage(std::FILE* out) {
    bool first = true;
    for (const Command& c : commands()) {
        // Only the first line says "Usage:"; the others are padded with six spaces so the commands
        // line up under it.
        std::fprintf(out, "%s %s\n", first ? "Usage:" : "      ", usageLine(c).c_str());
        first = false;
    }
    std::fprintf(out, "       %s --version | --help\n", kProgram.data());
}

void printOverallHelp(std::FILE* out, std::string_view appTitle) {
    printOverallUsage(out);
    std::fprintf(out, "\nThe %.*s tuner's analysis in a terminal.\n\nCommands:\n", static_cast<int>(appTitle.size()),
                 appTitle.data());
    for (const Command& c : commands()) {
        // Each command name is padded to 14 columns, so the summaries line up.
        std::fprintf(out, "  %-14s%s\n", std::string(c.name).c_str(), std::string(c.summary).c_str());
    }
    std::fputc('\n', out);
    printWrapped(out,
                 "'" + std::string(kProgram) + " COMMAND --help' (or '" + std::string(kProgram) +
                     " help COMMAND') lists the options of a command; 'man " + std::string(kProgram) + "' tells more.",
                 0, 0);
    printExitCodes(out);
}

std::string closestMatch(std::string_view typed, std::span<const std::string_view> candidates,
                         std::size_t maxEdits) {
    // The letters after any leading dashes are counted: "--js" has a core of 2, and an all-dash
    // word has a core of 0.
    const std::size_t core = typed.size() - std::min(typed.find_first_not_of('-'), typed.size());
    // Short words are two edits from anything: allow one slip there.
    const std::size_t allowed = std::min(maxEdits, core <= 4 ? std::size_t{1} : std::size_t{2});
    std::string best;
    std::size_t bestDistance = allowed + 1;
    for (const std::string_view c : candidates) {
        const std::size_t d = editDistance(typed, c);
        // The strict < keeps the first of several candidates at the same distance.
        if (d <= allowed && d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    // The prefix fallback runs only when no close match was found and at least two letters were
    // typed.
    if (!best.empty() || core < 2) return best;
    std::string prefixed;
    for (const std::string_view c : candidates) {
        // A distance of 0 over the candidate's first letters means it starts with what was typed,
        // case ignored: "--stea" finds "--steady". A second such candidate returns empty, so
        // nothing is guessed.
        if (c.size() > typed.size() && editDistance(typed, c.substr(0, typed.size())) == 0) {
            if (!prefixed.empty()) return {};
            prefixed = c;
        }
    }
    return prefixed;
}

}  // namespace sonorel::cli
