// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "shell/WindowPlacement.h"

#include "settings/Conversions.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsStore.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

namespace keys = sonorel::settings;
// Converts a length in twips to pixels.
constexpr auto& px = sonorel::twipsToPixels;
constexpr double kTwipsPerPixel = sonorel::kTwipsPerPixel;
// The first-run top-left corner, in twips, used when no place is stored.
constexpr float kFirstLeft = 1000.0F;
constexpr float kFirstTop = 1000.0F;

// The screens' available areas, in the units the settings keep.
std::vector<sonorel::TwipsRect> screenAreas() {
    std::vector<sonorel::TwipsRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect r = screen->availableGeometry();
        areas.push_back({r.x() * kTwipsPerPixel, r.y() * kTwipsPerPixel, r.width() * kTwipsPerPixel,
                         r.height() * kTwipsPerPixel});
    }
    return areas;
}

// The sides in the order x, y, width, height, the same order as the four keys save writes.
std::array<int, 4> sides(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

}  // namespace

// An empty area leaves the window as it is; otherwise it shrinks to the area and slides inside it.
// A window (1900, 100, 400, 300) in a 1920-wide area moves left to 1920 - 400 = 1520.
QRect fitInto(const QRect& window, const QRect& area) {
    if (area.isEmpty()) return window;
    const int width = std::min(window.width(), area.width());
    const int height = std::min(window.height(), area.height());
    const int left = std::clamp(window.x(), area.left(), area.left() + area.width() - width);
    const int top = std::clamp(window.y(), area.top(), area.top() + area.height() - height);
    return {left, top, width, height};
}

// Shrinks the minimum size if the screen cannot hold it, reads the stored place in twips with the
// design's size as default, fits it to the screens, converts it to pixels and fits it again to the
// screen it lands on.
void WindowPlacement::restore(const SettingsStore& store) {
    QWidget& w = m_window;
    // A screen too small for the design (a netbook at a large scale factor): the minimum gives
    // way and the arrangement shrinks with the window rather than being cut off.
    if (const QScreen* here = w.screen()) {
        const QSize room = here->availableGeometry().size();
        const QSize need = w.minimumSizeHint();
        if (!room.isEmpty() && (need.width() > room.width() || need.height() > room.height()))
            w.setMinimumSize(need.boundedTo(room));
    }
    // The design with the menu and status bars: every control shows, with the design's margin.
    const QSize first = w.sizeHint();
    const sonorel::TwipsRect defaults{kFirstLeft, kFirstTop, first.width() * kTwipsPerPixel,
                                      first.height() * kTwipsPerPixel};
    const sonorel::TwipsRect stored{store.readSingle(keys::kSettings, keys::kMainLeft, float(defaults.left)),
                                    store.readSingle(keys::kSettings, keys::kMainTop, float(defaults.top)),
                                    store.readSingle(keys::kSettings, keys::kMainWidth, float(defaults.width)),
                                    store.readSingle(keys::kSettings, keys::kMainHeight, float(defaults.height))};
    const auto fitted = sonorel::fitWindowGeometry(stored, screenAreas(), defaults);
    // The loaded twips are kept so save can write them back exactly when the window has not moved,
    // avoiding drift from rounding through pixels.
    m_loadedTwips = {float(fitted.left), float(fitted.top), float(fitted.width), float(fitted.height)};
    QRect place(px(m_loadedTwips[0]), px(m_loadedTwips[1]), px(m_loadedTwips[2]), px(m_loadedTwips[3]));
    const QScreen* screen = QGuiApplication::screenAt(place.topLeft());
    // A top-left corner on no screen falls back to the window's own screen.
    if (screen == nullptr) screen = w.screen();
    if (screen != nullptr) place = fitInto(place, screen->availableGeometry());
    w.move(place.topLeft());
    w.resize(place.size());
    // The pixel place is kept for save to tell whether any side changed.
    m_loadedPixels = sides(place);
}

void WindowPlacement::save(SettingsStore& store) const {
    // In full screen the place from before full screen is stored, not the full-screen one.
    const std::array<int, 4> now = fullScreen() ? m_beforeFullScreen : sides(QRect(m_window.pos(), m_window.size()));
    const QString* const names[] = {&keys::kMainLeft, &keys::kMainTop, &keys::kMainWidth, &keys::kMainHeight};
    for (std::size_t i = 0; i < now.size(); ++i) {
        // A side unchanged since restore writes its loaded twips; a changed one writes its pixels
        // times kTwipsPerPixel.
        const float twips = now[i] == m_loadedPixels[i] ? m_loadedTwips[i] : float(now[i] * kTwipsPerPixel);
        store.writeText(keys::kSettings, *names[i], QString::fromStdString(sonorel::formatSingle(twips)));
    }
}

bool WindowPlacement::fullScreen() const { return m_window.isFullScreen(); }

void WindowPlacement::setFullScreen(bool on) {
    // Asking for the state already in force does nothing, so the saved place is not overwritten.
    if (on == fullScreen()) return;
    if (on) {
        // The place to come back to, and the one stored if the tuner is closed in full screen.
        m_beforeFullScreen = sides(QRect(m_window.pos(), m_window.size()));
        // Whether the window was maximized is recorded so leaving full screen brings back
        // maximized or normal as before.
        m_maximizedBeforeFullScreen = m_window.isMaximized();
        m_window.showFullScreen();
    } else if (m_maximizedBeforeFullScreen) {
        m_window.showMaximized();
    } else {
        m_window.showNormal();
    }
}
