// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "capture/ToneGenerator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sonorel::capture {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// The int16 full scale lowered by kToneLevelDbfs decibels: a level of -20 dBFS would give about
// 3277.
const double kFullScale = 32767.0 * std::pow(10.0, tuning::kToneLevelDbfs / 20.0);

// Gain of a raised-cosine fade `done` of `length` samples into it: 0 to 1 without a corner.
double fadeIn(std::int64_t done, std::int64_t length) {
    // A zero-length fade gives full gain at once.
    if (length <= 0 || done >= length) return 1.0;
    // Halfway through a fade of 100 samples, done = 50 gives a gain of 0.5.
    return 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(done) / static_cast<double>(length));
}

}  // namespace

ToneGenerator::ToneGenerator(double sampleRate)
    : m_rate(sampleRate), m_fadeLength(std::llround(tuning::kToneFadeSeconds * sampleRate)) {}

void ToneGenerator::start(double hz, Timbre timbre) {
    m_timbre = timbre;
    m_partials = {1.0};
    m_partialCount = 1;
    if (timbre == Timbre::Soft) {
        // Partial k gets 1/k²: the second partial is at 0.25 and the third at about 0.111.
        for (std::size_t k = 2; k <= kMostPartials; ++k) m_partials[k - 1] = 1.0 / static_cast<double>(k * k);
        m_partialCount = kMostPartials;
    }
    // The peak of the sum, found over one period, scales the tone to its level.
    double peak = 0.0;
    // The peak is sampled at 4096 points of one period, and the gain scale derived from it keeps
    // the summed partials at the tone level.
    for (int i = 0; i < 4096; ++i) peak = std::max(peak, std::abs(waveform(i / 4096.0)));
    // A silent sum keeps a scale of 1 instead of dividing by zero.
    m_peakScale = peak > 0.0 ? 1.0 / peak : 1.0;
    m_phase = 0.0;
    m_position = 0;
    m_fadeStart = 0;
    m_end = -1;
    m_state = State::FadingIn;
    setFrequency(hz);
}

void ToneGenerator::setFrequency(double hz) {
    // Non-positive, NaN or infinite frequencies are ignored, and the rest are capped below
    // Nyquist: at 48000 Hz the cap is 21600 Hz.
    if (hz > 0.0 && std::isfinite(hz)) m_hz = std::min(hz, 0.45 * m_rate);
}

void ToneGenerator::stop() {
    // Only a sounding tone fades out, and a second stop does not restart the fade.
    if (m_state != State::FadingIn && m_state != State::Sustain) return;
    // A fade-out that starts during the fade-in starts from the gain reached, not from 1.
    const std::int64_t reached = m_state == State::FadingIn ? std::min(m_position - m_fadeStart, m_fadeLength) : m_fadeLength;
    m_state = State::FadingOut;
    // This back-dates the fade start so the fade-out begins at the gain reached. With a fade of
    // 100 stopped 30 samples into it, done starts at 70, giving 1 − fadeIn(70,100) ≈ 0.206 =
    // fadeIn(30,100).
    m_fadeStart = m_position - (m_fadeLength - reached);
}

void ToneGenerator::endAfter(std::int64_t samples) {
    m_end = std::max<std::int64_t>(samples, 0);
    // A tone shorter than its two fades gets two halves.
    m_fadeLength = std::min<std::int64_t>(std::llround(tuning::kToneFadeSeconds * m_rate), m_end / 2);
}

double ToneGenerator::waveform(double phase) const {
    double v = 0.0;
    for (std::size_t k = 0; k < m_partialCount; ++k) {
        const double partialHz = m_hz * static_cast<double>(k + 1);
        // Partials above 0.45 of the rate are cut, except the fundamental; higher partials only
        // climb further, so the loop breaks.
        if (k > 0 && partialHz > 0.45 * m_rate) break;
        v += m_partials[k] * std::sin(kTwoPi * phase * static_cast<double>(k + 1));
    }
    return v;
}

std::size_t ToneGenerator::generate(std::span<std::int16_t> out) {
    std::size_t written = 0;
    const double step = m_hz / m_rate;
    for (; written < out.size(); ++written) {
        if (m_state == State::Idle || m_state == State::Finished) break;
        // The fade-out starts early enough that it reaches silence at m_end.
        if (m_end >= 0 && m_state != State::FadingOut && m_position >= m_end - m_fadeLength) stop();
        double gain = 1.0;
        if (m_state == State::FadingIn) {
            gain = fadeIn(m_position - m_fadeStart, m_fadeLength);
            if (m_position - m_fadeStart >= m_fadeLength) m_state = State::Sustain;
        } else if (m_state == State::FadingOut) {
            const std::int64_t done = m_position - m_fadeStart;
            if (done >= m_fadeLength) {
                m_state = State::Finished;
                // This breaks before writing, so the returned count falls short and the rest of
                // out is left untouched.
                break;
            }
            gain = 1.0 - fadeIn(done, m_fadeLength);
        }
        const double v = kFullScale * m_peakScale * gain * waveform(m_phase);
        out[written] = static_cast<std::int16_t>(std::lround(v));
        m_phase += step;
        // Wraps the phase into [0, 1) so it keeps its precision over long tones.
        m_phase -= std::floor(m_phase);
        ++m_position;
    }
    return written;
}

}  // namespace sonorel::capture
