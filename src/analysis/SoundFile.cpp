// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "analysis/SoundFile.h"

#include <samplerate.h>
#include <sndfile.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sonorel {
namespace {

constexpr int kTargetRate = kSampleRate;
constexpr std::size_t kChunkFrames = 4096;

std::int16_t toSample(float v) {
    // The converter's output of finite input is finite, but a cast of NaN is undefined: the
    // last guard is here, where the float becomes an integer.
    if (!std::isfinite(v)) return v > 0.0F ? 32767 : v < 0.0F ? -32768 : 0;
    const float scaled = std::nearbyint(std::clamp(v, -1.0F, 1.0F) * 32768.0F);
    return static_cast<std::int16_t>(std::min(scaled, 32767.0F));
}

}  // namespace

struct SoundFileReader::Impl {
    SNDFILE* file = nullptr;
    SF_INFO info{};
    SRC_STATE* converter = nullptr;
    double ratio = 1.0;
    bool inputDone = false;
    bool outputDone = false;
    std::string error;
    std::uint64_t nonFinite = 0;     // NaN or infinite samples read as 0
    std::vector<float> interleaved;  // one chunk as read from the file
    std::vector<float> mono;         // mixed input not yet taken by the converter
    std::size_t monoStart = 0;
    std::vector<float> converted;    // output of the converter

    ~Impl() {
        if (converter != nullptr) src_delete(converter);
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
            const std::size_t available = mono.size() - monoStart;
            if (converter == nullptr) {
                const std::size_t take = std::min(available, want - out.size());
                for (std::size_t i = 0; i < take; ++i) out.push_back(toSample(mono[monoStart + i]));
                monoStart += take;
                continue;
            }
            converted.resize(std::max<std::size_t>(1024, static_cast<std::size_t>(static_cast<double>(want - out.size()) + 16)));
            SRC_DATA data{};
            data.data_in = mono.data() + monoStart;
            data.input_frames = static_cast<long>(available);
            data.data_out = converted.data();
            data.output_frames = static_cast<long>(std::min(converted.size(), want - out.size()));
            data.src_ratio = ratio;
            data.end_of_input = inputDone ? 1 : 0;
            const int status = src_process(converter, &data);
            if (status != 0) {
                error = std::string("sample rate conversion failed: ") + src_strerror(status);
                outputDone = true;
                break;
            }
            monoStart += static_cast<std::size_t>(data.input_frames_used);
            for (long i = 0; i < data.output_frames_gen; ++i) out.push_back(toSample(converted[static_cast<std::size_t>(i)]));
            if (inputDone && data.output_frames_gen == 0 && data.input_frames_used == 0) {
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
        int status = 0;
        m_impl->converter = src_new(SRC_SINC_BEST_QUALITY, 1, &status);
        if (m_impl->converter == nullptr) {
            refuse(std::string("cannot create the sample rate converter: ") + src_strerror(status));
            return;
        }
        m_impl->ratio = static_cast<double>(kTargetRate) / static_cast<double>(m_impl->info.samplerate);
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
