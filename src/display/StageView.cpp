// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "display/StageView.h"

#include "display/DisplayGeometry.h"
#include "display/DisplayStyle.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace sonorel::display;

namespace {

// Shares of the area's height: the note's capitals, the cents' digits, the scale.
constexpr double kNoteShare = 0.40;
constexpr double kCentsShare = 0.12;
constexpr double kScaleShare = 0.22;
// With the scale the shares stack as 0.10 top + 0.40 + 0.06 + 0.12 + 0.06 + 0.22 = 0.96 of the
// height, leaving a bottom margin; without it the note and cents grow to fill the freed room.
constexpr double kNoteShareAlone = 0.46;   // without the scale
constexpr double kCentsShareAlone = 0.15;

// A font of `family` whose capitals (or digits) are `height` pixels tall, narrowed until `text`
// fits `width`.
QFont fittedFont(const QFont& base, double height, const QString& text, double width, bool bold) {
    // The cap height is measured at 100 px to get the capitals-per-pixel ratio. A font that
    // reports none falls back to 0.7.
    QFont font = sansFont(base, 100.0, bold);
    const double capitals = QFontMetricsF(font).capHeight();
    const double perPixel = capitals > 0.0 ? capitals / 100.0 : 0.7;
    // For example, a cap height of 70 at 100 px gives 0.7, so capitals 56 px tall need an 80 px
    // font.
    double pixels = std::max(1.0, height / perPixel);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    const double textWidth = QFontMetricsF(font).horizontalAdvance(text);
    if (textWidth > width && textWidth > 0.0) {
        // Too wide text shrinks by the ratio of widths, floored so the rounding cannot push it
        // back over the width.
        pixels *= width / textWidth;
        font.setPixelSize(std::max(1, static_cast<int>(std::floor(pixels))));
    }
    return font;
}

QString centsCaption(double cents) {
    return StageView::tr("%1 cents").arg(QString::fromStdString(centsText(cents)));
}

}  // namespace

