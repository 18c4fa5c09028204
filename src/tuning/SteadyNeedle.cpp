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
constexpr double kFenceFactor = 1.5;
// Block times are sums of tenths: a reading exactly one window old is still in it.
constexpr double kTimeSlack = 1e-6;

}  // namespace

SteadyNeedle::SteadyNeedle() {
    m_past.reserve(kCapacity);
    m_scratch.reserve(kCapacity);
    m_weights.reserve(kCapacity);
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
    std::erase_if(m_past, [&](const Past& p) { return p.start < end - kSteadyWindowSeconds - kTimeSlack || p.start > start + kTimeSlack; });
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
    // Each reading's weight once, in the readings' order, for the quartiles and the mean.
    m_weights.clear();
    m_scratch.clear();
    double total = 0.0;
    for (const Past& p : m_past) {
        m_weights.push_back(weight(p));
        m_scratch.push_back({p.cents, m_weights.back()});
        total += m_weights.back();
    }
    // Tukey's fences (J. W. Tukey, "Exploratory Data Analysis", 1977) on the weighted quartiles:
    // the two clusters a vibrato's block readings fall into are both well inside them.
    std::sort(m_scratch.begin(), m_scratch.end(), [](const Weighed& a, const Weighed& b) { return a.cents < b.cents; });
    const auto quantile = [&](double share) {
        double below = 0.0;
        for (const Weighed& x : m_scratch) {
            below += x.weight;
            if (below >= share * total) return x.cents;
        }
        return m_scratch.back().cents;
    };
    const double low = quantile(0.25);
    const double high = quantile(0.75);
    const double fence = std::max(kFenceFactor * (high - low), kSteadyOutlierCents);

    double sum = 0.0;
    double weights = 0.0;
    for (std::size_t i = 0; i < m_past.size(); ++i) {
        const Past& p = m_past[i];
        if (p.cents < low - fence || p.cents > high + fence) continue;
        sum += m_weights[i] * p.cents;
        weights += m_weights[i];
    }
    return weights > 0.0 ? sum / weights : 0.5 * (low + high);
}

}  // namespace sonorel::tuning
