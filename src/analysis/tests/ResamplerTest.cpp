// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "analysis/Resampler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Tones.h"
#include "analysis/BlockAnalysis.h"

using namespace sonorel;

// Rounded to the nearest, ties to even, clipped to the 16-bit range; what is no number is silence.
TEST(Resampler, FloatsBecomeSamplesRoundedAndClipped) {
    const float lsb = 1.0F / 32768.0F;
    const struct {
        float in;
        std::int16_t out;
    } cases[] = {
        {0.0F, 0},       {0.5F, 16384},   {-0.5F, -16384},  {1.0F, 32767},  {-1.0F, -32768},
        {1.5F, 32767},   {-7.0F, -32768}, {0.5F * lsb, 0},  {1.5F * lsb, 2}, {2.5F * lsb, 2},
        {-1.5F * lsb, -2}, {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), 32767}, {-std::numeric_limits<float>::infinity(), -32768},
    };
    // Long enough for every vector width and its tail.
    std::vector<float> in;
    std::vector<std::int16_t> expected;
    for (int round = 0; round < 5; ++round)
        for (const auto& c : cases) {
            in.push_back(c.in);
            expected.push_back(c.out);
        }
    std::vector<std::int16_t> out{7};
    appendSamples(in, out);
    ASSERT_EQ(out.size(), expected.size() + 1);
    EXPECT_EQ(out[0], 7);
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(out[i + 1], expected[i]) << in[i];
}

// A tone at another rate comes out as long as it lasted, at its own pitch, however the input is
// given: the whole at once, or a converter restarted for another tone.
TEST(Resampler, ConvertsOtherRatesKeepingLengthAndPitch) {
    for (const int rate : {8000, 22050, 48000, 96000, 192000}) {
        Resampler resampler(rate);
        ASSERT_TRUE(resampler.isReady()) << resampler.error();
        for (const double hz : {110.0, 1000.0}) {
            const auto tone = test::sine(hz, 10000.0, static_cast<std::size_t>(rate / 2), 0.0, rate);
            const auto converted = convertToSampleRate(resampler, tone);
            EXPECT_NEAR(static_cast<double>(converted.size()), kSampleRate / 2.0, 2.0) << rate << " Hz";
            const BlockResult r = analyzeBlock(std::span(converted).subspan(4000, kBlockLength), 0);
            ASSERT_EQ(r.status, BlockStatus::Pitch) << rate << " Hz, " << hz;
            EXPECT_NEAR(test::centsBetween(r.frequency, hz), 0.0, 0.05) << rate << " Hz, " << hz;
        }
    }
    EXPECT_FALSE(Resampler(kMinSourceRate - 1).isReady());
    EXPECT_FALSE(Resampler(kMinSourceRate - 1).error().empty());
}
