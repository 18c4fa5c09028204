// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
// One QApplication for the whole test program, headless unless told otherwise (test discovery
// runs the program at build time without the tests' environment). The user's configuration
// folder is pointed at a temporary one first, so that no test can touch the real settings of
// whoever runs it.
//
// Run as `sonorel_settings_tests --write-settings FILE KEY COUNT`, the program instead writes
// KEY := 1, 2, ... COUNT into FILE's [Startup] section and exits, nonzero if a value is unsaved:
// the store tests start two of these to stand for two copies of Sonorel sharing one store.
#include "settings/SettingsStore.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace {

int writeSettings(const char* file, const char* key, const char* count) {
    SettingsStore store(QString::fromLocal8Bit(file));
    const int writes = QByteArray(count).toInt();
    for (int i = 1; i <= writes; ++i)
        store.writeText(QStringLiteral("Startup"), QString::fromLocal8Bit(key), QString::number(i));
    return store.flush().isEmpty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "--write-settings") == 0)
        return writeSettings(argv[2], argv[3], argv[4]);

    QTemporaryDir configHome;
    if (!configHome.isValid())
        return 2;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
