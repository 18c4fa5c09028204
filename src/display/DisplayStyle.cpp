// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "display/DisplayStyle.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace sonorel::display {
namespace {

constexpr double kPixelsPerPoint = 96.0 / 72.0;  // logical pixels; high-DPI scaling does the rest

}  // namespace

QFont defaultDisplayFont(const QFont& inherited) {
    QFont f(inherited);
    f.setPointSizeF(8.25);
    return f;
}

QFont smallFont(const QFont& base, double scale) {
    const double basePixels = base.pixelSize() > 0 ? base.pixelSize() : base.pointSizeF() * kPixelsPerPoint;
    return sansFont(base, basePixels * scale);
}

QFont sansFont(const QFont& base, double pixelSize, bool bold) {
    QFont f(base);
    f.setPixelSize(std::max(6, static_cast<int>(std::lround(pixelSize))));
    f.setBold(bold);
    return f;
}

QString withSharpSign(QString noteName) {
    noteName.replace(QLatin1Char('#'), QChar(0x266F));
    return noteName;
}

QString musicFontFamily() {
    // Wherever the system keeps it (fonts-freefont-ttf on Debian, a dependency of the package):
    // Qt asks the font configuration, so no path is written here.
    const QString family = QStringLiteral("FreeSerif");
    return QFontDatabase::families().contains(family) ? family : QString();
}

QRectF faceRect(const QRectF& area, double scale) {
    const double margin = 3.0 * scale;
    return area.adjusted(margin, margin, -margin, -margin);
}

const DisplayColours& displayColours(bool dark) {
    static const DisplayColours light{kWindowGrey, kFace, kFaceBorder, kInk, kDimInk, QColor(110, 110, 110), QColor(120, 120, 120), kInTune,
                                      QColor(200, 45, 40), QColor(215, 215, 212), QColor(48, 48, 52)};
    // Light on near-black, for a dim stage: the greens and reds brighter to stand out on it.
    static const DisplayColours night{QColor(38, 38, 42), QColor(18, 18, 20), QColor(80, 80, 86), QColor(232, 232, 228),
                                      QColor(120, 120, 124), QColor(150, 150, 154), QColor(140, 140, 144), QColor(60, 210, 120),
                                      QColor(255, 96, 80), QColor(70, 70, 74), QColor(10, 10, 12)};
    return dark ? night : light;
}

QRectF drawFace(QPainter& painter, const QRectF& area, double scale, const DisplayColours& colours) {
    painter.fillRect(area, colours.window);
    const QRectF face = faceRect(area, scale);
    const double radius = 6.0 * scale;
    painter.setPen(QPen(colours.faceBorder, std::max(1.0, scale)));
    painter.setBrush(colours.face);
    painter.drawRoundedRect(face, radius, radius);
    return face;
}

}  // namespace sonorel::display
