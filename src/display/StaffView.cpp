// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "display/StaffView.h"

#include "analysis/NoteNaming.h"
#include "display/ClefPaths.h"
#include "display/DisplayGeometry.h"
#include "display/DisplayStyle.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace sonorel::display;

namespace {

constexpr double kDesignWidth = 121.0;   // the main window's staves, in pixels
constexpr double kDesignHeight = 193.0;
constexpr char32_t kGClef = 0x1D11E;
constexpr char32_t kFClef = 0x1D122;
// Extent of each clef in staff steps (0 = bottom line): the G clef's curl wraps the second
// line and it reaches well past both outer lines; the F clef hangs from the top line with its
// dots either side of the fourth.
constexpr double kGClefTop = 10.5;
constexpr double kGClefBottom = -3.7;
constexpr double kFClefTop = 8.1;
constexpr double kFClefBottom = 1.3;
// Half-spaces shown: four ledger lines and a note either side of the staff, plus the 8va/8vb
// marks, so every note the staff can draw fits without clipping.
constexpr double kStepsShown = 36.0;
constexpr double kHeadWidth = 1.65;  // whole-note head, in staff spaces

}  // namespace

StaffView::StaffView(QWidget* parent) : QWidget(parent), m_musicFamily(musicFontFamily()) {
    setMinimumSize(50, 80);
    setFont(defaultDisplayFont(font()));
    rebuildClefPath();
    updateAccessibleText();
}

void StaffView::setClef(sonorel::display::Clef clef) {
    const bool bass = clef == sonorel::display::Clef::Bass;
    if (bass != m_bass) {
        m_bass = bass;
        rebuildClefPath();
        updateAccessibleText();
        update();
    }
}

void StaffView::setDark(bool dark) {
    if (dark == m_dark) return;
    m_dark = dark;
    update();
}

void StaffView::showReading(const ShownReading& reading) {
    // Only the note and whether it is live change what a staff draws.
    const bool same = reading.state == m_reading.state && reading.writtenNote == m_reading.writtenNote;
    m_reading = reading;
    if (same) return;
    updateAccessibleText();
    update();
}

QString StaffView::noteName() const { return QString::fromStdString(writtenName(m_reading)); }

int StaffView::staffStep() const { return m_reading.hasNote() ? placeOnStaff(m_reading.writtenNote, clef()).step : 0; }

int StaffView::octaveShift() const {
    return m_reading.hasNote() ? placeOnStaff(m_reading.writtenNote, clef()).octaveShift : 0;
}

void StaffView::rebuildClefPath() {
    m_clefPath = QPainterPath();
    m_clefFromFont = false;
    const char32_t glyph = m_bass ? kFClef : kGClef;
    if (!m_musicFamily.isEmpty()) {
        QFont font(m_musicFamily);
        font.setPixelSize(200);
        if (QFontMetricsF(font).inFontUcs4(static_cast<uint>(glyph))) {
            m_clefPath.addText(0, 0, font, QString::fromUcs4(&glyph, 1));
            m_clefFromFont = true;
        }
    }
    if (!m_clefFromFont) {
        m_clefPath = m_bass ? drawnBassClef() : drawnTrebleClef();
    }
}

void StaffView::updateAccessibleText() {
    setAccessibleName(m_bass ? tr("Bass staff") : tr("Treble staff"));
    if (!m_reading.hasNote()) {
        setAccessibleDescription(tr("No note yet"));
        return;
    }
    const QString mark = QString::fromStdString(octaveMark(octaveShift()));
    setAccessibleDescription(mark.isEmpty() ? noteName() : tr("%1, written %2").arg(noteName(), mark));
}

QSize StaffView::sizeHint() const { return {static_cast<int>(kDesignWidth), static_cast<int>(kDesignHeight)}; }

void StaffView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    render(painter, rect());
}

namespace {

// Where the staff sits inside a widget's area: the scale of the drawing and the y of each step.
struct StaffFrame {
    QRectF face;
    double scale = 1.0;
    double space = 0.0;  // distance between two staff lines
    double left = 0.0;
    double right = 0.0;
    double midY = 0.0;
    double lineWidth = 1.0;
    double yOf(double step) const { return midY - (step - 4.0) * space / 2.0; }
};

StaffFrame staffFrame(const QRectF& area) {
    StaffFrame f;
    f.scale = std::min(area.width() / kDesignWidth, area.height() / kDesignHeight);
    f.face = faceRect(area, f.scale);
    // Whole-pixel spacing with the lines on pixel centres keeps thin staff lines sharp.
    f.space = std::max(2.0, std::floor(2.0 * std::min(f.face.height() / kStepsShown, f.face.width() / 18.0)));
    f.lineWidth = std::max(1.0, std::round(0.11 * f.space));
    f.left = f.face.left() + 0.5 * f.space;
    f.right = f.face.right() - 0.5 * f.space;
    f.midY = std::floor(f.face.center().y()) + (static_cast<int>(f.lineWidth) % 2 == 1 ? 0.5 : 0.0);
    return f;
}

}  // namespace

