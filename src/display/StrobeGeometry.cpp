// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "display/StrobeGeometry.h"

#include <algorithm>
#include <cmath>

namespace sonorel::display {

// Non-finite input gives no advance, so the phase stays where it was; at 0.5 cents, two seconds
// move band 0 by one period.
double strobeAdvance(double cents, double seconds) {
    if (!std::isfinite(cents) || !std::isfinite(seconds)) return 0.0;
    return cents * kStrobePeriodsPerSecondPerCent * seconds;
}

// Band k moves through 2^k times as many of its own periods per frame as band 0; at 60 frames per
// second and 3 cents, band 2 moves 0.2 of a period, giving a contrast of 0.15 / 0.25 = 0.6.
double strobeContrast(double cents, int band, double framesPerSecond) {
    if (!std::isfinite(cents) || !(framesPerSecond > 0.0)) return 0.0;
    constexpr double kCrisp = 0.10;  // periods per frame
    constexpr double kGone = 0.35;
    const double periodsPerFrame = std::abs(strobeAdvance(cents, 1.0 / framesPerSecond)) * std::exp2(band);
    return std::clamp((kGone - periodsPerFrame) / (kGone - kCrisp), 0.0, 1.0);
}

std::vector<StrobeBand> strobeBands(const Box& area) {
    std::vector<StrobeBand> bands;
    if (!(area.w > 0.0) || !(area.h > 0.0)) return bands;
    // The gap is at most 3 and never more than a sixteenth of the height.
    const double gap = std::min(3.0, area.h / (4.0 * kStrobeBands));
    const double height = (area.h - gap * (kStrobeBands - 1)) / kStrobeBands;
    const double period0 = area.w / kStrobePeriodsAcross;
    for (int k = 0; k < kStrobeBands; ++k)
        bands.push_back({{area.x, area.y + k * (height + gap), area.w, height}, period0 / std::exp2(k)});
    return bands;
}

// Only the fractional part of the phase counts, so a phase of -0.25 lands 0.75 of a period in.
double strobeOffset(double phase, double period0) {
    if (!std::isfinite(phase)) return 0.0;
    return (phase - std::floor(phase)) * period0;
}

}  // namespace sonorel::display
