// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// String mode: which string of a set is being played, and how far it lies from its target.
//
// The tuning session reads the note as in chromatic mode; the string tuner takes each reading
// and finds the string it belongs to:
//  - unlocked, the set's string nearest to the reading. The detector may read a string an
//    octave off (a low string whose fundamental is weak); when the reading an octave up or down
//    lies closer to one of the set's strings by more than kOctavePreferenceCents than the
//    reading itself lies to any, that octave is the one meant;
//  - locked on one string (a click on it, or the keys 1 to 9), every reading within
//    kLockSemitones of it counts as that string, so a string far off can be brought up or down
//    to pitch: it shows "tune up" or "tune down" with the cents.
// Targets are equal-tempered at the A4 in force, whatever temperament chromatic mode uses: an
// open string is tuned to the note, and the chords are the player's to temper.
//
// A string read within kInTuneCents for kMarkSeconds of sound gets a mark, kept while other
// strings are tuned and after the sound stops, until the string is read outside kInTuneCents
// for kMoveAwaySeconds (a moment longer than a pluck's sharp attack).
//
// Usage (window or sonorel-cli): one tuner per string mode, update() with every reading the
// session returns and the length of its block; current() and marked() are what a row of strings
// draws. Not thread-safe: it belongs to the thread that feeds the session.

#include <cstdint>
#include <optional>
#include <vector>

#include "tuning/StringSets.h"
#include "tuning/TuningOptions.h"
#include "tuning/TuningSession.h"

namespace sonorel::tuning {

inline constexpr double kInTuneCents = 2.0;
inline constexpr double kMarkSeconds = 0.5;
inline constexpr double kMoveAwaySeconds = 0.3;
inline constexpr int kLockSemitones = 6;
inline constexpr double kOctavePreferenceCents = 100.0;

enum class TuneDirection {
    None,    // nothing measured
    InTune,  // within kInTuneCents
    Up,      // flat: tune up
    Down,    // sharp: tune down
};

// Where a frequency lies in a set: the string, and the cents from its target.
struct StringMatch {
    int string = -1;       // index in the set; -1 for none
    double cents = 0.0;    // from the string's target
    int octaves = 0;       // the reading was moved by this many octaves to meet the string
};

// The set's string nearest to `hz` (> 0), preferring the set's octaves (see above).
StringMatch nearestString(const StringSet& set, double hz, int a4);
// `hz` read as string `string`: within kLockSemitones of it (moved by an octave when that lies
// nearer by more than kOctavePreferenceCents); string -1 when it lies further.
StringMatch lockedString(const StringSet& set, int string, double hz, int a4);
// The equal-tempered frequency of MIDI note `note` with A4 at `a4` Hz.
double stringTarget(int note, int a4);
TuneDirection directionOf(double cents);

struct StringReading {
    int string = -1;               // the lit string (index in the set); -1 when none is lit
    bool measured = false;         // cents, frequency and direction hold a reading of it
    bool live = false;             // ...the block's own, not the last one held after the sound stopped
    double frequency = 0.0;        // Hz as read, moved by whole octaves when the set's octave was meant
    double targetFrequency = 0.0;  // the lit string's target, Hz; 0 when none is lit
    double cents = 0.0;            // from the target: within about ±250 unlocked, ±600 locked
    TuneDirection direction = TuneDirection::None;
};

class StringTuner {
public:
    explicit StringTuner(StringSet set = defaultStringSet(), int a4 = kA4Default);

    const StringSet& set() const { return m_set; }
    int a4() const { return m_a4; }
    // A new set clears the lock, the marks and what is lit.
    void setSet(StringSet set);
    // An A4 outside kA4Min..kA4Max is refused (false). The marks go: the targets have moved.
    bool setA4(int hz);

    // Locks onto string `string` (0-based in the set's order); an index outside the set unlocks.
    void lock(int string);
    void unlock();
    std::optional<int> locked() const { return m_locked; }

    // The session's reading of the next block, `samples` long. Returns current().
    const StringReading& update(const Reading& reading, std::int64_t samples);
    // Capture stopped: nothing is lit (but the locked string); the marks stay.
    void release();

    const StringReading& current() const { return m_current; }
    bool marked(int string) const;
    // The target of string `string`, Hz, for the reference tone; 0 outside the set.
    double targetFrequency(int string) const;

private:
    struct Progress {
        std::int64_t inTune = 0;     // samples of sound read within kInTuneCents, in a row
        std::int64_t outOfTune = 0;  // samples of sound read outside it, in a row
        bool marked = false;
    };
    void follow(int string, double cents, std::int64_t samples);
    StringReading measuredReading(const StringMatch& match, double hz, bool live) const;

    StringSet m_set;
    int m_a4;
    std::optional<int> m_locked;
    std::vector<Progress> m_progress;
    StringReading m_current;
};

}  // namespace sonorel::tuning
