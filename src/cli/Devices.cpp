#include <QCoreApplication>
#include <cstdio>

#include "capture/PulseRecorder.h"
#include "cli/CliCommon.h"
#include "cli/Commands.h"

namespace sonorel::cli {

// A header line, then one line per device: index, name, the server's source name, "default" or
// "-"; then one indented line per input. The index and either name are what `listen --device` takes.
int devicesCommand(const Invocation&) {
    int argc = 1;
    char name[] = "sonorel-cli";
    char* argv[] = {name, nullptr};
    const QCoreApplication app(argc, argv);

    PulseRecorder recorder(nullptr, QStringLiteral("Sonorel command line"));
    const std::int16_t count = recorder.DeviceCount();
    if (!recorder.connectionError().isEmpty()) {
        std::fprintf(stderr, "sonorel-cli devices: %s\n", qPrintable(recorder.connectionError()));
        return kExitFailure;
    }
    if (count == 0) std::fputs("sonorel-cli devices: the sound server has no input device\n", stderr);
    std::puts("device\tname\tsource\tdefault");
    for (std::int16_t device = 0; device < count; ++device) {
        recorder.setDevice(device);
        std::printf("%d\t%s\t%s\t%s\n", device, qPrintable(recorder.DeviceName()),
                    qPrintable(recorder.deviceSourceName()), recorder.deviceIsDefault() ? "default" : "-");
        for (std::int16_t input = 0; input <= recorder.LastInput(); ++input) {
            recorder.setInput(input);
            std::printf("\tinput %d\t%s\n", input, qPrintable(recorder.InputName()));
        }
    }
    std::fflush(stdout);
    return kExitOk;
}

}  // namespace sonorel::cli
