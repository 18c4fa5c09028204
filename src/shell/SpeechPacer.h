// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// When a reading is worth saying aloud. A talking tuner that spoke every block would never
// finish a sentence; this one speaks a live reading only when it is news:
//   - the note changed, or the cents moved by more than kMinCentsMove since the last one said;
//   - and at least kMinGapSeconds have passed since the last one said.
// A held (greyed) reading is never said, nor is no note; a note let go makes the next one news,
// so the same note played again after a pause is said again.
//
// The clock is the reading's own time (seconds of sound since capture began), so the rule is
// judged on the sound, whatever the machine's load; tests drive it with made-up times. No Qt.

#include "display/ShownReading.h"

#include <optional>

namespace sonorel::shell {

inline constexpr double kMinGapSeconds = 1.5;
inline constexpr double kMinCentsMove = 1.0;

class SpeechPacer {
public:
    // True when `reading` should be said now; the pacer then counts it as said.
    bool take(const display::ShownReading& reading);
    // Forgets what was said: the next live reading is news (speech switched on again).
    void reset() { m_last.reset(); }

private:
    struct Said {
        int note = -1;
        double cents = 0.0;
        double time = 0.0;
    };
    std::optional<Said> m_last;
    bool m_letGo = true;  // no note since the last one said
};

}  // namespace sonorel::shell
