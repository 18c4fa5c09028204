// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// What the main window restores from the per-user settings at start, read in one place with
// each value's default and the fallback for a value that cannot be used.

#include <QString>

#include "tuning/Temperament.h"

class SettingsStore;

struct StoredOptions {
    int a4 = 0;                 // Hz, within the reference's range
    bool middleC = true;
    QString instrument;         // as stored: it may name no instrument
    int noiseLevel = 0;         // the manual level, within the slider's range
    bool noiseAuto = true;      // the noise filter follows the room
    bool steady = false;
    bool strobe = false;
    int historySeconds = 0;
    QString timbre;             // of the reference tone
    sonorel::tuning::Temperament temperament;  // equal temperament when the stored one cannot be used
    QString temperamentProblem;  // why the stored temperament cannot be used ("" when it can)
};

// Reads every option the window restores. A stored reference outside its range falls back to
// concert pitch and a key that names no note to C, each with a line on stderr naming the key.
StoredOptions readStoredOptions(const SettingsStore& store);
