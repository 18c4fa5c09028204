// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "display/KeyboardView.h"

#include "analysis/NoteNaming.h"
#include "display/DisplayGeometry.h"
#include "display/DisplayStyle.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

using namespace sonorel::display;

namespace {

// Every size on the keyboard scales by the widget's height over kDesignHeight, so a resized
// keyboard keeps these proportions.
constexpr double kDesignWidth = 545.0;  // the main window's keyboard, in pixels
constexpr double kDesignHeight = 93.0;

// The keys sit inside the face, under a rail at least 3 px tall and 2·s in from the other sides.
// For example, a height of 93 gives s = 1 and a 6 px rail; a height of 40 gives s of about 0.43,
// and the rail stays at 3.
QRectF keysRect(const QRectF& area) {
    const double s = area.height() / kDesignHeight;
    const double rail = std::max(3.0, 6.0 * s);
    return faceRect(area, s).adjusted(2.0 * s, rail, -2.0 * s, -2.0 * s);
}

}  // namespace

KeyboardView::KeyboardView(QWidget* parent) : QWidget(parent) {
    setAccessibleName(tr("Piano keyboard"));
    // The displays' small font unless a window sets another.
    setFont(defaultDisplayFont(font()));
    setMinimumSize(120, 40);
    updateAccessibleText();
}

// Bounds are clamped to MIDI 0..127 and swapped when reversed; for example, setRange(200, 21)
// gives 21..127. An unchanged range repaints nothing.
void KeyboardView::setRange(int bottomNote, int topNote) {
    bottomNote = std::clamp(bottomNote, 0, 127);
    topNote = std::clamp(topNote, 0, 127);
    if (bottomNote > topNote) std::swap(bottomNote, topNote);
    if (bottomNote == m_bottomNote && topNote == m_topNote) return;
    m_bottomNote = bottomNote;
    m_topNote = topNote;
    updateAccessibleText();
    update();
}

void KeyboardView::setMiddleCShown(bool shown) {
    if (shown == m_middleCShown) return;
    m_middleCShown = shown;
    update();
}

void KeyboardView::setDark(bool dark) {
    if (dark == m_dark) return;
    m_dark = dark;
    update();
}

void KeyboardView::showReading(const ShownReading& reading) {
    // Only the key and whether it is live change what the keyboard draws.
    const bool same = reading.state == m_reading.state && reading.soundingNote == m_reading.soundingNote;
    // The reading is stored even when nothing is repainted, so later paints and accessible text
    // use its latest values.
    m_reading = reading;
    if (same) return;
    updateAccessibleText();
    update();
}

int KeyboardView::litNote() const {
    // -1 when there is no note or the note lies outside the shown range.
    const int note = m_reading.hasNote() ? m_reading.soundingNote : -1;
    return note >= m_bottomNote && note <= m_topNote ? note : -1;
}

QRectF KeyboardView::keyRect(int note, const QRectF& area) const {
    // The whole keyboard is laid out again on each call; a note not on it gives an empty
    // rectangle.
    const std::vector<KeyRect> keys = layoutKeyboard(m_bottomNote, m_topNote, toBox(keysRect(area)));
    const KeyRect* key = findKey(keys, note);
    return key ? toRect(key->box) : QRectF();
}

void KeyboardView::setPlayingNote(int note) {
    // Anything outside 0..127 becomes -1, which draws no ring.
    note = note >= 0 && note <= 127 ? note : -1;
    if (note != m_playingNote) {
        m_playingNote = note;
        update();
    }
}

int KeyboardView::noteAt(const QPointF& pos, const QRectF& area) const {
    const std::vector<KeyRect> keys = layoutKeyboard(m_bottomNote, m_topNote, toBox(keysRect(area)));
    // Black keys come last in the list and lie over the white ones.
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
        if (toRect(key->box).contains(pos)) return key->note;
    return -1;
}

void KeyboardView::mousePressEvent(QMouseEvent* event) {
    // Only a left click on a key is taken; other presses go on to QWidget.
    if (event->button() == Qt::LeftButton) {
        const int note = noteAt(event->position(), rect());
        if (note >= 0) {
            emit keyClicked(note);
            return;
        }
    }
    QWidget::mousePressEvent(event);
}

void KeyboardView::updateAccessibleText() {
    if (!m_reading.hasNote()) {
        setAccessibleDescription(tr("No note yet"));
        return;
    }
    const QString name = QString::fromStdString(soundingName(m_reading));
    if (litNote() >= 0) {
        setAccessibleDescription(tr("%1 key lit").arg(name));
    } else {
        // A note that has a name but is not lit lies outside the range, on the side its number
        // says.
        setAccessibleDescription(m_reading.soundingNote < m_bottomNote ? tr("%1, below the keyboard").arg(name)
                                                                                    : tr("%1, above the keyboard").arg(name));
    }
}

QSize KeyboardView::sizeHint() const { return {static_cast<int>(kDesignWidth), static_cast<int>(kDesignHeight)}; }

void KeyboardView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    render(painter, rect());
}

