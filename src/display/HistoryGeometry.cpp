// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "display/HistoryGeometry.h"

#include <algorithm>
#include <cmath>

namespace sonorel::display {

// Takes the largest absolute cents among points at or after `from` that have a pitch and finite
// cents, then picks the first of 10 and 25 that holds it, else 50. For example, a largest of 12
// gives 25 and one of 70 gives 50; with no such point the largest stays 0 and the range is 10.
double historyCentsRange(std::span<const HistoryPoint> points, double from) {
    double largest = 0.0;
    for (const HistoryPoint& p : points)
        if (p.time >= from && p.frequency > 0.0 && std::isfinite(p.cents)) largest = std::max(largest, std::abs(p.cents));
    for (const double range : {10.0, 25.0}) {
        if (largest <= range) return range;
    }
    return 50.0;
}

// Maps time linearly across the plot: `now` lands on the right edge and `now - seconds` on the
// left. For example, with seconds 10 and a plot at x 0 and 400 wide, a point 2.5 s old lands at
// 300. `seconds` must be positive, which layoutHistory checks before calling this.
double historyX(double time, double now, double seconds, const Box& plot) {
    return plot.x + plot.w * (1.0 - (now - time) / seconds);
}

// Non-finite cents go to the centre line, and cents beyond the range are clamped so they sit on
// the edge. +centsRange maps to the top (plot.y), because y grows downward.
double historyY(double cents, double centsRange, const Box& plot) {
    const double c = std::isfinite(cents) ? std::clamp(cents, -centsRange, centsRange) : 0.0;
    return plot.y + plot.h * 0.5 * (1.0 - c / centsRange);
}

HistoryPlot layoutHistory(std::span<const HistoryPoint> points, double now, double seconds, const Box& plot) {
    HistoryPlot out;
    // The negated test also rejects NaN, returning an empty plot with the default range.
    if (!(seconds > 0.0)) return out;
    const double from = now - seconds;
    out.centsRange = historyCentsRange(points, from);
    // Starting with `broken` set and lastNote at -1 makes the first pitched point open a run.
    int lastNote = -1;
    bool broken = true;
    for (const HistoryPoint& p : points) {
        // The 1e-9 tolerance keeps points that sit exactly on either end of the window despite
        // rounding in `now - seconds`.
        if (p.time < from - 1e-9 || p.time > now + 1e-9) continue;
        // A pitchless block only marks a gap: the next pitched point opens a new run, but gets no
        // label unless its note differs.
        if (!(p.frequency > 0.0)) {
            broken = true;
            continue;
        }
        const PlotPoint at{historyX(p.time, now, seconds, plot), historyY(p.cents, out.centsRange, plot), isInTune(p.cents)};
        // A note change both labels the change's first point and forces a new run, so one run
        // never mixes notes.
        if (p.writtenNote != lastNote) {
            out.labels.push_back({at.x, at.y, p.writtenNote});
            broken = true;
        }
        if (broken) out.runs.emplace_back();
        out.runs.back().push_back(at);
        lastNote = p.writtenNote;
        broken = false;
    }
    return out;
}

}  // namespace sonorel::display
