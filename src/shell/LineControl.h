// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// A straight line placed on a form by its two end points, in the parent's pixels, like the
// line controls of the designer. Optionally etched: a grey line with a white one under it.
// The widget covers the line's box; when a scaled form makes the box larger, the line and its
// pen grow with it.

#include <QColor>
#include <QLineF>
#include <QWidget>

class LineControl : public QWidget {
public:
    LineControl(QWidget* parent, QLineF line, qreal width, QColor colour, bool etched = false);

    QLineF line() const { return m_line; }
    void render(QPainter& painter, const QRectF& area) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLineF m_line;  // in this widget's own coordinates, at its first size
    QSize m_designSize;
    qreal m_width;
    QColor m_colour;
    bool m_etched;
};
