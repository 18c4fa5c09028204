// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "shell/SpeechPacer.h"

#include <cmath>

namespace sonorel::shell {

bool SpeechPacer::take(const display::ShownReading& reading) {
    if (reading.state == display::NoteState::None) {
        m_letGo = true;
        return false;
    }
    if (!reading.live() || !std::isfinite(reading.cents)) return false;
    if (m_last) {
        // A clock that went back (a new capture run restarts nothing, but be safe) is a fresh start.
        const double since = reading.time - m_last->time;
        if (since >= 0.0 && since < kMinGapSeconds) return false;
        const bool news = m_letGo || reading.writtenNote != m_last->note ||
                          std::abs(reading.cents - m_last->cents) > kMinCentsMove;
        if (!news) return false;
    }
    m_last = Said{reading.writtenNote, reading.cents, reading.time};
    m_letGo = false;
    return true;
}

}  // namespace sonorel::shell
