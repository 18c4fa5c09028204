// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "shell/SvgPicture.h"

#include <QPainter>

SvgPicture::SvgPicture(const QString& resource, QWidget* parent) : QWidget(parent), m_svg(resource) {
    m_svg.setAspectRatioMode(Qt::IgnoreAspectRatio);  // stretched to the box
}

void SvgPicture::render(QPainter& painter, const QRectF& area) {
    painter.setRenderHint(QPainter::Antialiasing);
    m_svg.render(&painter, area);
}

void SvgPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    render(painter, rect());
}
