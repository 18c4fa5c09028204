// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// Geometry of the pitch history, free of Qt so it can be checked with plain tables: cents
// against time, newest on the right, one point per block.

#include <span>
#include <vector>

#include "display/DisplayGeometry.h"

namespace sonorel::display {

// How many seconds the history shows: a setting from 5 to 60, 10 by default.
inline constexpr int kHistorySecondsMin = 5;
inline constexpr int kHistorySecondsMax = 60;
inline constexpr int kHistorySecondsDefault = 10;
inline constexpr int clampHistorySeconds(int s) { return s < kHistorySecondsMin ? kHistorySecondsMin : (s > kHistorySecondsMax ? kHistorySecondsMax : s); }

struct HistoryPoint {
    double time = 0.0;       // seconds, on any clock that grows by a block's length per block
    double frequency = 0.0;  // Hz; 0 marks a block without a pitch, a gap in the line
    int writtenNote = -1;    // MIDI, as the meter names it
    double cents = 0.0;      // from the note's (tempered) target
};

struct PlotPoint {
    double x = 0.0;
    double y = 0.0;
    bool inTune = false;
};

struct NoteLabel {
    double x = 0.0;  // the first point of the stretch it names
    double y = 0.0;
    int note = -1;
};

struct HistoryPlot {
    double centsRange = 10.0;                 // the plot runs from -centsRange (bottom) to +centsRange
    std::vector<std::vector<PlotPoint>> runs;  // unbroken stretches of one note, oldest first
    std::vector<NoteLabel> labels;             // where the note changes (and the first stretch shown)
};

// The smallest of +-10, +-25 and +-50 cents that holds every pitched point at or after `from`;
// a reading beyond 50 cents is drawn at the edge.
double historyCentsRange(std::span<const HistoryPoint> points, double from);

double historyX(double time, double now, double seconds, const Box& plot);
double historyY(double cents, double centsRange, const Box& plot);

// The points of the last `seconds` up to `now` laid out in `plot`. A gap, or a change of note,
// breaks the line; a new note gets a label, and so does the first stretch shown.
HistoryPlot layoutHistory(std::span<const HistoryPoint> points, double now, double seconds, const Box& plot);

}  // namespace sonorel::display
