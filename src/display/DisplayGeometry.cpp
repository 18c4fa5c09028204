// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "display/DisplayGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sonorel::display {
namespace {

// This rounds toward negative infinity where C++ division truncates: floorDiv(−1, 12) is −1 and
// floorMod(−1, 12) is 11, so notes below 0 still find their letter.
int floorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }
int floorMod(int a, int b) { return a - b * floorDiv(a, b); }

// Letter (C = 0 ... B = 6) under each pitch class; sharps share the letter below.
constexpr std::array<int, 12> kLetterOfPitchClass{0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
constexpr std::array<bool, 12> kBlack{false, true, false, true, false, false,
                                      true, false, true, false, true, false};

// Black keys sit off the centre of the gap between their white neighbours, as on a real piano:
// C# and D# lean apart, F# and A# lean away from G#. Fractions of a white key's width.
constexpr std::array<double, 12> kBlackOffset{0, -0.10, 0, 0.10, 0, 0, -0.12, 0, 0, 0, 0.12, 0};
constexpr double kBlackWidth = 0.58;   // of a white key's width
constexpr double kBlackHeight = 0.62;  // of the keyboard's height

// diatonicIndex(64) = 7 × 5 + 2 = 37 and diatonicIndex(43) = 7 × 3 + 4 = 25; steps are counted
// from these lines.
constexpr int kTrebleBottomLine = 37;  // E4 (C4 is 35)
constexpr int kBassBottomLine = 25;    // G2
constexpr int kMaxOctaveShift = 3;

// A ledger line is needed every second step past the staff: step 12 gives (12 − 8) / 2 = 2, step
// −3 gives 1, and step −1 gives 0.
int ledgerCount(int step) {
    if (step > kTopLineStep) {
        return (step - kTopLineStep) / 2;
    }
    return step < 0 ? -step / 2 : 0;
}

}  // namespace

double needleFraction(double cents) {
    if (!std::isfinite(cents)) {
        return 0.0;
    }
    return std::clamp(cents / kCentsRange, -1.0, 1.0);
}

double needleAngleDegrees(double cents, double halfSweepDegrees) {
    return needleFraction(cents) * halfSweepDegrees;
}

// Judged on the whole cents shown, so the colour never disagrees with the number beside it.
bool isInTune(double cents) {
    // This rounds |cents| to tenths as centsText does and compares the result with 20 tenths. So
    // 2.04 becomes 20 and is in tune, shown "+2.0", while 2.06 becomes 21, shown "+2.1", and is
    // not.
    return std::isfinite(cents) && static_cast<double>(std::lround(std::abs(cents) * 10.0)) <= kInTuneCents * 10.0;
}

std::string centsText(double cents) {
    if (!std::isfinite(cents)) {
        return "0.0";
    }
    // Testing the rounded tenths for zero keeps −0.04 from printing as −0.0. A value of −12.56
    // becomes −126, which gives the true minus sign followed by "12", "." and "6".
    const long tenths = std::lround(cents * 10.0);
    if (tenths == 0) {
        return "0.0";
    }
    const long magnitude = std::labs(tenths);
    return (tenths > 0 ? std::string("+") : std::string("\u2212")) + std::to_string(magnitude / 10) + "." +
           std::to_string(magnitude % 10);
}

int diatonicIndex(int midiNote) {
    return 7 * floorDiv(midiNote, 12) + kLetterOfPitchClass[static_cast<std::size_t>(floorMod(midiNote, 12))];
}

bool isBlackKey(int midiNote) { return kBlack[static_cast<std::size_t>(floorMod(midiNote, 12))]; }

