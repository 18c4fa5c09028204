// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "shell/Startup.h"

#include "capture/PulseRecorder.h"
#include "help/BuildConfig.h"
#include "help/HelpMenu.h"
#include "settings/SettingsStore.h"
#include "shell/MainWindow.h"

#include <QApplication>
#include <QIcon>

namespace sonorel::shell {

int runApplication(int argc, char** argv, const std::function<void(MainWindow&)>& shown) {
    QApplication app(argc, argv);
    const QString title = QString::fromUtf8(sonorel::build::kAppTitle);
    QApplication::setApplicationName(title);
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                            .arg(sonorel::build::kVersionMajor)
                                            .arg(sonorel::build::kVersionMinor)
                                            .arg(sonorel::build::kVersionRevision));
    QApplication::setDesktopFileName("sonorel");
    QApplication::setWindowIcon(QIcon(":/sonorel/sonorel.svg"));

    SettingsStore store;
    const QString helpFile =
        sonorel::help::resolveHelpFile(QString::fromUtf8(sonorel::build::kHelpFile), QApplication::applicationDirPath());

    MainWindow window(store, [](QObject* parent) -> AudioRecorder* { return new PulseRecorder(parent); }, helpFile);
    window.load();
    window.show();
    if (shown) shown(window);
    return QApplication::exec();
}

}  // namespace sonorel::shell
