// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "analysis/SoundFormat.h"
#include "capture/Levels.h"
#include "capture/PulseRecorder.h"
#include "cli/CliCommon.h"
#include "cli/Commands.h"
#include "cli/StopSignals.h"

namespace sonorel::cli {

namespace {

// A device by index or by name (the description shown to users, or the server's source name).
std::optional<QString> findDevice(const QList<RecorderDevice>& devices, const std::string& wanted) {
    if (const auto index = parseWhole(wanted, 0, static_cast<long>(devices.size()) - 1))
        return devices[static_cast<qsizetype>(*index)].id;
    const QString name = QString::fromStdString(wanted);
    for (const RecorderDevice& device : devices)
        if (device.name == name || device.id == name) return device.id;
    return std::nullopt;
}

// An input of the chosen device by index or by name (its name or the server's port name).
std::optional<QString> findInput(const AudioRecorder& recorder, const std::string& wanted) {
    const QList<RecorderDevice> devices = recorder.deviceList();
    const auto device = std::find_if(devices.begin(), devices.end(),
                                     [&](const RecorderDevice& d) { return d.id == recorder.deviceId(); });
    if (device == devices.end() || device->inputs.isEmpty()) return std::nullopt;
    const QList<RecorderInput>& inputs = device->inputs;
    if (const auto index = parseWhole(wanted, 0, static_cast<long>(inputs.size()) - 1))
        return inputs[static_cast<qsizetype>(*index)].id;
    const QString name = QString::fromStdString(wanted);
    for (const RecorderInput& input : inputs)
        if (input.name == name || input.id == name) return input.id;
    return std::nullopt;
}

}  // namespace

int listenCommand(const Invocation& invocation) {
    const AnalysisOptions& options = invocation.analysis;
    const std::optional<std::string>& deviceArg = invocation.device;
    const std::optional<std::string>& inputArg = invocation.input;
    const std::optional<double>& seconds = invocation.seconds;

    int argc = 1;
    char programName[] = "sonorel-cli";
    char* argv[] = {programName, nullptr};
    QCoreApplication app(argc, argv);

    PulseRecorder recorder(nullptr, serverClientName());
    if (!awaitDevices(recorder, "listen")) return kExitFailure;
    if (recorder.deviceList().isEmpty()) {
        std::fputs("sonorel-cli listen: the sound server has no input device\n", stderr);
        return kExitFailure;
    }
    if (deviceArg) {
        const auto device = findDevice(recorder.deviceList(), *deviceArg);
        if (!device) {
            std::fprintf(stderr, "sonorel-cli listen: no such device '%s' (sonorel-cli devices lists them)\n",
                         deviceArg->c_str());
            return kExitFailure;
        }
        recorder.chooseDevice(*device);
    }
    if (inputArg) {
        const auto input = findInput(recorder, *inputArg);
        if (!input) {
            std::fprintf(stderr, "sonorel-cli listen: no such input '%s' on '%s'\n", inputArg->c_str(),
                         qPrintable(recorder.deviceName()));
            return kExitFailure;
        }
        recorder.chooseInput(*input);
    }
    recorder.setLevelInterval(0);

    // Counting blocks of sound, not wall time, so --seconds 2 covers 20 blocks however the
    // machine is loaded. The recorder numbers blocks with the ones it had to drop, so a slow
    // terminal shows a gap in the numbers and the times stay true.
    const long lastBlock = seconds ? std::max(1L, std::lround(std::ceil(*seconds * kBlocksPerSecond - 1e-9))) : 0;
    long blockNumber = 0;
    tuning::TuningSession session(options.tuning);
    QObject::connect(&recorder, &AudioRecorder::blockReady, &app, [&](std::int64_t nBlock, const SampleBlock& block) {
        // exit() ends the loop only once the events already queued are handled: on a loaded
        // machine the next block may be among them, and --seconds means that many blocks.
        if (lastBlock > 0 && blockNumber >= lastBlock) return;
        // Blocks lost on the way leave a hole in the sound, which the session measures by the numbers.
        blockNumber = nBlock;
        const std::int32_t level = capture::levelFromPeak(capture::blockPeak(block));
        printBlock(stdout, blockNumber, session.feed(nBlock, block), options, level);
        if (lastBlock > 0 && blockNumber >= lastBlock) app.exit(kExitOk);
    });
    QObject::connect(&recorder, &AudioRecorder::failed, &app, [&](const QString& reason) {
        std::fprintf(stderr, "sonorel-cli listen: %s\n", qPrintable(reason));
        app.exit(kExitFailure);
    });

    const StopSignals stopSignals;
    QSocketNotifier stopNotifier(stopSignals.readEnd(), QSocketNotifier::Read);
    QObject::connect(&stopNotifier, &QSocketNotifier::activated, &app, [&] { app.exit(kExitOk); });

    const QString deviceName = recorder.deviceName();
    constexpr int kStallMs = PulseRecorder::kStallBlocks * kBlockMilliseconds;
    // Sound that stops coming (a stalled server, a source that went silent at the driver) must
    // not pass for a short run: with --seconds, a stall ends listen with an error. Without it,
    // listen runs until stopped and says so once.
    QObject::connect(&recorder, &AudioRecorder::stalled, &app, [&] {
        if (!seconds) {
            std::fprintf(stderr, "sonorel-cli listen: no sound has come from '%s' for %d ms\n", qPrintable(deviceName),
                         kStallMs);
            return;
        }
        if (blockNumber >= lastBlock) return;  // the run is whole; its end is only queued
        std::fprintf(stderr, "sonorel-cli listen: no sound came from '%s' for %d ms, after %ld of %ld blocks\n",
                     qPrintable(deviceName), kStallMs, blockNumber, lastBlock);
        app.exit(kExitFailure);
    });
    // A backstop for a source that never starts: the run must be over a little after its sound.
    QTimer overdue;
    if (seconds) {
        overdue.setSingleShot(true);
        QObject::connect(&overdue, &QTimer::timeout, &app, [&] {
            if (blockNumber >= lastBlock) return;
            std::fprintf(stderr, "sonorel-cli listen: only %ld of %ld blocks came from '%s' in %.1f s\n", blockNumber,
                         lastBlock, qPrintable(deviceName), *seconds + 2.0);
            app.exit(kExitFailure);
        });
        overdue.start(static_cast<int>(std::min(*seconds * 1000.0 + 2000.0, 2.0e9)));
    }

    QObject::connect(&recorder, &AudioRecorder::started, &app, [&] { printHeader(stdout, options); });
    recorder.start();
    const int code = app.exec();
    recorder.stop();
    const std::int64_t lost = recorder.lostBlocks();
    const std::int64_t dropped = recorder.droppedBlocks();
    if (code == kExitOk && lost + dropped > 0)
        std::fprintf(stderr,
                     "sonorel-cli listen: %lld blocks missing: %lld lost by the sound server, %lld dropped because "
                     "the output fell behind\n",
                     static_cast<long long>(lost + dropped), static_cast<long long>(lost),
                     static_cast<long long>(dropped));
    return code;
}

}  // namespace sonorel::cli
