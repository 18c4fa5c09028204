// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "analysis/NoteNaming.h"

#include <array>
#include <cmath>

namespace sonorel {
namespace {

// Indexed by pitch class, 0 being C; pitchClassName swaps index 11 for "H" in German spelling.
constexpr std::array<const char*, 12> kPitchClasses{"C", "C#", "D", "D#", "E", "F",
                                                    "F#", "G", "G#", "A", "A#", "B"};

// Rounds the quotient toward minus infinity rather than zero: floorDiv(-1, 12) is 0 - 1 = -1, so
// MIDI -1 reads as B of octave -2.
int floorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

}  // namespace

NoteReading readNote(double hz, int tuningFreq, int transpose) {
    NoteReading r;
    // The negated test also sends NaN to the empty reading, with note 0 and 0 cents.
    if (!(hz > 0.0) || tuningFreq <= 0 || !std::isfinite(hz)) {
        return r;
    }
    // Semitones above MIDI 0: 880 Hz with A4 at 440 gives 12 × 1 + 69 = 81.
    const double semitones = 12.0 * std::log2(hz / static_cast<double>(tuningFreq)) + kA4Note;
    double nearest = std::floor(semitones + 0.5);
    double cents = (semitones - nearest) * 100.0;
    // floor(x + 0.5) can land a hair on the wrong side when x + 0.5 rounds up.
    if (cents >= 50.0) {
        nearest += 1.0;
        cents -= 100.0;
    } else if (cents < -50.0) {
        nearest -= 1.0;
        cents += 100.0;
    }
    r.soundingNote = static_cast<int>(nearest);
    r.writtenNote = r.soundingNote + transpose;
    r.cents = cents;
    return r;
}

std::string pitchClassName(int midiNote, NoteSpelling spelling) {
    const int pc = midiNote - 12 * floorDiv(midiNote, 12);
    if (pc == 11 && spelling == NoteSpelling::German) return "H";
    return kPitchClasses[static_cast<std::size_t>(pc)];
}

std::string spellKey(std::string_view english, NoteSpelling spelling) {
    if (spelling == NoteSpelling::English) return std::string(english);
    static constexpr std::string_view kFlat = "\u266D";
    std::string german;
    for (std::size_t i = 0; i < english.size(); ++i) {
        if (english[i] != 'B') {
            german += english[i];
        } else if (english.substr(i + 1, kFlat.size()) == kFlat) {
            german += 'B';  // B flat
            i += kFlat.size();
        } else {
            german += 'H';
        }
    }
    return german;
}

// Octave -1 starts at MIDI 0, so 60 gives 5 - 1 = 4.
int noteOctave(int midiNote) { return floorDiv(midiNote, 12) - 1; }

std::string noteName(int midiNote, NoteSpelling spelling) {
    return pitchClassName(midiNote, spelling) + std::to_string(noteOctave(midiNote));
}

}  // namespace sonorel
