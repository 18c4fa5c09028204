#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <atomic>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>

#include "analysis/BlockAnalysis.h"
#include "capture/PulseRecorder.h"
#include "cli/CliCommon.h"
#include "cli/Commands.h"

namespace sonorel::cli {

namespace {

// A signal handler can reach only globals; this one holds the write end of the self-pipe that
// turns Ctrl-C and SIGTERM into an event of the Qt loop, and is set only while listen runs.
std::atomic<int> g_signalPipe{-1};

extern "C" void onStopSignal(int) {
    const int fd = g_signalPipe.load();
    if (fd >= 0) {
        const char byte = 1;
        [[maybe_unused]] const auto written = ::write(fd, &byte, 1);
    }
}

// Installs the handlers for its lifetime and restores the previous ones after.
class StopSignals {
public:
    StopSignals() {
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, m_fds) != 0) return;
        g_signalPipe = m_fds[0];
        struct sigaction action {};
        action.sa_handler = &onStopSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(SIGINT, &action, &m_oldInt);
        ::sigaction(SIGTERM, &action, &m_oldTerm);
    }
    ~StopSignals() {
        if (m_fds[0] < 0) return;
        ::sigaction(SIGINT, &m_oldInt, nullptr);
        ::sigaction(SIGTERM, &m_oldTerm, nullptr);
        g_signalPipe = -1;
        ::close(m_fds[0]);
        ::close(m_fds[1]);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    int readEnd() const { return m_fds[1]; }

private:
    int m_fds[2] = {-1, -1};
    struct sigaction m_oldInt {};
    struct sigaction m_oldTerm {};
};

std::optional<double> parseSeconds(const std::string& text) {
    double value = 0.0;
    const char* last = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), last, value);
    if (text.empty() || ec != std::errc() || ptr != last || !(value > 0.0) || value > 31'536'000.0) return std::nullopt;
    return value;
}

// A device by index or by name (the description shown to users, or the server's source name).
std::optional<QString> findDevice(const QList<RecorderDevice>& devices, const std::string& wanted) {
    if (const auto index = parseWhole(wanted, 0, static_cast<long>(devices.size()) - 1))
        return devices[static_cast<qsizetype>(*index)].id;
    const QString name = QString::fromStdString(wanted);
    for (const RecorderDevice& device : devices)
        if (device.name == name || device.id == name) return device.id;
    return std::nullopt;
}

std::optional<std::int16_t> findInput(PulseRecorder& recorder, const std::string& wanted) {
    const std::int16_t last = recorder.LastInput();
    if (const auto index = parseWhole(wanted, 0, last)) return static_cast<std::int16_t>(*index);
    const QString name = QString::fromStdString(wanted);
    for (std::int16_t input = 0; input <= last; ++input) {
        recorder.setInput(input);
        if (recorder.InputName() == name || recorder.InputId() == name) return input;
    }
    return std::nullopt;
}

}  // namespace

int listenCommand(const std::vector<std::string>& args) {
    AnalysisOptions options;
    std::optional<std::string> deviceArg;
    std::optional<std::string> inputArg;
    std::optional<double> seconds;
    for (std::size_t i = 0; i < args.size();) {
        std::string error;
        if (takeAnalysisOption(args, i, options, error)) {
            if (!error.empty()) {
                std::fprintf(stderr, "sonorel-cli listen: %s\n", error.c_str());
                return kExitUsage;
            }
            continue;
        }
        const std::string& name = args[i];
        if (name != "--device" && name != "--input" && name != "--seconds") {
            std::fprintf(stderr, "sonorel-cli listen: unknown argument '%s'\n", name.c_str());
            return kExitUsage;
        }
        if (i + 1 >= args.size()) {
            std::fprintf(stderr, "sonorel-cli listen: %s needs a value\n", name.c_str());
            return kExitUsage;
        }
        const std::string& value = args[i + 1];
        if (name == "--device") {
            deviceArg = value;
        } else if (name == "--input") {
            inputArg = value;
        } else {
            seconds = parseSeconds(value);
            if (!seconds) {
                std::fprintf(stderr, "sonorel-cli listen: --seconds must be a number above 0, not '%s'\n", value.c_str());
                return kExitUsage;
            }
        }
        i += 2;
    }

    int argc = 1;
    char programName[] = "sonorel-cli";
    char* argv[] = {programName, nullptr};
    QCoreApplication app(argc, argv);

    PulseRecorder recorder(nullptr, QStringLiteral("Sonorel command line"));
    if (!recorder.waitForDevices()) {
        std::fputs("sonorel-cli listen: the sound server did not list its devices in time\n", stderr);
        return kExitFailure;
    }
    if (!recorder.connectionError().isEmpty()) {
        std::fprintf(stderr, "sonorel-cli listen: %s\n", qPrintable(recorder.connectionError()));
        return kExitFailure;
    }
    if (recorder.DeviceCount() == 0) {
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
        recorder.setDeviceId(*device);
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
        const SampleBlock block = recorder.GetBlock();
        // Blocks lost on the way leave a hole in the sound: whatever was held is gone.
        if (nBlock != blockNumber + 1) session.release();
        blockNumber = nBlock;
        const double start = static_cast<double>(blockNumber - 1) * kBlockLength / kSampleRate;
        printBlock(stdout, blockNumber, start, session.feed(block), options);
        if (lastBlock > 0 && blockNumber >= lastBlock) app.exit(kExitOk);
    });
    QObject::connect(&recorder, &AudioRecorder::failed, &app, [&](const QString& reason) {
        std::fprintf(stderr, "sonorel-cli listen: %s\n", qPrintable(reason));
        app.exit(kExitFailure);
    });

    const StopSignals stopSignals;
    QSocketNotifier stopNotifier(stopSignals.readEnd(), QSocketNotifier::Read);
    QObject::connect(&stopNotifier, &QSocketNotifier::activated, &app, [&] { app.exit(kExitOk); });

    const QString deviceName = recorder.DeviceName();
    constexpr int kStallMs = 2 * 100;  // the recorder's stall: two blocks without sound
    // Sound that stops coming (a stalled server, a source that went silent at the driver) must
    // not pass for a short run: with --seconds, a stall ends listen with an error. Without it,
    // listen runs until stopped and says so once.
    QObject::connect(&recorder, &PulseRecorder::stalled, &app, [&] {
        if (!seconds) {
            std::fprintf(stderr, "sonorel-cli listen: no sound has come from '%s' for %d ms\n", qPrintable(deviceName),
                         kStallMs);
            return;
        }
        std::fprintf(stderr, "sonorel-cli listen: no sound came from '%s' for %d ms, after %ld of %ld blocks\n",
                     qPrintable(deviceName), kStallMs, blockNumber, lastBlock);
        app.exit(kExitFailure);
    });
    // A backstop for a source that never starts: the run must be over a little after its sound.
    QTimer overdue;
    if (seconds) {
        overdue.setSingleShot(true);
        QObject::connect(&overdue, &QTimer::timeout, &app, [&] {
            std::fprintf(stderr, "sonorel-cli listen: only %ld of %ld blocks came from '%s' in %.1f s\n", blockNumber,
                         lastBlock, qPrintable(deviceName), *seconds + 2.0);
            app.exit(kExitFailure);
        });
        overdue.start(static_cast<int>(std::min(*seconds * 1000.0 + 2000.0, 2.0e9)));
    }

    QObject::connect(&recorder, &AudioRecorder::started, &app, [] { printHeader(stdout); });
    recorder.StartRecord();
    const int code = app.exec();
    recorder.StopRecord();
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
