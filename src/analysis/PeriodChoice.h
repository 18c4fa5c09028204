// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// Which part of a block sounds, and which multiple of the detected period is the note's.
//
// findPitch takes the first dip of the difference function deep enough, which on real sounds is
// sometimes the period of the second partial (a decaying string whose odd partials have died
// away reads an octave high) or a multiple of the period (a bright high tone reads an octave or
// an octave and a fifth low). The candidates, a quarter to four times the detected period
// (1/4, 1/3, 1/2, 2/3, 1, 3/2, 2, 3, 4) and the period of the note held before, each where the
// difference function has a dip of its own, are weighed by how well the sound repeats at each:
// the normalised square difference function (McLeod and Wyvill, "A smarter way to find pitch",
// ICMC 2005),
//     n(tau) = 2 sum x(i) x(i + tau) / sum (x(i)^2 + x(i + tau)^2),
// which is 1 for a perfect repetition whatever the level, so loud and soft blocks compare. As
// in their method, the shortest period that repeats nearly as well as the longer ones is the
// note's (a tone repeats at every multiple of its period as well as at the period itself); the
// comparison is made on the part that does not repeat, 1 - n, so that "nearly as well" means
// the same for clean and for noisy sound. The note held in the blocks before weighs in too:
// a period that continues it counts its unrepeated part at three quarters, so a single block
// that repeats a little better an octave up does not make a decaying string jump, while a real
// change of note, which repeats as well at its own period as at the old one, still shows at once.
// When a shorter period repeats well but clearly less well than the chosen one, the octave is in
// doubt (the first blocks of some bass strings repeat better every two periods than every one):
// the held note settles it, and without one the block gives no reading rather than a guess.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "analysis/ClassicDetector.h"

namespace sonorel {

// Sound more than 30 dB below the peak of what is heard counts as silence around it.
inline constexpr double kSoundingFloor = 0.0316;

// [begin, end) of a block, in samples.
struct SampleSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t size() const { return end - begin; }
};

struct PeriodChoice {
    double lag = 0.0;       // period in samples, to a fraction of a sample; 0 when none repeats
    double lowest = 0.0;    // the period's measurement may not leave [lowest, highest]
    double highest = 0.0;
    double unrepeated = 1.0;  // 1 - n at the chosen period: 0 for a perfect repetition
};

struct Candidate {
    long lag = 0;            // whole samples, at the bottom of its dip in findPitch's difference function
    double multiple = 1.0;   // of findPitch's period
};

// At most this many candidates: the nine multiples and the held note's period.
inline constexpr std::size_t kMaxCandidates = 10;

// Room the octave choice and the steadiness test reuse from window to window: once it has served
// the longest window, they allocate nothing. One per analyzer; not shared between threads.
struct ChoiceBuffers {
    std::vector<double> energy;  // running energy of the span weighed
    // steadySpan's readings per segment, and the ones it keeps, and a copy for medians
    std::vector<double> local, unrepeated, periods, clarities, scratch;
    void reserve(std::size_t samples);
};

// The candidates that have a dip of their own in `sums` (findPitch's difference function),
// shortest first, into `found` (at most kMaxCandidates): the multiples of findPitch's period,
// and the held note's period `heldLag` (0 for none) when it is not among them.
void candidateLags(const detector::PitchDip& dip, std::span<const std::int32_t> sums, double heldLag,
                   std::vector<Candidate>& found);
// The same from the difference function findPitchDip worked out (of the same block), which works
// out the lags it reads near the multiples.
void candidateLags(const detector::PitchDip& dip, detector::DifferenceFunction& D, double heldLag,
                   std::vector<Candidate>& found);
std::vector<Candidate> candidateLags(const detector::PitchDip& dip, std::span<const std::int32_t> sums,
                                     double heldLag);

// [begin, end) of the block where the note sounds. Silence before the note starts or after it
// stops would pull the measured period away from the note's, so it is left out: the samples
// more than 30 dB below the block's peak at either end, unless the same stretch one candidate
// period further in is just as quiet (a waveform may dip that low for part of every period).
SampleSpan soundingSpan(std::span<const std::int16_t> block, std::span<const Candidate> candidates);

// The longest candidate period choosePeriod can weigh on `samples` low-passed samples (which need
// room for the window and for it again one candidate later), for the same `cutoffShare`.
long longestWeighable(std::size_t samples, double cutoffShare);

// The note's period among `candidates`, weighed on `y` (the sounding span, low-passed at
// `cutoffShare` of the sample rate so that it keeps the shortest candidate's first partials).
// `heldLag` is the period of the note held in the blocks before, 0 if none; once it has
// `settled` (sounded a few blocks), a shorter period must repeat almost exactly as well to take over.
// A note `starting` (its first tenths of a second, nothing held) is in doubt already when a
// shorter candidate repeats fairly well: an attack can repeat better at twice the note's period.
// `energyKnown`: buffers.energy holds y's running energy already (LowPass::filter made it).
PeriodChoice choosePeriod(std::span<const double> y, const detector::PitchDip& dip,
                          std::span<const Candidate> candidates, double heldLag, bool settled, double cutoffShare,
                          ChoiceBuffers& buffers, bool starting = false, bool energyKnown = false);
PeriodChoice choosePeriod(std::span<const double> y, const detector::PitchDip& dip,
                          std::span<const Candidate> candidates, double heldLag, bool settled, double cutoffShare);

// The part of `y` (a low-passed sounding span) that holds one note at `lag`: where the note
// changes inside the block (legato, a slide), measuring across the change would give a pitch
// between the two notes, which neither has. Stretches of 10 ms (or two periods) are each read
// near `lag`; the longest run whose readings lie within 40 cents of their median is the note.
// All of y when the whole block is one note; empty when no stretch repeats near `lag`.
// `energyKnown`: buffers.energy holds y's running energy already (choosePeriod's, on the same y).
SampleSpan steadySpan(std::span<const double> y, double lag, ChoiceBuffers& buffers, bool energyKnown = false);
SampleSpan steadySpan(std::span<const double> y, double lag);

}  // namespace sonorel
