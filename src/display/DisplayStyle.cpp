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

QRectF drawFace(QPainter& painter, const QRectF& area, double scale) {
    painter.fillRect(area, kWindowGrey);
    const QRectF face = faceRect(area, scale);
    const double radius = 6.0 * scale;
    painter.setPen(QPen(kFaceBorder, std::max(1.0, scale)));
    painter.setBrush(kFace);
    painter.drawRoundedRect(face, radius, radius);
    return face;
}

}  // namespace sonorel::display
