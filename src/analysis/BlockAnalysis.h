// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// What happens to one stretch of sound: the length test, the noise gate, the classic detector,
// the choice of the note's period among the multiples of the one it found, and the measurement
// of that period to a small fraction of a sample on the part where the note sounds.
//
// The stretch is a captured block (kBlockLength samples), or, read every hop as the sound comes,
// the window that ends with the latest sample and holds the note being heard: from where the
// sound started, a few periods of the note's lowest candidate (four times its period), never
// longer than a block (PitchAnalyzer::analyzeLatest). The detector's span follows the window, so
// a high note is read from a few milliseconds of it. The tuning session calls these for the
// window and sonorel-cli alike.

#include <cstdint>
#include <span>
#include <vector>

#include "analysis/ClassicDetector.h"
#include "analysis/PeriodChoice.h"
#include "analysis/Refine.h"
#include "analysis/SoundFormat.h"

namespace sonorel {

// N of findPitch on a block, which reads 2N + 1 = 2997 samples; a shorter stretch, (length - 1) / 2.
inline constexpr std::int32_t kDetectorSpan = 1498;
// The shortest stretch analysed (the detector's span then 63 samples: periods up to about 1.4 ms).
inline constexpr std::size_t kShortestStretch = 127;

enum class BlockStatus {
    Quiet,    // at most one sample, or nothing above the noise level in the first quarter
    NoPitch,  // too short for the detector, unsteady, no dip, or the sounding part does not repeat
    Pitch,
};

struct BlockResult {
    BlockStatus status = BlockStatus::Quiet;
    float classicFrequency = 0.0F;  // findPitch's own reading, Hz (0 without pitch)
    double frequency = 0.0;         // the note's frequency, Hz (0 without pitch)
    detector::DipOutcome classicOutcome = detector::DipOutcome::BadArguments;  // why findPitch gave what it gave
};

// The note the blocks before held: it weighs in when a block could be read an octave or a
// twelfth away from it, the more so once it has sounded for a few blocks.
struct HeldNote {
    double frequency = 0.0;  // Hz, 0 for none
    int blocks = 0;          // how many blocks in a row have read it
};

// The window analysed at each hop for a note of period `lag` samples (0: none known yet): a few
// periods of its lowest candidate, at least kShortestWindow, at most a block.
std::size_t noteWindow(double lag);
inline constexpr std::size_t kShortestWindow = 1024;  // 23 ms: enough for the precision of high notes

// How many of the last samples of `recent` belong to the sound heard now: back to the latest
// stretch of kQuietRun samples at or below the noise level or 30 dB below the latest hop's peak
// (whichever is higher), or all of `recent`. 0 when nothing of the latest `hop` samples is above
// the noise level.
inline constexpr std::size_t kQuietRun = 441;  // 10 ms
// A note is starting for its first 200 ms.
inline constexpr std::size_t kStartingSamples = 2 * static_cast<std::size_t>(kBlockLength);
std::size_t soundingLength(std::span<const std::int16_t> recent, std::size_t hop, std::int16_t noiseLevel);

// Analyses stretches one after another with buffers made once: after the first stretch of the
// longest length it is given (or once reserve() has made room for it), nothing allocates. One
// analyzer belongs to one thread.
class PitchAnalyzer {
public:
    // Room for stretches of up to `samples` samples.
    void reserve(std::size_t samples);
    // A whole stretch: a block, or any length from kShortestStretch (shorter is NoPitch).
    BlockResult analyze(std::span<const std::int16_t> block, std::int16_t noiseLevel, const HeldNote& held = {});
    // The sound as it comes, read at the end of a hop of `hop` samples: `recent` holds the latest
    // samples (kStartingSamples of them, or fewer at the start). Analyses the window that ends with
    // the latest sample and holds the note being heard: the sound since it started
    // (soundingLength), cut to noteWindow of the note held. A window shorter than a block gives
    // a pitch only when it held the octave below the period chosen, twice over, so that the octave
    // choice could weigh it: a note is shown as soon as enough of it has been heard to be sure of it.
    // While a note is starting (nothing held, less than kStartingSamples heard), it is shown only
    // once it repeats clearly, more than a slow swell, and without a fair doubt about its octave.
    BlockResult analyzeLatest(std::span<const std::int16_t> recent, std::size_t hop, std::int16_t noiseLevel,
                              const HeldNote& held = {});

private:
    // `whole`: the stretch is all there is to read (a block), not a window cut from a longer sound;
    // `starting`: a note starting (analyzeLatest).
    BlockResult analyzeStretch(std::span<const std::int16_t> block, std::int16_t noiseLevel, const HeldNote& held,
                               bool whole, bool starting);

    detector::DifferenceFunction m_difference;  // findPitch's, worked out where it is read
    std::vector<Candidate> m_candidates;
    LowPass m_weighingFilter;
    LowPass m_measuringFilter;
    std::vector<double> m_weighing;         // the sounding span, low-passed for the octave choice
    std::vector<double> m_measuring;        // and for the measurement, when its cutoff differs
    ChoiceBuffers m_choice;
};

// One block on its own, with an analyzer of its own (which allocates).
BlockResult analyzeBlock(std::span<const std::int16_t> block, std::int16_t noiseLevel, const HeldNote& held = {});

}  // namespace sonorel
