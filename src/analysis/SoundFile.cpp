// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "analysis/SoundFile.h"

#include <sndfile.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <span>
#include <sys/stat.h>
#include <unistd.h>

namespace sonorel {
namespace {

constexpr int kTargetRate = kSampleRate;
constexpr std::size_t kChunkFrames = 4096;

}  // namespace

struct SoundFileReader::Impl {
    SNDFILE* file = nullptr;
    SF_INFO info{};
    std::unique_ptr<Resampler> converter;
    bool inputDone = false;
    bool outputDone = false;
    std::string error;
    std::uint64_t nonFinite = 0;     // NaN or infinite samples read as 0
    std::vector<float> interleaved;  // one chunk as read from the file
    std::vector<float> mono;         // mixed input not yet taken by the converter
    std::size_t monoStart = 0;
    std::vector<float> converted;    // output of the converter

    ~Impl() {
        if (file != nullptr) sf_close(file);
    }

    // Reads the next chunk of the file into `mono`. False at the end or on an error.
    bool readChunk() {
        if (inputDone) return false;
        interleaved.resize(kChunkFrames * static_cast<std::size_t>(info.channels));
        const sf_count_t frames = sf_readf_float(file, interleaved.data(), static_cast<sf_count_t>(kChunkFrames));
        if (frames <= 0) {
            if (sf_error(file) != SF_ERR_NO_ERROR) {
                error = std::string("read error: ") + sf_strerror(file);
            }
            inputDone = true;
            return false;
        }
        mono.erase(mono.begin(), mono.begin() + static_cast<std::ptrdiff_t>(monoStart));
        monoStart = 0;
        const auto channels = static_cast<std::size_t>(info.channels);
        for (sf_count_t f = 0; f < frames; ++f) {
            // In double, so loud floating-point channels cannot add up to infinity.
            double sum = 0.0;
            for (std::size_t c = 0; c < channels; ++c) {
                const float v = interleaved[static_cast<std::size_t>(f) * channels + c];
                // A NaN would spread through the converter's filter to its neighbours; an
                // infinity is no level at all. Both become silence, and are counted.
                if (std::isfinite(v)) {
                    sum += static_cast<double>(v);
                } else {
                    ++nonFinite;
                }
            }
            mono.push_back(static_cast<float>(std::clamp(sum / static_cast<double>(channels), -1.0e6, 1.0e6)));
        }
        return true;
    }

    // Appends up to `want` output samples (at 44100 Hz) to `out`.
    void produce(std::vector<std::int16_t>& out, std::size_t want) {
        while (out.size() < want && !outputDone) {
            if (monoStart >= mono.size() && !readChunk()) {
                if (converter == nullptr) {
                    outputDone = true;
                    break;
                }
            }
            const std::span<const float> available = std::span(mono).subspan(monoStart);
            const std::size_t room = want - out.size();
            if (converter == nullptr) {
                const std::size_t take = std::min(available.size(), room);
                appendSamples(available.first(take), out);
                monoStart += take;
                continue;
            }
            converted.resize(std::min<std::size_t>(room, 4 * kChunkFrames));
            const Resampler::Progress progress = converter->convert(available, inputDone, converted);
            if (!converter->isReady()) {
                error = "sample rate conversion failed: " + converter->error();
                outputDone = true;
                break;
            }
            monoStart += progress.used;
            appendSamples(std::span(converted).first(progress.produced), out);
            if (inputDone && progress.produced == 0 && progress.used == 0) {
                outputDone = true;
            }
        }
    }
};

SoundFileReader::SoundFileReader(const std::string& path) : m_impl(std::make_unique<Impl>()) {
    // Opened here rather than by libsndfile, so a file that cannot be opened says why in the
    // system's words ("Permission denied") instead of a guess.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        m_impl->error = path + ": " + std::strerror(errno);
        return;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        m_impl->error = path + ": " + std::strerror(errno);
        ::close(fd);
        return;
    }
    if (S_ISDIR(st.st_mode)) {
        m_impl->error = path + ": is a directory, not a sound file";
        ::close(fd);
        return;
    }
    // A pipe, a device or a /proc file (which claims a size of 0 and yet has content) has no
    // size to go by: libsndfile reads it as a stream, which it can do for some formats (WAV,
    // AIFF, OGG) and not for others.
    bool stream = !S_ISREG(st.st_mode);
    if (!stream && st.st_size == 0) {
        char first = 0;
        if (::pread(fd, &first, 1, 0) == 0) {
            m_impl->error = path + ": the file is empty";
            ::close(fd);
            return;
        }
        stream = true;
    }
    m_impl->file = sf_open_fd(fd, SFM_READ, &m_impl->info, SF_TRUE);  // closes fd, even on failure
    if (m_impl->file == nullptr) {
        const std::string why = sf_strerror(nullptr);
        m_impl->error = stream ? path + ": not a sound file libsndfile can read from a pipe or device (" + why +
                                     "); a regular file of it may work"
                               : path + ": not a sound file libsndfile can read (" + why + ")";
        return;
    }
    const auto refuse = [this](std::string message) {
        m_impl->error = std::move(message);
        sf_close(m_impl->file);
        m_impl->file = nullptr;
    };
    if (m_impl->info.channels < 1 || m_impl->info.samplerate < 1) {
        refuse(path + ": the file declares no channels or no sample rate");
        return;
    }
    if (m_impl->info.frames == 0) {
        refuse(path + ": the file holds no sound");
        return;
    }
    if (m_impl->info.samplerate < kMinSourceRate || m_impl->info.samplerate > kMaxSourceRate) {
        refuse(path + ": its sample rate of " + std::to_string(m_impl->info.samplerate) + " Hz is not supported (" +
               std::to_string(kMinSourceRate) + " to " + std::to_string(kMaxSourceRate) + " Hz)");
        return;
    }
    if (m_impl->info.samplerate != kTargetRate) {
        m_impl->converter = std::make_unique<Resampler>(m_impl->info.samplerate);
        if (!m_impl->converter->isReady()) {
            refuse("cannot create the sample rate converter: " + m_impl->converter->error());
            return;
        }
    }
}

SoundFileReader::~SoundFileReader() = default;

bool SoundFileReader::isOpen() const { return m_impl->file != nullptr; }
const std::string& SoundFileReader::error() const { return m_impl->error; }
int SoundFileReader::sourceRate() const { return m_impl->info.samplerate; }
int SoundFileReader::sourceChannels() const { return m_impl->info.channels; }
std::uint64_t SoundFileReader::nonFiniteSamples() const { return m_impl->nonFinite; }

std::vector<std::int16_t> SoundFileReader::read(std::size_t count) {
    std::vector<std::int16_t> out;
    if (!isOpen() || count == 0) return out;
    out.reserve(count);
    m_impl->produce(out, count);
    return out;
}

}  // namespace sonorel
