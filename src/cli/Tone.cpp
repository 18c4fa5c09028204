// sonorel-cli tone: the reference tone in a terminal.
#include <QCoreApplication>
#include <QSocketNotifier>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "capture/PulsePlayer.h"
#include "cli/CliCommon.h"
#include "cli/Commands.h"
#include "cli/StopSignals.h"
#include "tuning/Temperament.h"

namespace sonorel::cli {
namespace {

// Audible, and below what 44100 Hz samples can carry.
constexpr double kMinHz = 20.0;
constexpr double kMaxHz = 19000.0;

struct ToneOptions {
    AnalysisOptions analysis;  // A4 and temperament, taken as analyze and listen take them
    std::optional<double> seconds;
    std::string device;
    capture::Timbre timbre = capture::Timbre::Sine;
};

// The options of `tone` beyond the tuning ones: name, then what its value does (an error or "").
using Setter = std::function<std::string(const std::string& value, ToneOptions&)>;
struct ToneOption {
    const char* name;
    Setter set;
};

const ToneOption kToneOptions[] = {
    {"--seconds",
     [](const std::string& v, ToneOptions& o) -> std::string {
         o.seconds = parseSeconds(v);
         return o.seconds ? "" : "--seconds must be a number above 0, not '" + v + "'";
     }},
    {"--device",
     [](const std::string& v, ToneOptions& o) -> std::string {
         o.device = v;
         return v.empty() ? "--device needs a sink name" : "";
     }},
    {"--timbre",
     [](const std::string& v, ToneOptions& o) -> std::string {
         if (v == "sine") o.timbre = capture::Timbre::Sine;
         else if (v == "soft") o.timbre = capture::Timbre::Soft;
         else return "--timbre must be sine or soft, not '" + v + "'";
         return "";
     }},
};

bool isTuningOption(const std::string& name) { return name == "--a4" || name == "--temperament" || name == "--key"; }

std::optional<double> parseHz(const std::string& text) {
    double hz = 0.0;
    const char* last = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), last, hz);
    if (text.empty() || ec != std::errc() || ptr != last || !(hz >= kMinHz && hz <= kMaxHz)) return std::nullopt;
    return hz;
}

int usage(const std::string& message) {
    std::fprintf(stderr, "sonorel-cli tone: %s\n", message.c_str());
    return kExitUsage;
}

}  // namespace

int toneCommand(const std::vector<std::string>& args) {
    ToneOptions options;
    std::optional<std::string> pitch;
    for (std::size_t i = 0; i < args.size();) {
        const std::string& name = args[i];
        if (isTuningOption(name)) {
            std::string error;
            takeAnalysisOption(args, i, options.analysis, error);
            if (!error.empty()) return usage(error);
            continue;
        }
        if (!name.starts_with("--")) {
            if (pitch) return usage("one note at a time ('" + *pitch + "' and '" + name + "')");
            pitch = name;
            ++i;
            continue;
        }
        const ToneOption* option = nullptr;
        for (const ToneOption& o : kToneOptions)
            if (name == o.name) option = &o;
        if (option == nullptr) return usage("unknown option '" + name + "'");
        if (i + 1 >= args.size()) return usage(name + " needs a value");
        if (const std::string error = option->set(args[i + 1], options); !error.empty()) return usage(error);
        i += 2;
    }
    if (!pitch) return usage("no note given (usage: sonorel-cli tone NOTE|HZ [options])");

    const tuning::Options& tuning = options.analysis.tuning;
    double hz = 0.0;
    std::string label;
    if (const auto midi = tuning::parseNote(*pitch)) {
        hz = tuning::temperedFrequency(*midi, tuning.a4, tuning.temperament);
        label = noteName(*midi);
        if (!(hz >= kMinHz && hz <= kMaxHz)) {
            char range[160];
            std::snprintf(range, sizeof range, "%s is %.1f Hz, outside the %.0f to %.0f Hz a tone can have", label.c_str(),
                          hz, kMinHz, kMaxHz);
            return usage(range);
        }
    } else if (const auto given = parseHz(*pitch)) {
        hz = *given;
        label = "tone";
    } else {
        return usage("'" + *pitch + "' is neither a note such as A4, C#5 or Bb3 nor a frequency from 20 to 19000 Hz");
    }

    int argc = 1;
    char programName[] = "sonorel-cli";
    char* argv[] = {programName, nullptr};
    QCoreApplication app(argc, argv);

    PulsePlayer player(nullptr, QStringLiteral("Sonorel command line"));
    // A terminal has no keys to answer: a longer buffer rides out a busy machine.
    player.setLatency(std::chrono::milliseconds(250));
    QObject::connect(&player, &PulsePlayer::finished, &app, [&] { app.exit(kExitOk); });
    QObject::connect(&player, &PulsePlayer::failed, &app, [&](const QString& reason) {
        std::fprintf(stderr, "sonorel-cli tone: %s\n", qPrintable(reason));
        app.exit(kExitFailure);
    });
    QObject::connect(&player, &PulsePlayer::started, &app, [&] {
        std::printf("%s\t%.4f Hz\n", label.c_str(), hz);
        std::fflush(stdout);
    });

    const StopSignals stopSignals;
    QSocketNotifier stopNotifier(stopSignals.readEnd(), QSocketNotifier::Read);
    QObject::connect(&stopNotifier, &QSocketNotifier::activated, &app, [&] {
        stopNotifier.setEnabled(false);
        player.stop();  // fades out; finished() ends the loop
    });

    player.play(hz, options.timbre, QString::fromStdString(options.device), options.seconds.value_or(0.0));
    if (!player.isPlaying()) return kExitFailure;  // failed() has said why
    return app.exec();
}

}  // namespace sonorel::cli
