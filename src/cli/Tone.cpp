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
    std::fprintf(stderr, "sonorel-cli tone: %s\n", message.c_str());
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
        char refusal[200];
        std::snprintf(refusal, sizeof refusal, "is neither a note such as A4, C#5 or Bb3 nor a frequency from %.0f to %.0f Hz",
                      kToneLowestHz, kToneHighestHz);
        return usage("'" + pitch + "' " + refusal);
    }

    int argc = 1;
    char programName[] = "sonorel-cli";
    char* argv[] = {programName, nullptr};
    QCoreApplication app(argc, argv);

    PulsePlayer player(nullptr, serverClientName());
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

    player.play(hz, invocation.timbre, QString::fromStdString(invocation.device.value_or("")), invocation.seconds.value_or(0.0));
    if (!player.isPlaying()) return kExitFailure;  // failed() has said why
    return app.exec();
}

}  // namespace sonorel::cli