void KeyboardView::render(QPainter& painter, const QRectF& area) const {
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Scale factor against the design height; every length below is multiplied by it.
    const double s = area.height() / kDesignHeight;
    const DisplayColours& pal = displayColours(m_dark);
    painter.fillRect(area, pal.window);

    // A dark rail along the top, as the felt above a real keyboard, then the keys under it.
    const QRectF frame = faceRect(area, s);
    painter.setPen(Qt::NoPen);
    painter.setBrush(pal.rail);
    painter.drawRoundedRect(frame, 3.0 * s, 3.0 * s);
    const QRectF keysArea = keysRect(area);
    const std::vector<KeyRect> keys = layoutKeyboard(m_bottomNote, m_topNote, toBox(keysArea));
    const int lit = litNote();
    // The corner is also limited by the width, so narrow keys on a long range do not get corners
    // larger than they are.
    const double corner = std::min(3.0 * s, keysArea.width() / 200.0);
    // A held key (the sound has stopped) keeps its place in a pale grey-blue.
    const QColor highlight = m_reading.held() ? QColor(150, 165, 190) : kHighlight;
    const QColor highlightDark = m_reading.held() ? QColor(110, 122, 145) : kHighlightDark;

    for (const KeyRect& key : keys) {
        const QRectF r = toRect(key.box);
        const KeyColour colour = keyColour(key.note, lit);
        if (!key.black) {
            QLinearGradient g(r.topLeft(), r.bottomLeft());
            if (colour == KeyColour::LitWhite) {
                g.setColorAt(0.0, highlight.lighter(125));
                g.setColorAt(1.0, highlight);
            } else {
                g.setColorAt(0.0, QColor(236, 236, 232));
                g.setColorAt(0.12, QColor(252, 252, 250));
                g.setColorAt(1.0, QColor(244, 244, 240));
            }
            painter.setPen(QPen(QColor(110, 110, 110), std::max(0.8, 0.9 * s)));
            painter.setBrush(g);
            // White keys are inset 0.4·s on each side, leaving a thin gap between neighbouring
            // outlines.
            painter.drawRoundedRect(r.adjusted(0.4 * s, 0, -0.4 * s, 0), corner, corner);
        } else {
            QLinearGradient g(r.topLeft(), r.bottomLeft());
            if (colour == KeyColour::LitBlack) {
                g.setColorAt(0.0, highlightDark);
                g.setColorAt(1.0, highlight);
            } else {
                g.setColorAt(0.0, QColor(20, 20, 22));
                g.setColorAt(0.85, QColor(58, 58, 62));
                g.setColorAt(1.0, QColor(30, 30, 32));
            }
            painter.setPen(QPen(QColor(10, 10, 10), std::max(0.6, 0.6 * s)));
            painter.setBrush(g);
            painter.drawRoundedRect(r, corner * 0.7, corner * 0.7);
        }
    }

    if (m_middleCShown) {
        if (const KeyRect* c = findKey(keys, kMiddleC)) {
            const QRectF r = toRect(c->box);
            // The smaller of 22% of the key's width and 6% of its height, so the dot fits both
            // wide and tall keys.
            const double radius = std::min(0.22 * r.width(), 0.06 * r.height());
            const QPointF at(r.center().x(), r.bottom() - radius * 2.2);
            painter.setPen(Qt::NoPen);
            // White when middle C is lit, so the dot shows on the blue highlight.
            painter.setBrush(lit == kMiddleC ? QColor(255, 255, 255) : QColor(200, 50, 45));
            painter.drawEllipse(at, radius, radius);
            const QFont label = smallFont(font(), s);
            // The "C4" caption is drawn only when it fits in 90% of the key's width.
            if (QFontMetricsF(label).horizontalAdvance(QStringLiteral("C4")) < r.width() * 0.9) {
                painter.setFont(label);
                painter.setPen(lit == kMiddleC ? QColor(255, 255, 255) : QColor(120, 120, 120));
                painter.drawText(QRectF(r.left(), at.y() - radius - 14.0 * s, r.width(), 12.0 * s), Qt::AlignCenter, QStringLiteral("C4"));
            }
        }
    }

    // The key the reference tone sounds: an orange ring near the top of the key.
    if (const KeyRect* playing = m_playingNote >= 0 ? findKey(keys, m_playingNote) : nullptr) {
        const QRectF r = toRect(playing->box);
        const double radius = 0.28 * r.width();
        painter.setPen(QPen(QColor(235, 130, 0), std::max(1.5, 0.22 * radius)));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(r.center().x(), r.top() + 0.3 * r.height()), radius, radius);
    }

    // A note past either end: an arrow at that end with the note's name, so a low E on a short
    // keyboard still says where it is.
    if (m_reading.hasNote() && lit < 0 && !keys.empty()) {
        const bool below = m_reading.soundingNote < m_bottomNote;
        const double h = 0.28 * keysArea.height();
        const double w = 0.6 * h;
        const double y = keysArea.bottom() - 0.22 * keysArea.height();
        // The triangle's tip sits at the keyboard's end and its base lies inward, so it points out
        // toward the note.
        const double x = below ? keysArea.left() + 2.0 * s : keysArea.right() - 2.0 * s;
        const double dir = below ? 1.0 : -1.0;
        QPainterPath arrow;
        arrow.moveTo(x, y);
        arrow.lineTo(x + dir * w, y - h / 2);
        arrow.lineTo(x + dir * w, y + h / 2);
        arrow.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(kHighlight);
        painter.drawPath(arrow);
        painter.setFont(sansFont(font(), std::max(9.0, 0.2 * keysArea.height()), true));
        painter.setPen(kHighlightDark);
        // A 60·s wide box beside the arrow's base, its text aligned toward the arrow.
        const QRectF textBox(below ? x + w + 2.0 * s : x - w - 2.0 * s - 60.0 * s, y - h / 2, 60.0 * s, h);
        painter.drawText(textBox, static_cast<int>(Qt::AlignVCenter | (below ? Qt::AlignLeft : Qt::AlignRight)),
                         withSharpSign(QString::fromStdString(soundingName(m_reading))));
    }
    painter.restore();
}
