// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "analysis/Resampler.h"

#include "analysis/Simd.h"

#include <soxr.h>

#include <algorithm>
#include <cmath>

namespace sonorel {

Resampler::Resampler(int sourceRate) : m_sourceRate(sourceRate) {
    if (sourceRate < kMinSourceRate || sourceRate > kMaxSourceRate) {
        m_error = "no converter from " + std::to_string(sourceRate) + " Hz";
        return;
    }
    if (PolyphaseResampler::takes(sourceRate)) {
        m_polyphase = std::make_unique<PolyphaseResampler>(sourceRate);
        return;
    }
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_MQ, 0);
    const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
    soxr_error_t failure = nullptr;
    m_converter = soxr_create(static_cast<double>(sourceRate), static_cast<double>(kSampleRate), 1, &failure, &io,
                              &quality, &runtime);
    if (m_converter == nullptr) m_error = soxr_strerror(failure);
}

Resampler::~Resampler() {
    if (m_converter != nullptr) soxr_delete(m_converter);
}

Resampler::Progress Resampler::convert(std::span<const float> input, bool last, std::span<float> out) {
    if (m_polyphase != nullptr) return m_polyphase->convert(input, last, out);
    Progress progress;
    if (m_converter == nullptr) return progress;
    // A null input tells the converter the sound has ended.
    const float* in = last && input.empty() ? nullptr : input.data();
    const soxr_error_t failure =
        soxr_process(m_converter, in, input.size(), &progress.used, out.data(), out.size(), &progress.produced);
    if (failure != nullptr) {
        m_error = soxr_strerror(failure);
        soxr_delete(m_converter);
        m_converter = nullptr;
        return {};
    }
    return progress;
}

void Resampler::restart() {
    if (m_polyphase != nullptr) m_polyphase->restart();
    if (m_converter != nullptr) soxr_clear(m_converter);
}

namespace {

// One loop the compiler turns into vector code for each instruction set (Simd.h): a call to
// the library's rounding per sample would cost as much as reading the file.
SONOREL_VECTOR_CLONES void floatsToSamples(const float* in, std::int16_t* out, std::size_t n) {
#pragma omp simd
    for (std::size_t i = 0; i < n; ++i) {
        // The converter's output of finite input is finite, but a cast of NaN is undefined: the
        // last guard is here, where the float becomes an integer. NaN is the one value unequal to itself.
        const float v = in[i] == in[i] ? in[i] : 0.0F;
        const float scaled = std::nearbyint(std::min(std::max(v, -1.0F), 1.0F) * 32768.0F);
        out[i] = static_cast<std::int16_t>(static_cast<std::int32_t>(std::min(scaled, 32767.0F)));
    }
}

}  // namespace

void appendSamples(std::span<const float> in, std::vector<std::int16_t>& out) {
    const std::size_t at = out.size();
    out.resize(at + in.size());
    floatsToSamples(in.data(), out.data() + at, in.size());
}

std::vector<std::int16_t> convertToSampleRate(Resampler& resampler, std::span<const std::int16_t> samples) {
    resampler.restart();
    std::vector<float> input(samples.size());
    std::transform(samples.begin(), samples.end(), input.begin(), [](std::int16_t v) { return static_cast<float>(v) / 32768.0F; });
    const double ratio = static_cast<double>(kSampleRate) / resampler.sourceRate();
    std::vector<float> out(static_cast<std::size_t>(std::ceil(static_cast<double>(samples.size()) * ratio)) + 64);
    std::size_t produced = 0;
    std::span<const float> rest = input;
    while (resampler.isReady() && produced < out.size()) {
        const bool last = rest.empty();
        const Resampler::Progress p = resampler.convert(rest, true, std::span(out).subspan(produced));
        rest = rest.subspan(p.used);
        produced += p.produced;
        if (last && p.produced == 0) break;
    }
    std::vector<std::int16_t> converted;
    appendSamples(std::span(out).first(produced), converted);
    return converted;
}

}  // namespace sonorel
