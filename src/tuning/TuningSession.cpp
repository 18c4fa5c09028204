// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "tuning/TuningSession.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace sonorel::tuning {
namespace {

// The steady needle averages the readings of the last 0.3 s: four 100 ms blocks.
constexpr double kSteadySeconds = 0.3;
// A reading this far from the recent ones is a new note, shown at once, not an outlier.
constexpr double kNewNoteCents = 50.0;

std::int64_t secondsToSamples(double seconds) { return std::llround(seconds * kSampleRate); }

}  // namespace

TuningSession::TuningSession(const Options& options) : m_options(options) {
    if (!isValidA4(m_options.a4)) m_options.a4 = kA4Default;
    m_options.noiseLevel = static_cast<std::int16_t>(clampNoiseLevel(m_options.noiseLevel));
}

bool TuningSession::setA4(int hz) {
    if (!isValidA4(hz)) return false;
    m_options.a4 = hz;
    return true;
}

void TuningSession::setNoiseLevel(int level) { m_options.noiseLevel = static_cast<std::int16_t>(clampNoiseLevel(level)); }

void TuningSession::setTranspose(std::int16_t semitones) { m_options.transpose = semitones; }

void TuningSession::setTemperament(Temperament temperament) { m_options.temperament = std::move(temperament); }

void TuningSession::setSteady(bool steady) {
    m_options.steady = steady;
    m_recent.clear();
}

Reading TuningSession::named(Reading r) const {
    r.note = r.state == ReadingState::None ? NoteReading{} : readTemperedNote(r.frequency, m_options.a4, m_options.transpose, m_options.temperament.offsets());
    return r;
}

double TuningSession::steadyFrequency(double latest) {
    const std::int64_t now = m_samplesFed;
    while (!m_recent.empty() && m_recent.front().endSample < now - secondsToSamples(kSteadySeconds)) m_recent.pop_front();
    // The median of the recent readings (with or without the latest), in cents from the latest.
    const auto medianCents = [&] {
        std::vector<double> cents;
        cents.reserve(m_recent.size());
        for (const Past& p : m_recent) cents.push_back(centsBetween(p.frequency, latest));
        std::sort(cents.begin(), cents.end());
        const std::size_t n = cents.size();
        return n % 2 == 1 ? cents[n / 2] : 0.5 * (cents[n / 2 - 1] + cents[n / 2]);
    };
    if (!m_recent.empty() && std::abs(medianCents()) > kNewNoteCents) m_recent.clear();  // a new note starts afresh
    m_recent.push_back({latest, now});
    return latest * std::exp2(medianCents() / 1200.0);
}

Reading TuningSession::feed(std::span<const std::int16_t> block) {
    m_samplesFed += static_cast<std::int64_t>(block.size());
    const BlockResult result = analyzeBlock(block, m_options.noiseLevel, m_held);

    Reading r;
    r.status = result.status;
    r.classicFrequency = result.classicFrequency;
    if (result.status == BlockStatus::Pitch && result.frequency > 0.0) {
        m_silentSamples = 0;
        const bool sameNote = m_held.frequency > 0.0 && std::abs(centsBetween(result.frequency, m_held.frequency)) < kNewNoteCents;
        m_held = {result.frequency, sameNote ? m_held.blocks + 1 : 1};
        r.blockFrequency = result.frequency;
        r.state = ReadingState::Live;
        r.frequency = m_options.steady ? steadyFrequency(result.frequency) : result.frequency;
    } else {
        m_silentSamples += static_cast<std::int64_t>(block.size());
        if (m_last.state != ReadingState::None && m_silentSamples < secondsToSamples(kHoldSeconds)) {
            r.state = ReadingState::Held;
            r.frequency = m_last.frequency;
        } else {
            m_recent.clear();
            m_held = {};
        }
    }
    m_last = named(r);
    return m_last;
}

void TuningSession::release() {
    m_last = Reading{};
    m_recent.clear();
    m_held = {};
    m_silentSamples = 0;
}

Reading TuningSession::reading() const { return named(m_last); }

}  // namespace sonorel::tuning
