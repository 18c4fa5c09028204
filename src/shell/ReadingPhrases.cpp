// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "shell/ReadingPhrases.h"

#include "analysis/NoteNaming.h"
#include "display/DisplayGeometry.h"

#include <cmath>
#include <utility>

using sonorel::display::ShownReading;

// Any non-finite value is also worded "in tune"; otherwise the size is rounded to whole cents, so
// -4.4 gives "4 cents flat" and 12.6 gives "13 cents sharp".
QString ReadingPhrases::offBy(double cents) {
    if (!std::isfinite(cents) || sonorel::display::isInTune(cents)) return tr("in tune");
    // Outside the in-tune band a reading is at least 2 cents off: always a plural.
    const long whole = std::lround(std::abs(cents));
    return cents < 0.0 ? tr("%1 cents flat").arg(whole) : tr("%1 cents sharp").arg(whole);
}

QString ReadingPhrases::spokenNote(int midiNote) {
    const QString name = QString::fromStdString(sonorel::pitchClassName(midiNote));
    // A two-character name ending in '#' is read out with its letter, so "C#" becomes "C sharp";
    // every other name is returned unchanged.
    if (name.size() == 2 && name.at(1) == QLatin1Char('#')) return tr("%1 sharp").arg(name.at(0));
    return name;
}

// This must agree with shown(): two readings without a note are alike, and a reading with a note
// never matches one without.
bool ReadingPhrases::shownSame(const ShownReading& a, const ShownReading& b) {
    if (a.hasNote() != b.hasNote()) return false;
    if (!a.hasNote()) return true;
    // offBy()'s words: in tune, or flat or sharp by a whole number of cents.
    const auto off = [](double cents) -> std::pair<int, long> {
        // This mirrors offBy()'s rule, so a change there must be made here too; 4.4 and 3.6 both
        // give {1, 4}, so they compare alike.
        if (!std::isfinite(cents) || sonorel::display::isInTune(cents)) return {0, 0};
        return {cents < 0.0 ? -1 : 1, std::lround(std::abs(cents))};
    };
    return a.writtenNote == b.writtenNote && a.spelling == b.spelling && a.held() == b.held() && off(a.cents) == off(b.cents);
}

// The held suffix is added after the cents, which gives "A4, in tune, held".
QString ReadingPhrases::shown(const ShownReading& reading) {
    if (!reading.hasNote()) return tr("No note");
    const QString note = QString::fromStdString(sonorel::display::writtenName(reading));
    const QString text = tr("%1, %2").arg(note, offBy(reading.cents));
    return reading.held() ? tr("%1, held").arg(text) : text;
}

// This goes through spokenNote(), so it carries no octave, and returns an empty string rather than
// "No note".
QString ReadingPhrases::spoken(const ShownReading& reading) {
    if (!reading.hasNote()) return QString();
    return tr("%1, %2").arg(spokenNote(reading.writtenNote), offBy(reading.cents));
}
