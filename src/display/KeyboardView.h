// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// Piano keyboard from BottomNote to TopNote (MIDI numbers) with the detected key lit.
// Always concert pitch: it has no transposition.

#include <QWidget>

#include "display/ShownReading.h"

class QPainter;

class KeyboardView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qint16 TuningFreq READ TuningFreq WRITE setTuningFreq)
    Q_PROPERTY(qint16 BottomNote READ BottomNote WRITE setBottomNote)
    Q_PROPERTY(qint16 TopNote READ TopNote WRITE setTopNote)
    Q_PROPERTY(bool middleCShown READ middleCShown)
    Q_PROPERTY(int litNote READ litNote)  // MIDI note lit; -1 before the first note or when it is off the keyboard
    Q_PROPERTY(int detectedNote READ detectedNote)  // MIDI note of the last reading, lit or not; -1 before the first
    Q_PROPERTY(bool held READ held)  // the note shown is held, greyed: the sound has stopped
    Q_PROPERTY(int playingNote READ playingNote WRITE setPlayingNote)  // key marked as sounding the reference tone, -1 none

public:
    explicit KeyboardView(QWidget* parent = nullptr);

    qint16 TuningFreq() const;
    void setTuningFreq(qint16 hz);
    qint16 BottomNote() const;
    void setBottomNote(qint16 note);
    qint16 TopNote() const;
    void setTopNote(qint16 note);
    void ShowMiddleC();
    void HideMiddleC();
    void ShowNote(float hz);
    // The sound has stopped: the note stays, greyed, until ShowNote or ClearNote.
    void HoldNote();
    // Let go of the note: nothing is shown until the next ShowNote.
    void ClearNote();
    bool held() const;

    bool middleCShown() const;
    int litNote() const;

    int detectedNote() const;
    // The key whose note the reference tone plays, marked with a ring; -1 for none.
    int playingNote() const { return m_playingNote; }
    void setPlayingNote(int note);
    // The key under `pos` when drawn into `area` (black keys over white), or -1.
    int noteAt(const QPointF& pos, const QRectF& area) const;
    // Rectangle of `note`'s key when drawn into `area`; empty when the keyboard does not reach it.
    QRectF keyRect(int note, const QRectF& area) const;

    void render(QPainter& painter, const QRectF& area) const;
    QSize sizeHint() const override;  // the main window's size for it

signals:
    void noteShown(float hz);
    // A key was clicked with the left button.
    void keyClicked(int note);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void updateAccessibleText();

    sonorel::display::ShownReading m_reading;  // concert pitch: never transposed
    qint16 m_bottomNote = 36;
    qint16 m_topNote = 84;
    bool m_middleCShown = true;
    int m_playingNote = -1;
};
