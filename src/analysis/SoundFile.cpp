// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "analysis/SoundFile.h"

#include "analysis/Simd.h"

#include <sndfile.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>
#include <fcntl.h>
#include <span>
#include <sys/stat.h>
#include <unistd.h>

namespace sonorel {
namespace {

constexpr int kTargetRate = kSampleRate;
constexpr std::size_t kChunkFrames = 4096;
// Mixed samples are kept within this, so that no level reaches infinity in the converter.
constexpr double kLoudest = 1.0e6;

// `in` into `out`, samples that are no numbers (NaN, infinite) as 0, the others within kLoudest
// (exactly as the mix of one channel is); returns how many were no numbers. One loop the
// compiler vectorises (Simd.h).
SONOREL_VECTOR_CLONES std::uint64_t finiteSamples(const float* in, float* out, std::size_t n) {
    constexpr auto loudest = static_cast<float>(kLoudest);
    std::uint64_t count = 0;
#pragma omp simd reduction(+ : count)
    for (std::size_t i = 0; i < n; ++i) {
        const float v = in[i];
        // NaN fails the comparison as an infinity does.
        const bool finite = std::abs(v) <= std::numeric_limits<float>::max();
        out[i] = finite ? std::min(std::max(v, -loudest), loudest) : 0.0F;
        count += finite ? 0U : 1U;
    }
    return count;
}

// 16-bit samples as floats of full scale +-1, exactly as libsndfile reads them (v / 32768).
SONOREL_VECTOR_CLONES void floatsOfSamples(const std::int16_t* in, float* out, std::size_t n) {
#pragma omp simd
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<float>(in[i]) * (1.0F / 32768.0F);
}

// libsndfile's code for why a file would not open, in our words.
std::string openFailureWords(int code) {
    switch (code) {
    case SF_ERR_UNRECOGNISED_FORMAT:
        return "its format is not one libsndfile reads";
    case SF_ERR_SYSTEM:
        return "the system could not read it";
    case SF_ERR_MALFORMED_FILE:
        return "its header is damaged";
    case SF_ERR_UNSUPPORTED_ENCODING:
        return "its encoding is not supported";
    default:
        return "its header or data is damaged, or in a form that cannot be decoded";
    }
}

// The system's own reason behind a read error of libsndfile ("Input/output error").
std::string systemReason(SNDFILE* file) {
    std::string text = sf_strerror(file);
    constexpr std::string_view kPrefix = "System error : ";
    if (text.starts_with(kPrefix)) text.erase(0, kPrefix.size());
    while (!text.empty() && (text.back() == '.' || text.back() == ' ')) text.pop_back();
    return text.empty() ? "a system error" : text;
}

std::uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t be32(const unsigned char* p) { return (std::uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }

// A length no writer means: streaming writers that cannot come back to the header put the
// largest size there, or 0.
bool lengthUnknown(std::uint64_t bytes) { return bytes == 0 || bytes >= 0x7FFF0000U; }

// The frames a WAV (PCM or float) or AIFF header declares, read from the file itself:
// libsndfile quietly counts only what a file cut short still holds. -1 when the header does
// not say, or is of another kind.
std::int64_t framesInHeader(int fd) {
    unsigned char head[4096];
    const ssize_t got = ::pread(fd, head, sizeof head, 0);
    if (got < 12) return -1;
    const auto size = static_cast<std::size_t>(got);
    const bool wav = std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0;
    const bool aiff = std::memcmp(head, "FORM", 4) == 0 && (std::memcmp(head + 8, "AIFF", 4) == 0 || std::memcmp(head + 8, "AIFC", 4) == 0);
    if (!wav && !aiff) return -1;
    std::uint32_t blockAlign = 0;
    for (std::size_t at = 12; at + 8 <= size;) {
        const unsigned char* chunk = head + at;
        const std::uint32_t length = wav ? le32(chunk + 4) : be32(chunk + 4);
        if (wav && std::memcmp(chunk, "fmt ", 4) == 0 && at + 8 + 16 <= size) {
            const std::uint16_t format = le16(chunk + 8);
            // PCM, IEEE float, or extensible: one block is one frame. Compressed forms are not.
            if (format == 1 || format == 3 || format == 0xFFFE) blockAlign = le16(chunk + 20);
        } else if (wav && std::memcmp(chunk, "data", 4) == 0) {
            if (blockAlign == 0 || lengthUnknown(length)) return -1;
            return static_cast<std::int64_t>(length / blockAlign);
        } else if (aiff && std::memcmp(chunk, "COMM", 4) == 0 && at + 8 + 6 <= size) {
            return static_cast<std::int64_t>(be32(chunk + 10));
        }
        at += 8 + static_cast<std::size_t>(length) + (length & 1U);
    }
    return -1;
}

}  // namespace

struct SoundFileReader::Impl {
    std::string path;
    SNDFILE* file = nullptr;
    std::int64_t declared = -1;  // frames the file says it holds; -1: unknown
    std::int64_t framesRead = 0;
    std::string damage;          // why decoding broke off, in words
    SF_INFO info{};
    std::unique_ptr<Resampler> converter;
    bool inputDone = false;
    bool outputDone = false;
    std::string error;
    std::uint64_t nonFinite = 0;     // NaN or infinite samples read as 0
    std::vector<float> interleaved;  // one chunk as read from the file
    std::vector<std::int16_t> shorts;  // the same of a 16-bit file, as it is
    std::vector<float> mono;         // mixed input, kChunkFrames; [monoStart, monoEnd) not yet taken
    std::size_t monoStart = 0;
    std::size_t monoEnd = 0;
    std::vector<float> converted;    // output of the converter
    bool direct = false;             // 16-bit mono at the analysis rate: read as it is
    bool pcm16 = false;              // 16-bit samples: read as integers, converted here

