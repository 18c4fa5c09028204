// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// Piano keyboard from kKeyboardBottomNote to kKeyboardTopNote (MIDI numbers) with the key of
// the note sounding lit. Always concert pitch: it shows the reading's sounding note.

#include <QWidget>

#include "display/DisplayGeometry.h"
#include "display/ShownReading.h"

class QPainter;

class KeyboardView : public QWidget, public sonorel::display::ReadingView {
    Q_OBJECT
    Q_PROPERTY(bool middleCShown READ middleCShown WRITE setMiddleCShown)
    Q_PROPERTY(int litNote READ litNote)  // MIDI note lit; -1 with no note or when it is off the keyboard
    Q_PROPERTY(int detectedNote READ detectedNote)  // MIDI note of the reading, lit or not; -1 with none
    Q_PROPERTY(bool held READ held)  // the note shown is held, greyed: the sound has stopped
    Q_PROPERTY(int playingNote READ playingNote WRITE setPlayingNote)  // key marked as sounding the reference tone, -1 none

public:
    explicit KeyboardView(QWidget* parent = nullptr);

    // The lowest and highest key drawn (swapped when given the wrong way round; 0 to 127).
    void setRange(int bottomNote, int topNote);
    int bottomNote() const { return m_bottomNote; }
    int topNote() const { return m_topNote; }
    void setMiddleCShown(bool shown);
    bool middleCShown() const { return m_middleCShown; }

    void showReading(const sonorel::display::ShownReading& reading) override;
    const sonorel::display::ShownReading& reading() const override { return m_reading; }
    // The dark look (Tuner > Dark): light on near-black.
    void setDark(bool dark);
    bool dark() const { return m_dark; }
    bool held() const { return m_reading.held(); }
    int litNote() const;
    int detectedNote() const { return m_reading.soundingNote; }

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
    // A key was clicked with the left button.
    void keyClicked(int note);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void updateAccessibleText();

    sonorel::display::ShownReading m_reading;
    bool m_dark = false;
    int m_bottomNote = sonorel::display::kKeyboardBottomNote;
    int m_topNote = sonorel::display::kKeyboardTopNote;
    bool m_middleCShown = true;
    int m_playingNote = -1;
};
