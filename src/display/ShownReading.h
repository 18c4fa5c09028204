// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The one reading every view shows: the tuning presenter makes it from the tuning session's
// reading and hands the same value to the meter, the strobe, both staves, the keyboard and the
// history. A view renders it as it is and keeps no reference, temperament or transposition of
// its own: the note is named once, with the options in force, before it reaches the views.

#include <string>

#include "analysis/NoteNaming.h"

namespace sonorel::display {

enum class NoteState {
    None,  // nothing to show: no note yet, or let go after silence or a stop
    Live,  // the latest sound has this pitch
    Held,  // the last live reading, greyed, while the sound has stopped for a moment
};

struct ShownReading {
    NoteState state = NoteState::None;
    double frequency = 0.0;  // Hz measured; 0 with no note
    int soundingNote = -1;   // MIDI note at concert pitch (the keyboard's); -1 with no note
    int writtenNote = -1;    // as the player reads it: sounding + the instrument's transposition
    double cents = 0.0;      // from the written note's tempered target, [-50, +50)
    int a4 = kConcertA4;     // the reference in force, Hz
    double time = 0.0;       // seconds of sound since capture began, at the end of the reading
    std::string temperament;  // the temperament in force and its key, for people; "" for equal temperament
    NoteSpelling spelling = NoteSpelling::English;  // B, or H as German musicians write it

    bool hasNote() const { return state != NoteState::None; }
    bool live() const { return state == NoteState::Live; }
    bool held() const { return state == NoteState::Held; }
    bool operator==(const ShownReading&) const = default;
    // The same thing shown, whenever it was read.
    bool showsSame(const ShownReading& other) const {
        return state == other.state && frequency == other.frequency && soundingNote == other.soundingNote &&
               writtenNote == other.writtenNote && cents == other.cents && a4 == other.a4 &&
               temperament == other.temperament && spelling == other.spelling;
    }
};

// A live reading of `hz` in equal temperament, for tools and tests that start from a frequency.
ShownReading liveReading(double hz, int a4 = kConcertA4, int transpose = 0, double time = 0.0);

// Whether two readings print the same: state, note and its spelling, in tune or not, the cents and
// the frequency to a tenth, the reference and the temperament. A meter's texts and colours change with these.
bool printsSame(const ShownReading& a, const ShownReading& b);

// The note the reading names, as printed ("C#4"), in the reading's spelling; "" with no note.
std::string writtenName(const ShownReading& reading);
std::string soundingName(const ShownReading& reading);

// What every view implements: show `reading`, redrawing only what it changes.
class ReadingView {
public:
    virtual ~ReadingView() = default;
    virtual void showReading(const ShownReading& reading) = 0;
    virtual const ShownReading& reading() const = 0;
    // The dark look (Tuner > Dark): light on near-black.
    virtual void setDark(bool dark) = 0;
};

}  // namespace sonorel::display
