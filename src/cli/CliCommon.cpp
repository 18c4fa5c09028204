// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "cli/CliCommon.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <cmath>

#include <nlohmann/json.hpp>

#include "analysis/BlockAnalysis.h"
#include "analysis/NoteNaming.h"
#include "tuning/StringTuner.h"

namespace sonorel::cli {

// from_chars takes a leading minus but no plus sign or spaces, so "+5" and " 5" are refused; ptr
// != last refuses trailing text such as "5x", and a number too large for long sets ec. Example:
// parseWhole("440", 1, 1000) gives 440, and "1001" gives nullopt.
std::optional<long> parseWhole(const std::string& text, long lo, long hi) {
    long value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (text.empty() || ec != std::errc() || ptr != last || value < lo || value > hi) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> parseNumber(const std::string& text) {
    double value = 0.0;
    const char* last = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), last, value);
    if (text.empty() || ec != std::errc() || ptr != last) return std::nullopt;
    return value;
}

// Walks the text byte by byte. Printable ASCII is copied, and tab, newline and return are written
// by name. Other C0 controls and DEL become \xHH, so an ESC byte prints as the four characters
// \x1b. Bytes from 0x80 up are checked as UTF-8 sequences below.
std::string shown(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    const auto escape = [&](unsigned char byte) {
        out += "\\x";
        out += kHex[byte >> 4];
        out += kHex[byte & 0xF];
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            if (lead == '\t') out += "\\t";
            else if (lead == '\n') out += "\\n";
            else if (lead == '\r') out += "\\r";
            else if (lead < 0x20 || lead == 0x7F) escape(lead);
            else out += static_cast<char>(lead);
            ++i;
            continue;
        }
        // A whole UTF-8 sequence passes, unless it is a C1 control; a byte that starts none,
        // or an overlong or broken sequence, is escaped by itself.
        const std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
        bool whole = length > 0 && i + length <= text.size();
        // The code point starts with the lead's payload bits, and each continuation byte shifts in
        // six more. Example: é is C3 A9, so 0x03 << 6 | 0x29 = 0xE9.
        std::uint32_t code = length == 2 ? lead & 0x1FU : length == 3 ? lead & 0x0FU : lead & 0x07U;
        for (std::size_t k = 1; whole && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            // The check stops at the first byte that is not 10xxxxxx. Only the lead is then
            // escaped, and the bytes after it are judged afresh on the next pass.
            whole = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3FU);
        }
        // Refuses overlong three-byte forms below U+0800 and the surrogates U+D800 to U+DFFF. It
        // also refuses four-byte forms below U+10000 or above U+10FFFF.
        whole = whole && !(length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) &&
                !(length == 4 && (code < 0x10000 || code > 0x10FFFF));
        if (!whole) {
            escape(lead);
            ++i;
        } else if (code >= 0x80 && code <= 0x9F) {
            for (std::size_t k = 0; k < length; ++k) escape(static_cast<unsigned char>(text[i + k]));
            i += length;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

void say(std::string_view command, std::string_view message) {
    // %.*s prints the command view without needing a terminator; an empty command also drops the
    // space, giving "sonorel-cli: message".
    std::fprintf(stderr, "sonorel-cli%s%.*s: %s\n", command.empty() ? "" : " ", static_cast<int>(command.size()),
                 command.data(), shown(message).c_str());
}

std::string quote(std::string_view value) {
    constexpr std::size_t kLongest = 60;
    std::string quoted(1, '\'');
    if (value.size() <= kLongest) {
        quoted.append(value);
        quoted += '\'';
        return quoted;
    }
    // Cut on a character boundary, never inside a UTF-8 sequence.
    std::size_t cut = kLongest;
    while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
    quoted.append(value.substr(0, cut));
    quoted.append("\u2026' (");
    // The count is value.size(), the byte length of the whole value.
    quoted.append(std::to_string(value.size()));
    quoted.append(" characters)");
    return quoted;
}

std::string namedInput(std::string message, bool standardInput) {
    // Only a message that begins with kStandardInput is rewritten, e.g. "/dev/stdin: bad header"
    // becomes "standard input: bad header"; a real file's messages pass unchanged.
    if (standardInput && message.starts_with(kStandardInput)) message.replace(0, kStandardInput.size(), "standard input");
    return message;
}

OutputStatus flushOutput(std::FILE* out) {
    // EIO stands in when the library reports a failure without setting errno. ferror also catches
    // a failed earlier write whose error flag stays set on the stream.
    if (std::fflush(out) != 0) return {errno != 0 ? errno : EIO};
    if (std::ferror(out) != 0) return {errno != 0 ? errno : EIO};
    return {};
}

int outputFailed(std::string_view command, OutputStatus status) {
    // A closed pipe ends the command without a message; any other error is reported with
    // strerror's text.
    if (status.error == EPIPE) return kExitReaderGone;
    say(command, std::string("cannot write the output: ") + std::strerror(status.error));
    return kExitFailure;
}

OutputStatus printHeader(std::FILE* out, const AnalysisOptions& options) {
    if (options.json) return {};
    std::fputs(options.strings ? "block\ttime\tstatus\tfrequency\tnote\tstring\tcents\n"
                               : "block\ttime\tstatus\tfrequency\tnote\tcents\n",
               out);
    return flushOutput(out);
}

OutputStatus printReading(std::FILE* out, const tuning::Reading& reading, const AnalysisOptions& options,
                          std::optional<std::int32_t> level) {
    const std::int64_t blockNumber = reading.block;
    const double startSeconds = reading.seconds;
    BlockStatus shown = reading.status;
    // Under --classic the classic detector alone decides between pitch and nopitch, but a quiet
    // block stays quiet. Otherwise a reading that is not Live, such as a held one, prints as
    // nopitch.
    if (options.classic) {
        if (shown != BlockStatus::Quiet) shown = reading.classicFrequency > 0.0F ? BlockStatus::Pitch : BlockStatus::NoPitch;
    } else if (reading.state != tuning::ReadingState::Live) {
        shown = shown == BlockStatus::Quiet ? BlockStatus::Quiet : BlockStatus::NoPitch;
    }
    const char* status = shown == BlockStatus::Quiet     ? "quiet"
                         : shown == BlockStatus::NoPitch ? "nopitch"
                                                         : "pitch";
    double hz = 0.0;
    std::string note;
    std::string string;  // under --strings
    double cents = 0.0;
    if (shown == BlockStatus::Pitch) {
        hz = options.classic ? static_cast<double>(reading.classicFrequency) : reading.frequency;
        const NoteReading named =
            tuning::readTemperedNote(hz, options.tuning.a4, options.tuning.transpose, options.tuning.temperament.offsets());
        note = noteName(named.writtenNote);
        cents = named.cents;
        if (options.strings) {
            // Under --strings the cents are replaced by the distance from the nearest string's
            // target, not from the tempered note.
            const tuning::StringMatch match = tuning::nearestString(*options.strings, hz, options.tuning.a4);
            string = noteName(options.strings->notes[static_cast<std::size_t>(match.string)]);
            cents = match.cents;
        }
        // A reading that rounds to zero is in tune: print it as +0.00, never -0.00.
        if (std::abs(cents) < 0.005) cents = 0.0;
    }

    if (options.json) {
        // Rounded as the table prints them: more digits than the analysis resolves are noise.
        const auto rounded = [](double v, double scale) {
            // Because -0.0 == 0.0, the check returns a positive zero. Rounding -0.0004 at 1e3
            // would otherwise print -0.0 in the JSON.
            const double r = std::round(v * scale) / scale;
            return r == 0.0 ? 0.0 : r;
        };
        // ordered_json keeps keys in insertion order. The nulls are set first, so a no-pitch line
        // has the same keys in the same order as a pitch line.
        nlohmann::ordered_json line;
        line["block"] = blockNumber;
        line["time"] = rounded(startSeconds, 1e3);
        line["status"] = status;
        line["frequency"] = nullptr;
        line["note"] = nullptr;
        if (options.strings) line["string"] = nullptr;
        line["cents"] = nullptr;
        if (shown == BlockStatus::Pitch) {
            line["frequency"] = rounded(hz, 1e4);
            line["note"] = note;
            if (options.strings) line["string"] = string;
            line["cents"] = rounded(cents, 1e2);
        }
        // Only a caller that passes a level, such as listen, gets the key; analyze leaves it out.
        if (level) line["level"] = *level;
        std::fprintf(out, "%s\n", line.dump().c_str());
    } else if (shown != BlockStatus::Pitch) {
        // A row without pitch keeps every column: dashes stand for frequency, note, the string
        // column under --strings, and cents.
        std::fprintf(out, "%lld\t%.3f\t%s\t-\t-\t%s-\n", static_cast<long long>(blockNumber), startSeconds, status,
                     options.strings ? "-\t" : "");
    } else {
        std::fprintf(out, "%lld\t%.3f\t%s\t%.4f\t%s\t%s%+.2f\n", static_cast<long long>(blockNumber), startSeconds,
                     status, hz, note.c_str(), options.strings ? (string + "\t").c_str() : "", cents);
    }
    // Every line is flushed as it is written, so a reader of the pipe sees each block at once, and
    // a write failure shows on this line.
    return flushOutput(out);
}

}  // namespace sonorel::cli
