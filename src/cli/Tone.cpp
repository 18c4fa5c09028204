// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
// sonorel-cli tone: the reference tone in a terminal.
#include <QCoreApplication>
#include <QSocketNotifier>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "capture/PulsePlayer.h"
#include "cli/CliCommon.h"
#include "cli/Commands.h"
#include "cli/StopSignals.h"
#include "tuning/ReferenceTone.h"
#include "tuning/Temperament.h"

namespace sonorel::cli {
namespace {

using tuning::kToneHighestHz;
using tuning::kToneLowestHz;

std::optional<double> parseHz(const std::string& text) {
    const auto hz = parseNumber(text);
    if (!hz || !(*hz >= kToneLowestHz && *hz <= kToneHighestHz)) return std::nullopt;
    return hz;
}

int usage(const std::string& message) {
    say("tone", message);
    return kExitUsage;
}

}  // namespace

int toneCommand(const Invocation& invocation) {
    const tuning::Options& tuning = invocation.analysis.tuning;
    const std::string pitch = invocation.operand.value_or("");
    double hz = 0.0;
    std::string label;
    if (const auto midi = tuning::parseNote(pitch)) {
        hz = tuning::temperedFrequency(*midi, tuning.a4, tuning.temperament);
        label = noteName(*midi);
        if (!(hz >= kToneLowestHz && hz <= kToneHighestHz)) {
            char range[160];
            std::snprintf(range, sizeof range, "%s is %.1f Hz, outside the %.0f to %.0f Hz a tone can have", label.c_str(),
                          hz, kToneLowestHz, kToneHighestHz);
            return usage(range);
        }
    } else if (const auto given = parseHz(pitch)) {
        hz = *given;
        label = "tone";
    } else {
        char range[80];
        std::snprintf(range, sizeof range, "from %.0f to %.0f Hz", kToneLowestHz, kToneHighestHz);
        return usage(quote(pitch) + " is neither a note such as A4, C#5 or Bb3 nor a frequency " + range);
    }

    int argc = 1;
    char programName[] = "sonorel-cli";
    char* argv[] = {programName, nullptr};
    QCoreApplication app(argc, argv);

    PulsePlayer player(nullptr, serverClientName());
    const bool timed = invocation.seconds.has_value();
    QObject::connect(&player, &PulsePlayer::finished, &app, [&] { app.exit(kExitOk); });
    QObject::connect(&player, &PulsePlayer::failed, &app, [&](const QString& reason) {
        say("tone", reason.toStdString());
        app.exit(kExitFailure);
    });
    QObject::connect(&player, &PulsePlayer::started, &app, [&] {
        std::printf("%s\t%.4f Hz\n", label.c_str(), hz);
        if (const OutputStatus written = flushOutput(stdout); !written.ok()) {
            player.cut();
            app.exit(outputFailed("tone", written));
        }
    });
    // A server that takes no more sound would hold a timed tone for as long as it stays stopped:
    // the tone cannot be what was asked, so it ends with an error. An endless one goes on, and
    // Ctrl-C ends it within the stop's bound.
    QObject::connect(&player, &PulsePlayer::stalled, &app, [&] {
        if (timed) {
            say("tone", "the sound server stopped taking the tone's sound (nothing for a second); the tone ends early");
            player.cut();
            app.exit(kExitFailure);
        } else {
            say("tone", "the sound server has stopped taking the tone's sound; Ctrl-C ends it");
        }
    });

    // The first Ctrl-C (or SIGTERM) fades the tone out, which takes a second at most; a second
    // one ends it at once.
    const StopSignals stopSignals;
    QSocketNotifier stopNotifier(stopSignals.readEnd(), QSocketNotifier::Read);
    int signalsHeard = 0;
    QObject::connect(&stopNotifier, &QSocketNotifier::activated, &app, [&] {
        signalsHeard += stopSignals.drain();
        if (signalsHeard >= 2) {
            player.cut();
            app.exit(kExitOk);
        } else {
            player.stop();  // finished() ends the loop
        }
    });

    player.play(hz, invocation.timbre, QString::fromStdString(invocation.device.value_or("")), invocation.seconds.value_or(0.0));
    if (!player.isPlaying()) return kExitFailure;  // failed() has said why
    return app.exec();
}

}  // namespace sonorel::cli
