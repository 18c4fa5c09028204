// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The main window's place and size between runs, kept in units of 1/1440 inch under
// Settings/MainLeft, MainTop, MainWidth and MainHeight, and its full-screen mode.
//
// With nothing stored the window opens at (1000, 1000), just large enough for every control
// and both bars. A stored place that no screen shows (a screen unplugged since) falls back to
// that place; a stored size larger than the screen the window opens on (a laptop after a large
// monitor) is fitted into the screen's free area. Fitting changes only what is shown: a side the
// user did not move or resize is written back as it was read, so 12005 does not drift to 12000
// (800 px * 15) and a size fitted to a small screen is not stored over the one for the large.
// Full screen is for the moment only: closing in it stores the place it was entered from.

#include <QRect>

#include <array>

class QWidget;
class SettingsStore;

// `window` moved and shrunk as little as it takes to lie inside `area`.
QRect fitInto(const QRect& window, const QRect& area);

class WindowPlacement {
public:
    // `window` is the main window; its size hint is the first-start size.
    explicit WindowPlacement(QWidget& window) : m_window(window) {}

    void restore(const SettingsStore& store);
    // Not when minimized: the caller keeps the last place that was not.
    void save(SettingsStore& store) const;

    bool fullScreen() const;
    void setFullScreen(bool on);

private:
    QWidget& m_window;
    // The place read at load, in designer units and in the pixels it became.
    std::array<float, 4> m_loadedTwips{};
    std::array<int, 4> m_loadedPixels{};
    std::array<int, 4> m_beforeFullScreen{};  // place and size full screen was entered from
    bool m_maximizedBeforeFullScreen = false;
};
