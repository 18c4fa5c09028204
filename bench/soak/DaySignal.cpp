// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "DaySignal.h"

#include "Tones.h"
#include "analysis/NoteNaming.h"
#include "analysis/SoundFormat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace sonorel::soak {

namespace {

constexpr std::size_t kTableLength = 2048;       // one cycle; a guard sample follows for interpolation
// A power of two, so `addNoise` can wrap `offset + i` with the mask `kNoiseLength - 1` instead of
// a modulo.
constexpr std::size_t kNoiseLength = 1U << 17;   // about 3 s: long enough not to be heard as a loop
// Pitch and gain are worked out once per 32 samples and held for those samples.
constexpr std::size_t kControlStep = 32;         // samples between frequency and envelope updates
constexpr double kLowestNote = 28.0;             // E1
constexpr double kHighestNote = 96.0;            // C7
constexpr double kHighestPartialHz = 20000.0;    // what a microphone passes; above it a table aliases
constexpr double kAttackSeconds = 0.01;
constexpr double kReleaseSeconds = 0.03;
constexpr double kVibratoOnsetSeconds = 0.3;     // vibrato grows in, as a player's does

// The timbres: partial amplitudes by number (index 0 unused).
struct Timbre {
    // The vector's size minus one is the highest partial number. The constructor keeps it in
    // `m_topPartial` to check for partials above 20 kHz.
    std::vector<double> amplitudes;
};

// The order matters: index 0 must stay the sine, because `startSegment` falls back to table 0 when
// a timbre's partials would pass 20 kHz.
std::vector<Timbre> timbres() {
    std::vector<Timbre> all;
    all.push_back({{0.0, 1.0}});  // sine
    Timbre bright{std::vector<double>(11, 0.0)};
    for (std::size_t h = 1; h <= 10; ++h) bright.amplitudes[h] = 1.0 / double(h);
    all.push_back(bright);
    Timbre odd{std::vector<double>(16, 0.0)};  // a clarinet's low register: odd partials only
    for (std::size_t h = 1; h <= 15; h += 2) odd.amplitudes[h] = 1.0 / double(h);
    all.push_back(odd);
    Timbre missing{std::vector<double>(9, 0.0)};  // the fundamental missing, as from a small speaker
    for (std::size_t h = 2; h <= 8; ++h) missing.amplitudes[h] = 1.0 / double(h);
    all.push_back(missing);
    Timbre soft{std::vector<double>(13, 0.0)};
    for (std::size_t h = 1; h <= 12; ++h) soft.amplitudes[h] = std::pow(double(h), -1.5);
    all.push_back(soft);
    return all;
}

// Turns dB into an amplitude ratio, e.g. -20 dB gives 0.1 and -6 dB about 0.5.
double decibels(double db) { return std::pow(10.0, db / 20.0); }

// Scales the samples so their mean square is 1. A noise segment's `noiseRms` then is its RMS level
// as a fraction of full scale.
std::vector<float> unitRms(std::vector<float> x) {
    double sum = 0.0;
    for (const float v : x) sum += double(v) * double(v);
    const auto scale = float(1.0 / std::sqrt(sum / double(x.size())));
    for (float& v : x) v *= scale;
    return x;
}

}  // namespace

// Names a kind for printed reports; a value outside the five kinds gives "?".
const char* soundKindName(SoundKind kind) {
    switch (kind) {
    case SoundKind::Note: return "note";
    case SoundKind::Recording: return "recording";
    case SoundKind::NoisyNote: return "noisy note";
    case SoundKind::Silence: return "silence";
    case SoundKind::Noise: return "noise";
    }
    return "?";
}

