// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "display/ClefPaths.h"

#include <QPainterPathStroker>

namespace sonorel::display {
namespace {

// Outlines are built at a hundred units to the space and scaled down at the end: stroking and
// uniting flatten curves to a tolerance of about one unit.
constexpr double kFine = 100.0;

QPainterPath fine(const QPainterPath& path) { return QTransform::fromScale(kFine, kFine).map(path); }
QPainterPath toSpaces(const QPainterPath& path) { return QTransform::fromScale(1.0 / kFine, 1.0 / kFine).map(path); }

QPainterPath stroked(const QPainterPath& centreLine, double width) {
    QPainterPathStroker stroker;
    stroker.setWidth(width * kFine);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(fine(centreLine));
}

}  // namespace

QPainterPath drawnTrebleClef() {
    // The curl round the G line, up to the loop at the top, then the stem down to the hook.
    QPainterPath curl;
    curl.moveTo(0.22, 0.05);
    curl.cubicTo(0.25, -0.35, -0.40, -0.40, -0.42, 0.12);
    curl.cubicTo(-0.45, 0.80, 0.95, 0.90, 1.00, 0.05);
    curl.cubicTo(1.05, -0.70, 0.30, -1.05, -0.05, -1.40);
    curl.cubicTo(-0.75, -2.05, -0.55, -3.30, 0.05, -4.05);
    curl.cubicTo(0.55, -3.90, 0.55, -3.05, 0.05, -2.55);
    QPainterPath stem;
    stem.moveTo(0.05, -2.55);
    stem.cubicTo(-0.05, -2.45, 0.05, -2.10, 0.15, -1.60);
    stem.lineTo(0.45, 2.10);
    stem.cubicTo(0.50, 2.75, -0.05, 2.95, -0.40, 2.55);
    QPainterPath clef = stroked(curl, 0.22).united(stroked(stem, 0.15));
    QPainterPath ball;
    ball.addEllipse(QPointF(-0.22, 2.45), 0.30, 0.30);
    return toSpaces(clef.united(fine(ball)).simplified());
}

QPainterPath drawnBassClef() {
    // A ball on the F line, the hook over and down to the left, and the two dots either side.
    QPainterPath hook;
    hook.moveTo(0.05, -0.05);
    hook.cubicTo(0.05, -0.85, 0.95, -1.10, 1.45, -0.80);
    hook.cubicTo(2.15, -0.35, 2.00, 1.10, 0.10, 2.30);
    QPainterPath clef = stroked(hook, 0.20);
    QPainterPath body;
    body.moveTo(1.45, -0.80);
    body.cubicTo(2.30, -0.30, 1.95, 1.15, 0.10, 2.30);
    body.cubicTo(1.55, 1.05, 1.70, -0.20, 1.30, -0.65);
    body.closeSubpath();
    clef = clef.united(fine(body));
    QPainterPath dots;
    dots.addEllipse(QPointF(0.30, 0.05), 0.32, 0.32);
    dots.addEllipse(QPointF(2.45, -0.50), 0.15, 0.15);
    dots.addEllipse(QPointF(2.45, 0.50), 0.15, 0.15);
    return toSpaces(clef.united(fine(dots)).simplified());
}

}  // namespace sonorel::display
