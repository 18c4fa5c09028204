// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "capture/ToneQueue.h"

#include <algorithm>

namespace sonorel::capture {

ToneQueue::ToneQueue(double sampleRate, std::size_t reach)
    // Marks over twice the reach keep a mark at or before any sample in reach.
    : m_spacing(std::max<std::size_t>(1, 2 * reach / kMarks)),
      m_reach(std::max<std::size_t>(1, reach)),
      m_tone(sampleRate),
      m_rewritten(m_reach) {
    m_marks.fill(Mark{0, m_tone});
}

void ToneQueue::start(double hz, Timbre timbre, std::optional<std::int64_t> totalSamples) {
    m_tone.start(hz, timbre);
    if (totalSamples) m_tone.endAfter(*totalSamples);
    m_written = 0;
    m_first = 0;
    m_count = 0;
}

void ToneQueue::change(double hz, bool stop) {
    const bool retuned = hz > 0.0 && hz != m_tone.frequency();
    const bool stopped = stop && !m_tone.stopping();
    if (!retuned && !stopped) return;
    m_tone.setFrequency(hz);
    if (stopped) m_tone.stop();
    // The tone differs from here on: a rewrite further on must not make it as it was.
    if (m_count > 0 && lastMark().at == m_written) --m_count;
    markHere();
}

void ToneQueue::markHere() {
    if (m_count == kMarks) {
        m_first = (m_first + 1) % kMarks;
        --m_count;
    }
    m_marks[(m_first + m_count) % kMarks] = Mark{m_written, m_tone};
    ++m_count;
}

std::size_t ToneQueue::generate(std::span<std::int16_t> out) {
    std::size_t done = 0;
    while (done < out.size() && !m_tone.finished()) {
        if (m_count == 0 || m_written - lastMark().at >= static_cast<std::int64_t>(m_spacing)) markHere();
        const auto sinceMark = static_cast<std::size_t>(m_written - lastMark().at);
        const std::size_t piece = std::min(out.size() - done, m_spacing - sinceMark);
        const std::size_t made = m_tone.generate(out.subspan(done, piece));
        m_written += static_cast<std::int64_t>(made);
        done += made;
        if (made < piece) break;
    }
    return done;
}

std::size_t ToneQueue::append(std::span<std::int16_t> out) { return generate(out); }

ToneQueue::Rewrite ToneQueue::rewrite(std::int64_t from, double hz, bool stop) {
    const std::int64_t end = m_written;
    if (m_count > 0) {
        const std::int64_t earliest = std::max(end - static_cast<std::int64_t>(m_reach), m_marks[m_first].at);
        from = std::clamp(from, earliest, end);
    }
    if (m_count == 0 || from >= end) {
        change(hz, stop);
        return {end, {}};
    }

    // Back to the last mark at or before `from`, then forward to `from` as the tone was.
    std::size_t keep = m_count;
    while (keep > 1 && m_marks[(m_first + keep - 1) % kMarks].at > from) --keep;
    m_count = keep;
    m_tone = lastMark().tone;
    m_written = lastMark().at;
    while (m_written < from) {
        const auto n = static_cast<std::size_t>(std::min<std::int64_t>(from - m_written, static_cast<std::int64_t>(m_reach)));
        const std::size_t made = m_tone.generate(std::span(m_rewritten).first(n));
        if (made == 0) break;
        m_written += static_cast<std::int64_t>(made);
    }
    change(hz, stop);
    const auto length = static_cast<std::size_t>(end - from);
    const std::span<std::int16_t> out = std::span(m_rewritten).first(length);
    const std::size_t made = generate(out);
    // A tone that ends sooner leaves silence where the old one went on.
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(made), out.end(), std::int16_t{0});
    m_written = end;
    return {from, out, made};
}

}  // namespace sonorel::capture
