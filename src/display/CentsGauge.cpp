// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "display/CentsGauge.h"

#include "analysis/NoteNaming.h"
#include "display/DisplayGeometry.h"
#include "display/DisplayStyle.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

using namespace sonorel::display;

namespace {

constexpr double kDesignWidth = 289.0;   // the main window's meter, in pixels
constexpr double kDesignHeight = 193.0;
// With the ±50 cent scale this maps one cent to one degree, so needleAngleDegrees(10, 50) is 10
// degrees.
constexpr double kHalfSweep = 50.0;      // degrees either side of straight up
// Readings arrive every 100 ms; the needle settles well inside that so it never lags a note.
constexpr int kNeedleMillis = 60;

// Angles run clockwise from straight up. The y term is subtracted because screen y grows downward,
// so 0 degrees lands one radius above the pivot and 90 lands one radius to its right.
QPointF polar(const QPointF& pivot, double radius, double degreesFromUp) {
    const double a = degreesFromUp * std::numbers::pi / 180.0;
    return {pivot.x() + radius * std::sin(a), pivot.y() - radius * std::cos(a)};
}

// Where the scale sits inside a widget's area: as wide as the face allows, with its labels above
// and the pivot near the bottom edge so the middle stays free for the note name.
struct MeterFrame {
    double scale = 1.0;
    double radius = 0.0;
    QPointF pivot;
};

MeterFrame meterFrame(const QRectF& area) {
    MeterFrame m;
    m.scale = std::min(area.width() / kDesignWidth, area.height() / kDesignHeight);
    const QRectF face = faceRect(area, m.scale);
    const double labelRoom = 16.0 * m.scale;
    const double sweep = kHalfSweep * std::numbers::pi / 180.0;
    // The radius is the smaller of two bounds. In the first, the chord between the arc's ends,
    // 2·r·sin 50°, plus 36 scaled pixels must fit the face width, so at scale 1 a 189-pixel face
    // allows (189 − 36) / 1.532 ≈ 100. In the second, the face height must hold the radius and the
    // label room.
    m.radius = std::min((face.width() - 36.0 * m.scale) / (2.0 * std::sin(sweep)), face.height() - labelRoom - 6.0 * m.scale);
    // The arc's top sits labelRoom + 4 scaled pixels below the face top. Because the height bound
    // caps the radius, the pivot lands at least 2 scaled pixels above the face bottom.
    m.pivot = QPointF(face.center().x(), face.top() + labelRoom + 4.0 * m.scale + m.radius);
    return m;
}

QString centsCaption(double cents) {
    const QString number = QString::fromStdString(centsText(cents));
    return CentsGauge::tr("%1 cents").arg(number);
}

}  // namespace

// The animation is parented to the widget, which deletes it. Each animation step copies its value
// into m_needleCents and repaints, so frames show the needle between positions.
CentsGauge::CentsGauge(QWidget* parent)
    : QWidget(parent), m_needle(new QVariantAnimation(this)), m_musicFamily(musicFontFamily()) {
    m_needle->setDuration(kNeedleMillis);
    m_needle->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_needle, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_needleCents = v.toDouble();
        update();
    });
    setAccessibleName(tr("Tuning meter"));
    setFont(defaultDisplayFont(font()));
    setMinimumSize(120, 80);
    updateAccessibleText();
}

void CentsGauge::setDark(bool dark) {
    if (dark == m_dark) return;
    m_dark = dark;
    update();
}

void CentsGauge::showReading(const ShownReading& reading) {
    // When nothing visible changes, the new reading is still stored, but the needle, the
    // accessible text and the repaint are left alone.
    if (reading.showsSame(m_reading)) {
        m_reading = reading;
        return;
    }
    // The previous reading is kept only to compare cents in the held case below.
    const ShownReading was = std::exchange(m_reading, reading);
    // A live reading always moves the needle, and no note sends it to 0. A reading with a note
    // that is not live stays put unless its cents changed.
    if (reading.live()) {
        moveNeedleTo(reading.cents);
    } else if (!reading.hasNote()) {
        moveNeedleTo(0.0);
    } else if (reading.cents != was.cents) {
        moveNeedleTo(reading.cents);  // a held note re-read with a new reference
    }
    updateAccessibleText();
    update();
}

