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

// The window's texts are translated as the window's own: lupdate files them under MainWindow.
struct Texts {
    // Gives Texts a static tr that translates in the MainWindow context, so these texts share the
    // window's translations.
    Q_DECLARE_TR_FUNCTIONS(MainWindow)
};

}  // namespace

// Builds File, Tuner and Help in that order on the window's menu bar and returns pointers to every
// action. The menus and the two full-screen actions belong to the window; the struct only points
// at them.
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
    // Adds a menu to the bar; its menu action is named after it, so "fileMenu" gives
    // "fileMenuAction". Tooltips are made visible so each item's tip shows on the menu.
    const auto menu = [&window](const QString& title, const char* name) {
        QMenu* made = window.menuBar()->addMenu(title);
        made->setObjectName(name);
        made->menuAction()->setObjectName(QStringLiteral("%1Action").arg(QLatin1String(name)));
        made->setToolTipsVisible(true);
        return made;
    };
    QMenu* file = menu(Texts::tr("&File"), "fileMenu");
    m.exit = action(file, Texts::tr("E&xit"), "exitAction", false, Texts::tr("Close the tuner"));

    QMenu* tuner = menu(Texts::tr("&Tuner"), "tunerMenu");
    m.on = action(tuner, Texts::tr("O&n"), "onAction", true, Texts::tr("Switch listening on or off"));
    m.off = action(tuner, Texts::tr("O&ff"), "offAction", true, Texts::tr("Switch listening on or off"));
    // Off starts checked: the menus are built with listening off.
    m.off->setChecked(true);
    m.settings = action(tuner, Texts::tr("&Settings"), "settingsAction", false, Texts::tr("A4, the middle-C mark, the temperament and the reference tone"));
    tuner->addSeparator();
    // Checkable items show their state with a check mark; the window connects what each one does.
    m.steady = action(tuner, Texts::tr("Stead&y needle"), "steadyAction", true,
                      Texts::tr("Show the median of the last 0.3 s of the note instead of every block"));
    m.strobe = action(tuner, Texts::tr("S&trobe"), "strobeAction", true, Texts::tr("Show a strobe instead of the needle"));
    m.history = action(tuner, Texts::tr("&History"), "historyAction", false, Texts::tr("Show the pitch of the last seconds"));
    m.reference = action(tuner, Texts::tr("&Play reference"), "playReferenceAction", true,
                         Texts::tr("Play the lit key's note (or A4) until chosen again; click a key to change it"));
    m.stage = action(tuner, Texts::tr("Sta&ge view"), "stageAction", true,
                     Texts::tr("The note, the cents and the needle or strobe as large as the window, to read from afar"));
    // F9 reaches stage view through the menu action, whether or not the menu is open.
    m.stage->setShortcut(QKeySequence(Qt::Key_F9));
    m.dark = action(tuner, Texts::tr("&Dark"), "darkAction", true, Texts::tr("Light letters on a dark ground, for a dim stage"));
    m.speak = action(tuner, Texts::tr("Spea&k readings"), "speakReadingsAction", true,
                     Texts::tr("Say the note and how far off it is, when it changes"));
    m.germanNames = action(tuner, Texts::tr("G&erman note names (H for B)"), "germanNamesAction", true,
                           Texts::tr("Name the note B as H, as German musicians write it"));
    m.strings = action(tuner, Texts::tr("St&rings"), "stringsAction", true,
                       Texts::tr("Tune the strings of a guitar, bass, ukulele or violin: the string played is found and lit"));
    m.strum = action(tuner, Texts::tr("Str&um check"), "strumAction", true,
                     Texts::tr("Strum all strings at once and see each on its own meter"));
    tuner->addSeparator();
    m.listenAtStart = action(tuner, Texts::tr("&Listen at start"), "listenAtStartAction", true,
                             Texts::tr("Start listening at once when the tuner was listening as it closed"));

    QMenu* help = menu(Texts::tr("&Help"), "helpMenu");
    m.helpContents = action(help, Texts::tr("&Contents"), "helpContentsAction", false, Texts::tr("Open the help at its contents"));
    // F1 opens the help contents.
    m.helpContents->setShortcut(QKeySequence(Qt::Key_F1));
    m.helpIndex = action(help, Texts::tr("&Search For Help On..."), "helpIndexAction", false, Texts::tr("Open the help at its index of keywords"));
    // The separator is given a name so it can be found by it.
    help->addSeparator()->setObjectName("helpSeparator");
    m.about = action(help, Texts::tr("&About "), "aboutAction", false, Texts::tr("The tuner's version and licence"));

    // Full screen, for reading the tuner from a music stand across the room. Esc leaves it too,
    // and does nothing otherwise.
    m.fullScreen = new QAction(Texts::tr("Full Screen"), &window);
    m.fullScreen->setObjectName("fullScreenAction");
    m.fullScreen->setShortcut(QKeySequence(Qt::Key_F11));
    m.fullScreen->setCheckable(true);
    window.addAction(m.fullScreen);
    // No text, since it shows nowhere; it starts disabled, so Esc does nothing until it is
    // enabled.
    m.leaveFullScreen = new QAction(&window);
    m.leaveFullScreen->setObjectName("leaveFullScreenAction");
    m.leaveFullScreen->setShortcut(QKeySequence(Qt::Key_Escape));
    m.leaveFullScreen->setEnabled(false);
    window.addAction(m.leaveFullScreen);
    return m;
}
