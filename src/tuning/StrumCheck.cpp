// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "tuning/StrumCheck.h"

#include <algorithm>
#include <cmath>
#include <utility>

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
      m_current(m_set.notes.size()), m_previous(m_set.notes.size()),
      m_agreeing(m_set.notes.size(), 0) {}

void StrumCheck::setSet(StringSet set) {
    m_set = std::move(set);
    m_analyzer = StrumAnalyzer(targetsOf(m_set, m_a4));
    m_current.assign(m_set.notes.size(), {});
    m_previous.assign(m_set.notes.size(), {});
    m_agreeing.assign(m_set.notes.size(), 0);
}

bool StrumCheck::setA4(int hz) {
    if (!isValidA4(hz)) return false;
    if (hz != m_a4) {
        m_a4 = hz;
        m_analyzer = StrumAnalyzer(targetsOf(m_set, m_a4));
        m_current.assign(m_set.notes.size(), {});
        m_previous.assign(m_set.notes.size(), {});
        m_agreeing.assign(m_set.notes.size(), 0);
    }
    return true;
}

void StrumCheck::release() {
    m_analyzer.reset();
    m_current.assign(m_set.notes.size(), {});
    m_previous.assign(m_set.notes.size(), {});
    m_agreeing.assign(m_set.notes.size(), 0);
}

std::span<const StrumReading> StrumCheck::update(std::span<const std::int16_t> block, std::int16_t noiseLevel,
                                                 const Reading& single) {
    const std::span<const StrumString> strings = m_analyzer.analyze(block, noiseLevel);
    int found = -1;
    int count = 0;
    for (std::size_t i = 0; i < strings.size(); ++i) {
        const double target = stringTarget(m_set.notes[i], m_a4);
        const StrumReading now = strings[i].found
                                     ? StrumReading{true, centsBetween(strings[i].frequency, target), strings[i].frequency}
                                     : StrumReading{};
        const bool agreed = now.measured && m_previous[i].measured &&
                            std::abs(now.cents - m_previous[i].cents) <= kStrumAgreeCents;
        m_agreeing[i] = agreed ? m_agreeing[i] + 1 : 0;
        m_current[i] = m_agreeing[i] + 1 >= kStrumAgreeBlocks ? now : StrumReading{};
        m_previous[i] = now;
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
