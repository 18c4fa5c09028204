// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
// The analysis makes its buffers once: after the first block it allocates nothing, whatever it
// is given. Built as a binary of its own, whose operator new counts (CountedAllocations.cpp).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <random>
#include <vector>

#include "CountedAllocations.h"
#include "Strums.h"
#include "Tones.h"
#include "analysis/BlockAnalysis.h"
#include "analysis/Strum.h"

using namespace sonorel;

namespace {

// Every kind of block the analysis meets, each taking a different way through it: notes from
// E1 to C8, with and without fundamental, noisy, plucked (decaying), starting, stopping and
// changing inside the block; noise, silence, a lone click, and blocks too short to measure.
std::vector<std::vector<std::int16_t>> everyKindOfBlock() {
    std::mt19937 rng(7);
    std::normal_distribution<double> gauss(0.0, 1.0);
    std::vector<std::vector<std::int16_t>> blocks;
    for (int midi = 28; midi <= 108; midi += 5) {
        const double hz = test::midiToHz(midi);
        blocks.push_back(test::sine(hz));
        blocks.push_back(test::harmonic(hz, true, 10000.0, test::kBlockSamples, rng));
        blocks.push_back(test::harmonic(hz, false, 3000.0, test::kBlockSamples, rng));
        auto noisy = test::sine(hz);
        for (auto& v : noisy) v = static_cast<std::int16_t>(std::lround(v + 700.0 * gauss(rng)));
        blocks.push_back(noisy);
        auto plucked = test::harmonic(hz, true, 20000.0, test::kBlockSamples, rng);
        for (std::size_t i = 0; i < plucked.size(); ++i)
            plucked[i] = static_cast<std::int16_t>(std::lround(plucked[i] * std::exp(-static_cast<double>(i) / 900.0)));
        blocks.push_back(plucked);
        auto starting = test::sine(hz);
        std::fill(starting.begin(), starting.begin() + 1500, std::int16_t{0});
        blocks.push_back(starting);
        auto stopping = test::sine(hz);
        std::fill(stopping.begin() + 2500, stopping.end(), std::int16_t{0});
        blocks.push_back(stopping);
        auto changing = test::sine(hz);
        const auto fifth = test::sine(hz * 1.5, 10000.0, test::kBlockSamples - 2000);
        std::copy(fifth.begin(), fifth.end(), changing.begin() + 2000);
        blocks.push_back(changing);
    }
    std::vector<std::int16_t> noise(test::kBlockSamples);
    for (auto& v : noise) v = static_cast<std::int16_t>(std::lround(4000.0 * gauss(rng)));
    blocks.push_back(noise);
    blocks.emplace_back(test::kBlockSamples, std::int16_t{0});
    std::vector<std::int16_t> click(test::kBlockSamples, 0);
    click[10] = 30000;
    blocks.push_back(click);
    blocks.push_back(test::sine(440.0, 10000.0, 2000));
    blocks.emplace_back();
    return blocks;
}

}  // namespace

TEST(AnalysisAllocations, NoneAfterTheFirstBlock) {
    const auto blocks = everyKindOfBlock();
    PitchAnalyzer analyzer;
    analyzer.reserve(test::kBlockSamples);
    analyzer.analyze(blocks.front(), 0);
    int pitched = 0;
    const std::int64_t made = test::allocationsDuring([&] {
        // About a thousand blocks, each read as the next of a note (held) and afresh.
        HeldNote held;
        for (int round = 0; round < 4; ++round) {
            for (const auto& block : blocks) {
                const BlockResult r = analyzer.analyze(block, round % 2 == 0 ? 0 : 500, held);
                if (r.status == BlockStatus::Pitch) {
                    ++pitched;
                    held = {r.frequency, held.blocks + 1};
                } else {
                    held = {};
                }
                if (analyzer.analyze(block, 0).status == BlockStatus::Pitch) ++pitched;
            }
        }
    });
    EXPECT_EQ(made, 0);
    EXPECT_GT(pitched, 500);  // the blocks went all the way through the analysis
}

// Read every hop as the sound comes, through windows of every length the notes ask for.
TEST(AnalysisAllocations, NoneAfterTheFirstHop) {
    std::vector<std::int16_t> sound;
    for (const auto& block : everyKindOfBlock()) sound.insert(sound.end(), block.begin(), block.end());
    constexpr std::size_t kHop = 441;
    PitchAnalyzer analyzer;
    analyzer.reserve(test::kBlockSamples);
    analyzer.analyzeLatest(std::span(sound).first(kHop), kHop, 0);
    int pitched = 0;
    const std::int64_t made = test::allocationsDuring([&] {
        HeldNote held;
        for (std::size_t end = 2 * kHop; end <= sound.size(); end += kHop) {
            const std::size_t from = end - std::min(end, test::kBlockSamples);
            const BlockResult r = analyzer.analyzeLatest(std::span(sound).subspan(from, end - from), kHop, 0, held);
            held = r.status == BlockStatus::Pitch ? HeldNote{r.frequency, held.blocks + 1} : HeldNote{};
            if (r.status == BlockStatus::Pitch) ++pitched;
        }
    });
    EXPECT_EQ(made, 0);
    EXPECT_GT(pitched, 500);
}

// The strum check's analysis, both its looks (over shorter windows too, after an onset), over
// strums with strings silent and sounding, the gate shut and open, and a fresh start.
TEST(AnalysisAllocations, NoneInTheStrumAnalysisAfterConstruction) {
    const std::vector<double> guitar{82.4069, 110.0, 146.8324, 195.9977, 246.9417, 329.6276};
    std::vector<std::vector<std::int16_t>> strums;
    for (std::size_t silent = 0; silent <= guitar.size(); ++silent) {
        std::vector<std::optional<double>> strings;
        for (std::size_t i = 0; i < guitar.size(); ++i)
            strings.push_back(i == silent ? std::nullopt
                                          : std::optional(guitar[i] * std::exp2((5.0 * static_cast<double>(i) - 12.0) / 1200.0)));
        strums.push_back(test::strummed(strings, 4, static_cast<unsigned>(silent), 30));
    }
    StrumAnalyzer analyzer(guitar);
    int found = 0;
    const std::int64_t made = test::allocationsDuring([&] {
        for (const auto& sound : strums) {
            analyzer.onset();
            for (std::size_t at = 0; at + kBlockLength <= sound.size(); at += kBlockLength)
                for (const StrumString& s :
                     analyzer.analyze(std::span(sound).subspan(at, kBlockLength), at == 0 ? 30000 : 500))
                    found += s.found ? 1 : 0;
            analyzer.reset();
        }
    });
    EXPECT_EQ(made, 0);
    EXPECT_GT(found, 40);  // the blocks went through both looks
}
