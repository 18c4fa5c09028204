// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "tuning/SteadyNeedle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/NoteNaming.h"

namespace sonorel::tuning {
namespace {

// Room for 10 ms hops over the whole window, twice over; beyond it the oldest readings go.
constexpr std::size_t kCapacity = 256;
constexpr double kSpreadFactor = 3.0;

}  // namespace

SteadyNeedle::SteadyNeedle() {
    m_past.reserve(kCapacity);
    m_scratch.reserve(kCapacity);
}

void SteadyNeedle::clear() {
    m_past.clear();
    m_reference = 0.0;
    m_lastEstimate = 0.0;
}

double SteadyNeedle::add(double start, double length, double frequency) {
    if (!(frequency > 0.0) || !std::isfinite(frequency)) return m_reference > 0.0 ? m_reference * std::exp2(m_lastEstimate / 1200.0) : 0.0;
    length = std::isfinite(length) ? std::max(length, 0.0) : 0.0;
    if (m_reference > 0.0 && std::abs(centsBetween(frequency, m_reference) - m_lastEstimate) > kNewNoteCents) clear();
    if (m_reference <= 0.0) m_reference = frequency;

    const double end = start + length;
    // Readings that began before the window, or that lie ahead of this one (time went back:
    // the caller started over without clearing), no longer describe the note.
    std::erase_if(m_past, [&](const Past& p) { return p.start < end - kSteadyWindowSeconds || p.start > start; });
    if (m_past.size() == kCapacity) m_past.erase(m_past.begin());
    m_past.push_back({start, start + 0.5 * length, centsBetween(frequency, m_reference)});
    m_lastEstimate = estimate();
    return m_reference * std::exp2(m_lastEstimate / 1200.0);
}

double SteadyNeedle::estimate() {
    const Past& newest = m_past.back();
    if (m_past.size() == 1) return newest.cents;
    // The Hann window spans from the oldest reading's start to the newest one's end.
    const double from = m_past.front().start;
    const double span = std::max(2.0 * newest.centre - newest.start - from, 1e-9);
    const auto weight = [&](const Past& p) {
        const double s = std::sin(std::numbers::pi * std::clamp((p.centre - from) / span, 0.0, 1.0));
        // A floor keeps a reading at either edge from weighing nothing when there are two or three.
        return std::max(s * s, 1e-6);
    };
    m_scratch.clear();
    double total = 0.0;
    for (const Past& p : m_past) {
        m_scratch.push_back({p.cents, weight(p)});
        total += m_scratch.back().weight;
    }
    // The value below which half the weight lies.
    const auto weightedMedian = [&] {
        std::sort(m_scratch.begin(), m_scratch.end(), [](const Weighed& a, const Weighed& b) { return a.cents < b.cents; });
        double below = 0.0;
        for (const Weighed& x : m_scratch) {
            below += x.weight;
            if (below >= 0.5 * total) return x.cents;
        }
        return m_scratch.back().cents;
    };
    const double median = weightedMedian();
    // The weighted median of the distances from it: the readings' spread.
    for (Weighed& x : m_scratch) x.cents = std::abs(x.cents - median);
    const double keep = std::max(kSpreadFactor * weightedMedian(), kSteadyOutlierCents);

    double sum = 0.0;
    double weights = 0.0;
    for (const Past& p : m_past) {
        if (std::abs(p.cents - median) > keep) continue;
        sum += weight(p) * p.cents;
        weights += weight(p);
    }
    return weights > 0.0 ? sum / weights : median;
}

}  // namespace sonorel::tuning
