// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// Converts mono sound at another rate to kSampleRate, as a stream. A rate above it in a ratio of
// small integers (48000, 88200, 96000, 176400, 192000 Hz) takes our own polyphase filter
// (PolyphaseResampler.h: flat to 17.5 kHz, 80 dB down from 26.1 kHz); any other takes libsoxr's
// medium quality (16-bit precision, passband to 91 % of the lower rate's Nyquist frequency,
// linear phase), on one thread. The readings' precision targets hold on 48 kHz and 96 kHz copies
// of the accuracy harness' tones with either (bench/accuracy.cpp); the polyphase filter costs
// about a third of libsoxr's at 48 kHz (7 against 20 ms of CPU for 60 s).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "analysis/PolyphaseResampler.h"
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

    bool isReady() const { return m_polyphase != nullptr || m_converter != nullptr; }
    int sourceRate() const { return m_sourceRate; }
    const std::string& error() const { return m_error; }

    using Progress = ResampleProgress;
    // Takes what it can of `input` (samples at the source rate, full scale +-1) and writes
    // up to out.size() samples at kSampleRate. With `last`, `input` is the end of the sound and
    // the converter gives up what it still holds (call again until it produces nothing). On a
    // failure error() says why and nothing more is produced.
    Progress convert(std::span<const float> input, bool last, std::span<float> out);
    // Forgets the sound so far, ready for another from its start.
    void restart();

private:
    std::unique_ptr<PolyphaseResampler> m_polyphase;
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
