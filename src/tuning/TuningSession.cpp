// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "tuning/TuningSession.h"

#include <algorithm>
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
    m_analyzer.reserve(kBlockLength);
    m_heard.reserve(kStartingSamples + static_cast<std::size_t>(kBlockLength));
    // The most hops a block can complete, with the one a piece may finish on the way.
    m_readings.reserve(static_cast<std::size_t>(kBlockMilliseconds / kHopMinMs) + 2);
    setHop(m_options.hopMs);
}

void TuningSession::setHop(int ms) {
    m_options.hopMs = clampHop(ms);
    m_hop = tuning::hopSamples(m_options.hopMs);
    m_hopFill = 0;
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
    m_readings.clear();
    const bool everyHop = m_hop < static_cast<std::size_t>(kBlockLength);
    const bool newRun = m_lastBlock == 0 || number <= m_lastBlock;
    if (m_lastBlock != 0 && number <= m_lastBlock) {
        release();  // a new run: nothing before it continues into it
    } else if (m_lastBlock != 0) {
        // Well defined for any pair of numbers, and exact: number > m_lastBlock.
        const std::uint64_t missing = static_cast<std::uint64_t>(number) - static_cast<std::uint64_t>(m_lastBlock) - 1;
        // Reading every hop, a piece that came short of the run's length is that much sound missing
        // too: the next piece starts where its number puts it.
        const double samples = static_cast<double>(missing) * static_cast<double>(m_pieceLength) +
                               (everyHop ? static_cast<double>(m_lastShortfall) : 0.0);
        if (samples > 0.0) {
            soundMissing(samples);
            m_nextSample += samples;
        }
    }
    if (newRun) {
        m_pieceLength = everyHop ? block.size() : static_cast<std::size_t>(kBlockLength);
        m_nextSample = (static_cast<double>(number) - 1.0) * static_cast<double>(m_pieceLength);
    }
    m_lastBlock = number;

    if (!everyHop) {
        const double seconds = (static_cast<double>(number) - 1.0) * kBlockSeconds;
        readHop(block, number, seconds, block.size(), true);
        return m_last;
    }
    const double pieceStart = m_nextSample;
    m_nextSample += static_cast<double>(block.size());
    m_lastShortfall = m_pieceLength - std::min(m_pieceLength, block.size());
    std::size_t taken = 0;
    while (taken < block.size()) {
        const std::size_t take = std::min(block.size() - taken, m_hop - m_hopFill);
        // The latest kStartingSamples of sound are what the hops read (a block of them at most is
        // analysed); older sound goes, moved to the front once the room for a block more is used up.
        if (m_heard.size() + take > m_heard.capacity()) {
            const auto keep = static_cast<std::ptrdiff_t>(std::min(kStartingSamples, m_heard.size()));
            m_heard.erase(m_heard.begin(), m_heard.end() - keep);
        }
        m_heard.insert(m_heard.end(), block.begin() + static_cast<std::ptrdiff_t>(taken),
                       block.begin() + static_cast<std::ptrdiff_t>(taken + take));
        taken += take;
        m_hopFill += take;
        if (m_hopFill < m_hop) break;
        m_hopFill = 0;
        const double hopStart = std::max(0.0, pieceStart + static_cast<double>(taken) - static_cast<double>(m_hop));
        const auto blockNumber = static_cast<std::int64_t>(std::min(std::floor(hopStart / kBlockLength), 9.0e18)) + 1;
        const auto latest = std::span<const std::int16_t>(m_heard).last(std::min(m_heard.size(), kStartingSamples));
        readHop(latest, blockNumber, hopStart / kSampleRate, m_hop, false);
    }
    return m_last;
}

void TuningSession::readHop(std::span<const std::int16_t> sound, std::int64_t blockNumber, double seconds,
                            std::size_t length, bool whole) {
    const double lengthSeconds = static_cast<double>(length) / kSampleRate;
    // The automatic gate weighs a block, or the latest hop and a little before it.
    const std::size_t levelSpan = whole ? sound.size() : std::min(sound.size(), std::max(length, kShortestWindow));
    const double level = blockLevelDbfs(sound.last(levelSpan));
    const bool roomOpens = m_room.opens(level, noteSounding());
    const std::int16_t gateLevel = m_options.autoNoiseLevel ? kGateOpen : m_options.noiseLevel;
    BlockResult result;
    if (!m_options.autoNoiseLevel || roomOpens) {
        result = whole ? m_analyzer.analyze(sound, gateLevel, m_held) : m_analyzer.analyzeLatest(sound, length, gateLevel, m_held);
    }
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
    m_room.learn(level, lengthSeconds, roomOpens, pitched);

    Reading r;
    r.status = result.status;
    r.block = blockNumber;
    r.seconds = seconds;
    r.classicFrequency = result.classicFrequency;
    if (pitched) {
        m_silentSamples = 0;
        const bool sameNote = m_held.frequency > 0.0 && std::abs(centsBetween(result.frequency, m_held.frequency)) < kNewNoteCents;
        // How long the note has been read, in blocks, whatever the hop.
        m_heldSamples = (sameNote ? m_heldSamples : 0) + static_cast<std::int64_t>(length);
        m_held = {result.frequency, static_cast<int>(std::min<std::int64_t>(m_heldSamples / kBlockLength, 1000))};
        r.blockFrequency = result.frequency;
        r.state = ReadingState::Live;
        r.frequency = m_options.steady ? m_steady.add(seconds, lengthSeconds, result.frequency) : result.frequency;
    } else {
        m_silentSamples += static_cast<std::int64_t>(length);
        if (m_last.state != ReadingState::None && m_silentSamples < secondsToSamples(kHoldSeconds)) {
            r.state = ReadingState::Held;
            r.frequency = m_last.frequency;
        } else {
            m_steady.clear();
            m_held = {};
            m_heldSamples = 0;
        }
    }
    m_last = named(r);
    m_readings.push_back(m_last);
}

void TuningSession::soundMissing(double samples) {
    forgetSound();
    if (samples / kSampleRate > kHoldSeconds) {
        release();
    } else {
        m_silentSamples += static_cast<std::int64_t>(samples);
    }
}

void TuningSession::forgetSound() {
    m_heard.clear();
    m_hopFill = 0;
}

void TuningSession::release() {
    m_last = Reading{};
    m_steady.clear();
    m_held = {};
    m_heldSamples = 0;
    m_silentSamples = 0;
    forgetSound();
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