QPainterPath StaffView::placedClef(const QRectF& area) const {
    const StaffFrame f = staffFrame(area);
    if (!m_clefFromFont) {
        // The drawn outlines are in staff spaces from their own line.
        QTransform t;
        t.translate(f.left + 0.3 * f.space - m_clefPath.boundingRect().left() * f.space, f.yOf(m_bass ? 6 : 2));
        t.scale(f.space, f.space);
        return t.map(m_clefPath);
    }
    // Scaled so its ends land on the steps a printed clef reaches.
    const double clefTop = m_bass ? kFClefTop : kGClefTop;
    const double clefBottom = m_bass ? kFClefBottom : kGClefBottom;
    const QRectF glyph = m_clefPath.boundingRect();
    const double k = (f.yOf(clefBottom) - f.yOf(clefTop)) / glyph.height();
    QTransform t;
    t.translate(f.left + 0.3 * f.space, f.yOf(clefTop));
    t.scale(k, k);
    t.translate(-glyph.left(), -glyph.top());
    return t.map(m_clefPath);
}

QPointF StaffView::noteHeadCentre(const QRectF& area) const {
    if (!m_reading.hasNote()) {
        return {};
    }
    const StaffFrame f = staffFrame(area);
    const QPainterPath clef = placedClef(area);
    const double clefRight = clef.boundingRect().right();
    const double headW = kHeadWidth * f.space;
    const double freeLeft = clefRight + 1.6 * f.space;  // room for a sharp after the clef
    const double headX = std::max(freeLeft, (freeLeft + f.right - headW) / 2.0 + 0.2 * f.space);
    return {headX + headW / 2.0, f.yOf(staffStep())};
}

void StaffView::render(QPainter& painter, const QRectF& area) const {
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const StaffFrame f = staffFrame(area);
    const DisplayColours& pal = displayColours(m_dark);
    drawFace(painter, area, f.scale, pal);
    const double space = f.space;
    const auto yOf = [&f](double step) { return f.yOf(step); };
    const double lineWidth = f.lineWidth;

    painter.setPen(QPen(pal.ink, lineWidth, Qt::SolidLine, Qt::FlatCap));
    for (int line = 0; line <= kTopLineStep; line += 2) {
        painter.drawLine(QPointF(f.left, yOf(line)), QPointF(f.right, yOf(line)));
    }

    painter.setPen(Qt::NoPen);
    painter.setBrush(pal.ink);
    painter.drawPath(placedClef(area));

    if (!m_reading.hasNote()) {
        painter.restore();
        return;
    }
    const QColor noteInk = m_reading.held() ? pal.dimInk : pal.ink;
    const StaffPlacement place = placeOnStaff(m_reading.writtenNote, clef());
    const QPointF centre = noteHeadCentre(area);
    const double headW = kHeadWidth * space;
    const double headH = 1.05 * space;
    const double headX = centre.x() - headW / 2.0;
    const double headY = centre.y();

    painter.setPen(QPen(noteInk, lineWidth, Qt::SolidLine, Qt::FlatCap));
    for (int ledger : ledgerSteps(place.step)) {
        painter.drawLine(QPointF(headX - 0.45 * space, yOf(ledger)), QPointF(headX + headW + 0.45 * space, yOf(ledger)));
    }

    // A whole note: a solid oval with a tilted hollow, thick at the sides as engraved.
    QPainterPath head;
    head.setFillRule(Qt::OddEvenFill);
    head.addEllipse(centre, headW / 2, headH / 2);
    QPainterPath hollow;
    hollow.addEllipse(QPointF(0, 0), 0.30 * space, 0.42 * space);
    QTransform tilt;
    tilt.translate(centre.x(), centre.y());
    tilt.rotate(-55.0);
    head.addPath(tilt.map(hollow));
    painter.setPen(Qt::NoPen);
    painter.setBrush(noteInk);
    painter.drawPath(head);

    if (place.sharp) {
        // Two thin uprights crossed by two thick rising bars, a space apart around the note.
        const double cx = headX - 0.9 * space;
        const double w = 0.42 * space;
        painter.setPen(QPen(noteInk, std::max(1.0, 0.10 * space), Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(cx - w / 2, headY - 1.3 * space), QPointF(cx - w / 2, headY + 1.45 * space));
        painter.drawLine(QPointF(cx + w / 2, headY - 1.45 * space), QPointF(cx + w / 2, headY + 1.3 * space));
        painter.setPen(QPen(noteInk, std::max(1.5, 0.28 * space), Qt::SolidLine, Qt::FlatCap));
        for (double dy : {-0.5, 0.5}) {
            painter.drawLine(QPointF(cx - 0.85 * w - 0.1 * space, headY + dy * space + 0.18 * space),
                             QPointF(cx + 0.85 * w + 0.1 * space, headY + dy * space - 0.18 * space));
        }
    }

    if (place.octaveShift != 0) {
        QFont markFont(m_musicFamily.isEmpty() ? font().family() : m_musicFamily);
        markFont.setItalic(true);
        markFont.setBold(true);
        markFont.setPixelSize(std::max(8, static_cast<int>(std::lround(1.5 * space))));
        painter.setFont(markFont);
        painter.setPen(noteInk);
        const bool above = place.octaveShift > 0;
        const double y = above ? yOf(std::max(place.step, kTopLineStep) + 2.9) : yOf(std::min(place.step, 0) - 2.9);
        const QRectF box(headX - space, y - space, headW + 2 * space, 2 * space);
        painter.drawText(box, Qt::AlignCenter, QString::fromStdString(octaveMark(place.octaveShift)));
    }
    painter.restore();
}
