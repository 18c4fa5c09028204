// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// One five-line staff, treble or bass clef, with the written note as a note head.

#include <QPainterPath>
#include <QWidget>

#include "display/DisplayGeometry.h"
#include "display/ShownReading.h"

class QPainter;

class StaffView : public QWidget, public sonorel::display::ReadingView {
    Q_OBJECT
    Q_PROPERTY(int writtenNote READ writtenNote)  // MIDI note drawn, -1 with no note
    Q_PROPERTY(QString noteName READ noteName)    // "C#5", "" with no note
    Q_PROPERTY(int staffStep READ staffStep)      // 0 = bottom line, 8 = top line, after any 8va/8vb
    Q_PROPERTY(int octaveShift READ octaveShift)  // +1 under 8va, -1 under 8vb, 0 none
    Q_PROPERTY(bool held READ held)               // the note shown is held, greyed: the sound has stopped

public:
    explicit StaffView(QWidget* parent = nullptr);

    // The staff starts in the treble clef.
    void setClef(sonorel::display::Clef clef);
    sonorel::display::Clef clef() const { return m_bass ? sonorel::display::Clef::Bass : sonorel::display::Clef::Treble; }
    bool isBass() const { return m_bass; }

    // Draws the reading's written note, greyed while it is held; nothing with no note.
    void showReading(const sonorel::display::ShownReading& reading) override;
    const sonorel::display::ShownReading& reading() const override { return m_reading; }
    // The dark look (Tuner > Dark): light on near-black.
    void setDark(bool dark);
    bool dark() const { return m_dark; }
    bool held() const { return m_reading.held(); }
    int writtenNote() const { return m_reading.writtenNote; }
    QString noteName() const;
    int staffStep() const;
    int octaveShift() const;
    // Centre of the note head when drawn into `area`; a null point with no note.
    QPointF noteHeadCentre(const QRectF& area) const;

    void render(QPainter& painter, const QRectF& area) const;
    QSize sizeHint() const override;  // the main window's size for it

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuildClefPath();
    QPainterPath placedClef(const QRectF& area) const;
    void updateAccessibleText();

    sonorel::display::ShownReading m_reading;
    bool m_dark = false;
    bool m_bass = false;
    QString m_musicFamily;
    QPainterPath m_clefPath;  // the clef's outline: the font's glyph in font units, or the drawn one
    bool m_clefFromFont = false;
};
