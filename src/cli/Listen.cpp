// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include <QCoreApplication>
#include <QSocketNotifier>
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
#include "cli/StringOutput.h"
#include "tuning/StrumCheck.h"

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
        say("listen", "the sound server has no input device");
        return kExitFailure;
    }
    if (deviceArg) {
        const auto device = findDevice(recorder.deviceList(), *deviceArg);
        if (!device) {
            say("listen", "no such device " + quote(*deviceArg) + " (sonorel-cli devices lists them)");
            return kExitFailure;
        }
        recorder.chooseDevice(*device);
    }
    if (inputArg) {
        const auto input = findInput(recorder, *inputArg);
        if (!input) {
            say("listen", "no such input " + quote(*inputArg) + " on " + quote(recorder.deviceName().toStdString()));
            return kExitFailure;
        }
        recorder.chooseInput(*input);
    }
    recorder.setLevelInterval(0);
    tuning::TuningSession session(options.tuning);
    std::optional<tuning::StrumCheck> strum;
    if (options.strum) {
        strum.emplace(options.strings.value_or(tuning::defaultStringSet()), options.tuning.a4);
        if (!strum->fits()) {
            std::fprintf(stderr, "sonorel-cli listen: %s: too many low strings to read at once\n",
                         tuning::formatStringNotes(strum->set().notes).c_str());
            return kExitUsage;
        }
    }
    // Reading every hop, the recorder's blocks are hops, so that each is read as it comes; the
    // counts below are in its blocks, told in blocks of the tuner's length. The strum check reads
    // whole blocks.
    const auto piece = static_cast<std::int32_t>(strum ? kBlockLength : session.hopSamples());
    recorder.setBlockLength(piece);
    const auto inBlocks = [&](long long pieces) {
        return (pieces * piece + kBlockLength - 1) / kBlockLength;
    };
    const std::string deviceName = quote(recorder.deviceName().toStdString());

    // Counting blocks of sound, not wall time, so --seconds 2 covers 20 blocks however the
    // machine is loaded. The recorder numbers blocks with the ones it had to drop, so a slow
    // terminal shows a gap in the numbers and the times stay true.
    const long lastBlock = seconds ? std::max(1L, std::lround(std::ceil(*seconds * kSampleRate / piece - 1e-9))) : 0;
    long blockNumber = 0;
    bool ended = false;  // the loop's end is asked for; events already queued change nothing
    const auto end = [&](int code) {
        if (ended) return;
        ended = true;
        recorder.stop();
        app.exit(code);
    };
    QObject::connect(&recorder, &AudioRecorder::blockReady, &app, [&](std::int64_t nBlock, const SampleBlock& block) {
        // exit() ends the loop only once the events already queued are handled: on a loaded
        // machine the next block may be among them, and --seconds means that many blocks.
        if (ended) return;
        // Blocks lost on the way leave a hole in the sound, which the session measures by the
        // numbers; the strum check's window would join the sound on both sides of it.
        if (strum && nBlock != blockNumber + 1) strum->release();
        blockNumber = nBlock;
        const std::int32_t level = capture::levelFromPeak(capture::blockPeak(block));
        session.feed(nBlock, block);
        // What stays under the gate is quiet: the recorder may take it at a slower pace.
        const tuning::GateState gate = session.gate();
        recorder.setQuietLevel(gate.levelDbfs - kQuietMarginDb, gate.automatic ? QuietMeasure::Rms : QuietMeasure::Peak);
        if (strum) {
            const auto readings = session.readings();
            const tuning::Reading reading = readings.empty() ? session.reading() : readings.back();
            const OutputStatus written = printStrumBlock(stdout, blockNumber, strum->set(),
                                                         strum->update(block, options.tuning.noiseLevel, reading),
                                                         options.json, level);
            if (!written.ok()) {
                end(outputFailed("listen", written));
                return;
            }
        } else {
            for (const tuning::Reading& reading : session.readings()) {
                if (const OutputStatus written = printReading(stdout, reading, options, level); !written.ok()) {
                    end(outputFailed("listen", written));
                    return;
                }
            }
        }
        if (lastBlock > 0 && blockNumber >= lastBlock) end(kExitOk);
    });
    QObject::connect(&recorder, &AudioRecorder::failed, &app, [&](const QString& reason) {
        if (ended) return;
        say("listen", reason.toStdString());
        end(kExitFailure);
    });

    const StopSignals stopSignals;
    QSocketNotifier stopNotifier(stopSignals.readEnd(), QSocketNotifier::Read);
    QObject::connect(&stopNotifier, &QSocketNotifier::activated, &app, [&] { end(kExitOk); });

    // Sound that stops coming while the server says the stream runs (a stalled server, a source
    // suspended) must not pass for a short run: with --seconds, a stall ends listen with an
    // error. Without it, listen runs until stopped and says when the sound stops and comes back.
    // The recorder's rule (a second of wall time and five looks of its own timer) keeps a
    // loaded machine from passing for a stall.
    QObject::connect(&recorder, &AudioRecorder::stalled, &app, [&] {
        if (ended) return;
        if (!seconds) {
            say("listen", "no sound is coming from " + deviceName + " (for a second now); listening on");
            return;
        }
        say("listen", "no sound came from " + deviceName + " for a second, after " + std::to_string(inBlocks(blockNumber)) +
                          " of " + std::to_string(inBlocks(lastBlock)) + " blocks: the sound server stopped sending");
        end(kExitFailure);
    });
    QObject::connect(&recorder, &AudioRecorder::soundResumed, &app, [&] {
        if (!ended) say("listen", "sound from " + deviceName + " is coming again");
    });

    QObject::connect(&recorder, &AudioRecorder::started, &app, [&] {
        const OutputStatus written =
            strum ? printStrumHeader(stdout, strum->set(), options.json) : printHeader(stdout, options);
        if (!written.ok()) end(outputFailed("listen", written));
    });
    recorder.start();
    const int code = app.exec();
    recorder.stop();
    const std::int64_t lost = inBlocks(recorder.lostBlocks());
    const std::int64_t dropped = inBlocks(recorder.droppedBlocks());
    if (code == kExitOk && lost + dropped > 0)
        say("listen", std::to_string(lost + dropped) + " blocks missing: " + std::to_string(lost) +
                          " lost by the sound server, " + std::to_string(dropped) +
                          " dropped because the output fell behind");
    return code;
}

}  // namespace sonorel::cli
