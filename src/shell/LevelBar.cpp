// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "shell/LevelBar.h"

#include "capture/Levels.h"
#include "display/DisplayStyle.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

LevelBar::LevelBar(QWidget* parent) : QProgressBar(parent) {
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
}

void LevelBar::setGate(std::optional<double> peakDbfs) {
    // A non-finite level is moved to the floor, which puts the mark at the left end; an empty
    // optional hides the mark.
    if (peakDbfs && !std::isfinite(*peakDbfs)) peakDbfs = sonorel::capture::kLevelFloorDb;  // every sound passes
    if (peakDbfs == m_gate) return;
    // A move too small to change the mark's pixel is no repaint.
    const auto before = gateFraction();
    m_gate = peakDbfs;
    const auto after = gateFraction();
    // m_gate is always stored, but a repaint comes only when the mark appears, disappears or moves
    // by half a pixel or more: on a 200-pixel bar a change of 0.002 moves it 0.4 pixels and is not
    // repainted.
    if (before.has_value() != after.has_value() || (before && std::abs(*before - *after) * width() >= 0.5)) update();
}

std::optional<double> LevelBar::gateFraction() const {
    if (!m_gate) return std::nullopt;
    const double floor = sonorel::capture::kLevelFloorDb;
    // The floor maps to 0 and 0 dBFS to 1, and values outside that range are clamped: with a floor
    // of -60, a level of -15 gives 45/60 = 0.75.
    return std::clamp((*m_gate - floor) / -floor, 0.0, 1.0);
}

void LevelBar::paintEvent(QPaintEvent* event) {
    QProgressBar::paintEvent(event);
    const auto at = gateFraction();
    if (!at) return;
    QPainter painter(this);
    // The mark runs from pixel 1 to width minus 2: on a bar 203 wide, a fraction of 0.5 gives
    // round(101) + 0.5 = 101.5.
    const double x = std::round(1.0 + *at * (width() - 3.0)) + 0.5;
    painter.setPen(QPen(sonorel::display::kAlertRed, 2.0));
    painter.drawLine(QPointF(x, 0.0), QPointF(x, height()));
}
