// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// Cuts a stream of captured samples into blocks of a fixed length, numbered from 1 by their
// place in the sound: block n always holds samples (n - 1) * length up to n * length of the
// stream, counting sound the server lost. Sound lost in the stream (a hole) is counted: every
// block it touches is skipped, its number used up, so the numbers that follow stay true to time
// and the blocks handed on are always whole, unbroken sound.
//
// No locking: one thread (PulseAudio's) owns an assembler.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace sonorel::capture {

class BlockAssembler {
public:
    // `blockSamples`: samples per block, channels interleaved (length * channels), 1 or more.
    explicit BlockAssembler(std::size_t blockSamples = 1) : m_blockSamples(std::max<std::size_t>(blockSamples, 1)) {
        m_pending.reserve(m_blockSamples);
    }

    // Appends samples; calls deliver(number, block) for every block they complete.
    template <class Deliver>
    void take(std::span<const std::int16_t> samples, Deliver&& deliver) {
        while (!samples.empty()) {
            const std::size_t now = std::min(m_blockSamples - m_fill, samples.size());
            if (!m_broken) m_pending.insert(m_pending.end(), samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(now));
            samples = samples.subspan(now);
            m_fill += now;
            if (m_fill < m_blockSamples) continue;
            ++m_number;
            if (m_broken) {
                ++m_skipped;
            } else {
                std::vector<std::int16_t> block;
                block.reserve(m_blockSamples);
                block.swap(m_pending);
                deliver(m_number, std::move(block));
            }
            m_pending.clear();
            m_fill = 0;
            m_broken = false;
        }
    }

    // `samples` of sound (channels interleaved) were lost.
    void lose(std::size_t samples) {
        while (samples > 0) {
            const std::size_t now = std::min(m_blockSamples - m_fill, samples);
            samples -= now;
            m_fill += now;
            m_broken = true;
            m_pending.clear();
            if (m_fill == m_blockSamples) {
                ++m_number;
                ++m_skipped;
                m_fill = 0;
                m_broken = false;
            }
        }
    }

    // Number of the last block completed or skipped (0 before the first).
    std::int64_t blockNumber() const { return m_number; }
    // Blocks skipped because sound was lost in them.
    std::int64_t skippedBlocks() const { return m_skipped; }

private:
    std::size_t m_blockSamples;
    std::vector<std::int16_t> m_pending;
    std::size_t m_fill = 0;  // samples of the block in progress, kept or not
    bool m_broken = false;   // the block in progress has a hole: counted, never delivered
    std::int64_t m_number = 0;
    std::int64_t m_skipped = 0;
};

}  // namespace sonorel::capture