StageView::StageView(QWidget* parent) : QWidget(parent) {
    setAccessibleName(tr("Stage view"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(160, 120);
    updateAccessibleText();
}

// A reading differing only in its time still replaces the stored one, so reading() returns the
// latest. It skips the repaint and the accessible text, which do not show the time.
void StageView::showReading(const ShownReading& reading) {
    if (reading.showsSame(m_reading)) {
        m_reading = reading;
        return;
    }
    m_reading = reading;
    updateAccessibleText();
    update();
}

void StageView::setDark(bool dark) {
    if (dark == m_dark) return;
    m_dark = dark;
    update();
}

void StageView::setNeedleShown(bool shown) {
    if (shown == m_needleShown) return;
    m_needleShown = shown;
    update();
}

void StageView::updateAccessibleText() {
    if (!m_reading.hasNote()) {
        setAccessibleDescription(tr("No note yet"));
        return;
    }
    // Held wins over in tune, so a greyed note is never announced as in tune.
    const QString state = m_reading.held() ? tr(", held") : (isInTune(m_reading.cents) ? tr(", in tune") : QString());
    setAccessibleDescription(tr("%1, %2%3").arg(QString::fromStdString(writtenName(m_reading)), centsCaption(m_reading.cents), state));
}

// For example, with the needle and a height of 400: note box 40 to 200, cents 224 to 272, scale
// top 296 and scale height min(88, 400 − 296 − 12) = 88.
StageView::Layout StageView::layout(const QRectF& area) const {
    Layout l;
    const double h = area.height();
    l.notePixels = (m_needleShown ? kNoteShare : kNoteShareAlone) * h;
    l.centsPixels = (m_needleShown ? kCentsShare : kCentsShareAlone) * h;
    const double gap = 0.06 * h;
    const double top = area.top() + 0.10 * h;
    l.note = QRectF(area.left(), top, area.width(), l.notePixels);
    l.cents = QRectF(area.left(), l.note.bottom() + gap, area.width(), l.centsPixels);
    // Without the needle the scale rectangle stays empty, which render takes as its cue to skip
    // the scale.
    if (m_needleShown) {
        const double scaleTop = l.cents.bottom() + gap;
        l.scale = QRectF(area.left() + 0.05 * area.width(), scaleTop, 0.90 * area.width(),
                         std::min(kScaleShare * h, area.bottom() - scaleTop - 0.03 * h));
    }
    return l;
}

void StageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    render(painter, rect());
}

void StageView::render(QPainter& painter, const QRectF& area) const {
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const DisplayColours& pal = displayColours(m_dark);
    painter.fillRect(area, pal.face);
    const Layout l = layout(area);
    const bool hasNote = m_reading.hasNote();
    const bool tuned = m_reading.live() && isInTune(m_reading.cents);
    // Anything not live, held or none, is dimmed. A live note is drawn in the in-tune colour only
    // inside the in-tune band.
    const QColor ink = !m_reading.live() ? pal.dimInk : (tuned ? pal.inTune : pal.ink);

    // The note, its capitals l.notePixels tall, centred on its box.
    const QString note = hasNote ? withSharpSign(QString::fromStdString(writtenName(m_reading))) : QStringLiteral("\u2013");
    const QFont noteFont = fittedFont(font(), l.notePixels, note, 0.92 * area.width(), true);
    painter.setFont(noteFont);
    painter.setPen(ink);
    const QFontMetricsF noteMetrics(noteFont);
    // The baseline sits on the box's bottom, so capitals notePixels tall fill the box exactly.
    const double noteBaseline = l.note.bottom();
    painter.drawText(QPointF(area.center().x() - noteMetrics.horizontalAdvance(note) / 2.0, noteBaseline), note);

    if (hasNote) {
        const QString cents = centsCaption(m_reading.cents);
        // The cents turn bold only while the live note is in tune.
        const QFont centsFont = fittedFont(font(), l.centsPixels, cents, 0.92 * area.width(), tuned);
        painter.setFont(centsFont);
        painter.drawText(QPointF(area.center().x() - QFontMetricsF(centsFont).horizontalAdvance(cents) / 2.0, l.cents.bottom()),
                         cents);
    }

    if (!l.scale.isEmpty()) {
        // The scale: -50 to +50 cents across, the in-tune band in green, a tick every 10 cents.
        const QRectF s = l.scale;
        const double mid = s.center().y();
        // Cents are clamped to ±kCentsRange so a reading beyond the range pins the needle at the
        // scale's end instead of leaving it. The negative end maps to the left edge and zero to
        // the centre.
        const auto xOf = [&s](double cents) { return s.left() + (std::clamp(cents, -kCentsRange, kCentsRange) + kCentsRange) / (2.0 * kCentsRange) * s.width(); };
        // The band is at least 4 px thick so it stays visible on a short scale.
        const double band = std::max(4.0, 0.08 * s.height());
        painter.setPen(Qt::NoPen);
        painter.setBrush(pal.scaleBand);
        painter.drawRect(QRectF(s.left(), mid - band / 2.0, s.width(), band));
        painter.setBrush(pal.inTune);
        painter.drawRect(QRectF(xOf(-kInTuneCents), mid - band / 2.0, xOf(kInTuneCents) - xOf(-kInTuneCents), band));
        for (int c = -50; c <= 50; c += 10) {
            // The zero tick is longer and twice as thick as the others, to mark the target.
            const double tick = (c == 0 ? 0.5 : 0.3) * s.height();
            painter.setPen(QPen(pal.ink, std::max(1.0, (c == 0 ? 0.012 : 0.006) * s.height())));
            painter.drawLine(QPointF(xOf(c), mid - tick / 2.0), QPointF(xOf(c), mid + tick / 2.0));
        }
        if (hasNote) {
            // The needle: a wedge from the foot up across the scale.
            const double x = xOf(m_reading.cents);
            // The needle is at least 3 px wide at its foot and narrows to 35% of that at the top.
            const double half = std::max(3.0, 0.025 * s.height() + 0.004 * s.width());
            const QPointF wedge[] = {{x - half, s.bottom()}, {x + half, s.bottom()}, {x + half * 0.35, s.top()}, {x - half * 0.35, s.top()}};
            painter.setPen(Qt::NoPen);
            painter.setBrush(!m_reading.live() ? pal.dimInk : (tuned ? pal.inTune : pal.outOfTune));
            painter.drawPolygon(wedge, 4);
        }
    }

    // The reference and the temperament, small, in the lower corners.
    QFont small = sansFont(font(), std::max(10.0, 0.025 * area.height()));
    painter.setFont(small);
    painter.setPen(pal.quietInk);
    const QRectF corners = area.adjusted(0.02 * area.width(), 0, -0.02 * area.width(), -0.015 * area.height());
    painter.drawText(corners, static_cast<int>(Qt::AlignLeft | Qt::AlignBottom), tr("A4 = %1 Hz").arg(m_reading.a4));
    // Equal temperament has an empty name, so only the reference is shown then.
    if (!m_reading.temperament.empty())
        painter.drawText(corners, static_cast<int>(Qt::AlignRight | Qt::AlignBottom), QString::fromStdString(m_reading.temperament));
    painter.restore();
}
