// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// Clefs drawn as outlines, for a machine without a music font. Units are staff spaces, y down,
// with the origin on the clef's own line (G line or F line); StaffView scales and places them
// exactly as it does the font's glyphs.

#include <QPainterPath>

namespace sonorel::display {

QPainterPath drawnTrebleClef();
QPainterPath drawnBassClef();

}  // namespace sonorel::display
