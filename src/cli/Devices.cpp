// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include <QCoreApplication>
#include <cstdio>

#include "capture/PulseRecorder.h"
#include "cli/CliCommon.h"
#include "cli/Commands.h"
#include "help/BuildConfig.h"

namespace sonorel::cli {

QString serverClientName() { return QString::fromUtf8(build::kAppTitle) + QStringLiteral(" command line"); }

bool awaitDevices(PulseRecorder& recorder, const char* command) {
    if (!recorder.waitForDevices()) {
        say(command, "the sound server did not list its devices in time");
        return false;
    }
    if (!recorder.connectionError().isEmpty()) {
        say(command, recorder.connectionError().toStdString());
        return false;
    }
    return true;
}

// A header line, then one line per device: index, name, the server's source name, "default" or
// "-"; then one indented line per input. The index and either name are what `listen --device`
// takes. A name is shown() safe, so a tab or an escape in a description cannot break the columns.
int devicesCommand(const Invocation&) {
    int argc = 1;
    char name[] = "sonorel-cli";
    char* argv[] = {name, nullptr};
    const QCoreApplication app(argc, argv);

    PulseRecorder recorder(nullptr, serverClientName());
    if (!awaitDevices(recorder, "devices")) return kExitFailure;
    const QList<RecorderDevice> devices = recorder.deviceList();
    if (devices.isEmpty()) say("devices", "the sound server has no input device");
    const auto cell = [](const QString& text) { return shown(text.toStdString()); };
    std::puts("device\tname\tsource\tdefault");
    for (qsizetype device = 0; device < devices.size(); ++device) {
        const RecorderDevice& d = devices[device];
        std::printf("%d\t%s\t%s\t%s\n", static_cast<int>(device), cell(d.name).c_str(), cell(d.id).c_str(),
                    d.id == recorder.defaultDeviceId() ? "default" : "-");
        for (qsizetype input = 0; input < d.inputs.size(); ++input)
            std::printf("\tinput %d\t%s\n", static_cast<int>(input), cell(d.inputs[input].name).c_str());
    }
    if (const OutputStatus written = flushOutput(stdout); !written.ok()) return outputFailed("devices", written);
    return kExitOk;
}

}  // namespace sonorel::cli
