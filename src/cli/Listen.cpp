#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <optional>

#include "analysis/BlockAnalysis.h"
#include "capture/Levels.h"
#include "capture/PulseRecorder.h"
#include "cli/CliCommon.h"
#include "cli/Commands.h"
#include "cli/StopSignals.h"

namespace sonorel::cli {

namespace {

// A device by index or by name (the description shown to users, or the server's source name).
std::optional<std::int16_t> findDevice(PulseRecorder& recorder, std::int16_t count, const std::string& wanted) {
    if (const auto index = parseWhole(wanted, 0, count - 1)) return static_cast<std::int16_t>(*index);
    const QString name = QString::fromStdString(wanted);
    for (std::int16_t device = 0; device < count; ++device) {
        recorder.setDevice(device);
        if (recorder.DeviceName() == name || recorder.deviceSourceName() == name) return device;
    }
    return std::nullopt;
}

std::optional<std::int16_t> findInput(PulseRecorder& recorder, const std::string& wanted) {
    const std::int16_t last = recorder.LastInput();
    if (const auto index = parseWhole(wanted, 0, last)) return static_cast<std::int16_t>(*index);
    const QString name = QString::fromStdString(wanted);
    for (std::int16_t input = 0; input <= last; ++input) {
        recorder.setInput(input);
        if (recorder.InputName() == name) return input;
    }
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

    PulseRecorder recorder(nullptr, QStringLiteral("Sonorel command line"));
    const std::int16_t count = recorder.DeviceCount();
    if (!recorder.connectionError().isEmpty()) {
        std::fprintf(stderr, "sonorel-cli listen: %s\n", qPrintable(recorder.connectionError()));
        return kExitFailure;
    }
    if (count == 0) {
        std::fputs("sonorel-cli listen: the sound server has no input device\n", stderr);
        return kExitFailure;
    }
    if (deviceArg) {
        const auto device = findDevice(recorder, count, *deviceArg);
        if (!device) {
            std::fprintf(stderr, "sonorel-cli listen: no such device '%s' (sonorel-cli devices lists them)\n",
                         deviceArg->c_str());
            return kExitFailure;
        }
        recorder.setDevice(*device);
    }
    if (inputArg) {
        const auto input = findInput(recorder, *inputArg);
        if (!input) {
            std::fprintf(stderr, "sonorel-cli listen: no such input '%s' on '%s'\n", inputArg->c_str(),
                         qPrintable(recorder.DeviceName()));
            return kExitFailure;
        }
        recorder.setInput(*input);
        recorder.setInputSelected(true);
    }
    recorder.SetFormat(kSampleRate, 1);
    recorder.setBlockLength(recorder.TimeToLength(100));
    recorder.setTimerInterval(0);

    // Counting blocks of sound, not wall time, so --seconds 2 covers 20 blocks however the
    // machine is loaded. The recorder numbers blocks with the ones it had to drop, so a slow
    // terminal shows a gap in the numbers and the times stay true.
    const long lastBlock = seconds ? std::max(1L, std::lround(std::ceil(*seconds * 10.0 - 1e-9))) : 0;
    long blockNumber = 0;
    tuning::TuningSession session(options.tuning);
    QObject::connect(&recorder, &AudioRecorder::EndArrayRecord, &app, [&](std::int32_t nBlock) {
        // exit() ends the loop only once the events already queued are handled: on a loaded
        // machine the next block may be among them, and --seconds means that many blocks.
        if (lastBlock > 0 && blockNumber >= lastBlock) return;
        const SampleBlock block = recorder.GetBlock();
        // Blocks lost on the way leave a hole in the sound: whatever was held is gone.
        if (nBlock != blockNumber + 1) session.release();
        blockNumber = nBlock;
        const double start = static_cast<double>(blockNumber - 1) * kBlockLength / kSampleRate;
        const std::int32_t level = capture::levelFromPeak(capture::blockPeak(block));
        printBlock(stdout, blockNumber, start, session.feed(block), options, level);
        if (lastBlock > 0 && blockNumber >= lastBlock) app.exit(kExitOk);
    });
    QObject::connect(&recorder, &AudioRecorder::failed, &app, [&](const QString& reason) {
        std::fprintf(stderr, "sonorel-cli listen: %s\n", qPrintable(reason));
        app.exit(kExitFailure);
    });

    const StopSignals stopSignals;
    QSocketNotifier stopNotifier(stopSignals.readEnd(), QSocketNotifier::Read);
    QObject::connect(&stopNotifier, &QSocketNotifier::activated, &app, [&] { app.exit(kExitOk); });

    // A source that delivers nothing (suspended, or a stalled server) must not keep us forever.
    QTimer stallGuard;
    if (seconds) {
        stallGuard.setSingleShot(true);
        QObject::connect(&stallGuard, &QTimer::timeout, &app, [&] {
            if (blockNumber > 0) {
                app.exit(kExitOk);
                return;
            }
            std::fprintf(stderr, "sonorel-cli listen: no sound came from '%s'\n", qPrintable(recorder.DeviceName()));
            app.exit(kExitFailure);
        });
        stallGuard.start(static_cast<int>(std::min(*seconds * 1000.0 + 2000.0, 2.0e9)));
    }

    recorder.StartRecord();
    if (recorder.isRecording()) printHeader(stdout, options);
    const int code = app.exec();
    recorder.StopRecord();
    if (code == kExitOk && recorder.droppedBlocks() > 0)
        std::fprintf(stderr, "sonorel-cli listen: %lld blocks dropped: the output fell behind the sound\n",
                     static_cast<long long>(recorder.droppedBlocks()));
    return code;
}

}  // namespace sonorel::cli
