// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// Sub-sample period measurement on a low-passed block.
//
// findPitch reads the period as the middle of a dip in half-sample steps, which is several
// cents off for most notes. The period is measured again here, to a small fraction of a sample,
// as the minimum of the squared-difference function of a low-passed copy of the block near a
// given lag, and then at multiples of it, which divides the error by the multiple.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace sonorel {

// Low-pass cutoff for measuring a period of `lagSamples`: at least 2 kHz, else 2.5 times the
// period's frequency, which keeps its second partial (a tone without fundamental keeps its pitch).
double measuringCutoff(double lagSamples, std::int32_t sampleRate);

inline constexpr std::size_t kFilterTaps = 31;

// A 31-tap windowed-sinc low-pass (Blackman window) that keeps its taps and its input buffer
// from call to call: the window is computed once, the taps again only when the cutoff changes,
// and once its buffers have held the longest input, filtering allocates nothing.
class LowPass {
public:
    LowPass();
    // `samples` through the filter at `cutoffHz` (capped at 0.45 of the rate), without its
    // start-up and run-out, into `out`: output i is centred on input sample i + 15. Empty when the
    // input holds fewer than kFilterTaps samples. With `energy`, also the output's running energy
    // there (energy[i] = the sum of out[0..i - 1] squared, one after another), as choosePeriod
    // would work it out.
    void filter(std::span<const std::int16_t> samples, double cutoffHz, std::int32_t sampleRate, std::vector<double>& out,
                std::vector<double>* energy = nullptr);
    // Room for inputs of up to `samples` samples, so that none allocates later.
    void reserve(std::size_t samples);

private:
    void setCutoff(double share);

    std::array<double, kFilterTaps> m_window{};
    std::array<double, kFilterTaps> m_taps{};
    double m_share = -1.0;  // cutoff of m_taps as a share of the rate
    std::vector<double> m_input;
};

// The same, once: a filter of its own for one call.
std::vector<double> lowPass(std::span<const std::int16_t> samples, double cutoffHz, std::int32_t sampleRate);

// The period in samples, measured near `startLag` and kept within [lowestLag, highestLag], in the
// low-passed samples `y`. 0 when there is no minimum there, or the samples do not repeat at it
// (the difference is more than half that of unrelated stretches).
double refinePeriod(std::span<const double> y, double startLag, double lowestLag, double highestLag);

}  // namespace sonorel
