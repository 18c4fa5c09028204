// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The reference tone as it stands queued on the sound server, so that a change can be written
// over the part not yet played instead of after all of it.
//
// A deep server-side buffer (half a second) rides out a machine that leaves the player's thread
// unscheduled for a while: the sink never runs dry, so the tone has no gap and no click. But a
// new note or a stop written after half a second of queued tone would be heard half a second
// late. The queue numbers every sample from the tone's start and keeps snapshots of the
// generator along the way (a ToneGenerator copy is its whole state); rewrite(from, ...) brings
// the tone back to sample `from`, applies the change there, and makes the samples again up to
// the end of what was written, waveform continuous at `from`. The player writes those over the
// server's queue at the same place.
//
// Usage: start(), then append() as the server asks for sound; on a change, rewrite() with the
// server's read position. Plain C++, single-threaded (the player's audio thread); nothing
// allocates after the constructor.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "capture/ToneGenerator.h"

namespace sonorel::capture {

class ToneQueue {
public:
    // `reach`: how many samples behind the end a rewrite may start (the stream's buffer and
    // then some); a rewrite asked for further back starts at the end of reach.
    ToneQueue(double sampleRate, std::size_t reach);

    void start(double hz, Timbre timbre, std::optional<std::int64_t> totalSamples = std::nullopt);

    // Changes what is appended from now on: a new frequency (0 keeps it), a fade-out.
    void change(double hz, bool stop);

    // Appends up to out.size() samples at the end and returns how many: fewer only at the
    // tone's end.
    std::size_t append(std::span<std::int16_t> out);

    struct Rewrite {
        std::int64_t from = 0;                 // sample number of samples[0]
        std::span<const std::int16_t> samples; // up to the end written, silence after a stop
        std::size_t sounding = 0;              // of them, before that silence
    };
    // The tone from sample `from` on (at the earliest the oldest sample still in reach, at the
    // latest the end) made again with `hz` and, if `stop`, its fade-out starting there. The
    // samples are the queue's own, valid until the next call. A rewrite that would start at the
    // end is empty, and the change applies to what is appended next.
    Rewrite rewrite(std::int64_t from, double hz, bool stop);

    std::int64_t written() const { return m_written; }
    bool finished() const { return m_tone.finished(); }

private:
    struct Mark {
        std::int64_t at = 0;  // the sample this state makes next
        ToneGenerator tone{kSampleRate};
    };
    void markHere();
    const Mark& lastMark() const { return m_marks[(m_first + m_count - 1) % kMarks]; }
    std::size_t generate(std::span<std::int16_t> out);

    static constexpr std::size_t kMarks = 64;
    std::size_t m_spacing;  // samples between marks
    std::size_t m_reach;
    ToneGenerator m_tone;
    std::int64_t m_written = 0;
    std::array<Mark, kMarks> m_marks{};
    std::size_t m_first = 0;  // oldest mark in the ring
    std::size_t m_count = 0;
    std::vector<std::int16_t> m_rewritten;  // reach samples, made once
};

}  // namespace sonorel::capture
