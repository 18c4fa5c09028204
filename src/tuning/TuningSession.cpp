// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "tuning/TuningSession.h"

#include <cmath>
#include <limits>
#include <utility>

namespace sonorel::tuning {
namespace {

constexpr double kBlockSeconds = static_cast<double>(kBlockLength) / kSampleRate;
// The automatic gate has decided before the analysis: every block it lets through is analysed.
constexpr std::int16_t kGateOpen = std::numeric_limits<std::int16_t>::min();

constexpr std::int64_t secondsToSamples(double seconds) { return static_cast<std::int64_t>(seconds * kSampleRate + 0.5); }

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

void TuningSession::setNoiseLevel(int level) {
    m_options.noiseLevel = static_cast<std::int16_t>(clampNoiseLevel(level));
    m_options.autoNoiseLevel = false;
}

void TuningSession::setAutoNoiseLevel() { m_options.autoNoiseLevel = true; }

void TuningSession::setTranspose(std::int16_t semitones) { m_options.transpose = semitones; }

void TuningSession::setTemperament(Temperament temperament) { m_options.temperament = std::move(temperament); }

void TuningSession::setSteady(bool steady) {
    m_options.steady = steady;
    m_steady.clear();
}

Reading TuningSession::named(Reading r) const {
    r.note = r.state == ReadingState::None ? NoteReading{} : readTemperedNote(r.frequency, m_options.a4, m_options.transpose, m_options.temperament.offsets());
    return r;
}

Reading TuningSession::feed(std::int64_t number, std::span<const std::int16_t> block) {
    if (m_lastBlock != 0 && number <= m_lastBlock) {
        release();  // a new run: nothing before it continues into it
    } else if (m_lastBlock != 0) {
        // Well defined for any pair of numbers, and exact: number > m_lastBlock.
        const std::uint64_t missing = static_cast<std::uint64_t>(number) - static_cast<std::uint64_t>(m_lastBlock) - 1;
        if (missing > 0) {
            if (static_cast<double>(missing) * kBlockSeconds > kHoldSeconds)
                release();
            else
                m_silentSamples += static_cast<std::int64_t>(missing) * kBlockLength;
        }
    }
    m_lastBlock = number;

    const double seconds = (static_cast<double>(number) - 1.0) * kBlockSeconds;
    const double length = static_cast<double>(block.size()) / kSampleRate;
    const double level = blockLevelDbfs(block);
    const bool roomOpens = m_room.opens(level, noteSounding());
    BlockResult result;
    if (!m_options.autoNoiseLevel)
        result = analyzeBlock(block, m_options.noiseLevel, m_held);
    else if (roomOpens)
        result = analyzeBlock(block, kGateOpen, m_held);
    // Below the level that opens the gate, it stays open only for the note that sounds: a string
    // fading into a hum is read to its end, and then the hum is not read in its place.
    if (m_options.autoNoiseLevel && roomOpens && !m_room.opens(level, false) && result.status == BlockStatus::Pitch &&
        !(m_held.frequency > 0.0 && std::abs(centsBetween(result.frequency, m_held.frequency)) < kNewNoteCents)) {
        result.status = BlockStatus::NoPitch;
        result.frequency = 0.0;
        result.classicFrequency = 0.0F;
    }
    const bool pitched = result.status == BlockStatus::Pitch && result.frequency > 0.0;
    // Measured in manual mode too, so that the automatic level is ready when chosen.
    m_room.learn(level, length, roomOpens, pitched);

    Reading r;
    r.status = result.status;
    r.block = number;
    r.seconds = seconds;
    r.classicFrequency = result.classicFrequency;
    if (pitched) {
        m_silentSamples = 0;
        const bool sameNote = m_held.frequency > 0.0 && std::abs(centsBetween(result.frequency, m_held.frequency)) < kNewNoteCents;
        m_held = {result.frequency, sameNote ? m_held.blocks + 1 : 1};
        r.blockFrequency = result.frequency;
        r.state = ReadingState::Live;
        r.frequency = m_options.steady ? m_steady.add(seconds, length, result.frequency) : result.frequency;
    } else {
        m_silentSamples += static_cast<std::int64_t>(block.size());
        if (m_last.state != ReadingState::None && m_silentSamples < secondsToSamples(kHoldSeconds)) {
            r.state = ReadingState::Held;
            r.frequency = m_last.frequency;
        } else {
            m_steady.clear();
            m_held = {};
        }
    }
    m_last = named(r);
    return m_last;
}

void TuningSession::release() {
    m_last = Reading{};
    m_steady.clear();
    m_held = {};
    m_silentSamples = 0;
}

void TuningSession::changeInput() {
    release();
    m_room.forget();
}

Reading TuningSession::reading() const { return named(m_last); }

GateState TuningSession::gate() const {
    GateState g;
    g.automatic = m_options.autoNoiseLevel;
    g.levelDbfs = g.automatic ? m_room.gateDbfs(noteSounding()) : noiseLevelDbfs(m_options.noiseLevel);
    g.roomDbfs = m_room.roomDbfs();
    return g;
}

}  // namespace sonorel::tuning
