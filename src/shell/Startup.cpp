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
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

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

    // The interface follows the system's language where Sonorel is translated into it, Qt's
    // own dialogs and buttons too; that language is then the one numbers, dates and the spoken
    // readings use. Stored settings, the CLI and the help stay English.
    QTranslator qtTranslator;
    QTranslator translator;
    const QLocale system = QLocale::system();
    if (translator.load(system, QStringLiteral("sonorel"), QStringLiteral("_"), QStringLiteral(":/sonorel/translations"))) {
        QApplication::installTranslator(&translator);
        const QLocale language(translator.language());
        QLocale::setDefault(language);
        if (qtTranslator.load(language, QStringLiteral("qtbase"), QStringLiteral("_"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QApplication::installTranslator(&qtTranslator);
    }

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
