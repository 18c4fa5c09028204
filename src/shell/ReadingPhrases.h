// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The reading in words, in the interface's language: for the screen reader ("A4, 4 cents flat",
// "A4, in tune, held") and for the spoken readings ("A, 4 cents flat", "C sharp, in tune").
// Cents are whole: a tenth of a cent is for the eye, and a text that changed with every tenth
// would keep a screen reader talking. In tune is the meter's in-tune band.

#include <QCoreApplication>
#include <QString>

#include "display/ShownReading.h"

class ReadingPhrases {
    Q_DECLARE_TR_FUNCTIONS(ReadingPhrases)

public:
    // What the screen reader reads: the note with its octave, how far off, and "held" while
    // the reading is greyed; "No note" with none.
    static QString shown(const sonorel::display::ShownReading& reading);
    // Whether shown() words two readings alike, found without making the words: the note, its
    // spelling, held or not, and how far off in whole cents.
    static bool shownSame(const sonorel::display::ShownReading& a, const sonorel::display::ShownReading& b);
    // What is said aloud: the note without its octave, and how far off ("" with no note).
    static QString spoken(const sonorel::display::ShownReading& reading);
    // How far off, as both say it: "in tune", "4 cents flat", "12 cents sharp".
    static QString offBy(double cents);
    // A note as a voice says it: "A", "C sharp" (no octave).
    static QString spokenNote(int midiNote);
};
