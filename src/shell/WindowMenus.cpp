// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "shell/WindowMenus.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

// The window's texts are translated as the window's own (the translation files list them under
// MainWindow, where QT_TRANSLATE_NOOP marks them for lupdate).
QString translated(const char* text) { return QCoreApplication::translate("MainWindow", text); }

}  // namespace

WindowMenus buildWindowMenus(QMainWindow& window) {
    WindowMenus m;
    // Every item has an access key; what an item does is said in its tooltip, shown on the menu,
    // and in the status bar while it is highlighted.
    const auto action = [](QMenu* menu, const QString& text, const char* name, bool checkable = false,
                           const QString& tip = QString()) {
        QAction* a = menu->addAction(text);
        a->setObjectName(name);
        a->setCheckable(checkable);
        a->setToolTip(tip);
        a->setStatusTip(tip);
        return a;
    };
    const auto menu = [&window](const QString& title, const char* name) {
        QMenu* made = window.menuBar()->addMenu(title);
        made->setObjectName(name);
        made->menuAction()->setObjectName(QStringLiteral("%1Action").arg(QLatin1String(name)));
        made->setToolTipsVisible(true);
        return made;
    };
    QMenu* file = menu(translated(QT_TRANSLATE_NOOP("MainWindow", "&File")), "fileMenu");
    m.exit = action(file, translated(QT_TRANSLATE_NOOP("MainWindow", "E&xit")), "exitAction", false, translated(QT_TRANSLATE_NOOP("MainWindow", "Close the tuner")));

    QMenu* tuner = menu(translated(QT_TRANSLATE_NOOP("MainWindow", "&Tuner")), "tunerMenu");
    m.on = action(tuner, translated(QT_TRANSLATE_NOOP("MainWindow", "O&n")), "onAction", true, translated(QT_TRANSLATE_NOOP("MainWindow", "Switch listening on or off")));
    m.off = action(tuner, translated(QT_TRANSLATE_NOOP("MainWindow", "O&ff")), "offAction", true, translated(QT_TRANSLATE_NOOP("MainWindow", "Switch listening on or off")));
    m.off->setChecked(true);
    m.settings = action(tuner, translated(QT_TRANSLATE_NOOP("MainWindow", "&Settings")), "settingsAction", false, translated(QT_TRANSLATE_NOOP("MainWindow", "A4, the middle-C mark, the temperament and the reference tone")));
    tuner->addSeparator();
    m.steady = action(tuner, translated(QT_TRANSLATE_NOOP("MainWindow", "Stead&y needle")), "steadyAction", true,
                      translated(QT_TRANSLATE_NOOP("MainWindow", "Show the median of the last 0.3 s of the note instead of every block")));
    m.strobe = action(tuner, translated(QT_TRANSLATE_NOOP("MainWindow", "S&trobe")), "strobeAction", true, translated(QT_TRANSLATE_NOOP("MainWindow", "Show a strobe instead of the needle")));
    m.history = action(tuner, translated(QT_TRANSLATE_NOOP("MainWindow", "&History")), "historyAction", false, translated(QT_TRANSLATE_NOOP("MainWindow", "Show the pitch of the last seconds")));
    m.reference = action(tuner, translated(QT_TRANSLATE_NOOP("MainWindow", "&Play reference")), "playReferenceAction", true,
                         translated(QT_TRANSLATE_NOOP("MainWindow", "Play the lit key's note (or A4) until chosen again; click a key to change it")));
    m.stage = action(tuner, translated(QT_TRANSLATE_NOOP("MainWindow", "Sta&ge view")), "stageAction", true,
                     translated(QT_TRANSLATE_NOOP("MainWindow", "The note, the cents and the needle or strobe as large as the window, to read from afar")));
    m.stage->setShortcut(QKeySequence(Qt::Key_F9));
    m.dark = action(tuner, translated(QT_TRANSLATE_NOOP("MainWindow", "&Dark")), "darkAction", true, translated(QT_TRANSLATE_NOOP("MainWindow", "Light letters on a dark ground, for a dim stage")));
    m.speak = action(tuner, translated(QT_TRANSLATE_NOOP("MainWindow", "Spea&k readings")), "speakReadingsAction", true,
                     translated(QT_TRANSLATE_NOOP("MainWindow", "Say the note and how far off it is, when it changes")));
    m.strings = action(tuner, translated(QT_TRANSLATE_NOOP("MainWindow", "St&rings")), "stringsAction", true,
                       translated(QT_TRANSLATE_NOOP("MainWindow", "Tune the strings of a guitar, bass, ukulele or violin: the string played is found and lit")));
    m.strum = action(tuner, translated(QT_TRANSLATE_NOOP("MainWindow", "Str&um check")), "strumAction", true,
                     translated(QT_TRANSLATE_NOOP("MainWindow", "Strum all strings at once and see each on its own meter")));
    tuner->addSeparator();
    m.listenAtStart = action(tuner, translated(QT_TRANSLATE_NOOP("MainWindow", "&Listen at start")), "listenAtStartAction", true,
                             translated(QT_TRANSLATE_NOOP("MainWindow", "Start listening at once when the tuner was listening as it closed")));

    QMenu* help = menu(translated(QT_TRANSLATE_NOOP("MainWindow", "&Help")), "helpMenu");
    m.helpContents = action(help, translated(QT_TRANSLATE_NOOP("MainWindow", "&Contents")), "helpContentsAction", false, translated(QT_TRANSLATE_NOOP("MainWindow", "Open the help at its contents")));
    m.helpContents->setShortcut(QKeySequence(Qt::Key_F1));
    m.helpIndex = action(help, translated(QT_TRANSLATE_NOOP("MainWindow", "&Search For Help On...")), "helpIndexAction", false, translated(QT_TRANSLATE_NOOP("MainWindow", "Open the help at its index of keywords")));
    help->addSeparator()->setObjectName("helpSeparator");
    m.about = action(help, translated(QT_TRANSLATE_NOOP("MainWindow", "&About ")), "aboutAction", false, translated(QT_TRANSLATE_NOOP("MainWindow", "The tuner's version and licence")));

    // Full screen, for reading the tuner from a music stand across the room. Esc leaves it too,
    // and does nothing otherwise.
    m.fullScreen = new QAction(translated(QT_TRANSLATE_NOOP("MainWindow", "Full Screen")), &window);
    m.fullScreen->setObjectName("fullScreenAction");
    m.fullScreen->setShortcut(QKeySequence(Qt::Key_F11));
    m.fullScreen->setCheckable(true);
    window.addAction(m.fullScreen);
    m.leaveFullScreen = new QAction(&window);
    m.leaveFullScreen->setObjectName("leaveFullScreenAction");
    m.leaveFullScreen->setShortcut(QKeySequence(Qt::Key_Escape));
    m.leaveFullScreen->setEnabled(false);
    window.addAction(m.leaveFullScreen);
    return m;
}
