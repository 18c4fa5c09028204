// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// Brings mono sound from a higher rate down to kSampleRate when the two rates are in a ratio
// up/down of small integers (48000 Hz: 147/160, 96000 Hz: 147/320, 88200 Hz: 1/2), as a
// stream: a polyphase FIR filter, the sound raised `up` times, low-passed and kept every
// `down`th sample, worked out only at the samples kept (Crochiere and Rabiner, "Interpolation
// and decimation of digital signals", Proc. IEEE 69(3), 1981).
//
// The low-pass is a Kaiser-windowed sinc made once when the converter is made, as short as a
// tuner can take (32 taps an output from 48 kHz, 64 from 96 kHz): flat within 0.001 dB to
// 17.5 kHz, at least 80 dB down from 26.1 kHz (what it lets through of 22.05 to 26.1 kHz folds
// back to 18 to 22.05 kHz, above any partial that tells a note), linear in phase. Output
// sample n is the sound at source time n * down / up: the filter's delay is taken out. The
// sums run in one fixed order of 16 lanes, with no fused multiply-adds: the AVX-512, AVX2 and
// portable paths give the same samples. The AVX-512 and AVX2 paths work out eight and four
// outputs at a time, their phases and inputs read from tables of one period of `up` outputs.
//
// Everything is made in the constructor; convert() allocates nothing and does not throw.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "analysis/SoundFormat.h"

namespace sonorel {

// What a call of a converter took and gave.
struct ResampleProgress {
    std::size_t used = 0;      // input samples taken
    std::size_t produced = 0;  // output samples written
};

class PolyphaseResampler {
public:
    // Whether the converter takes `sourceRate`: above kSampleRate, at most kMaxRate, in a ratio
    // of at most kMaxUp phases.
    static bool takes(int sourceRate);
    static constexpr int kMaxRate = 192000;
    static constexpr int kMaxUp = 147;

    // The sums with the widest vector instructions the processor has, or with the ones named
    // (for tests: every path gives the same samples; a path the processor lacks is not taken).
    enum class Path { Fastest, Plain, Avx2, Avx512 };
    // Whether this processor can take `path`.
    static bool has(Path path);
    // A converter from `sourceRate`, which takes() must accept.
    explicit PolyphaseResampler(int sourceRate, Path path = Path::Fastest);

    int up() const { return m_up; }
    int down() const { return m_down; }
    // Taps of the filter used for each output sample (a multiple of 32).
    std::size_t taps() const { return m_taps; }

    // Takes what it can of `input` (samples at the source rate, full scale +-1) and writes up to
    // out.size() samples at kSampleRate. With `last`, `input` ends the sound: once all of it is
    // taken, the converter gives up what it still holds (call again until it produces nothing);
    // a sound of n samples gives ceil(n * up / down) in all.
    ResampleProgress convert(std::span<const float> input, bool last, std::span<float> out);
    // Forgets the sound so far, ready for another from its start.
    void restart();

private:
    void compact();

    Path m_path = Path::Fastest;
    int m_up = 1;
    int m_down = 1;
    std::size_t m_taps = 0;
    std::vector<float> m_rows;            // m_up rows of m_taps, each on a cache line: the filter's phases, reversed
    std::vector<std::uint32_t> m_rowOf;   // per output of a period: its taps in m_rows
    std::vector<std::uint32_t> m_offset;  // per output of a period: its input from the period's start
    std::vector<float> m_buffer;          // input, m_lead zeros before the first sample
    std::size_t m_filled = 0;             // samples in m_buffer
    std::size_t m_base = 0;               // the current period's first input in m_buffer
    std::size_t m_index = 0;              // the next output's place in its period
    std::size_t m_lead = 0;               // zeros before input 0, as far as output 0 reaches back
    std::uint64_t m_taken = 0;            // input samples taken
    std::uint64_t m_made = 0;             // output samples written
    std::uint64_t m_total = 0;            // outputs in all, once the input has ended
    bool m_ended = false;
};

}  // namespace sonorel
