// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The tuning session: block in, reading out.
//
// The main window and sonorel-cli both feed every captured block to a session and show what it
// returns, so they cannot disagree. Between blocks the session keeps what a musician expects a
// tuner to remember:
//  - the note being held, which steers the analysis towards the same octave, so a decaying
//    string or a weak block does not jump an octave (analysis/BlockAnalysis.h);
//  - the last reading, shown greyed ("held") for kHoldSeconds after the sound has stopped, then
//    let go, so nothing reads "in tune" that is not sounding;
//  - with the steady needle, the readings of the last 0.3 s of the same note, whose median-based
//    average is shown instead of each block as it comes.
//
// Usage: construct with the options, feed() each block in order, release() when capture stops
// or the sound server goes away, and reading() after an option changed to re-read what is shown.
// Not thread-safe: one session belongs to one thread.

#include <cstdint>
#include <deque>
#include <span>

#include "analysis/BlockAnalysis.h"
#include "analysis/NoteNaming.h"
#include "tuning/TuningOptions.h"

namespace sonorel::tuning {

enum class ReadingState {
    None,  // nothing to show: no note yet, or let go after silence or a stop
    Live,  // the block just fed has a pitch
    Held,  // the last live reading, kept while the sound has stopped for less than kHoldSeconds
};

struct Reading {
    BlockStatus status = BlockStatus::Quiet;  // of the block just fed
    ReadingState state = ReadingState::None;
    double frequency = 0.0;        // Hz shown: the steady average or the block's own; 0 with None
    double blockFrequency = 0.0;   // the block's own reading, Hz; 0 without pitch
    float classicFrequency = 0.0F; // the classic detector's reading of the block, Hz; 0 without pitch
    NoteReading note;              // `frequency` named with the session's A4, transposition and temperament
};

class TuningSession {
public:
    explicit TuningSession(const Options& options = {});

    const Options& options() const { return m_options; }
    // An A4 outside kA4Min..kA4Max is refused (returns false) and the reference stays.
    bool setA4(int hz);
    // Clamped to kNoiseLevelMin..kNoiseLevelMax.
    void setNoiseLevel(int level);
    void setTranspose(std::int16_t semitones);
    void setSteady(bool steady);
    // Readings name the nearest note as before and measure its cents from the tempered target.
    void setTemperament(Temperament temperament);

    // Analyses the next block of 44100 Hz mono samples (normally kBlockLength of them).
    Reading feed(std::span<const std::int16_t> block);
    // Capture stopped or the source is gone: let go of the reading at once.
    void release();
    // What is shown now, named with the current options (after setA4 or setTranspose).
    Reading reading() const;

private:
    struct Past {
        double frequency = 0.0;
        std::int64_t endSample = 0;  // where the block ended, counted from the first block fed
    };
    double steadyFrequency(double latest);
    Reading named(Reading r) const;

    Options m_options;
    Reading m_last;                       // what the last feed showed
    std::int64_t m_samplesFed = 0;
    std::int64_t m_silentSamples = 0;     // since the last pitched block
    std::deque<Past> m_recent;            // readings of the note held, for the steady needle
    HeldNote m_held;                      // the note held, for the octave check
};

}  // namespace sonorel::tuning
