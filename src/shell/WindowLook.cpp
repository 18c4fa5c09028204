// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "shell/WindowLook.h"

#include "display/DisplayStyle.h"

// Starts from the light palette and replaces, in the Active and Inactive groups, the window, text,
// base, tooltip and button colours with the dark display colours, plus fixed greys for the button
// bevel roles. The Disabled group keeps the light colours except its three text roles, which take
// the dim ink; roles not set here keep the light values.
QPalette darkPalette(const QPalette& light) {
    const sonorel::display::DisplayColours& c = sonorel::display::displayColours(true);
    QPalette p = light;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, c.window);
        p.setColor(group, QPalette::WindowText, c.ink);
        p.setColor(group, QPalette::Base, c.face);
        p.setColor(group, QPalette::AlternateBase, c.window);
        p.setColor(group, QPalette::Text, c.ink);
        p.setColor(group, QPalette::Button, QColor(56, 56, 60));
        p.setColor(group, QPalette::ButtonText, c.ink);
        p.setColor(group, QPalette::ToolTipBase, c.face);
        p.setColor(group, QPalette::ToolTipText, c.ink);
        p.setColor(group, QPalette::PlaceholderText, c.dimInk);
        p.setColor(group, QPalette::Light, QColor(80, 80, 84));
        p.setColor(group, QPalette::Midlight, QColor(66, 66, 70));
        p.setColor(group, QPalette::Mid, QColor(48, 48, 52));
        p.setColor(group, QPalette::Dark, QColor(20, 20, 22));
        p.setColor(group, QPalette::Shadow, Qt::black);
    }
    p.setColor(QPalette::Disabled, QPalette::WindowText, c.dimInk);
    p.setColor(QPalette::Disabled, QPalette::Text, c.dimInk);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, c.dimInk);
    return p;
}
