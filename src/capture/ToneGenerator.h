// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The reference tone's samples in one of the timbres of tuning/ReferenceTone.h (a sine, or a soft
// harmonic tone), at its level (a peak of kToneLevelDbfs) and faded in and out over
// kToneFadeSeconds so it never clicks.
//
// Usage: start(hz), then generate() block after block; setFrequency() changes the note with
// the waveform continuous (no jump, so no click); stop() fades out, after which finished() is
// true and generate() writes nothing more. endAfter(n) makes the whole tone, fades included,
// exactly n samples long. Plain C++ and single-threaded: the player calls it from its audio
// thread only. A copy is a snapshot of the tone at its position (no allocation), so the tone
// can be generated again from there with a change (ToneQueue.h).

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "analysis/SoundFormat.h"
#include "tuning/ReferenceTone.h"

namespace sonorel::capture {

using tuning::Timbre;

class ToneGenerator {
public:
    explicit ToneGenerator(double sampleRate = kSampleRate);

    void start(double hz, Timbre timbre = Timbre::Sine);
    void setFrequency(double hz);
    // Fades out from the next sample; nothing if already fading or finished.
    void stop();
    // Ends the tone `samples` samples after its start, fade-out included (fades shrink to fit).
    void endAfter(std::int64_t samples);

    // Writes up to out.size() samples and returns how many: fewer only at the tone's end.
    std::size_t generate(std::span<std::int16_t> out);

    bool finished() const { return m_state == State::Finished; }
    // Fading out or finished: stop() changes nothing more.
    bool stopping() const { return m_state == State::FadingOut || m_state == State::Finished; }
    double frequency() const { return m_hz; }

private:
    enum class State { Idle, FadingIn, Sustain, FadingOut, Finished };
    double waveform(double phase) const;

    double m_rate;
    std::int64_t m_fadeLength;
    double m_hz = 0.0;               // set by start()
    Timbre m_timbre = Timbre::Sine;
    double m_peakScale = 1.0;        // makes the timbre's peak kToneLevelDbfs
    double m_phase = 0.0;            // of the fundamental, in cycles, [0, 1)
    State m_state = State::Idle;
    std::int64_t m_position = 0;     // samples since start
    std::int64_t m_fadeStart = 0;    // where the current fade began
    std::int64_t m_end = -1;         // where the tone must end, or -1
    static constexpr std::size_t kMostPartials = 6;
    std::array<double, kMostPartials> m_partials{};  // amplitude of partial k + 1
    std::size_t m_partialCount = 0;
};

}  // namespace sonorel::capture
