// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// Equal-tempered note naming from a reference A4.
//
// Notes are MIDI numbers: 60 is middle C (C4), kA4Note is A4. A written note is the sounding
// note plus the instrument's transposition in semitones.

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace sonorel {

// A4, the note the reference frequency names, and its frequency in concert pitch.
inline constexpr int kA4Note = 69;
inline constexpr int kConcertA4 = 440;  // Hz

// Equal-tempered frequency of `midiNote` (fractions are cents / 100) with A4 at `a4` Hz.
inline double noteFrequency(double midiNote, double a4 = kConcertA4) {
    return a4 * std::exp2((midiNote - kA4Note) / 12.0);
}

struct NoteReading {
    int soundingNote = 0;  // nearest equal-tempered note to the frequency (MIDI)
    int writtenNote = 0;   // soundingNote + transpose
    double cents = 0.0;    // distance from the nearest note, in [-50, +50)
};

// Nearest note to `hz` (> 0) with A4 at `tuningFreq` Hz, shifted by `transpose` semitones.
NoteReading readNote(double hz, int tuningFreq, int transpose);

// How far `hz` lies from `reference` (both > 0), in cents: positive when higher.
inline double centsBetween(double hz, double reference) { return 1200.0 * std::log2(hz / reference); }

// How the note a semitone below C is written: "B" as in English, or "H" as German musicians
// write it. The sharps are the same in both ("A#").
enum class NoteSpelling { English, German };

// "C", "C#", ..., "B" followed by the octave in scientific pitch notation: 60 -> "C4", 70 -> "A#4",
// 71 -> "B4" ("H4" spelt the German way).
std::string noteName(int midiNote, NoteSpelling spelling = NoteSpelling::English);

// A key as English writes it, with sharp and flat signs ("B", "B\u266D", "A\u266F / B\u266D"), in
// `spelling`: German musicians write B as H and B flat as B.
std::string spellKey(std::string_view english, NoteSpelling spelling);

// Pitch class name without octave ("C#"), and the scientific octave (-1 for MIDI 0..11).
std::string pitchClassName(int midiNote, NoteSpelling spelling = NoteSpelling::English);
int noteOctave(int midiNote);

}  // namespace sonorel
