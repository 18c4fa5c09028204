// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// One five-line staff, treble or bass clef, with the written note as a note head.

#include <QPainterPath>
#include <QWidget>

#include "display/ShownReading.h"

class QPainter;

class StaffView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qint16 TuningFreq READ TuningFreq WRITE setTuningFreq)
    Q_PROPERTY(qint16 Transpose READ Transpose WRITE setTranspose)
    Q_PROPERTY(QString Clef READ Clef WRITE setClef)         // "BASS" (any case) for bass clef, anything else treble; reads "BASS" or "TREBLE"
    Q_PROPERTY(int writtenNote READ writtenNote)              // MIDI note drawn, -1 before the first note
    Q_PROPERTY(QString noteName READ noteName)                // "C#5", "" before the first note
    Q_PROPERTY(int staffStep READ staffStep)                  // 0 = bottom line, 8 = top line, after any 8va/8vb
    Q_PROPERTY(int octaveShift READ octaveShift)              // +1 under 8va, -1 under 8vb, 0 none
    Q_PROPERTY(bool held READ held)                           // the note shown is held, greyed: the sound has stopped

public:
    explicit StaffView(QWidget* parent = nullptr);

    qint16 TuningFreq() const;
    void setTuningFreq(qint16 hz);
    qint16 Transpose() const;
    void setTranspose(qint16 semitones);
    QString Clef() const;
    void setClef(const QString& clef);
    void ShowNote(float hz);
    // The sound has stopped: the note stays, greyed, until ShowNote or ClearNote.
    void HoldNote();
    // Let go of the note: nothing is shown until the next ShowNote.
    void ClearNote();
    bool held() const;

    int writtenNote() const;
    QString noteName() const;

    int staffStep() const;
    int octaveShift() const;
    bool isBass() const;
    // Centre of the note head when drawn into `area`; a null point before the first note.
    QPointF noteHeadCentre(const QRectF& area) const;

    void render(QPainter& painter, const QRectF& area) const;
    QSize sizeHint() const override;  // the main window's size for it

signals:
    void noteShown(float hz);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuildClefPath();
    QPainterPath placedClef(const QRectF& area) const;
    void updateAccessibleText();

    sonorel::display::ShownReading m_reading;
    bool m_bass = false;
    QString m_musicFamily;
    QPainterPath m_clefPath;  // the clef's outline: the font's glyph in font units, or the drawn one
    bool m_clefFromFont = false;
};
