// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// Geometry and motion of the strobe display, free of Qt so it can be checked with plain tables.
//
// The strobe draws kStrobeBands bands of a repeating dark-and-light pattern, one per octave
// partial as the discs of mechanical strobe tuners have them: band 0 (the coarsest, on top) for
// the fundamental, band k with a period 2^k times shorter for partial 2^k. The pattern drifts
// right when the note is sharp and left when it is flat; every band moves the same number of
// pixels, so band k runs through its periods 2^k times as fast, as partial 2^k beats 2^k times
// as fast. In tune it stands still.

#include <vector>

#include "display/DisplayGeometry.h"

namespace sonorel::display {

// At 1 cent sharp the coarsest band moves one period to the right per second; at 0.1 cent one
// period in ten seconds. The speed is proportional to the deviation.
inline constexpr double kStrobePeriodsPerSecondPerCent = 1.0;
inline constexpr int kStrobeBands = 4;              // partials 1, 2, 4 and 8
inline constexpr double kStrobePeriodsAcross = 6.0;  // periods of the coarsest band across its width

// Periods of the coarsest band the pattern moves in `seconds` at `cents` (negative: leftwards).
double strobeAdvance(double cents, double seconds);

// Contrast of band `band`, 1 (crisp) to 0 (a flat grey): a band that moves more than a tenth of
// its period from one frame to the next starts to blur, and at 0.35 of a period it is gone, as a
// mechanical strobe's fine bands blur far from pitch. The eye then follows the coarser bands.
double strobeContrast(double cents, int band, double framesPerSecond);

struct StrobeBand {
    Box box;
    double period = 0.0;  // of the pattern, in the area's units
};

// The bands stacked in `area`, coarsest on top, separated by small gaps.
std::vector<StrobeBand> strobeBands(const Box& area);

// Where the pattern's first dark stripe starts within one period of band 0, for a phase in
// periods of band 0 (any real number; the pattern repeats every period).
double strobeOffset(double phase, double period0);

}  // namespace sonorel::display