// Every random draw comes from `m_random`, here and in later segments, so one seed and one set of
// recordings give the same day of sound each run. `m_mix` holds one block, so `next` must never
// get a block longer than `kBlockLength`.
DaySignal::DaySignal(std::uint32_t seed, std::vector<std::vector<std::int16_t>> recordings)
    : m_random(seed), m_recordings(std::move(recordings)), m_mix(std::size_t(kBlockLength)) {
    // One cycle of each timbre: the partials of a tone whose period is the table's length.
    const double cycleHz = double(kSampleRate) / double(kTableLength);
    for (const Timbre& timbre : timbres()) {
        std::vector<double> phases(timbre.amplitudes.size());
        for (double& p : phases) p = std::uniform_real_distribution<double>(0.0, 2.0 * std::numbers::pi)(m_random);
        // Drawn at a peak of 32767 and divided back, so each table's peak is about 1 before a
        // segment's gain is applied.
        const auto cycle = test::partials(cycleHz, timbre.amplitudes, phases, 32767.0, kTableLength);
        std::vector<float> table(kTableLength + 1);
        for (std::size_t i = 0; i < kTableLength; ++i) table[i] = float(cycle[i]) / 32767.0F;
        table[kTableLength] = table[0];
        m_tables.push_back(std::move(table));
        // 1 for the sine and 15 for the odd-partial timbre, whose even entries are zero.
        m_topPartial.push_back(double(timbre.amplitudes.size() - 1));
    }

    std::normal_distribution<float> gauss(0.0F, 1.0F);
    m_white.resize(kNoiseLength);
    for (float& v : m_white) v = gauss(m_random);
    m_white = unitRms(std::move(m_white));
    // Pink from white: Paul Kellet's filter (musicdsp.org, "pink noise", refined version),
    // within 0.05 dB of -3 dB an octave from 9 Hz up.
    std::array<float, 7> b{};
    m_pink.resize(kNoiseLength);
    for (std::size_t i = 0; i < kNoiseLength; ++i) {
        const float w = m_white[i];
        b[0] = 0.99886F * b[0] + w * 0.0555179F;
        b[1] = 0.99332F * b[1] + w * 0.0750759F;
        b[2] = 0.96900F * b[2] + w * 0.1538520F;
        b[3] = 0.86650F * b[3] + w * 0.3104856F;
        b[4] = 0.55000F * b[4] + w * 0.5329522F;
        b[5] = -0.7616F * b[5] - w * 0.0168980F;
        m_pink[i] = b[0] + b[1] + b[2] + b[3] + b[4] + b[5] + b[6] + w * 0.5362F;
        // `b[6]` is set after the sum, so each output sample gets the previous sample's white
        // value through it.
        b[6] = w * 0.115926F;
    }
    // Rescaled to unit RMS, so a given `noiseRms` is as loud in pink noise as in white.
    m_pink = unitRms(std::move(m_pink));
}

void DaySignal::startSegment() {
    auto uniform = [this](double low, double high) { return std::uniform_real_distribution<double>(low, high)(m_random); };
    auto integer = [this](int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); };
    auto chance = [&](double p) { return uniform(0.0, 1.0) < p; };

    // The order must match `SoundKind`, since `pick` returns an index into this array. With no
    // recordings their weight is 0, so the `Recording` case never runs `integer(0, -1)`.
    const std::array<double, kSoundKinds> weights{40.0, m_recordings.empty() ? 0.0 : 15.0, 10.0, 15.0, 20.0};
    std::discrete_distribution<int> pick(weights.begin(), weights.end());
    Segment s;
    s.kind = SoundKind(pick(m_random));
    switch (s.kind) {
    case SoundKind::Note:
    case SoundKind::NoisyNote: {
        s.blocks = integer(5, 80);
        // A whole note from 28 to 96, detuned up to 40 cents either way.
        s.startNote = double(integer(int(kLowestNote), int(kHighestNote))) + uniform(-0.4, 0.4);
        s.endNote = s.startNote;
        if (chance(0.25)) {
            const int step = integer(1, 3) * (chance(0.5) ? 1 : -1);
            // One note in four glides one to three semitones up or down, clamped to the note
            // range.
            s.endNote = std::clamp(s.startNote + step, kLowestNote, kHighestNote);
        }
        if (chance(0.35)) {
            s.vibratoCents = uniform(5.0, 30.0);
            s.vibratoHz = uniform(4.5, 6.5);
        }
        // Peak from -30 to -3 dBFS, about 0.032 to 0.71 of full scale.
        s.peak = decibels(uniform(-30.0, -3.0));
        if (chance(0.3)) s.decaySeconds = uniform(0.3, 2.0);
        s.table = std::size_t(integer(0, int(m_tables.size()) - 1));
        // A timbre whose top partial would pass 20 kHz at the note's highest plays as a sine.
        const double highest = noteFrequency(std::max(s.startNote, s.endNote) + s.vibratoCents / 100.0);
        // For example, the 10-partial timbre at a highest pitch of 2.2 kHz would put its top
        // partial at 22 kHz, so the note plays as a sine.
        if (m_topPartial[s.table] * highest > kHighestPartialHz) s.table = 0;
        if (s.kind == SoundKind::NoisyNote) {
            // `peak` is an amplitude and `noiseRms` an RMS; the noise is 20 to 30 dB below the
            // peak.
            s.noiseRms = s.peak * decibels(-uniform(20.0, 30.0));
            s.pink = chance(0.5);
        }
        break;
    }
    case SoundKind::Recording:
        s.recording = std::size_t(integer(0, int(m_recordings.size()) - 1));
        // Rounds the length up to whole blocks, so a recording one sample longer than a block
        // takes two. An empty recording still takes one silent block.
        s.blocks = std::max(1, int((m_recordings[s.recording].size() + std::size_t(kBlockLength) - 1) /
                                   std::size_t(kBlockLength)));
        break;
    case SoundKind::Silence: s.blocks = integer(3, 200); break;
    case SoundKind::Noise: {
        static constexpr std::array<double, 4> kLevels{-60.0, -45.0, -30.0, -20.0};
        s.blocks = integer(10, 100);
        s.noiseRms = decibels(kLevels[std::size_t(integer(0, int(kLevels.size()) - 1))]);
        s.pink = chance(0.5);
        break;
    }
    }
    m_segment = s;
    m_blockInSegment = 0;
    m_segmentTime = 0.0;
    // Each segment starts at a random point of the cycle, in cycles from 0 to 1.
    m_phase = uniform(0.0, 1.0);
}

