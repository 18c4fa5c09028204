#pragma once
// Reads a sound file (anything libsndfile reads: WAV, FLAC, OGG, AIFF...) as a stream of
// mono 16-bit samples at 44100 Hz: channels are mixed, other rates are converted with
// libsamplerate's best sinc converter. Memory stays flat whatever the file's length.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sonorel {

class SoundFileReader {
public:
    // Opens `path`. On failure isOpen() is false and error() says why in words
    // ("no such file", "not a sound file", "empty file" ...).
    explicit SoundFileReader(const std::string& path);
    ~SoundFileReader();
    SoundFileReader(const SoundFileReader&) = delete;
    SoundFileReader& operator=(const SoundFileReader&) = delete;

    bool isOpen() const;
    const std::string& error() const;
    int sourceRate() const;
    int sourceChannels() const;

    // Fills `out` with up to `count` samples; returns fewer only at the end of the file
    // (an empty vector at the end). A read error sets error() and ends the stream.
    std::vector<std::int16_t> read(std::size_t count);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace sonorel
