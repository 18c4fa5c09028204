// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "display/ShownReading.h"

#include "analysis/NoteNaming.h"

namespace sonorel::display {

ShownReading liveReading(double hz, int a4, int transpose, double time) {
    const NoteReading note = readNote(hz, a4, transpose);
    return {NoteState::Live, hz, note.soundingNote, note.writtenNote, note.cents, a4, time, {}};
}

std::string writtenName(const ShownReading& reading) { return reading.hasNote() ? noteName(reading.writtenNote) : std::string(); }
std::string soundingName(const ShownReading& reading) { return reading.hasNote() ? noteName(reading.soundingNote) : std::string(); }

}  // namespace sonorel::display
