#include <QCoreApplication>
#include <cstdio>

#include "capture/PulseRecorder.h"
#include "cli/CliCommon.h"
#include "cli/Commands.h"

namespace sonorel::cli {

// One line per device: index, name, the server's source name, "default" or "-"; then one
// indented line per input. The index and either name are what `listen --device` takes.
int devicesCommand(const std::vector<std::string>& args) {
    if (!args.empty()) {
        std::fprintf(stderr, "sonorel-cli devices: takes no arguments ('%s')\n", args.front().c_str());
        return kExitUsage;
    }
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
