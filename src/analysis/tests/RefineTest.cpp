// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "analysis/BlockAnalysis.h"
#include "analysis/ClassicDetector.h"
#include "analysis/Refine.h"

#include <gtest/gtest.h>

#include <random>

#include "Tones.h"

using namespace sonorel;
using sonorel::test::centsBetween;
using sonorel::test::sine;

TEST(Refine, ReadsTheWorkedExamplesToAHundredthOfACent) {
    for (const double hz : {440.0, 110.0, 1000.0, 4186.01}) {
        const auto x = sine(hz);
        const auto dip = sonorel::detector::findPitchDip(x, kDetectorSpan, kSampleRate);
        ASSERT_GT(dip.frequency, 0.0F) << hz;
        EXPECT_NEAR(centsBetween(RefineFrequency(x, dip, kSampleRate), hz), 0.0, 0.01) << hz;
    }
}

TEST(Refine, StaysInsideTheDipItWasGiven) {
    // A dip that does not hold the tone's period: the reading may not leave it.
    const auto x = sine(440.0);
    sonorel::detector::PitchDip wrong{static_cast<float>(44100.0 / 60.5), 55, 66};
    const double f = RefineFrequency(x, wrong, kSampleRate);
    EXPECT_GE(44100.0 / f, 54.0);
    EXPECT_LE(44100.0 / f, 66.0);
    // No dip, nothing to refine.
    EXPECT_EQ(RefineFrequency(x, sonorel::detector::PitchDip{}, kSampleRate), 0.0);
}

TEST(Refine, HarmonicToneWithoutFundamentalKeepsItsNote) {
    std::mt19937 rng(3);
    for (const double hz : {82.41, 196.0, 659.26}) {
        const auto x = test::harmonic(hz, false, 10000.0, 4410, rng);
        const auto r = analyzeBlock(x, 500);
        ASSERT_EQ(r.status, BlockStatus::Pitch) << hz;
        EXPECT_NEAR(centsBetween(r.frequency, hz), 0.0, 0.1) << hz;
    }
}

TEST(BlockAnalysis, StatusOfEachKindOfBlock) {
    struct Case {
        const char* what;
        std::vector<std::int16_t> block;
        std::int16_t level;
        BlockStatus status;
    };
    std::vector<std::int16_t> lateOnly(4410, 0);
    lateOnly[2000] = 20000;
    const Case cases[] = {
        {"empty", {}, 500, BlockStatus::Quiet},
        {"one loud sample", {30000}, 500, BlockStatus::Quiet},
        {"below the level", sine(440.0, 400.0), 500, BlockStatus::Quiet},
        {"loud only after the first quarter", lateOnly, 500, BlockStatus::Quiet},
        {"too short for the detector", sine(440.0, 10000.0, 2996), 500, BlockStatus::NoPitch},
        {"unsteady", sine(41.2), 500, BlockStatus::NoPitch},
        {"A4", sine(440.0), 500, BlockStatus::Pitch},
        {"A4 just above a zero level", sine(440.0, 10.0), 0, BlockStatus::Pitch},
    };
    for (const auto& c : cases) {
        const auto r = analyzeBlock(c.block, c.level);
        EXPECT_EQ(r.status, c.status) << c.what;
        if (r.status != BlockStatus::Pitch) {
            EXPECT_EQ(r.frequency, 0.0) << c.what;
            EXPECT_EQ(r.classicFrequency, 0.0F) << c.what;
        }
    }
    const auto a4 = analyzeBlock(sine(440.0), 500);
    EXPECT_EQ(a4.classicFrequency, sonorel::detector::findPitch(sine(440.0), kDetectorSpan, kSampleRate));
    EXPECT_NEAR(centsBetween(a4.frequency, 440.0), 0.0, 0.05);
}
