// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// Whether what is shown has stayed put: a live reading of one note, within kRestCents of where
// it settled, for kRestHops readings in a row (a note held steady, whose needle stands still).
// The window then lets the recorder hand sound on two hops at a time; the first reading that
// leaves the note, the cents band or the live state ends the rest at once.

#include <cmath>

#include "display/ShownReading.h"

namespace sonorel::display {

class ReadingRest {
public:
    static constexpr int kRestHops = 20;
    static constexpr double kRestCents = 0.5;

    // The reading shown after one more hop; true while the reading rests.
    bool take(const ShownReading& shown) {
        if (!shown.live() || shown.soundingNote != m_note || std::abs(shown.cents - m_settled) > kRestCents) {
            m_note = shown.live() ? shown.soundingNote : -1;
            m_settled = shown.cents;
            m_hops = shown.live() ? 1 : 0;
            return false;
        }
        if (m_hops < kRestHops) ++m_hops;
        return m_hops >= kRestHops;
    }

private:
    int m_note = -1;
    double m_settled = 0.0;  // the cents the rest is measured from: the first reading of the stretch
    int m_hops = 0;
};

}  // namespace sonorel::display
