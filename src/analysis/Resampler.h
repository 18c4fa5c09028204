// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// Converts mono sound at another rate to kSampleRate, as a stream: libsoxr's medium quality
// (16-bit precision, passband to 91 % of the lower rate's Nyquist frequency, linear phase), on
// one thread. The same quality the readings' precision targets are measured with on 48 kHz and
// 96 kHz copies of the accuracy harness' tones (bench/accuracy.cpp), at a fraction of the
// cost of a converter of the best quality, which would buy nothing at 16-bit output.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "analysis/SoundFormat.h"

struct soxr;

namespace sonorel {

// Source rates the converter can bring to kSampleRate (a ratio of at most 256 either way).
inline constexpr int kMinSourceRate = (kSampleRate + 255) / 256;
inline constexpr int kMaxSourceRate = kSampleRate * 256;

class Resampler {
public:
    // A converter from `sourceRate` (kMinSourceRate..kMaxSourceRate) to kSampleRate. When it
    // cannot be made, isReady() is false and error() says why.
    explicit Resampler(int sourceRate);
    ~Resampler();
    Resampler(const Resampler&) = delete;
    Resampler& operator=(const Resampler&) = delete;

    bool isReady() const { return m_converter != nullptr; }
    int sourceRate() const { return m_sourceRate; }
    const std::string& error() const { return m_error; }

    struct Progress {
        std::size_t used = 0;      // input samples taken
        std::size_t produced = 0;  // output samples written
    };
    // Takes what it can of `input` (samples at the source rate, full scale +-1) and writes
    // up to out.size() samples at kSampleRate. With `last`, `input` is the end of the sound and
    // the converter gives up what it still holds (call again until it produces nothing). On a
    // failure error() says why and nothing more is produced.
    Progress convert(std::span<const float> input, bool last, std::span<float> out);
    // Forgets the sound so far, ready for another from its start.
    void restart();

private:
    soxr* m_converter = nullptr;
    int m_sourceRate = 0;
    std::string m_error;
};

// Float samples (full scale +-1) as 16-bit ones, appended to `out`: rounded to the nearest (ties
// to even), clipped; anything not a number is 0, an infinity full scale of its sign.
void appendSamples(std::span<const float> in, std::vector<std::int16_t>& out);

// All of `samples` converted to kSampleRate by `resampler` (restarted first), for tests and the
// accuracy harness: as a sound file of those samples would be read.
std::vector<std::int16_t> convertToSampleRate(Resampler& resampler, std::span<const std::int16_t> samples);

}  // namespace sonorel
