// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The reading a display shows, kept with what it was read by: a new A4 reference or temperament
// re-reads it at once (440 Hz is not "0.0 cents" any more once A4 is 442), the sound stopping
// holds it, greyed, until the next reading, and it can be let go. Every display keeps one, so
// they all name the same note the same way; each only decides how to draw it.

#include <array>

#include "analysis/NoteNaming.h"

namespace sonorel::display {

class ShownReading {
public:
    // Reads `hz` with the transposition in force, live; false, and nothing changes, for no pitch
    // (zero, negative or not finite).
    bool show(double hz);
    // The sound has stopped: true when a live reading is now held.
    bool hold();
    // Let go of the reading: true when there was one.
    bool clear();

    // A new reference (above 0 Hz; anything else is ignored) or temperament (cents of C, C#, ...,
    // B from equal temperament with A at 0) re-reads the reading shown with the transposition it
    // was read with. True when the setting changed.
    bool setReference(int a4);
    bool setOffsets(const std::array<double, 12>& offsets);
    // Applies from the next reading on: the note shown was played on the instrument before.
    void setTranspose(int semitones) { m_transpose = semitones; }

    int reference() const { return m_a4; }
    int transpose() const { return m_transpose; }
    bool hasNote() const { return m_frequency > 0.0; }
    bool held() const { return hasNote() && m_held; }
    bool live() const { return hasNote() && !m_held; }
    double frequency() const { return m_frequency; }  // Hz; 0 with no note
    int writtenNote() const { return hasNote() ? m_reading.writtenNote : -1; }
    int soundingNote() const { return hasNote() ? m_reading.soundingNote : -1; }
    double cents() const { return hasNote() ? m_reading.cents : 0.0; }  // from the tempered target

private:
    void reread();

    int m_a4 = 440;
    int m_transpose = 0;
    int m_noteTranspose = 0;  // the transposition the shown note was read with
    std::array<double, 12> m_offsets{};
    double m_frequency = 0.0;
    bool m_held = false;
    NoteReading m_reading;
};

}  // namespace sonorel::display
