#pragma once
// Which part of a block sounds, and which multiple of the detected period is the note's.
//
// FindPitch takes the first dip of the difference function deep enough, which on real sounds is
// sometimes the period of the second partial (a decaying string whose odd partials have died
// away reads an octave high) or a multiple of the period (a bright high tone reads an octave or
// an octave and a fifth low). The candidates, a third, half, one, two and three times the
// detected period, are weighed here by how well the sound repeats at each: the normalised
// square difference function (McLeod and Wyvill, "A smarter way to find pitch", ICMC 2005),
//     n(tau) = 2 sum x(i) x(i + tau) / sum (x(i)^2 + x(i + tau)^2),
// which is 1 for a perfect repetition whatever the level, so loud and soft blocks compare. As
// in their method, the shortest period that repeats nearly as well as the best one is the note's
// (a tone repeats at every multiple of its period as well as at the period itself); the
// comparison here is made on the part that does not repeat, 1 - n, so that "nearly as well" means
// the same for clean and for noisy sound. The note held in the blocks before weighs in too:
// a period that continues it counts its unrepeated part at three quarters, so a single block
// that repeats a little better an octave up does not make a decaying string jump, while a real
// change of note, which repeats as well at its own period as at the old one, still shows at once.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "analysis/Module2.h"

namespace sonorel {

// [begin, end) of the block where the note sounds. Silence before the note starts or after it
// stops would pull the measured period away from the note's, so it is left out: a stretch at
// either end of the block whose 64-sample frames all peak more than 30 dB below the block's peak,
// and that lasts longer than `longestGap` samples (one period of the note: within a period a
// waveform may well dip that low) and at least 256. The span starts and ends at the first and
// last sample within 30 dB.
struct SampleSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t size() const { return end - begin; }
};
SampleSpan soundingSpan(std::span<const std::int16_t> block, std::size_t longestGap);

struct PeriodChoice {
    double lag = 0.0;       // period in samples, to a fraction of a sample; 0 when none repeats
    double lowest = 0.0;    // the period's measurement may not leave [lowest, highest]
    double highest = 0.0;
    double clarity = 0.0;   // n at the period, 0 to 1
    double multiple = 1.0;  // of FindPitch's period: 1/3, 1/2, 1, 2 or 3
};

// The note's period among the multiples of dip's, measured on `y` (the sounding span, low-passed
// to keep the shortest candidate's first partials). `sums` is FindPitch's difference function,
// used to find each candidate's dip; `heldLag` is the period of the note held before, 0 if none.
struct Candidate {
    long lag = 0;            // whole samples, at the bottom of its dip in FindPitch's difference function
    double multiple = 1.0;   // of FindPitch's period
};

// The candidates that have a dip of their own in `sums` (FindPitch's difference function),
// shortest first: the multiples of FindPitch's period, and the held note's period `heldLag`
// (0 for none) when it is not among them.
std::vector<Candidate> candidateLags(const Module2::PitchDip& dip, const std::vector<std::int32_t>& sums,
                                     double heldLag);

// The note's period among `candidates`, weighed on `y` (the sounding span, low-passed at
// `cutoffShare` of the sample rate so that it keeps the shortest candidate's first partials).
// `heldLag` is the period of the note held in the blocks before, 0 if none.
PeriodChoice choosePeriod(const std::vector<double>& y, const Module2::PitchDip& dip,
                          std::span<const Candidate> candidates, double heldLag, double cutoffShare);

}  // namespace sonorel
