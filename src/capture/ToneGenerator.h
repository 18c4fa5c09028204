// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The reference tone's samples: a sine, or a soft harmonic tone, at a level that starts low
// (peak at kLevelDbfs) and fades in and out over kFadeSeconds so it never clicks.
//
// Usage: start(hz), then generate() block after block; setFrequency() changes the note with
// the waveform continuous (no jump, so no click); stop() fades out, after which finished() is
// true and generate() writes nothing more. endAfter(n) makes the whole tone, fades included,
// exactly n samples long. Plain C++ and single-threaded: the player calls it from its audio
// thread only.

#include <cstdint>
#include <span>
#include <vector>

namespace sonorel::capture {

enum class Timbre {
    Sine,  // one pure partial: what the tuner reads most precisely
    Soft,  // partials 1 to 6 at 1/k^2, mellow as a stopped organ pipe; easier to match by ear
};

class ToneGenerator {
public:
    static constexpr double kLevelDbfs = -20.0;   // peak level, dB below full scale
    static constexpr double kFadeSeconds = 0.020;  // raised-cosine fade in and out

    explicit ToneGenerator(double sampleRate = 44100.0);

    void start(double hz, Timbre timbre = Timbre::Sine);
    void setFrequency(double hz);
    // Fades out from the next sample; nothing if already fading or finished.
    void stop();
    // Ends the tone `samples` samples after its start, fade-out included (fades shrink to fit).
    void endAfter(std::int64_t samples);

    // Writes up to out.size() samples and returns how many: fewer only at the tone's end.
    std::size_t generate(std::span<std::int16_t> out);

    bool playing() const { return m_state != State::Idle && m_state != State::Finished; }
    bool finished() const { return m_state == State::Finished; }
    double frequency() const { return m_hz; }
    std::int64_t samplesGenerated() const { return m_position; }

private:
    enum class State { Idle, FadingIn, Sustain, FadingOut, Finished };
    double waveform(double phase) const;

    double m_rate;
    std::int64_t m_fadeLength;
    double m_hz = 440.0;
    Timbre m_timbre = Timbre::Sine;
    double m_peakScale = 1.0;        // makes the timbre's peak kLevelDbfs
    double m_phase = 0.0;            // of the fundamental, in cycles, [0, 1)
    State m_state = State::Idle;
    std::int64_t m_position = 0;     // samples since start
    std::int64_t m_fadeStart = 0;    // where the current fade began
    std::int64_t m_end = -1;         // where the tone must end, or -1
    std::vector<double> m_partials;  // amplitude of partial k + 1
};

}  // namespace sonorel::capture
