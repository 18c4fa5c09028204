// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "display/ShownReading.h"

#include "analysis/NoteNaming.h"
#include "display/DisplayGeometry.h"

#include <cmath>

namespace sonorel::display {

// The note is named once here through readNote with the reference and the transposition; the
// temperament stays empty, meaning equal temperament, and the spelling is English.
ShownReading liveReading(double hz, int a4, int transpose, double time) {
    const NoteReading note = readNote(hz, a4, transpose);
    return {NoteState::Live, hz, note.soundingNote, note.writtenNote, note.cents, a4, time, {}, NoteSpelling::English};
}

bool printsSame(const ShownReading& a, const ShownReading& b) {
    const auto tuned = [](const ShownReading& r) { return r.live() && isInTune(r.cents); };
    // Frequencies are compared as printed, in tenths of a hertz: 440.04 Hz and 439.96 Hz both
    // round to 4400 and count as the same.
    const auto tenths = [](double hz) { return std::lround(hz * 10.0); };
    // Cents and frequency are compared only when a has a note, and matching states mean b has none
    // either, so leftover values are ignored.
    return a.state == b.state && a.writtenNote == b.writtenNote && a.a4 == b.a4 && a.temperament == b.temperament &&
           a.spelling == b.spelling && tuned(a) == tuned(b) &&
           (!a.hasNote() || (centsText(a.cents) == centsText(b.cents) && tenths(a.frequency) == tenths(b.frequency)));
}

std::string writtenName(const ShownReading& reading) {
    return reading.hasNote() ? noteName(reading.writtenNote, reading.spelling) : std::string();
}
std::string soundingName(const ShownReading& reading) {
    return reading.hasNote() ? noteName(reading.soundingNote, reading.spelling) : std::string();
}

}  // namespace sonorel::display
