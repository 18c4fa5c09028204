// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "display/StringRowView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "display/DisplayGeometry.h"
#include "display/DisplayStyle.h"

using sonorel::display::StringRow;

namespace {

// The strum check's meters reach as far as the strings are searched.
constexpr double kMeterCents = 50.0;
// A string's bar and figure take the in-tune colour when its own reading is within two cents
// either way, both ends included.
constexpr double kInTuneCents = 2.0;

}  // namespace

// The widget can be marked opaque because render starts by filling its whole area with the window
// colour, so Qt need not clear the background first.
StringRowView::StringRowView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(tr("Strings"));
}

// The defaulted comparison covers every cell field, the strum flag and the advice, so an unchanged
// row costs neither a repaint nor a rebuild of the spoken description.
void StringRowView::showRow(const StringRow& row) {
    if (row == m_row) return;
    m_row = row;
    updateAccessibleText();
    update();
}

void StringRowView::setDark(bool dark) {
    if (dark == m_dark) return;
    m_dark = dark;
    update();
}

// render's unit is the height divided by 93, so at this hint one unit is one pixel; taller widgets
// thicken strokes and margins in proportion, shorter ones never go below one pixel.
QSize StringRowView::sizeHint() const { return {545, 93}; }

// At a height of 93 the cells get about 72.5 pixels and the advice line the remaining 20.5.
QRectF StringRowView::rowArea(const QRectF& area) const {
    // The advice line takes the bottom fifth; the cells the rest.
    return QRectF(area.left(), area.top(), area.width(), area.height() * 0.78);
}

// The row's width is split evenly and each slot loses a gap of 8% of its width, at most 6, half on
// each side; with 545 pixels and six strings a slot is 90.8 wide and its cell 84.8. The index
// check comes first, so an empty row returns an empty rect before anything is divided by zero.
QRectF StringRowView::cellRect(int index, const QRectF& area) const {
    const int count = static_cast<int>(m_row.cells.size());
    if (index < 0 || index >= count) return {};
    const QRectF row = rowArea(area);
    const double width = row.width() / count;
    const double gap = std::min(6.0, width * 0.08);
    return QRectF(row.left() + index * width + gap / 2, row.top() + gap / 2, width - gap, row.height() - gap);
}

// Clicks in the gaps between cells or on the advice line find no cell and give -1.
int StringRowView::stringAt(const QPointF& pos, const QRectF& area) const {
    for (int i = 0; i < static_cast<int>(m_row.cells.size()); ++i)
        if (cellRect(i, area).contains(pos)) return i;
    return -1;
}