StaffPlacement placeOnStaff(int writtenNote, Clef clef) {
    StaffPlacement p;
    p.sharp = isBlackKey(writtenNote);
    // For example, MIDI 96 in treble has index 56, step 19 and five ledger lines, so one pass
    // moves it to step 12 with octaveShift 1, needing two.
    p.step = diatonicIndex(writtenNote) - (clef == Clef::Bass ? kBassBottomLine : kTrebleBottomLine);
    // The shift stops at three octaves, so an extreme note can still need more than
    // kMaxLedgerLines.
    while (ledgerCount(p.step) > kMaxLedgerLines && std::abs(p.octaveShift) < kMaxOctaveShift) {
        const int dir = p.step > kTopLineStep ? 1 : -1;
        p.step -= 7 * dir;
        p.octaveShift += dir;
    }
    return p;
}

std::vector<int> ledgerSteps(int step) {
    std::vector<int> steps;
    // Ledger lines sit on even steps: step 12 gives {10, 12}, step −3 gives {−2}, and a step on
    // the staff gives none.
    for (int s = kTopLineStep + 2; s <= step; s += 2) {
        steps.push_back(s);
    }
    for (int s = -2; s >= step; s -= 2) {
        steps.push_back(s);
    }
    return steps;
}

std::string octaveMark(int octaveShift) {
    if (octaveShift == 0) {
        return {};
    }
    // A shift of n octaves spans 7n + 1 letters: ±1 gives 8, ±2 gives 15 and ±3 gives 22.
    const int span = 7 * std::abs(octaveShift) + 1;
    return std::to_string(span) + (octaveShift > 0 ? (span == 8 ? "va" : "ma") : (span == 8 ? "vb" : "mb"));
}

std::vector<KeyRect> layoutKeyboard(int bottomNote, int topNote, const Box& area) {
    int bottom = std::clamp(bottomNote, 0, 127);
    int top = std::clamp(topNote, 0, 127);
    if (bottom > top) {
        std::swap(bottom, top);
    }
    int whites = 0;
    for (int n = bottom; n <= top; ++n) {
        whites += isBlackKey(n) ? 0 : 1;
    }
    // A black bottom key needs half its width minus its lean, so C# gets 0.29 − (−0.10) = 0.39
    // white-key widths. C2 to C6 has 29 white keys and no pad, so a unit is area.w / 29.
    const double leftPad = isBlackKey(bottom) ? kBlackWidth / 2 - kBlackOffset[static_cast<std::size_t>(floorMod(bottom, 12))] : 0.0;
    const double rightPad = isBlackKey(top) ? kBlackWidth / 2 + kBlackOffset[static_cast<std::size_t>(floorMod(top, 12))] : 0.0;
    const double unit = area.w / (whites + leftPad + rightPad);

    std::vector<KeyRect> keys;
    keys.reserve(static_cast<std::size_t>(top - bottom + 1));
    std::vector<KeyRect> blacks;
    double edge = area.x + leftPad * unit;  // right edge of the last white key placed
    for (int n = bottom; n <= top; ++n) {
        if (isBlackKey(n)) {
            // A black key is centred on the boundary after the last white key, shifted by its
            // lean, so C# sits 0.10 units left of the C–D boundary.
            const double centre = edge + kBlackOffset[static_cast<std::size_t>(floorMod(n, 12))] * unit;
            blacks.push_back({n, true, {centre - kBlackWidth * unit / 2, area.y, kBlackWidth * unit, kBlackHeight * area.h}});
        } else {
            keys.push_back({n, false, {edge, area.y, unit, area.h}});
            edge += unit;
        }
    }
    keys.insert(keys.end(), blacks.begin(), blacks.end());
    return keys;
}

const KeyRect* findKey(const std::vector<KeyRect>& keys, int note) {
    const auto it = std::find_if(keys.begin(), keys.end(), [note](const KeyRect& k) { return k.note == note; });
    // The scan is linear, and the returned pointer is valid only while `keys` is left unchanged.
    return it == keys.end() ? nullptr : &*it;
}

KeyColour keyColour(int note, int litNote) {
    const bool black = isBlackKey(note);
    if (note == litNote) {
        return black ? KeyColour::LitBlack : KeyColour::LitWhite;
    }
    return black ? KeyColour::Black : KeyColour::White;
}

}  // namespace sonorel::display
