// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The tuning session: numbered block in, reading out.
//
// The main window and sonorel-cli both feed every captured block to a session and show what it
// returns, so they cannot disagree. Blocks come with their number: the recorder numbers the
// blocks of a run from 1 by their place in the sound, so a gap in the numbers is sound that is
// missing, and each reading's time is its number's. Between blocks the session keeps what a
// musician expects a tuner to remember:
//  - the room's noise level, which the automatic noise gate keeps notes above
//    (tuning/AutoNoiseLevel.h);
//  - the note being held, which steers the analysis towards the same octave, so a decaying
//    string or a weak block does not jump an octave (analysis/BlockAnalysis.h);
//  - the last reading, shown greyed ("held") for kHoldSeconds after the sound has stopped, then
//    let go, so nothing reads "in tune" that is not sounding. Missing blocks count as that much
//    time without a pitch; a gap longer than kHoldSeconds lets go at once;
//  - with the steady needle, the recent readings of the same note, whose centre is shown
//    instead of each block as it comes (tuning/SteadyNeedle.h).
//
// Usage: construct with the options, feed() each block with its number, release() when capture
// stops or the sound server goes away, and reading() after an option changed to re-read what is
// shown; gate() tells where the noise gate stands, for the level bar and the slider's figure.
// The hot path allocates nothing after construction. Not thread-safe: one session belongs to
// one thread.

#include <cstdint>
#include <limits>
#include <optional>
#include <span>

#include "analysis/BlockAnalysis.h"
#include "analysis/NoteNaming.h"
#include "tuning/AutoNoiseLevel.h"
#include "tuning/SteadyNeedle.h"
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
    std::int64_t block = 0;        // the number of the block just fed; 0 before the first
    double seconds = 0.0;          // where that block starts in the sound, s: (block - 1) * 0.1
    double frequency = 0.0;        // Hz shown: the steady centre or the block's own; 0 with None
    double blockFrequency = 0.0;   // the block's own reading, Hz; 0 without pitch
    float classicFrequency = 0.0F; // the classic detector's reading of the block, Hz; 0 without pitch
    NoteReading note;              // `frequency` named with the session's A4, transposition and temperament
};

// Where the noise gate stands, for the window's slider figure and the level bar's mark.
struct GateState {
    bool automatic = true;
    // The level a block must exceed now, dBFS. Automatic: a block's RMS level (AutoNoiseLevel.h),
    // lower while a note sounds. Manual: the peak level of the manual threshold (-infinity at 0).
    double levelDbfs = 0.0;
    // The room's background level as measured (RMS, dBFS), measured in either mode; nullopt until a
    // block with sound has been heard.
    std::optional<double> roomDbfs;
};

class TuningSession {
public:
    explicit TuningSession(const Options& options = {});

    const Options& options() const { return m_options; }
    // An A4 outside kA4Min..kA4Max is refused (returns false) and the reference stays.
    bool setA4(int hz);
    // A manual noise level, clamped to kNoiseLevelMin..kNoiseLevelMax: the gate stops following the room.
    void setNoiseLevel(int level);
    // The gate follows the room again, from what it has measured meanwhile.
    void setAutoNoiseLevel();
    void setTranspose(std::int16_t semitones);
    void setSteady(bool steady);
    // Readings name the nearest note as before and measure its cents from the tempered target.
    void setTemperament(Temperament temperament);

    // Analyses block `number` of the run (numbered from 1 by its place in the sound; normally
    // kBlockLength 44100 Hz mono samples). A number above the last one plus one means the blocks
    // between are missing; a number not above the last one starts a new run (capture restarted):
    // what was held is let go.
    Reading feed(std::int64_t number, std::span<const std::int16_t> block);
    // The block after the last one fed, for a source that loses nothing (a file).
    Reading feed(std::span<const std::int16_t> block) {
        return feed(m_lastBlock == std::numeric_limits<std::int64_t>::max() ? 1 : m_lastBlock + 1, block);
    }
    // Capture stopped or the source is gone: let go of the reading at once. The room stays measured.
    void release();
    // Another input or device: let go, and measure its room anew.
    void changeInput();
    // What is shown now, named with the current options (after setA4 or setTranspose).
    Reading reading() const;
    GateState gate() const;

private:
    Reading named(Reading r) const;
    bool noteSounding() const { return m_last.state != ReadingState::None; }

    Options m_options;
    Reading m_last;                       // what the last feed showed
    std::int64_t m_lastBlock = 0;         // number of the last block fed
    std::int64_t m_silentSamples = 0;     // since the last pitched block, missing blocks included
    SteadyNeedle m_steady;                // readings of the note held, for the steady needle
    AutoNoiseLevel m_room;
    HeldNote m_held;                      // the note held, for the octave check
};

}  // namespace sonorel::tuning