// `t` goes on from `m_segmentTime` and `m_phase` carries over, so a tone stays continuous across
// block boundaries. The gain ramps up over 10 ms and down over the last 30 ms of the segment; e.g.
// at t = 5 ms it is half the peak.
void DaySignal::addTone(std::span<float> out) {
    const Segment& s = m_segment;
    const std::vector<float>& table = m_tables[s.table];
    const double segmentSeconds = double(s.blocks) / double(kBlocksPerSecond);
    const double dt = 1.0 / double(kSampleRate);
    for (std::size_t start = 0; start < out.size(); start += kControlStep) {
        const double t = m_segmentTime + double(start) * dt;
        const double vibrato = s.vibratoCents / 100.0 * std::min(1.0, t / kVibratoOnsetSeconds) *
                               std::sin(2.0 * std::numbers::pi * s.vibratoHz * t);
        // A glide moves linearly in note number from start to end over the whole segment.
        const double note = s.startNote + (s.endNote - s.startNote) * (t / segmentSeconds) + vibrato;
        const double increment = noteFrequency(note) / double(kSampleRate);
        double envelope = s.peak * std::min({1.0, t / kAttackSeconds, (segmentSeconds - t) / kReleaseSeconds});
        if (s.decaySeconds > 0.0) envelope *= std::exp(-t / s.decaySeconds);
        // Past the segment's planned end the release term goes negative; clamping keeps the gain
        // at 0.
        const auto gain = float(std::max(0.0, envelope));
        const std::size_t end = std::min(out.size(), start + kControlStep);
        for (std::size_t i = start; i < end; ++i) {
            const double at = m_phase * double(kTableLength);
            const auto i0 = std::size_t(at);
            const auto frac = float(at - double(i0));
            out[i] += gain * (table[i0] + frac * (table[i0 + 1] - table[i0]));
            m_phase += increment;
            // One subtraction is enough only while `increment` stays below 1, that is below the
            // sample rate, which the note range and the 20 kHz check keep.
            if (m_phase >= 1.0) m_phase -= 1.0;
        }
    }
}

void DaySignal::addNoise(std::span<float> out) {
    const std::vector<float>& table = m_segment.pink ? m_pink : m_white;
    const auto gain = float(m_segment.noiseRms);
    // A fresh random offset each block, so the noise in one block does not follow on from the
    // last.
    const auto offset = std::uniform_int_distribution<std::size_t>(0, kNoiseLength - 1)(m_random);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] += gain * table[(offset + i) & (kNoiseLength - 1)];
}

void DaySignal::next(std::span<std::int16_t> block) {
    // A new segment is drawn lazily, when the next block is asked for after the last one ends.
    if (m_blockInSegment >= m_segment.blocks) startSegment();
    std::span<float> mix(m_mix.data(), block.size());
    std::fill(mix.begin(), mix.end(), 0.0F);
    switch (m_segment.kind) {
    case SoundKind::Note: addTone(mix); break;
    case SoundKind::NoisyNote:
        addTone(mix);
        addNoise(mix);
        break;
    case SoundKind::Noise: addNoise(mix); break;
    case SoundKind::Silence: break;
    case SoundKind::Recording: {
        const std::vector<std::int16_t>& sound = m_recordings[m_segment.recording];
        const std::size_t from = std::size_t(m_blockInSegment) * block.size();
        // Each block reads the recording from block index times block size. Past the recording's
        // end the rest of the mix stays zero.
        for (std::size_t i = 0; i < block.size() && from + i < sound.size(); ++i) mix[i] = float(sound[from + i]) / 32767.0F;
        break;
    }
    }
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = std::int16_t(std::lround(std::clamp(mix[i], -1.0F, 1.0F) * 32767.0F));
    ++m_blockInSegment;
    m_segmentTime += double(block.size()) / double(kSampleRate);
}

}  // namespace sonorel::soak
