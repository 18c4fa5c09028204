// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "tuning/StringTuner.h"

#include <cmath>
#include <utility>

#include "analysis/BlockAnalysis.h"
#include "analysis/NoteNaming.h"

namespace sonorel::tuning {
namespace {

// Rounds to the nearest whole sample, so that follow() can compare its sample counts with
// thresholds given in seconds.
std::int64_t samplesOf(double seconds) { return std::llround(seconds * kSampleRate); }

// The match of `hz` moved by -1, 0 or +1 octave whose cents `centsTo` finds smallest, the
// reading as it came unless a moved one is nearer by more than kOctavePreferenceCents.
template <typename CentsTo>
StringMatch preferringOctave(double hz, CentsTo centsTo) {
    StringMatch best = centsTo(hz);
    best.octaves = 0;
    // ldexp halves the frequency for -1 and doubles it for +1. With kOctavePreferenceCents at 100,
    // a reading 40 cents from a string and 5 cents from one an octave away stays as read, because
    // 5 + 100 is not below 40.
    for (const int octaves : {-1, 1}) {
        StringMatch moved = centsTo(std::ldexp(hz, octaves));
        if (moved.string >= 0 && std::abs(moved.cents) + kOctavePreferenceCents < std::abs(best.cents)) {
            moved.octaves = octaves;
            best = moved;
        }
    }
    return best;
}

}  // namespace

// For example, E2 (note 40) at A4 = 440 gives 440 × 2^(-29/12), about 82.41 Hz.
double stringTarget(int note, int a4) { return a4 * std::exp2((note - 69) / 12.0); }

TuneDirection directionOf(double cents) {
    // Negative cents mean flat, so the string is tuned up. For example, -5 gives Up and 1.5 gives
    // InTune.
    if (std::abs(cents) <= kInTuneCents) return TuneDirection::InTune;
    return cents < 0.0 ? TuneDirection::Up : TuneDirection::Down;
}

StringMatch nearestString(const StringSet& set, double hz, int a4) {
    // The negated comparison also rejects NaN. Such input, or an empty set, yields string -1.
    if (!(hz > 0.0) || !std::isfinite(hz) || set.notes.empty()) return {};
    return preferringOctave(hz, [&](double f) {
        StringMatch m;
        for (std::size_t i = 0; i < set.notes.size(); ++i) {
            const double c = centsBetween(f, stringTarget(set.notes[i], a4));
            // The first string is always taken, and a later one only when strictly nearer, so on a
            // tie the earlier string in the set wins.
            if (m.string < 0 || std::abs(c) < std::abs(m.cents)) m = {static_cast<int>(i), c, 0};
        }
        return m;
    });
}

StringMatch lockedString(const StringSet& set, int string, double hz, int a4) {
    if (!(hz > 0.0) || !std::isfinite(hz) || string < 0 || static_cast<std::size_t>(string) >= set.notes.size())
        return {};
    const double target = stringTarget(set.notes[static_cast<std::size_t>(string)], a4);
    StringMatch m = preferringOctave(hz, [&](double f) { return StringMatch{string, centsBetween(f, target), 0}; });
    // With kLockSemitones at 6 the limit is 600 cents, checked after any octave move. Beyond it,
    // update() releases.
    if (std::abs(m.cents) > 100.0 * kLockSemitones) return {};
    return m;
}

// An invalid A4 falls back to the default instead of being refused. Progress holds one entry per
// string, so follow() can index it by the string.
StringTuner::StringTuner(StringSet set, int a4) : m_set(std::move(set)), m_a4(isValidA4(a4) ? a4 : kA4Default) {
    m_progress.resize(m_set.notes.size());
}

void StringTuner::setSet(StringSet set) {
    m_set = std::move(set);
    m_locked.reset();
    // Unlike release(), this also drops the marks.
    m_progress.assign(m_set.notes.size(), {});
    m_current = {};
}

bool StringTuner::setA4(int hz) {
    if (!isValidA4(hz)) return false;
    // The same A4 leaves the marks and runs untouched.
    if (hz == m_a4) return true;
    m_a4 = hz;
    m_progress.assign(m_set.notes.size(), {});
    release();
    return true;
}

void StringTuner::lock(int string) {
    if (string < 0 || static_cast<std::size_t>(string) >= m_set.notes.size()) {
        unlock();
        return;
    }
    m_locked = string;
    // The locked string is lit at its target but not measured, so it shows before any sound
    // arrives.
    m_current = {string, false, false, 0.0, targetFrequency(string), 0.0, TuneDirection::None};
}

void StringTuner::unlock() {
    m_locked.reset();
    m_current = {};
}

void StringTuner::release() {
    // Only the runs are cleared; marks survive.
    for (Progress& p : m_progress) p.inTune = p.outOfTune = 0;
    m_current = {};
    if (m_locked) m_current = {*m_locked, false, false, 0.0, targetFrequency(*m_locked), 0.0, TuneDirection::None};
}

bool StringTuner::marked(int string) const {
    return string >= 0 && static_cast<std::size_t>(string) < m_progress.size() &&
           m_progress[static_cast<std::size_t>(string)].marked;
}

double StringTuner::targetFrequency(int string) const {
    if (string < 0 || static_cast<std::size_t>(string) >= m_set.notes.size()) return 0.0;
    return stringTarget(m_set.notes[static_cast<std::size_t>(string)], m_a4);
}

StringReading StringTuner::measuredReading(const StringMatch& match, double hz, bool live) const {
    // The frequency is moved into the string's octave: 164.8 Hz matched with octaves -1 shows as
    // 82.4 Hz.
    return {match.string, true, live, std::ldexp(hz, match.octaves), targetFrequency(match.string), match.cents,
            directionOf(match.cents)};
}

void StringTuner::follow(int string, double cents, std::int64_t samples) {
    for (std::size_t i = 0; i < m_progress.size(); ++i) {
        Progress& p = m_progress[i];
        if (static_cast<int>(i) != string) {
            p.inTune = p.outOfTune = 0;  // another string sounds: no run of this one goes on
            continue;
        }
        if (std::abs(cents) <= kInTuneCents) {
            p.inTune += samples;
            p.outOfTune = 0;
            // For example, with kMarkSeconds at 0.5 the mark comes after half a second of
            // consecutive in-tune sound. A mark already set is left alone here.
            if (p.inTune >= samplesOf(kMarkSeconds)) p.marked = true;
        } else {
            p.inTune = 0;
            p.outOfTune += samples;
            // A short sharp attack resets the in-tune run but clears the mark only after
            // kMoveAwaySeconds out of tune in a row.
            if (p.outOfTune >= samplesOf(kMoveAwaySeconds)) p.marked = false;
        }
    }
}

const StringReading& StringTuner::update(const Reading& reading, std::int64_t samples) {
    switch (reading.state) {
    case ReadingState::Live: {
        // Unlocked, nearestString gives -1 only for a frequency that is not positive and finite,
        // or for an empty set.
        const StringMatch match = m_locked ? lockedString(m_set, *m_locked, reading.frequency, m_a4)
                                           : nearestString(m_set, reading.frequency, m_a4);
        if (match.string < 0) {
            // Locked, and the sound lies further than kLockSemitones: not this string.
            release();
            break;
        }
        m_current = measuredReading(match, reading.frequency, true);
        follow(match.string, match.cents, samples);
        break;
    }
    case ReadingState::Held:
        // The sound stopped a moment ago: the string stays lit with its last reading, and its
        // run in tune neither grows nor ends.
        m_current.live = false;
        break;
    case ReadingState::None:
        // Runs are cleared, marks are kept, and a locked string stays lit unmeasured.
        release();
        break;
    }
    return m_current;
}

}  // namespace sonorel::tuning
