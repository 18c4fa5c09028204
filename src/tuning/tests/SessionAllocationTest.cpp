// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
// The tuning session allocates nothing after the first block, reading once a block or every hop,
// with the steady needle and the automatic gate. Built as a binary of its own, whose operator new
// counts (analysis/tests/CountedAllocations.cpp).
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "CountedAllocations.h"
#include "Tones.h"
#include "tuning/TuningSession.h"

using namespace sonorel;
using namespace sonorel::tuning;

namespace {

// A thousand blocks' worth of sound: notes coming and going, glides, noise and silence.
std::vector<std::int16_t> aThousandBlocks() {
    std::mt19937 rng(4);
    std::normal_distribution<double> gauss(0.0, 1.0);
    std::vector<std::int16_t> x;
    x.reserve(1000 * static_cast<std::size_t>(kBlockLength));
    double phase = 0.0;
    for (int block = 0; block < 1000; ++block) {
        const int what = block / 10 % 5;
        const double hz = test::midiToHz(40 + block / 10 % 48);
        for (long i = 0; i < kBlockLength; ++i) {
            const double glide = what == 2 ? 1.0 + static_cast<double>(i) * 1e-5 : 1.0;
            phase += 2.0 * 3.141592653589793 * hz * glide / kSampleRate;
            double v = what == 3 ? 3000.0 * gauss(rng) : what == 4 ? 0.0 : 8000.0 * (std::sin(phase) + 0.4 * std::sin(2.0 * phase));
            if (what == 1) v *= std::exp(-static_cast<double>(i) / 2000.0);
            x.push_back(static_cast<std::int16_t>(std::lround(v)));
        }
    }
    return x;
}

}  // namespace

TEST(SessionAllocations, NoneAfterTheFirstBlock) {
    const auto sound = aThousandBlocks();
    for (const int hopMs : {kHopMaxMs, kHopWindowMs}) {
        for (const bool steady : {false, true}) {
            Options options;
            options.hopMs = hopMs;
            options.steady = steady;
            TuningSession session(options);
            // Pieces of a block reading once a block, of a hop reading every hop, as the recorder gives them.
            const auto piece = static_cast<std::size_t>(hopMs == kHopMaxMs ? kBlockLength : kBlockLength / 10);
            std::int64_t number = 1;
            for (std::size_t at = 0; at < static_cast<std::size_t>(kBlockLength); at += piece)
                session.feed(number++, std::span(sound).subspan(at, piece));
            int live = 0;
            const std::int64_t made = test::allocationsDuring([&] {
                for (std::size_t at = static_cast<std::size_t>(kBlockLength); at + piece <= sound.size(); at += piece) {
                    session.feed(number++, std::span(sound).subspan(at, piece));
                    for (const Reading& r : session.readings()) live += r.state == ReadingState::Live ? 1 : 0;
                }
            });
            EXPECT_EQ(made, 0) << "hop " << hopMs << " ms, steady " << steady;
            EXPECT_GT(live, hopMs == kHopMaxMs ? 200 : 2000) << "hop " << hopMs << " ms, steady " << steady;
        }
    }
}
