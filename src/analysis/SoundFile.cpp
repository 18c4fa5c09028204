#include "analysis/SoundFile.h"

#include <samplerate.h>
#include <sndfile.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sys/stat.h>

namespace sonorel {
namespace {

constexpr int kTargetRate = 44100;
constexpr std::size_t kChunkFrames = 4096;

std::int16_t toSample(float v) {
    const float scaled = std::nearbyint(v * 32768.0F);
    return static_cast<std::int16_t>(std::clamp(scaled, -32768.0F, 32767.0F));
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
            float sum = 0.0F;
            for (std::size_t c = 0; c < channels; ++c) sum += interleaved[static_cast<std::size_t>(f) * channels + c];
            mono.push_back(sum / static_cast<float>(channels));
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
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        m_impl->error = path + ": " + std::strerror(errno);
        return;
    }
    if (S_ISDIR(st.st_mode)) {
        m_impl->error = path + ": is a directory, not a sound file";
        return;
    }
    if (st.st_size == 0) {
        m_impl->error = path + ": the file is empty";
        return;
    }
    m_impl->file = sf_open(path.c_str(), SFM_READ, &m_impl->info);
    if (m_impl->file == nullptr) {
        std::ifstream probe(path, std::ios::binary);
        m_impl->error = probe ? path + ": not a sound file libsndfile can read (" + sf_strerror(nullptr) + ")"
                              : path + ": cannot be opened for reading";
        return;
    }
    if (m_impl->info.channels < 1 || m_impl->info.samplerate < 1) {
        m_impl->error = path + ": the file declares no channels or no sample rate";
        sf_close(m_impl->file);
        m_impl->file = nullptr;
        return;
    }
    if (m_impl->info.frames == 0) {
        m_impl->error = path + ": the file holds no sound";
        sf_close(m_impl->file);
        m_impl->file = nullptr;
        return;
    }
    if (m_impl->info.samplerate != kTargetRate) {
        int status = 0;
        m_impl->converter = src_new(SRC_SINC_BEST_QUALITY, 1, &status);
        if (m_impl->converter == nullptr) {
            m_impl->error = std::string("cannot create the sample rate converter: ") + src_strerror(status);
            sf_close(m_impl->file);
            m_impl->file = nullptr;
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

std::vector<std::int16_t> SoundFileReader::read(std::size_t count) {
    std::vector<std::int16_t> out;
    if (!isOpen() || count == 0) return out;
    out.reserve(count);
    m_impl->produce(out, count);
    return out;
}

}  // namespace sonorel
