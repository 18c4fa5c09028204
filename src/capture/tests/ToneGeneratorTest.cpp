// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "capture/ToneGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "tuning/TuningSession.h"

using sonorel::capture::Timbre;
using sonorel::capture::ToneGenerator;

namespace {

// The sample amplitude at -20 dBFS: 32767 × 10^(-20/20) = 32767 × 0.1 ≈ 3276.7.
const double kPeak = 32767.0 * std::pow(10.0, -20.0 / 20.0);  // -20 dBFS
constexpr auto kRate = static_cast<std::size_t>(sonorel::kSampleRate);  // samples a second
constexpr auto kBlock = static_cast<std::size_t>(sonorel::kBlockLength);

// The vector is trimmed to the count that generate reports, so a tone that is fading out or
// finished gives a short or empty vector.
std::vector<std::int16_t> take(ToneGenerator& tone, std::size_t count) {
    std::vector<std::int16_t> out(count);
    out.resize(tone.generate(out));
    return out;
}

// A click shows up as one step between neighbouring samples that is larger than any step in the
// sustained tone.
int largestStep(const std::vector<std::int16_t>& x) {
    int step = 0;
    for (std::size_t n = 1; n < x.size(); ++n) step = std::max(step, std::abs(x[n] - x[n - 1]));
    return step;
}

// Gives the largest magnitude over [from, to). The upper end is clamped to the vector's size, so
// the default means "to the end".
int peakOf(const std::vector<std::int16_t>& x, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    int peak = 0;
    for (std::size_t n = from; n < std::min(to, x.size()); ++n) peak = std::max(peak, std::abs(int(x[n])));
    return peak;
}

// A new TuningSession on each call keeps earlier blocks from affecting the reading.
double readHz(const std::vector<std::int16_t>& block) {
    sonorel::tuning::TuningSession session;
    return session.feed(block).frequency;
}

}  // namespace

TEST(ToneGenerator, StartsAtMinus20DbfsAndFadesInAndOutWithoutAClick) {
    for (const Timbre timbre : {Timbre::Sine, Timbre::Soft}) {
        ToneGenerator tone;
        tone.start(440.0, timbre);
        std::vector<std::int16_t> x = take(tone, kRate);
        // The level is read from kBlock onward, so the fade-in is left out of it.
        EXPECT_NEAR(peakOf(x, kBlock), kPeak, 2.0) << "level";
        EXPECT_EQ(x[0], 0);
        // kRate / 200 samples are 5 ms and kRate / 50 samples are 20 ms.
        EXPECT_LT(peakOf(x, 0, kRate / 200), 0.2 * kPeak) << "the first 5 ms are still quiet";
        EXPECT_NEAR(peakOf(x, kRate / 50, 1400), kPeak, 0.02 * kPeak) << "full level after 20 ms";
        tone.stop();
        const std::vector<std::int16_t> tail = take(tone, kBlock);
        // The request is for kBlock samples, but only the fade-out comes back, so this assumes
        // kBlock is at least kRate / 50.
        EXPECT_EQ(tail.size(), kRate / 50) << "the fade-out lasts 20 ms, then nothing";
        EXPECT_LT(std::abs(tail.back()), 0.01 * kPeak);
        EXPECT_TRUE(tone.finished());
        EXPECT_TRUE(take(tone, 100).empty());
        // The fades add no step steeper than the sustained tone's own.
        const int sustained = largestStep(std::vector<std::int16_t>(x.begin() + kBlock, x.end()));
        // The tail is appended so that the join between the sustained tone and the fade-out is
        // checked as well.
        x.insert(x.end(), tail.begin(), tail.end());
        EXPECT_LE(largestStep(x), sustained + 2);
    }
}

TEST(ToneGenerator, ChangesNoteWithoutAJumpAndPlaysTheNewNoteExactly) {
    ToneGenerator tone;
    tone.start(440.0);
    std::vector<std::int16_t> x = take(tone, 10000);
    tone.setFrequency(660.0);
    const std::vector<std::int16_t> after = take(tone, kBlock);
    x.insert(x.end(), after.begin(), after.end());
    // A sine of amplitude A at f Hz moves at most 2πf / rate × A per sample. The bound uses the
    // higher note, 660 Hz, plus 2 for rounding.
    EXPECT_LE(largestStep(x), 2.0 * std::numbers::pi * 660.0 / sonorel::kSampleRate * kPeak + 2.0);
    // The error in cents is 1200 × log2(measured / expected).
    EXPECT_NEAR(1200.0 * std::log2(readHz(after) / 660.0), 0.0, 0.01);
}

TEST(ToneGenerator, ATimedToneEndsOnItsLastSample) {
    ToneGenerator tone;
    tone.start(329.63, Timbre::Soft);
    tone.endAfter(5 * kRate / 2);  // 2.5 s
    std::size_t total = 0;
    std::vector<std::int16_t> last;
    while (!tone.finished()) {
        last = take(tone, 1024);
        total += last.size();
        // Stops the test if the tone never reports finished.
        ASSERT_LT(total, 200000u);
    }
    // 2.5 s is not a whole number of 1024-sample pulls, so the last take must return a partial
    // block.
    EXPECT_EQ(total, 5 * kRate / 2);
    EXPECT_LT(std::abs(last.back()), 0.01 * kPeak);
    // The soft timbre reads as its fundamental, not an octave up.
    ToneGenerator soft;
    soft.start(329.63, Timbre::Soft);
    // These samples are discarded so that the fade-in stays out of the measured block.
    take(soft, 2000);
    EXPECT_NEAR(1200.0 * std::log2(readHz(take(soft, kBlock)) / 329.63), 0.0, 0.05);

    ToneGenerator blip;  // shorter than its two fades: they halve
    blip.start(440.0);
    // 100 samples are far shorter than two 20 ms fades.
    blip.endAfter(100);
    EXPECT_EQ(take(blip, 1000).size(), 100u);
}