void CentsGauge::moveNeedleTo(double cents) {
    // Stopping first keeps the old animation from emitting values toward its target. Starting from
    // m_needleCents retargets smoothly even mid-flight, and a hidden widget jumps straight to the
    // new value.
    m_needle->stop();
    if (isVisible()) {
        m_needle->setStartValue(m_needleCents);
        m_needle->setEndValue(cents);
        m_needle->start();
    } else {
        m_needleCents = cents;
    }
}

QString CentsGauge::noteName() const { return QString::fromStdString(writtenName(m_reading)); }
bool CentsGauge::inTune() const { return m_reading.live() && isInTune(m_reading.cents); }

QPointF CentsGauge::needleTip(const QRectF& area) const {
    const MeterFrame m = meterFrame(area);
    // This uses the same frame and the same radius + 4 scaled pixels as the needle's outer end in
    // render, so it matches the drawn tip.
    return polar(m.pivot, m.radius + 4.0 * m.scale, needleAngleDegrees(m_needleCents, kHalfSweep));
}

void CentsGauge::updateAccessibleText() {
    if (!m_reading.hasNote()) {
        setAccessibleDescription(tr("No note yet"));
        return;
    }
    setAccessibleDescription(tr("%1, %2%3").arg(noteName(), centsCaption(m_reading.cents),
                                                 m_reading.held() ? tr(", held") : (inTune() ? tr(", in tune") : QString())));
}

QSize CentsGauge::sizeHint() const { return {static_cast<int>(kDesignWidth), static_cast<int>(kDesignHeight)}; }

void CentsGauge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    render(painter, rect());
}

