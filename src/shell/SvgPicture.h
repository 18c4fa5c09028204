// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// A picture control that stretches an SVG image to its box, like a designer picture with
// stretching on; drawn afresh at every size, so it stays sharp on a scaled form.

#include <QSvgRenderer>
#include <QWidget>

class SvgPicture : public QWidget {
public:
    SvgPicture(const QString& resource, QWidget* parent);

    void render(QPainter& painter, const QRectF& area);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSvgRenderer m_svg;
};
