// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The steady needle: where a note sits, from its recent readings.
//
// A bowed or sung note with vibrato swings by 20 to 30 cents either way five to seven times a
// second, and a string player tunes to the centre of that swing. The needle shows a weighted mean
// of the note's readings of the last kSteadyWindowSeconds, in cents, each reading weighed by a
// Hann window laid over the span the readings cover (F. J. Harris, "On the use of windows for
// harmonic analysis with the discrete Fourier transform", Proc. IEEE 66(1), 1978): its taper lets
// almost nothing of a 4 to 8 Hz swing through, whatever the swing's phase, where a plain mean of a
// window that does not hold a whole number of swings sways by a cent or two. A pitch that really
// moves (a peg being turned) is followed with a little less than half the window's delay, 0.45 s.
//
// Readings are stamped with the time and length of the sound they measure, so 100 ms blocks and
// 10 ms hops weigh alike, and a gap in the sound is a gap in time. Before averaging, readings
// further outside the weighted quartiles than one and a half times the distance between them (and
// at least kSteadyOutlierCents) are left out: one block read a few cents off by an attack or a bow
// change does not move the needle, while every reading of a vibrato, whose quartiles lie near its
// two extremes, counts.
// A reading more than kNewNoteCents from the needle is a new note: it shows at once and the past
// readings go.
//
// Usage: add() each reading of a note in time order; clear() when the note is let go.
// Allocates only when constructed. Not thread-safe.

#include <cstddef>
#include <vector>

namespace sonorel::tuning {

inline constexpr double kSteadyWindowSeconds = 1.0;
inline constexpr double kSteadyOutlierCents = 3.0;
// A reading this far from the recent ones is a new note, shown at once, not an outlier.
inline constexpr double kNewNoteCents = 50.0;

class SteadyNeedle {
public:
    SteadyNeedle();

    // The reading `frequency` (Hz, above 0) of the sound from `start` for `length` seconds, later
    // than the readings before it. Returns the needle's frequency in Hz.
    double add(double start, double length, double frequency);
    // Forgets the readings: the next one starts a note.
    void clear();
    // Readings in the window now.
    std::size_t size() const { return m_past.size(); }

private:
    struct Past {
        double start = 0.0;    // s
        double centre = 0.0;   // s, the middle of the sound it measures
        double cents = 0.0;    // from m_reference
    };
    struct Weighed {
        double cents = 0.0;
        double weight = 0.0;
    };
    double estimate();

    double m_reference = 0.0;      // Hz: the first reading of the note; cents are counted from it
    double m_lastEstimate = 0.0;   // cents from m_reference
    std::vector<Past> m_past;      // oldest first, a bounded number (SteadyNeedle.cpp)
    std::vector<Weighed> m_scratch;
    std::vector<double> m_weights;  // of m_past's readings, in their order
};

}  // namespace sonorel::tuning