    ~Impl() {
        if (file != nullptr) sf_close(file);
    }

    // The input has ended: at its end, on a read error of the system, or where it cannot be decoded.
    void inputEnded() {
        const int code = sf_error(file);
        if (code == SF_ERR_SYSTEM) {
            error = path + ": reading it failed (" + systemReason(file) + ")";
        } else if (code != SF_ERR_NO_ERROR) {
            damage = "its data could not be decoded past that point: the file is damaged";
        }
        inputDone = true;
    }

    // Reads the next chunk of the file into `mono`. False at the end or on an error.
    bool readChunk() {
        if (inputDone) return false;
        const auto channels = static_cast<std::size_t>(info.channels);
        interleaved.resize(kChunkFrames * channels);
        mono.resize(kChunkFrames);
        sf_count_t frames = 0;
        if (pcm16) {
            shorts.resize(kChunkFrames * channels);
            frames = sf_readf_short(file, shorts.data(), static_cast<sf_count_t>(kChunkFrames));
        } else {
            frames = sf_readf_float(file, interleaved.data(), static_cast<sf_count_t>(kChunkFrames));
        }
        if (frames <= 0) {
            inputEnded();
            return false;
        }
        framesRead += frames;
        monoStart = 0;
        monoEnd = static_cast<std::size_t>(frames);
        float* mixed = mono.data();
        if (pcm16) {
            // The values libsndfile gives as floats, always finite.
            floatsOfSamples(shorts.data(), channels == 1 ? mixed : interleaved.data(), monoEnd * channels);
            if (channels == 1) return true;
        } else if (channels == 1) {
            nonFinite += finiteSamples(interleaved.data(), mixed, monoEnd);
            return true;
        }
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
            mixed[f] = static_cast<float>(std::clamp(sum / static_cast<double>(channels), -kLoudest, kLoudest));
        }
        return true;
    }

    // A 16-bit mono file at the analysis rate holds the analysis's own samples: they are read
    // as they are, into `out`, up to `want` of them.
    void readSamples(std::vector<std::int16_t>& out, std::size_t want) {
        while (out.size() < want && !inputDone) {
            const std::size_t at = out.size();
            out.resize(want);
            const sf_count_t frames = sf_readf_short(file, out.data() + at, static_cast<sf_count_t>(want - at));
            out.resize(at + static_cast<std::size_t>(std::max<sf_count_t>(frames, 0)));
            if (frames <= 0) {
                inputEnded();
                break;
            }
            framesRead += frames;
        }
        if (inputDone) outputDone = true;
    }

