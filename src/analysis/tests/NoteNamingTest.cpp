// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "analysis/NoteNaming.h"

#include <gtest/gtest.h>

#include <cmath>

using sonorel::noteName;
using sonorel::readNote;

// MIDI 60 is C4 and 0 is C-1, so the octave number is the MIDI number divided by 12, rounded down,
// minus one; -1 therefore falls in octave -2 as B-2.
TEST(NoteNaming, NamesWithScientificOctaves) {
    const std::pair<int, const char*> cases[] = {
        {60, "C4"}, {69, "A4"}, {70, "A#4"}, {59, "B3"}, {21, "A0"}, {108, "C8"}, {0, "C-1"}, {11, "B-1"}, {-1, "B-2"}, {127, "G9"},
    };
    for (const auto& [midi, name] : cases) EXPECT_EQ(noteName(midi), name) << midi;
    // Spelt the German way only B itself changes: its sharps, flats' neighbours and octaves stay.
    const std::pair<int, const char*> german[] = {{71, "H4"}, {59, "H3"}, {-1, "H-2"}, {70, "A#4"}, {72, "C5"}, {69, "A4"}};
    // German spelling changes only the name of B, to H; A# (70) and every octave number are the
    // same as in English spelling.
    for (const auto& [midi, name] : german) EXPECT_EQ(noteName(midi, sonorel::NoteSpelling::German), name) << midi;
}

TEST(NoteNaming, KeysSpeltTheGermanWayWriteBAsHAndBFlatAsB) {
    const std::pair<const char*, const char*> cases[] = {
        {"B", "H"}, {"B\u266D", "B"}, {"A\u266F / B\u266D", "A\u266F / B"}, {"C\u266F / D\u266D", "C\u266F / D\u266D"}, {"E", "E"},
    };
    // English spelling must hand each key back unchanged, so only the German side rewrites B and
    // B♭.
    for (const auto& [english, german] : cases) {
        EXPECT_EQ(sonorel::spellKey(english, sonorel::NoteSpelling::German), german) << english;
        EXPECT_EQ(sonorel::spellKey(english, sonorel::NoteSpelling::English), english);
    }
}

TEST(NoteNaming, NearestNoteAndCents) {
    // The written note is the sounding note plus `transpose`: 69 + 2 reads 71, and 69 - 25 reads
    // 44; `a4` is the reference pitch in Hz.
    struct Case {
        double hz;
        int a4;
        int transpose;
        int sounding;
        int written;
        double cents;
    };
    // With A4 at 445 Hz, 440 Hz still names note 69 and reads 1200 * log2(440 / 445), about -19.6
    // cents.
    const Case cases[] = {
        {440.0, 440, 0, 69, 69, 0.0},
        {442.0, 442, 0, 69, 69, 0.0},
        {261.6256, 440, 0, 60, 60, 0.0},
        {440.0 * std::pow(2.0, 20.0 / 1200.0), 440, 2, 69, 71, 20.0},   // Bb clarinet: A4 +20 reads B4 +20
        {466.1638, 440, 2, 70, 72, 0.0},                                // sounding Bb4 written C5
        {82.4069, 440, 12, 40, 52, 0.0},                                // guitar E2 written E3
        {440.0 * std::pow(2.0, -49.9 / 1200.0), 440, 0, 69, 69, -49.9},
        {440.0 * std::pow(2.0, 49.9 / 1200.0), 440, 0, 69, 69, 49.9},
        {440.0, 445, 0, 69, 69, 1200.0 * std::log2(440.0 / 445.0)},
        {440.0, 440, -25, 69, 44, 0.0},
    };
    for (const auto& c : cases) {
        const auto r = readNote(c.hz, c.a4, c.transpose);
        EXPECT_EQ(r.soundingNote, c.sounding) << c.hz;
        EXPECT_EQ(r.writtenNote, c.written) << c.hz;
        EXPECT_NEAR(r.cents, c.cents, 1e-3) << c.hz;
    }
}

// Exactly +50 cents above A4 names the note above (70) at -50 cents, so cents always lie in [-50,
// 50).
TEST(NoteNaming, HalfwayBetweenNotesGoesUpWithMinusFifty) {
    const auto r = readNote(440.0 * std::pow(2.0, 50.0 / 1200.0), 440, 0);
    EXPECT_EQ(r.soundingNote, 70);
    EXPECT_NEAR(r.cents, -50.0, 1e-9);
    EXPECT_GE(r.cents, -50.0);
    EXPECT_LT(r.cents, 50.0);
}

// Zero, negative and NaN frequencies all give note 0 and 0 cents.
TEST(NoteNaming, NoFrequencyNoNote) {
    for (const double hz : {0.0, -440.0, std::nan("")}) {
        const auto r = readNote(hz, 440, 0);
        EXPECT_EQ(r.soundingNote, 0);
        EXPECT_EQ(r.cents, 0.0);
    }
}
