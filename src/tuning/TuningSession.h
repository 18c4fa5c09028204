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
// The session reads once a block (the default: each block as it is), or every hop (setHop, 10 ms
// in the window): it keeps the latest block of sound and reads, at the end of each hop, the window
// that ends there and holds the note being heard (PitchAnalyzer::analyzeLatest). Sound then comes
// in pieces of any one length (the recorder's block length: a hop, for the needle to move as the
// sound comes), numbered like blocks; each piece gives the readings of the hops it completes.
// Whatever the hop, a reading names the block (of kBlockLength samples) it falls in.
//
// Usage: construct with the options, feed() each block (or piece) with its number, release()
// when capture stops or the sound server goes away, and reading() after an option changed to
// re-read what is shown; readings() lists the readings of the hops the last piece completed;
// gate() tells where the noise gate stands, for the level bar and the slider's figure.
// The hot path allocates nothing after construction. Not thread-safe: one session belongs to
// one thread.

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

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
    BlockStatus status = BlockStatus::Quiet;  // of the block (or hop) just read
    ReadingState state = ReadingState::None;
    std::int64_t block = 0;        // the number of the block just read (that the hop lies in); 0 before the first
    double seconds = 0.0;          // where that block (or hop) starts in the sound, s: (block - 1) * 0.1 for a block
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

    // Reads every `ms` milliseconds (clamped to kHopMinMs..kHopMaxMs; kHopMaxMs: once a block).
    // The sound so far is kept; the next hop ends `ms` after the last one.
    void setHop(int ms);
    // Samples in a hop.
    std::size_t hopSamples() const { return m_hop; }

    // Analyses block `number` of the run (numbered from 1 by its place in the sound; normally
    // kBlockLength 44100 Hz mono samples). A number above the last one plus one means the blocks
    // between are missing; a number not above the last one starts a new run (capture restarted):
    // what was held is let go. Reading every hop, `block` is piece `number` of the run, the
    // pieces of a run all of one length (its first piece's); missing pieces, and what a piece came
    // short of that length, are as much sound missing, and the hops they touch are not read. Returns what is shown after it: the reading of the last hop it
    // completed, or of the one before when it completed none.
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
    // The readings of the hops the last feed completed, in order: one for a block, up to a
    // block's worth of hops for a piece of a block. Valid until the next feed.
    std::span<const Reading> readings() const { return m_readings; }
    GateState gate() const;

private:
    Reading named(Reading r) const;
    bool noteSounding() const { return m_last.state != ReadingState::None; }
    // Sound missing (samples); a gap longer than the hold time lets go.
    void soundMissing(double samples);
    // The reading of the hop of `length` samples that ends with the latest sound, which lies in
    // block `blockNumber` and starts `seconds` into the sound: `sound` is the block read as it is
    // (`whole`: reading once a block), or the latest block of sound heard (reading every hop).
    void readHop(std::span<const std::int16_t> sound, std::int64_t blockNumber, double seconds, std::size_t length,
                 bool whole);
    // Drops what was heard before: the next hop reads only what comes after.
    void forgetSound();

    Options m_options;
    Reading m_last;                       // what the last feed showed
    std::int64_t m_lastBlock = 0;         // number of the last block fed
    std::int64_t m_silentSamples = 0;     // since the last pitched block, missing blocks included
    SteadyNeedle m_steady;                // readings of the note held, for the steady needle
    AutoNoiseLevel m_room;
    HeldNote m_held;                      // the note held, for the octave check
    std::int64_t m_heldSamples = 0;       // how long the readings have held it, missing sound aside
    PitchAnalyzer m_analyzer;
    std::size_t m_hop = kBlockLength;     // samples
    // Reading every hop: the latest sound (up to three blocks; the last two are read),
    // the samples of the hop under way, the place in the sound of the next sample (in double, so
    // that no block number can overflow it), and the length of the run's pieces.
    std::vector<std::int16_t> m_heard;
    std::size_t m_hopFill = 0;
    double m_nextSample = 0.0;
    std::size_t m_pieceLength = 0;
    std::size_t m_lastShortfall = 0;      // samples the last piece came short of m_pieceLength
    std::vector<Reading> m_readings;      // of the last feed
};

}  // namespace sonorel::tuning
