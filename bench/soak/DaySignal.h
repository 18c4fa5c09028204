// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// A day in front of a tuner, 100 ms at a time: notes that change, silence and room noise, in
// segments of a few seconds picked by a seeded generator, so every run hears the same day.
//
//   notes      E1 to C7 (MIDI 28 to 96), a few cents off the tempered pitch; sines and
//              harmonic tones (bright, odd partials only, fundamental missing), some plucked
//              (decaying), some with vibrato (5 to 30 cents at 4.5 to 6.5 Hz), some gliding up
//              to 3 semitones; peaks from -30 to -3 dBFS; 0.5 to 8 s each
//   recordings whole notes of real instruments when given (the corpus's files), as they are
//   noisy note  a harmonic tone over white or pink noise 20 to 30 dB below it
//   silence    digital zeros, 0.3 to 20 s
//   noise      white or pink at -60, -45, -30 or -20 dBFS RMS, 1 to 10 s
//
// Each block costs a table lookup per sample: tones play one-cycle tables with a phase
// accumulator (frequency updated every 32 samples), noise reads a precomputed table from a
// random place. Nothing allocates after construction.

#include <cstdint>
#include <random>
#include <span>
#include <vector>

namespace sonorel::soak {

enum class SoundKind { Note, Recording, NoisyNote, Silence, Noise };
inline constexpr int kSoundKinds = 5;
const char* soundKindName(SoundKind kind);

class DaySignal {
public:
    // `recordings`: mono 16-bit sounds at the tuner's rate, each played whole as one segment
    // now and then; none leaves them out.
    explicit DaySignal(std::uint32_t seed, std::vector<std::vector<std::int16_t>> recordings = {});

    // The next 100 ms: fills `block`, which holds kBlockLength samples.
    void next(std::span<std::int16_t> block);
    // What the last block held.
    SoundKind kind() const { return m_segment.kind; }

private:
    struct Segment {
        SoundKind kind = SoundKind::Silence;
        int blocks = 0;             // length
        double startNote = 69.0;    // MIDI, fractions are cents / 100
        double endNote = 69.0;      // reached at the segment's end (a glide), or the start note
        double vibratoCents = 0.0;  // depth, either way
        double vibratoHz = 0.0;
        double peak = 0.0;          // of the tone, fraction of full scale
        double decaySeconds = 0.0;  // 0: sustained; else the time constant of a plucked note
        std::size_t table = 0;      // which one-cycle table
        double noiseRms = 0.0;      // fraction of full scale; 0 for none
        bool pink = false;
        std::size_t recording = 0;
    };

    void startSegment();
    void addTone(std::span<float> out);
    void addNoise(std::span<float> out);

    std::mt19937 m_random;
    std::vector<std::vector<float>> m_tables;  // one cycle each, peak 1
    std::vector<double> m_topPartial;          // each table's highest partial, by number
    std::vector<float> m_white;                // unit RMS, a power of two long
    std::vector<float> m_pink;
    std::vector<std::vector<std::int16_t>> m_recordings;
    std::vector<float> m_mix;  // one block

    Segment m_segment;
    int m_blockInSegment = 0;
    double m_phase = 0.0;        // in cycles
    double m_segmentTime = 0.0;  // seconds since the segment began
};

}  // namespace sonorel::soak
