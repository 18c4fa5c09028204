// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "tuning/AutoNoiseLevel.h"

#include "analysis/Simd.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace sonorel::tuning {
namespace {

constexpr double kFullScale = 32768.0;
constexpr std::size_t kExactLevelSamples = 65536;
// A quieter block pulls the room's level half the way down per this many seconds.
constexpr double kFallHalfSeconds = 0.1;
// Blocks that open the gate without a note teach the room at this share of kRiseDbPerSecond.
constexpr double kOpenRiseShare = 1.0 / 3.0;

// The sum of the samples and of their squares, exactly: the squares are whole numbers of at most
// 2^30, so their sum is exact in double in any order while it stays below 2^53 (8 million samples
// at full scale), and the vector lanes may each take their share.
SONOREL_VECTOR_CLONES std::pair<std::int64_t, double> sampleSums(const std::int16_t* x, std::size_t n) {
    std::int64_t sum = 0;
    double squares = 0.0;
#pragma omp simd reduction(+ : sum, squares)
    for (std::size_t i = 0; i < n; ++i) {
        const double v = x[i];
        sum += x[i];
        squares += v * v;
    }
    return {sum, squares};
}

}  // namespace

double blockLevelDbfs(std::span<const std::int16_t> block) {
    if (block.empty()) return -std::numeric_limits<double>::infinity();
    // The sums of the samples and of their squares are exact, and so is n^2 times the variance,
    // n sum(s^2) - (sum s)^2: one pass, no rounding until the last division.
    const auto [sum, squares] = sampleSums(block.data(), block.size());
    const auto n = static_cast<double>(block.size());
    // Exact in 64 bits while n^2 2^30 stays below 2^63; longer stretches in double.
    const double spread = block.size() <= kExactLevelSamples
                              ? static_cast<double>(static_cast<std::int64_t>(block.size()) * static_cast<std::int64_t>(squares) - sum * sum)
                              : n * squares - static_cast<double>(sum) * static_cast<double>(sum);
    const double rms = std::sqrt(std::max(spread, 0.0)) / n;
    const double db = 20.0 * std::log10(rms / kFullScale);
    return db < kSilenceDbfs ? -std::numeric_limits<double>::infinity() : db;
}

double noiseLevelDbfs(int level) {
    if (level <= 0) return -std::numeric_limits<double>::infinity();
    return 20.0 * std::log10(static_cast<double>(level) / kFullScale);
}

double AutoNoiseLevel::gateDbfs(bool noteSounding) const {
    return m_room.value_or(kUnheardRoomDbfs) + (noteSounding ? kKeepMarginDb : kOpenMarginDb);
}

bool AutoNoiseLevel::opens(double levelDbfs, bool noteSounding) const {
    return levelDbfs >= kSilenceDbfs && levelDbfs > gateDbfs(noteSounding);
}

void AutoNoiseLevel::learn(double levelDbfs, double seconds, bool open, bool pitched) {
    if (!(levelDbfs >= kSilenceDbfs) || !(seconds > 0.0) || pitched) return;
    if (!m_room) {
        m_room = std::min(levelDbfs, kUnheardRoomDbfs);
        return;
    }
    double& room = *m_room;
    if (levelDbfs < room) {
        room += (levelDbfs - room) * (1.0 - std::exp2(-seconds / kFallHalfSeconds));
    } else {
        const double rate = open ? kRiseDbPerSecond * kOpenRiseShare : kRiseDbPerSecond;
        room = std::min(levelDbfs, room + rate * seconds);
    }
}

}  // namespace sonorel::tuning
