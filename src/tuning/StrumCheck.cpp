// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "tuning/StrumCheck.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "analysis/ClassicDetector.h"
#include "analysis/NoteNaming.h"
#include "tuning/StringTuner.h"

namespace sonorel::tuning {

std::vector<double> StrumCheck::targetsOf(const StringSet& set, int a4) {
    std::vector<double> targets;
    for (const int note : set.notes) targets.push_back(stringTarget(note, a4));
    return targets;
}

StrumCheck::StrumCheck(StringSet set, int a4)
    : m_set(std::move(set)), m_a4(isValidA4(a4) ? a4 : kA4Default), m_analyzer(targetsOf(m_set, m_a4)),
      m_current(m_set.notes.size()),
      m_recent(m_set.notes.size()) {}

void StrumCheck::forget() {
    m_current.assign(m_set.notes.size(), {});
    m_recent.assign(m_set.notes.size(), {});
    m_lastEnergy = 0.0;
    m_sinceOnset = -1;
}

void StrumCheck::setSet(StringSet set) {
    m_set = std::move(set);
    retarget();
}

void StrumCheck::retarget() {
    m_analyzer = StrumAnalyzer(targetsOf(m_set, m_a4));
    forget();
}

bool StrumCheck::setA4(int hz) {
    if (!isValidA4(hz)) return false;
    if (hz != m_a4) {
        m_a4 = hz;
        retarget();
    }
    return true;
}

void StrumCheck::release() {
    m_analyzer.reset();
    forget();
}

std::span<const StrumReading> StrumCheck::update(std::span<const std::int16_t> block, std::int16_t noiseLevel,
                                                 const Reading& single) {
    double energy = 0.0;
    for (const std::int16_t v : block) energy += static_cast<double>(v) * v;
    energy /= static_cast<double>(std::max<std::size_t>(1, block.size()));
    // Compared with the last block the gate let through: a strum whose first block the gate
    // holds back (its first quarter still quiet) starts with the next, and that one has no more
    // than a few times the energy of the one before, which already held the attack.
    const bool above = detector::isAboveNoise(block, noiseLevel);
    if (above && energy >= kStrumOnsetRise * m_lastEnergy) {
        m_sinceOnset = 0;
        m_recent.assign(m_set.notes.size(), {});
        m_analyzer.onset();
    } else if (m_sinceOnset >= 0 && m_sinceOnset <= kStrumFreshBlocks) {
        ++m_sinceOnset;
    }
    if (above) m_lastEnergy = energy;
    const std::span<const StrumString> strings = m_analyzer.analyze(block, noiseLevel);
    // Early after an onset, once the window lies wholly after the onset block.
    const bool fresh = m_sinceOnset > 0 && m_sinceOnset <= kStrumFreshBlocks &&
                       static_cast<std::size_t>(m_sinceOnset) * kBlockLength >= m_analyzer.windowSamples();
    int found = -1;
    int count = 0;
    for (std::size_t i = 0; i < strings.size(); ++i) {
        const double target = stringTarget(m_set.notes[i], m_a4);
        const StrumReading now = strings[i].found
                                     ? StrumReading{true, centsBetween(strings[i].frequency, target), strings[i].frequency}
                                     : StrumReading{};
        int agreeing = strings[i].found && strings[i].confirmed ? 1 : 0;
        for (const StrumReading& before : m_recent[i])
            if (now.measured && before.measured && std::abs(now.cents - before.cents) <= kStrumAgreeCents) ++agreeing;
        // A reading of the analysis's long look alone needs every block before to agree.
        const int needed = strings[i].longLook ? static_cast<int>(kStrumLookBack) + 1 : kStrumAgreeBlocks;
        bool shown = agreeing + 1 >= needed;
        // Early after an onset, the further back a block lies, the more of the strum's attacks its
        // window held: the block before must agree, closer.
        const StrumReading& last = m_recent[i].front();
        if (!shown && now.measured && !strings[i].longLook && m_sinceOnset > 0 && m_sinceOnset <= kStrumFreshBlocks &&
            last.measured && std::abs(now.cents - last.cents) <= kStrumFreshAgreeCents)
            shown = true;
        // A string shown in the block before (since the onset block) stays shown while its
        // reading moves no more than kStrumAgreeCents a block: a string being tuned as it sounds.
        const StrumReading& shownBefore = m_current[i];
        if (!shown && now.measured && !strings[i].longLook && m_sinceOnset != 0 && m_sinceOnset != 1 &&
            shownBefore.measured && std::abs(now.cents - shownBefore.cents) <= kStrumAgreeCents)
            shown = true;
        // Early after an onset, the blocks before hold the strum's attacks: a reading both looks
        // agree on stands on its own.
        if (!shown && now.measured && strings[i].confirmed && !strings[i].longLook && fresh) shown = true;
        m_current[i] = shown ? now : StrumReading{};
        std::rotate(m_recent[i].rbegin(), m_recent[i].rbegin() + 1, m_recent[i].rend());
        // The onset block's window still holds the sound before the strum: its reading is not kept.
        m_recent[i].front() = m_sinceOnset == 0 ? StrumReading{} : now;
        if (strings[i].found) {
            found = static_cast<int>(i);
            ++count;
        }
    }
    // One string alone: the session's reading of it is string mode's, measured on the whole block.
    // (Not when the analysis withheld a string it found: then more than one sounds.)
    // When that names another string, the one comb left is a lower string's that took the
    // sounding one's place (its period a multiple of the sounding string's): string mode is right.
    if (count == 1 && m_analyzer.withheld() == 0 && single.state == ReadingState::Live) {
        const StringMatch match = nearestString(m_set, single.frequency, m_a4);
        if (match.octaves == 0 && std::abs(match.cents) <= kStrumReachCents) {
            m_current[static_cast<std::size_t>(found)] = {};
            m_current[static_cast<std::size_t>(match.string)] = {true, match.cents, single.frequency};
        }
    }
    return m_current;
}

}  // namespace sonorel::tuning
