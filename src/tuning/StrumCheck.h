// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// Strum check: all strings of a set struck together, each read on its own.
//
// Every block gives one reading per string of the set, in the set's order: the cents from the
// string's equal-tempered target at the A4 in force, or nothing when the string cannot be told
// apart in that block (it is silent, still in its attack, or lies so near another string's
// partials that it cannot be measured apart from them): never a guess. The strings are searched
// within kStrumReachCents of their targets (analysis/Strum.h). A string's reading is shown when
// kStrumAgreeBlocks - 1 of the analysis's readings of it in the kStrumLookBack blocks before
// agree with it within kStrumAgreeCents: a plucked string's pitch moves far less than that in
// 100 ms, while a reading taken from what other strings' partials leave (a string hidden behind
// another's octave, or a silent string's comb on the partials of a sounding one during the
// attack) wanders from block to block; one block read otherwise, or not at all, does not hide the
// string for the next two. A reading both looks of the analysis agree on (StrumString::confirmed)
// counts as one of those agreeing; one of the analysis's long look alone (StrumString::longLook,
// a string it reads over a window twice as long, where a lower string's partial a few cents off
// can pass for it) is shown only when the readings of all kStrumLookBack blocks before agree.
// A string shown in the block before stays shown while its reading lies within kStrumAgreeCents
// of the one shown there (not a reading of the long look alone, nor across an onset): a string
// being tuned as it sounds moves steadily, often further in two blocks than the rule allows.
//
// A strum's onset (a block the gate lets through carrying kStrumOnsetRise times the energy of the
// last block it let through; at the start, or after release(), any it lets through) starts the
// history again: the readings before it, and the onset block's own, whose window still holds the
// sound before the strum, neither agree nor disagree with what follows. (A strum that starts late
// in a block leaves that block's first quarter quiet, where the gate looks: the strum then starts
// with the next block, though that one carries only a few times the energy of the block before.)
// The strings of a strum are struck 5 to 30 ms apart, and a string is read only once the attacks
// have left the window, so at first there are fewer of its readings to agree than the rule asks
// for, and the further back a block lies, the more of the attacks its window held: for
// kStrumFreshBlocks blocks after the onset, a reading is also shown when the block before read it
// within kStrumFreshAgreeCents (not a reading of the long look alone); and in those blocks, once
// the analysis's window lies wholly after the onset block, a reading both looks agree on (the
// cancellation and the string's own partials, two measurements of different kinds) is shown at
// once. The onset is the analysis's too (StrumAnalyzer::onset()): early after it, the analysis
// looks at the strings' partials over a window that starts after the onset's block.
//
// When only one string sounds, it is read as string mode reads it, from the tuning session's own
// reading of the block (which also settles which string it is, where a lower string's period is a
// multiple of its own).
//
// Usage: one check per set and A4; update() with every block and the session's reading of it;
// release() after a gap in the sound. Not thread-safe.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "analysis/Strum.h"
#include "tuning/StringSets.h"
#include "tuning/TuningOptions.h"
#include "tuning/TuningSession.h"

namespace sonorel::tuning {

inline constexpr double kStrumAgreeCents = 3.0;
inline constexpr int kStrumAgreeBlocks = 3;
// The blocks before that a reading is compared with: kStrumAgreeBlocks - 1 of them must agree.
inline constexpr std::size_t kStrumLookBack = 3;
// A block whose mean square is at least this many times the block before's starts a strum (its
// strings' own decay and beating change a block's energy by at most about four times on the
// strings corpus).
inline constexpr double kStrumOnsetRise = 8.0;
// For this many blocks after a strum's onset, a reading is shown when the block before read it
// within kStrumFreshAgreeCents, and one both looks agree on at once.
inline constexpr int kStrumFreshBlocks = 6;
inline constexpr double kStrumFreshAgreeCents = 2.0;

struct StrumReading {
    bool measured = false;   // the string was told apart in this block
    double cents = 0.0;      // from its target; within ±kStrumReachCents
    double frequency = 0.0;  // Hz; 0 unless measured
};

class StrumCheck {
public:
    explicit StrumCheck(StringSet set = defaultStringSet(), int a4 = kA4Default);

    const StringSet& set() const { return m_set; }
    // False for a set of so many low strings that their periods do not fit the analysis window:
    // nothing is ever read then.
    bool fits() const { return m_analyzer.fits(); }
    void setSet(StringSet set);
    // An A4 outside kA4Min..kA4Max is refused (false).
    bool setA4(int hz);

    // The next block, gated at `noiseLevel` as in chromatic mode, and the session's reading of it.
    std::span<const StrumReading> update(std::span<const std::int16_t> block, std::int16_t noiseLevel,
                                         const Reading& single);
    void release();
    std::span<const StrumReading> current() const { return m_current; }

private:
    static std::vector<double> targetsOf(const StringSet& set, int a4);

    StringSet m_set;
    int m_a4;
    StrumAnalyzer m_analyzer;
    std::vector<StrumReading> m_current;
    void forget();
    // Both analyses made anew for the set's targets at the A4 in force, and forget().
    void retarget();

    // The analysis's own readings of the kStrumLookBack blocks before, per string, latest first;
    // none from before the latest onset.
    std::vector<std::array<StrumReading, kStrumLookBack>> m_recent;
    double m_lastEnergy = 0.0;  // the mean square of the last block the gate let through
    int m_sinceOnset = -1;      // blocks since the latest onset (the onset block 0); -1 before one
};

}  // namespace sonorel::tuning
