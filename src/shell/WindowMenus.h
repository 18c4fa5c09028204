// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The main window's menus and keys, made in one place: every item with its object name, access
// key, tooltip (shown on the menu and in the status bar while highlighted) and shortcut. What an
// item does is connected by the window.

class QAction;
class QMainWindow;

struct WindowMenus {
    QAction* exit = nullptr;
    QAction* on = nullptr;  // Tuner > On and Off both toggle, whatever their check mark says
    QAction* off = nullptr;
    QAction* settings = nullptr;
    QAction* steady = nullptr;
    QAction* strobe = nullptr;
    QAction* history = nullptr;
    QAction* reference = nullptr;
    QAction* stage = nullptr;
    QAction* dark = nullptr;
    QAction* speak = nullptr;
    QAction* germanNames = nullptr;
    QAction* strings = nullptr;
    QAction* strum = nullptr;
    QAction* listenAtStart = nullptr;
    QAction* helpContents = nullptr;
    QAction* helpIndex = nullptr;
    QAction* about = nullptr;
    // Full screen is no menu item: a key on the window (F11), named in the help; Esc leaves it.
    QAction* fullScreen = nullptr;
    QAction* leaveFullScreen = nullptr;
};

// Makes the menu bar's menus and the window's own keys in `window`.
WindowMenus buildWindowMenus(QMainWindow& window);
