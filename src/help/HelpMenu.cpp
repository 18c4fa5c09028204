// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "help/HelpMenu.h"

#include "help/HelpViewer.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QWidget>

namespace sonorel::help {

// An empty setting is returned unchanged. Otherwise the configured path is resolved against appDir
// and cleaned; an absolute path is kept as it is. If that file is missing, the function tries
// help/index.html beside the application. If neither exists, it returns the configured path.
QString resolveHelpFile(const QString& configuredPath, const QString& appDir) {
    if (configuredPath.isEmpty()) return configuredPath;
    const QString configured = QDir::cleanPath(QDir(appDir).filePath(configuredPath));
    if (QFileInfo::exists(configured)) return configured;
    const QString beside = QDir(appDir).filePath("help/index.html");
    return QFileInfo::exists(beside) ? beside : configured;
}

// With no help file, this shows a modal notice and returns null. Otherwise it creates a viewer
// owned by owner on the first call and returns it, so the caller can pass it back in and reuse it.
HelpViewer* showHelp(QWidget* owner, HelpViewer* viewer, const QString& helpFile, HelpCommand command) {
    if (helpFile.isEmpty()) {
        QMessageBox box(QMessageBox::Information, owner ? owner->windowTitle() : QString(),
                        QString::fromLatin1(kNoHelpMessage), QMessageBox::Ok, owner);
        box.setObjectName("noHelpBox");
        box.exec();
        return nullptr;
    }
    if (viewer == nullptr) viewer = new HelpViewer(owner);
    viewer->setHelpFile(helpFile);
    if (command == HelpCommand::Contents) {
        viewer->showContents();
    } else {
        // Any command other than Contents opens the keyword search with an empty term.
        viewer->showKeywordSearch(QString());
    }
    return viewer;
}

}  // namespace sonorel::help
