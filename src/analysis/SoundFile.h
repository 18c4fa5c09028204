// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// Reads a sound file (anything libsndfile reads: WAV, FLAC, OGG, AIFF...) as a stream of
// mono 16-bit samples at 44100 Hz: channels are mixed, other rates are converted
// (analysis/Resampler.h). Memory stays flat whatever the file's length.
// Pipes and devices are read as streams where libsndfile can (WAV, AIFF, OGG; not FLAC).
// Floating-point samples that are not numbers (NaN, infinities) are read as 0 and counted.
//
// A file that holds less than it declares (cut short in a copy or a download, or damaged so
// that decoding breaks off) is read for what it holds; shortfall() then says how much is
// missing. Every message names the file and says what is wrong in plain words, never in
// libsndfile's own.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "analysis/Resampler.h"
#include "analysis/SoundFormat.h"

namespace sonorel {

class SoundFileReader {
public:
    // Opens `path`. On failure isOpen() is false and error() says why in words, starting with
    // the path (the system's reason such as "Permission denied", "not a sound file", "the file
    // is empty", an unsupported sample rate with its value...).
    explicit SoundFileReader(const std::string& path);
    ~SoundFileReader();
    SoundFileReader(const SoundFileReader&) = delete;
    SoundFileReader& operator=(const SoundFileReader&) = delete;

    bool isOpen() const;
    const std::string& error() const;
    int sourceRate() const;
    int sourceChannels() const;
    // Samples read so far that were NaN or infinite and became 0 (before mixing).
    std::uint64_t nonFiniteSamples() const;
    // Frames (at the file's own rate) the file declares it holds; -1 when it does not say, as a
    // stream of unknown length.
    std::int64_t declaredFrames() const;
    // Frames read so far, at the file's own rate.
    std::int64_t framesRead() const;
    // Once the end is reached: for a file that held fewer frames than it declares, a warning
    // naming the file, how much it held and how much was missing, and why when decoding broke
    // off; "" otherwise.
    std::string shortfall() const;

    // Fills `out` with up to `count` samples; returns fewer only at the end of the file
    // (an empty vector at the end). A read error of the system (the disk failing) sets error()
    // and ends the stream; data that cannot be decoded ends it too, and shows in shortfall().
    std::vector<std::int16_t> read(std::size_t count);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace sonorel