    // Appends up to `want` output samples (at 44100 Hz) to `out`.
    void produce(std::vector<std::int16_t>& out, std::size_t want) {
        if (direct) {
            readSamples(out, want);
            return;
        }
        while (out.size() < want && !outputDone) {
            if (monoStart >= monoEnd && !readChunk()) {
                if (converter == nullptr) {
                    outputDone = true;
                    break;
                }
            }
            const std::span<const float> available = std::span(mono).subspan(monoStart, monoEnd - monoStart);
            const std::size_t room = want - out.size();
            if (converter == nullptr) {
                const std::size_t take = std::min(available.size(), room);
                appendSamples(available.first(take), out);
                monoStart += take;
                continue;
            }
            converted.resize(4 * kChunkFrames);
            const Resampler::Progress progress =
                converter->convert(available, inputDone, std::span(converted).first(std::min(room, converted.size())));
            if (!converter->isReady()) {
                error = path + ": converting its sample rate failed (" + converter->error() + ")";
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
    m_impl->path = path;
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
    if (!stream) m_impl->declared = framesInHeader(fd);
    m_impl->file = sf_open_fd(fd, SFM_READ, &m_impl->info, SF_TRUE);  // closes fd, even on failure
    if (m_impl->file == nullptr) {
        m_impl->error = stream ? path + ": not a sound file libsndfile can read from a pipe or device (WAV, AIFF and "
                                        "OGG can be read that way; other formats need a regular file)"
                               : path + ": not a sound file libsndfile can read (" + openFailureWords(sf_error(nullptr)) + ")";
        return;
    }
    // Without a header of its own to read, the length libsndfile found: a stream's only if
    // it is one a writer meant.
    const sf_count_t frames = m_impl->info.frames;
    if (m_impl->declared < 0 && frames > 0 && frames < SF_COUNT_MAX &&
        !(stream && lengthUnknown(static_cast<std::uint64_t>(frames) * static_cast<std::uint64_t>(std::max(1, m_impl->info.channels)) * 2U)))
        m_impl->declared = frames;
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
    m_impl->pcm16 = (m_impl->info.format & SF_FORMAT_SUBMASK) == SF_FORMAT_PCM_16;
    m_impl->direct = m_impl->info.samplerate == kTargetRate && m_impl->info.channels == 1 && m_impl->pcm16;
    if (m_impl->info.samplerate != kTargetRate) {
        m_impl->converter = std::make_unique<Resampler>(m_impl->info.samplerate);
        if (!m_impl->converter->isReady()) {
            refuse(path + ": cannot convert its sample rate (" + m_impl->converter->error() + ")");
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
std::int64_t SoundFileReader::declaredFrames() const { return m_impl->declared; }
std::int64_t SoundFileReader::framesRead() const { return m_impl->framesRead; }

std::string SoundFileReader::shortfall() const {
    const Impl& m = *m_impl;
    if (!isOpen() || !m.inputDone || !m.error.empty() || m.declared < 0 || m.framesRead >= m.declared) return {};
    const double rate = m.info.samplerate;
    char text[256];
    std::snprintf(text, sizeof text, "it holds %.3f s of the %.3f s it declares (%lld of %lld frames; %lld missing)",
                  static_cast<double>(m.framesRead) / rate, static_cast<double>(m.declared) / rate,
                  static_cast<long long>(m.framesRead), static_cast<long long>(m.declared),
                  static_cast<long long>(m.declared - m.framesRead));
    return m.path + ": the file is cut short: " + text + (m.damage.empty() ? "" : "; " + m.damage) +
           "; what it holds was analysed";
}

std::vector<std::int16_t> SoundFileReader::read(std::size_t count) {
    std::vector<std::int16_t> out;
    if (!isOpen() || count == 0) return out;
    out.reserve(count);
    m_impl->produce(out, count);
    return out;
}

}  // namespace sonorel
