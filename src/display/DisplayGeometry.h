// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// Geometry of the three note displays, kept free of Qt so it can be checked with plain tables.
//
// Notes are MIDI numbers (60 = middle C). Boxes and points are in the caller's units (pixels
// when a widget paints); y grows downwards as on screen.

#include <string>
#include <vector>

namespace sonorel::display {

struct Box {
    double x = 0.0;
    double y = 0.0;
    double w = 0.0;
    double h = 0.0;
};

// ---- Tuning meter ---------------------------------------------------------------------------

inline constexpr double kCentsRange = 50.0;   // the scale runs from -kCentsRange to +kCentsRange
inline constexpr double kInTuneCents = 2.0;   // a reading shown as at most this many cents is in tune

// Needle position across the scale, -1 (at -50 cents) to +1 (at +50); out-of-range readings
// pin to the end stops and a non-finite one rests at the centre.
double needleFraction(double cents);

// Needle angle in degrees from straight up, positive clockwise, for a scale spanning
// +-halfSweepDegrees.
double needleAngleDegrees(double cents, double halfSweepDegrees);

bool isInTune(double cents);

// The reading as a musician writes it: "+3.2", "0.0", "\u221212.6" (with a true minus sign), to a
// tenth of a cent, which the detector resolves. A reading that rounds to zero is "0.0", never "-0.0".
std::string centsText(double cents);

// ---- Staff ------------------------------------------------------------------------------------

enum class Clef { Treble, Bass };

// Steps count lines and spaces: 0 is the bottom line, 1 the space above it, 8 the top line.
inline constexpr int kTopLineStep = 8;
inline constexpr int kMaxLedgerLines = 4;  // past this the note moves by octaves under 8va/8vb

struct StaffPlacement {
    int step = 0;         // where the note head sits, after any octave shift
    bool sharp = false;   // the note is drawn as the letter below it with a sharp
    int octaveShift = 0;  // +1: drawn an octave low under "8va"; -1: an octave high under "8vb"
};

// Index of the note's letter counted in white keys from C-1 (C4 = 35, D4 = 36, ...); a sharp
// note has the index of the letter it raises.
int diatonicIndex(int midiNote);
bool isBlackKey(int midiNote);

StaffPlacement placeOnStaff(int writtenNote, Clef clef);

// Steps of the ledger lines a note head at `step` needs, nearest the staff first.
std::vector<int> ledgerSteps(int step);

// "8va", "15ma", "22ma" above the staff; "8vb", "15mb", "22mb" below; "" for no shift.
std::string octaveMark(int octaveShift);

// ---- Keyboard ---------------------------------------------------------------------------------

struct KeyRect {
    int note = 0;
    bool black = false;
    Box box;
};

// The keyboard's keys, C2 to C6 (MIDI 36 to 84), and middle C, which it can mark.
inline constexpr int kKeyboardBottomNote = 36;
inline constexpr int kKeyboardTopNote = 84;
inline constexpr int kMiddleC = 60;

// Every key from bottom to top (the two are swapped when given the wrong way round and
// clamped to 0..127). White keys come first in the list, then black ones, so painting in
// list order draws black keys over white. A range that starts or ends on a black key gets
// room for that key's outer half.
std::vector<KeyRect> layoutKeyboard(int bottomNote, int topNote, const Box& area);

// The rectangle of `note` in a layout, or nullptr when the keyboard does not reach it.
const KeyRect* findKey(const std::vector<KeyRect>& keys, int note);

enum class KeyColour { White, Black, LitWhite, LitBlack };
KeyColour keyColour(int note, int litNote);

}  // namespace sonorel::display
