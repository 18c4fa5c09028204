// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "shell/LineControl.h"

#include <QPainter>
#include <QPen>

#include <cmath>

LineControl::LineControl(QWidget* parent, QLineF line, qreal width, QColor colour, bool etched)
    : QWidget(parent), m_width(width), m_colour(colour), m_etched(etched) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The widget covers the line's bounding box plus room for the pen on every side.
    const int margin = int(std::ceil(width)) + (etched ? 1 : 0);
    const QRect box = QRectF(line.p1(), line.p2()).normalized().toAlignedRect().adjusted(-margin, -margin,
                                                                                         margin, margin);
    setGeometry(box);
    m_designSize = box.size();
    m_line = line.translated(-box.topLeft());
}

void LineControl::render(QPainter& painter, const QRectF& area) const {
    // From the box's long side: a few pixels of height lose too much to rounding.
    const double scale = m_designSize.width() >= m_designSize.height() ? area.width() / m_designSize.width()
                                                                       : area.height() / m_designSize.height();
    painter.translate(area.topLeft());
    if (scale != 1.0) painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing, !m_etched);
    if (m_etched) {
        painter.setPen(QPen(QColor(128, 128, 128), m_width));
        painter.drawLine(m_line);
        painter.setPen(QPen(Qt::white, m_width));
        painter.drawLine(m_line.translated(0, m_width));
        return;
    }
    painter.setPen(QPen(m_colour, m_width, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(m_line);
}

void LineControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    render(painter, rect());
}
