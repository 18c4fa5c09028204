// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// Reads a whole sound hop by hop, as the tuning session does: at the end of each hop, the latest
// two blocks of it and the note read before (held while the readings stay within half a semitone).
// For tests and the accuracy harness.

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "analysis/BlockAnalysis.h"
#include "analysis/NoteNaming.h"

namespace sonorel::test {

inline constexpr std::size_t kHopSamples = 441;  // 10 ms

struct HopReading {
    long end = 0;  // the sample the hop ends at
    BlockResult result;
};

inline std::vector<HopReading> readEveryHop(PitchAnalyzer& analyzer, std::span<const std::int16_t> x,
                                            std::int16_t noiseLevel = 0, std::size_t hop = kHopSamples) {
    HeldNote held;
    std::vector<HopReading> readings;
    for (std::size_t end = hop; end <= x.size(); end += hop) {
        const std::size_t from = end - std::min(end, kStartingSamples);
        const BlockResult r = analyzer.analyzeLatest(x.subspan(from, end - from), hop, noiseLevel, held);
        if (r.status == BlockStatus::Pitch) {
            const bool same = held.frequency > 0.0 && std::abs(centsBetween(r.frequency, held.frequency)) < 50.0;
            held = {r.frequency, same ? held.blocks + 1 : 1};
        } else {
            held = {};
        }
        readings.push_back({static_cast<long>(end), r});
    }
    return readings;
}

}  // namespace sonorel::test
