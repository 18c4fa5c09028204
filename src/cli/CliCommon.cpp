#include "cli/CliCommon.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "analysis/NoteNaming.h"
#include "tuning/Instruments.h"

namespace sonorel::cli {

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

bool takeAnalysisOption(const std::vector<std::string>& args, std::size_t& i, AnalysisOptions& options,
                        std::string& error) {
    const std::string& name = args[i];
    if (name == "--classic" || name == "--steady") {
        (name == "--classic" ? options.classic : options.tuning.steady) = true;
        ++i;
        return true;
    }
    if (name != "--noise-level" && name != "--a4" && name != "--instrument" && name != "--temperament" && name != "--key") {
        return false;
    }
    if (i + 1 >= args.size()) {
        error = name + " needs a value";
        return true;
    }
    const std::string& value = args[i + 1];
    if (name == "--noise-level") {
        const auto v = parseWhole(value, tuning::kNoiseLevelMin, tuning::kNoiseLevelMax);
        if (!v) {
            error = "--noise-level must be a whole number from " + std::to_string(tuning::kNoiseLevelMin) + " to " +
                    std::to_string(tuning::kNoiseLevelMax) + ", not '" + value + "'";
            return true;
        }
        options.tuning.noiseLevel = static_cast<std::int16_t>(*v);
    } else if (name == "--a4") {
        const auto v = parseWhole(value, tuning::kA4Min, tuning::kA4Max);
        if (!v) {
            error = "--a4 must be a whole number of hertz from " + std::to_string(tuning::kA4Min) + " to " +
                    std::to_string(tuning::kA4Max) + ", not '" + value + "'";
            return true;
        }
        options.tuning.a4 = static_cast<int>(*v);
    } else if (name == "--temperament") {
        // The key may come before or after: it is kept apart from the scale.
        auto t = tuning::resolveTemperament(value, options.tuning.temperament.key, error);
        if (!t) return true;
        options.tuning.temperament = std::move(*t);
    } else if (name == "--key") {
        const auto key = tuning::parseKey(value);
        if (!key) {
            error = "--key must be a note name such as C, F# or Bb, not '" + value + "'";
            return true;
        }
        options.tuning.temperament.key = *key;
    } else {
        const auto t = lookupTranspose(value);
        if (!t) {
            error = "unknown instrument '" + value + "' (names are matched exactly, e.g. 'Clarinet - Bb (most common)')";
            return true;
        }
        options.instrument = value;
        options.tuning.transpose = *t;
    }
    i += 2;
    return true;
}

std::optional<double> parseSeconds(const std::string& text) {
    double value = 0.0;
    const char* last = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), last, value);
    if (text.empty() || ec != std::errc() || ptr != last || !(value > 0.0) || value > 31'536'000.0) return std::nullopt;
    return value;
}

void printHeader(std::FILE* out) {
    std::fputs("block\ttime\tstatus\tfrequency\tnote\tcents\n", out);
    std::fflush(out);
}

void printBlock(std::FILE* out, long blockNumber, double startSeconds, const tuning::Reading& reading,
                const AnalysisOptions& options) {
    BlockStatus shown = reading.status;
    if (options.classic) {
        if (shown != BlockStatus::Quiet) shown = reading.classicFrequency > 0.0F ? BlockStatus::Pitch : BlockStatus::NoPitch;
    } else if (reading.state != tuning::ReadingState::Live) {
        shown = shown == BlockStatus::Quiet ? BlockStatus::Quiet : BlockStatus::NoPitch;
    }
    const char* status = shown == BlockStatus::Quiet     ? "quiet"
                         : shown == BlockStatus::NoPitch ? "nopitch"
                                                         : "pitch";
    if (shown != BlockStatus::Pitch) {
        std::fprintf(out, "%ld\t%.3f\t%s\t-\t-\t-\n", blockNumber, startSeconds, status);
    } else {
        const double hz = options.classic ? static_cast<double>(reading.classicFrequency) : reading.frequency;
        const NoteReading note =
            tuning::readTemperedNote(hz, options.tuning.a4, options.tuning.transpose, options.tuning.temperament.offsets());
        // A reading that rounds to zero is in tune: print it as +0.00, never -0.00.
        const double cents = std::abs(note.cents) < 0.005 ? 0.0 : note.cents;
        std::fprintf(out, "%ld\t%.3f\t%s\t%.4f\t%s\t%+.2f\n", blockNumber, startSeconds, status, hz,
                     noteName(note.writtenNote).c_str(), cents);
    }
    std::fflush(out);
}

}  // namespace sonorel::cli
