// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// Colours and fonts shared by the note displays, so the meter, staves and keyboard read as one,
// and the step between the Qt-free geometry's boxes and Qt's rectangles.

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

#include "display/DisplayGeometry.h"

class QPainter;

namespace sonorel::display {

inline const QColor kWindowGrey{192, 192, 192};  // the windows' background
inline const QColor kAlertRed{192, 0, 0};         // "Recording", a refused entry, a notice
inline const QColor kFace{250, 250, 248};
inline const QColor kFaceBorder{128, 128, 128};
inline const QColor kInk{28, 28, 30};
inline const QColor kDimInk{150, 150, 150};
inline const QColor kInTune{0, 150, 70};
inline const QColor kHighlight{52, 120, 230};
inline const QColor kHighlightDark{28, 80, 190};

// The colours a display draws with, in the window's light look and in its dark one (Tuner > Dark).
struct DisplayColours {
    QColor window;      // around the face: the window's background
    QColor face;        // the display's own background
    QColor faceBorder;
    QColor ink;         // text, lines and a live note
    QColor dimInk;      // a held note, secondary text
    QColor quietInk;    // small captions: the reference, the frequency
    QColor markInk;     // the meter's flat and sharp signs, the strobe's centre marks
    QColor inTune;      // a live note within the in-tune band
    QColor outOfTune;   // the needle and history points outside it
    QColor scaleBand;   // the meter's arc
    QColor rail;        // the keyboard's frame
};
const DisplayColours& displayColours(bool dark);

inline QRectF toRect(const Box& b) { return {b.x, b.y, b.w, b.h}; }
inline Box toBox(const QRectF& r) { return {r.x(), r.y(), r.width(), r.height()}; }

// The displays' small text before a window gives them a font of its own: the application's
// family at 8.25 pt.
QFont defaultDisplayFont(const QFont& inherited);

// The widget's own font (the window gives the displays its small sans-serif, 8.25 pt) grown by
// `scale` for larger widgets.
QFont smallFont(const QFont& base, double scale);
// The same family at an explicit pixel size, for the large readings.
QFont sansFont(const QFont& base, double pixelSize, bool bold = false);

// "C#4" as printed, with a true sharp sign.
QString withSharpSign(QString noteName);

// Family that holds the clef glyphs (FreeSerif) when the font configuration offers it; empty
// when it does not, and the staves draw their own clefs.
QString musicFontFamily();

// The light face inside a widget's area, as drawFace draws it.
QRectF faceRect(const QRectF& area, double scale);

// Fills the widget's area with the window's colour and draws a rounded face inside it; returns
// the face.
QRectF drawFace(QPainter& painter, const QRectF& area, double scale, const DisplayColours& colours = displayColours(false));

}  // namespace sonorel::display