void CentsGauge::render(QPainter& painter, const QRectF& area) const {
    // Painter state is saved and restored, and the clip is intersected with the area, so the
    // caller's painter is left as it was and nothing is drawn outside the area.
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const MeterFrame m = meterFrame(area);
    const double s = m.scale;
    const DisplayColours& pal = displayColours(m_dark);
    const QRectF face = drawFace(painter, area, s, pal);
    const bool hasNote = m_reading.hasNote();
    const bool tuned = inTune();
    const double radius = m.radius;
    const QPointF pivot = m.pivot;

    // Scale band with the in-tune zone in green.
    const QRectF arcBox(pivot.x() - radius, pivot.y() - radius, 2 * radius, 2 * radius);
    // This converts degrees clockwise from up into Qt's arc angles, which are sixteenths of a
    // degree counter-clockwise from three o'clock: −50 gives 140 × 16 = 2240 and +50 gives 40 × 16
    // = 640.
    const auto arcDeg = [](double fromUp) { return static_cast<int>(std::lround((90.0 - fromUp) * 16.0)); };
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(pal.scaleBand, 5.0 * s, Qt::SolidLine, Qt::FlatCap));
    // The band starts at 2240 with span 640 − 2240 = −1600; a negative span runs clockwise, so the
    // band covers 100 degrees from the flat end to the sharp end.
    painter.drawArc(arcBox, arcDeg(-kHalfSweep), -arcDeg(-kHalfSweep) + arcDeg(kHalfSweep));
    // The 2-cent zone is 2 degrees, so the green arc starts at 92 × 16 = 1472 with span −64, four
    // degrees across the top.
    const double zone = needleAngleDegrees(kInTuneCents, kHalfSweep);
    painter.setPen(QPen(pal.inTune, 5.0 * s, Qt::SolidLine, Qt::FlatCap));
    painter.drawArc(arcBox, arcDeg(-zone), arcDeg(zone) - arcDeg(-zone));

    // Ticks every 5 cents, longer every 10, longest at 0; numbers every 10.
    painter.setFont(smallFont(font(), s));
    // This draws twenty-one ticks. c % 10 is 0 for negative multiples too, and the labels use the
    // absolute value, so the flat and sharp signs tell the sides apart.
    for (int c = -50; c <= 50; c += 5) {
        const double deg = needleAngleDegrees(c, kHalfSweep);
        const double len = c == 0 ? 14.0 * s : (c % 10 == 0 ? 9.0 * s : 5.0 * s);
        painter.setPen(QPen(pal.ink, (c == 0 ? 2.0 : 1.2) * s, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(polar(pivot, radius + 2.5 * s, deg), polar(pivot, radius + 2.5 * s - len, deg));
        if (c % 10 == 0) {
            const QPointF at = polar(pivot, radius + 10.0 * s, deg);
            const QRectF box(at.x() - 14.0 * s, at.y() - 7.0 * s, 28.0 * s, 14.0 * s);
            painter.setPen(pal.ink);
            painter.drawText(box, Qt::AlignCenter, QString::number(std::abs(c)));
        }
    }
    // Flat and sharp sides, under the ends of the arc.
    QFont signFont(m_musicFamily.isEmpty() ? sansFont(font(), 20.0 * s).family() : m_musicFamily);
    // The pixel size never falls below 8: at scale 0.3, 24 × 0.3 = 7.2 rounds to 7 and is raised
    // to 8.
    signFont.setPixelSize(std::max(8, static_cast<int>(std::lround(24.0 * s))));
    painter.setFont(signFont);
    painter.setPen(pal.markInk);
    const QPointF flatAt = polar(pivot, radius - 24.0 * s, -kHalfSweep + 4.0);
    const QPointF sharpAt = polar(pivot, radius - 24.0 * s, kHalfSweep - 4.0);
    painter.drawText(QRectF(flatAt.x() - 12 * s, flatAt.y() - 12 * s, 24 * s, 24 * s), Qt::AlignCenter, QStringLiteral("\u266D"));
    painter.drawText(QRectF(sharpAt.x() - 12 * s, sharpAt.y() - 12 * s, 24 * s, 24 * s), Qt::AlignCenter, QStringLiteral("\u266F"));

    // Note name and reading in the open middle.
    const QColor noteColour = !m_reading.live() ? pal.dimInk : (tuned ? pal.inTune : pal.ink);
    const QRectF nameBox(face.left(), face.top() + 0.40 * face.height(), face.width(), 0.38 * face.height());
    painter.setFont(sansFont(font(), 0.28 * face.height(), true));
    painter.setPen(noteColour);
    painter.drawText(nameBox, Qt::AlignCenter, hasNote ? withSharpSign(noteName()) : QStringLiteral("\u2013"));
    if (hasNote) {
        const QRectF centsBox(face.left(), nameBox.bottom(), face.width(), face.bottom() - nameBox.bottom() - 2.0 * s);
        painter.setFont(sansFont(font(), 14.0 * s, tuned));
        painter.setPen(m_reading.held() ? pal.dimInk : (tuned ? pal.inTune : pal.ink));
        painter.drawText(centsBox, Qt::AlignHCenter | Qt::AlignTop, centsCaption(m_reading.cents));
    }

    // The reference in force and the measured frequency, small, in the bottom corners.
    painter.setFont(smallFont(font(), s));
    painter.setPen(pal.quietInk);
    const QRectF corners = face.adjusted(7.0 * s, 0, -7.0 * s, -4.0 * s);
    painter.drawText(corners, static_cast<int>(Qt::AlignLeft | Qt::AlignBottom), tr("A4 = %1 Hz").arg(m_reading.a4));
    // A temperament other than equal, named between the reference and the frequency.
    if (!m_reading.temperament.empty())
        painter.drawText(corners, static_cast<int>(Qt::AlignHCenter | Qt::AlignBottom), QString::fromStdString(m_reading.temperament));
    if (hasNote) {
        painter.drawText(corners, static_cast<int>(Qt::AlignRight | Qt::AlignBottom), tr("%1 Hz").arg(m_reading.frequency, 0, 'f', 1));
    }

    // The needle: a tapered pointer over the outer part of the radius only.
    const double deg = needleAngleDegrees(m_needleCents, kHalfSweep);
    // Kept short of the note name, which the pointer must never cross.
    const double inner = radius * 0.72;
    const double outer = radius + 4.0 * s;
    const double halfBase = 3.2 * s;
    const QPointF base = polar(pivot, inner, deg);
    const QPointF tip = polar(pivot, outer, deg);
    const double a = deg * std::numbers::pi / 180.0;
    // The needle points along (sin a, −cos a), so (cos a, sin a) is its perpendicular. The base is
    // 6.4 scaled pixels wide and the tip a quarter of that, 1.6.
    const QPointF across(std::cos(a) * halfBase, std::sin(a) * halfBase);
    QPainterPath needle;
    needle.moveTo(base - across);
    needle.lineTo(tip - across * 0.25);
    needle.lineTo(tip + across * 0.25);
    needle.lineTo(base + across);
    needle.closeSubpath();
    QColor needleColour = !m_reading.live() ? pal.dimInk : (tuned ? pal.inTune : pal.outOfTune);
    painter.setPen(Qt::NoPen);
    painter.setBrush(needleColour);
    painter.drawPath(needle);
    painter.restore();
}