// Painter state is saved and restored around the drawing, so it can be drawn into any area of a
// caller's painter, not only the widget.
void StringRowView::render(QPainter& painter, const QRectF& area) const {
    const sonorel::display::DisplayColours& c = sonorel::display::displayColours(m_dark);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(area, c.window);
    const double unit = std::max(1.0, area.height() / 93.0);
    for (int i = 0; i < static_cast<int>(m_row.cells.size()); ++i) {
        const sonorel::display::StringCell& cell = m_row.cells[static_cast<std::size_t>(i)];
        const QRectF box = cellRect(i, area);
        // Only a lit string whose reading is still live gets full ink; a held or unlit name is
        // dimmed.
        const QColor ink = cell.lit && !cell.held ? c.ink : c.dimInk;
        painter.setPen(QPen(cell.locked ? c.ink : c.faceBorder, cell.locked ? 2.0 * unit : 1.0 * unit));
        // darker() with a factor under 100 lightens, so a live lit cell is lightened in the dark
        // look and darkened by 8% in the light one.
        painter.setBrush(cell.lit ? (cell.held ? c.face : c.face.darker(m_dark ? 70 : 108)) : c.face);
        painter.drawRoundedRect(box, 4 * unit, 4 * unit);
        if (cell.lit) {
            // A bar across the top of the string being played.
            painter.fillRect(QRectF(box.left() + 3 * unit, box.top() + 2 * unit, box.width() - 6 * unit, 3 * unit),
                             cell.held ? c.dimInk : c.outOfTune);
        }
        // The name: as large as the cell allows, smaller in the strum check to leave room.
        const double nameHeight = box.height() * (m_row.strum ? 0.36 : 0.5);
        // The name is capped by both the cell's height and 36% of its width, so many narrow cells
        // shrink the name by width rather than letting it overflow.
        const QFont nameFont = sonorel::display::sansFont(font(), std::min(nameHeight * 0.8, box.width() * 0.36), cell.lit);
        painter.setFont(nameFont);
        painter.setPen(ink);
        const QRectF nameBox(box.left(), box.top() + 5 * unit, box.width(), nameHeight);
        painter.drawText(nameBox, Qt::AlignCenter, QString::fromStdString(cell.name));
        if (cell.marked) {
            painter.setPen(c.inTune);
            painter.setFont(sonorel::display::sansFont(font(), std::min(box.width() * 0.3, nameHeight * 0.6), true));
            painter.drawText(QRectF(box.right() - box.width() * 0.34, box.top() + 3 * unit, box.width() * 0.32, nameHeight * 0.6),
                             Qt::AlignRight | Qt::AlignTop, QStringLiteral("\u2713"));
        }
        // The locked cell shows its 1-based position in the top left corner, never smaller than 7.
        if (cell.locked) {
            painter.setPen(c.quietInk);
            painter.setFont(sonorel::display::sansFont(font(), std::max(7.0, std::min(box.width() * 0.18, 9.0 * unit))));
            painter.drawText(QRectF(box.left() + 3 * unit, box.top() + 3 * unit, box.width(), nameHeight * 0.5),
                             Qt::AlignLeft | Qt::AlignTop, QString::number(i + 1));
        }
        // Outside the strum check a cell ends with its name and marks.
        if (!m_row.strum) continue;
        // The string's own meter: a scale of ±50 cents with its centre marked, and a bar from the
        // centre to the reading; the figure beneath, or a dash when the string was not told apart.
        const QRectF meter(box.left() + 4 * unit, nameBox.bottom() + 2 * unit, box.width() - 8 * unit, box.height() * 0.18);
        painter.setPen(Qt::NoPen);
        painter.setBrush(c.scaleBand);
        painter.drawRect(meter);
        painter.setPen(QPen(c.markInk, 1.0 * unit));
        painter.drawLine(QPointF(meter.center().x(), meter.top() - 1 * unit), QPointF(meter.center().x(), meter.bottom() + 1 * unit));
        const QRectF figureBox(box.left(), meter.bottom() + 1 * unit, box.width(), box.bottom() - meter.bottom() - 2 * unit);
        painter.setFont(sonorel::display::sansFont(font(), std::min(figureBox.height() * 0.75, box.width() * 0.26)));
        if (cell.cents) {
            // Clamping pins the bar at the meter's end while the figure still prints the unclamped
            // value: at +80 cents the bar reaches the right edge and the text shows the full 80.
            const double cents = std::clamp(*cell.cents, -kMeterCents, kMeterCents);
            const bool inTune = std::abs(*cell.cents) <= kInTuneCents;
            // On a meter 80 wide, +25 cents gives 25 / 50 × 40 = 20 right of the centre.
            const double x = meter.center().x() + cents / kMeterCents * meter.width() / 2;
            const QColor bar = inTune ? c.inTune : c.outOfTune;
            painter.setPen(Qt::NoPen);
            painter.setBrush(bar);
            // The extra unit on the right keeps a reading of exactly zero visible as a one-unit
            // bar on the centre line.
            painter.drawRect(QRectF(QPointF(std::min(x, meter.center().x()), meter.top()),
                                    QPointF(std::max(x, meter.center().x()) + 1 * unit, meter.bottom())));
            painter.setPen(inTune ? c.inTune : c.ink);
            painter.drawText(figureBox, Qt::AlignCenter, QString::fromStdString(sonorel::display::centsText(*cell.cents)));
        } else {
            painter.setPen(c.dimInk);
            painter.drawText(figureBox, Qt::AlignCenter, QStringLiteral("\u2013"));
        }
    }
    if (!m_row.advice.empty()) {
        const QRectF line(area.left(), rowArea(area).bottom(), area.width(), area.bottom() - rowArea(area).bottom());
        painter.setFont(sonorel::display::sansFont(font(), line.height() * 0.75, true));
        painter.setPen(c.ink);
        painter.drawText(line, Qt::AlignCenter, QString::fromStdString(m_row.advice));
    }
    painter.restore();
}

void StringRowView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    render(painter, rect());
}

// A left click that lands on no cell is neither emitted nor passed to the base class.
void StringRowView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    const int index = stringAt(event->position(), rect());
    if (index >= 0) emit stringClicked(index);
}

// "(playing)" is added to any lit cell, held or not; in the strum check a cell without a reading
// adds nothing, so the drawn dash is not spoken.
void StringRowView::updateAccessibleText() {
    QStringList parts;
    for (const auto& cell : m_row.cells) {
        QString text = QString::fromStdString(cell.name);
        if (cell.lit) text += tr(" (playing)");
        if (cell.marked) text += tr(" (in tune)");
        if (m_row.strum) text += cell.cents ? QStringLiteral(" %1").arg(QString::fromStdString(sonorel::display::centsText(*cell.cents))) : QString();
        parts << text;
    }
    if (!m_row.advice.empty()) parts << QString::fromStdString(m_row.advice);
    setAccessibleDescription(parts.join(QStringLiteral(", ")));
}
