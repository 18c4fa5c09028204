// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
// The session reading every hop: one reading a hop whatever the pieces the sound comes in, each
// named with its time and its block, the first as soon as enough of the note has been heard, and
// the hold and gaps counted in time as with blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Tones.h"
#include "tuning/TuningSession.h"

using namespace sonorel;
using namespace sonorel::tuning;

namespace {

constexpr std::size_t kHop = 441;

Options everyHop(bool automatic = true) {
    Options o;
    o.hopMs = kHopWindowMs;
    o.autoNoiseLevel = automatic;
    o.noiseLevel = 0;
    return o;
}

// `seconds` of silence, then `hz` for the rest of `total` seconds.
std::vector<std::int16_t> toneAfter(double seconds, double hz, double total) {
    const auto start = static_cast<std::size_t>(std::lround(seconds * kSampleRate));
    const auto all = static_cast<std::size_t>(std::lround(total * kSampleRate));
    std::vector<std::int16_t> x(start, 0);
    const auto tone = test::sine(hz, 10000.0, all - start, 0.5);
    x.insert(x.end(), tone.begin(), tone.end());
    return x;
}

// Every reading the session gives for `x` fed in pieces of `piece` samples, numbered from 1.
std::vector<Reading> readAll(TuningSession& session, const std::vector<std::int16_t>& x, std::size_t piece) {
    std::vector<Reading> all;
    std::int64_t number = 0;
    for (std::size_t at = 0; at + piece <= x.size(); at += piece) {
        const Reading last = session.feed(++number, std::span(x).subspan(at, piece));
        const auto made = session.readings();
        all.insert(all.end(), made.begin(), made.end());
        if (!made.empty()) {
            EXPECT_EQ(last.frequency, made.back().frequency);
        }
    }
    return all;
}

}  // namespace

// Pieces of a hop, of five hops and of a block give the same readings: one a hop, timed by the
// hop's start, named with the block it lies in.
TEST(HopReading, OneReadingAHopWhateverThePieces) {
    const auto x = toneAfter(0.25, 440.0, 1.0);
    std::vector<std::vector<Reading>> runs;
    for (const std::size_t piece : {kHop, 5 * kHop, static_cast<std::size_t>(kBlockLength)}) {
        TuningSession session(everyHop());
        runs.push_back(readAll(session, x, piece));
    }
    ASSERT_EQ(runs[0].size(), 100U);
    for (const auto& run : runs) {
        ASSERT_EQ(run.size(), runs[0].size());
        for (std::size_t i = 0; i < run.size(); ++i) {
            EXPECT_NEAR(run[i].seconds, static_cast<double>(i) * 0.01, 1e-9);
            EXPECT_EQ(run[i].block, static_cast<std::int64_t>(i / 10) + 1);
            EXPECT_EQ(run[i].state, runs[0][i].state) << "hop " << i;
            EXPECT_EQ(run[i].frequency, runs[0][i].frequency) << "hop " << i;
        }
    }
}

// The first reading comes a few hops into the note (here 20 ms of A4 with the room's automatic
// gate), within a cent; from then on every hop reads it, and after it stops, the reading is held
// for the hold time and let go.
TEST(HopReading, ANoteShowsWithinHopsAndIsHeldAfterItStops) {
    auto x = toneAfter(0.3, 440.0, 1.0);
    x.resize(static_cast<std::size_t>(2.5 * kSampleRate), 0);  // 1.5 s of silence after 0.7 s of tone
    TuningSession session(everyHop());
    const auto run = readAll(session, x, kHop);
    std::size_t first = 0;
    while (first < run.size() && run[first].state != ReadingState::Live) ++first;
    ASSERT_LT(first, run.size());
    const double heard = run[first].seconds + 0.01 - 0.3;  // of the note when it was first read
    EXPECT_GT(heard, 0.0);
    EXPECT_LE(heard, 0.03);
    EXPECT_NEAR(test::centsBetween(run[first].frequency, 440.0), 0.0, 1.0);
    std::size_t live = 0, held = 0;
    for (std::size_t i = first; i < run.size(); ++i) {
        if (run[i].seconds < 0.99) {
            EXPECT_EQ(run[i].state, ReadingState::Live) << run[i].seconds;
            EXPECT_NEAR(test::centsBetween(run[i].frequency, 440.0), 0.0, 0.05) << run[i].seconds;
            ++live;
        } else if (run[i].seconds > 1.02 && run[i].seconds < 1.98) {
            EXPECT_EQ(run[i].state, ReadingState::Held) << run[i].seconds;
            ++held;
        } else if (run[i].seconds > 2.02) {
            EXPECT_EQ(run[i].state, ReadingState::None) << run[i].seconds;
        }
    }
    EXPECT_GT(live, 60U);
    EXPECT_GT(held, 90U);
}

// Pieces that never came, or came short, are sound missing: no hop is read across them, a short
// gap keeps the note (held, then read again), a gap longer than the hold time lets it go.
TEST(HopReading, MissingPiecesAreTimeWithoutSound) {
    const auto x = toneAfter(0.0, 220.0, 0.5);
    for (const std::int64_t missing : {3, 120}) {
        TuningSession session(everyHop(false));
        std::int64_t number = 0;
        for (std::size_t at = 0; at + kHop <= x.size(); at += kHop) session.feed(++number, std::span(x).subspan(at, kHop));
        ASSERT_EQ(session.reading().state, ReadingState::Live);
        number += missing;
        const Reading after = session.feed(++number, std::span(x).first(kHop));
        EXPECT_NEAR(after.seconds, static_cast<double>(number - 1) * 0.01, 1e-9);
        EXPECT_EQ(after.block, (number - 1) / 10 + 1);
        EXPECT_EQ(after.state, missing == 3 ? ReadingState::Held : ReadingState::None) << missing << " missing";
        std::size_t at = kHop;
        Reading r = after;
        while (r.state != ReadingState::Live && at + kHop <= x.size()) {
            r = session.feed(++number, std::span(x).subspan(at, kHop));
            at += kHop;
        }
        EXPECT_EQ(r.state, ReadingState::Live) << missing << " missing";
    }
    // A piece that came short is as much sound missing: the next is read where its number puts it.
    TuningSession session(everyHop(false));
    session.feed(1, std::span(x).first(kHop));
    session.feed(2, std::span(x).first(1));
    const Reading r = session.feed(3, std::span(x).first(kHop));
    EXPECT_EQ(session.readings().size(), 1U);
    EXPECT_NEAR(r.seconds, 0.02, 1e-9);
}

// Back to one reading a block: the block is read as it is, as before.
TEST(HopReading, AHopOfABlockReadsEachBlockAsItIs) {
    TuningSession session(everyHop(false));
    EXPECT_EQ(session.hopSamples(), kHop);
    session.setHop(kHopMaxMs);
    EXPECT_EQ(session.hopSamples(), static_cast<std::size_t>(kBlockLength));
    session.setHop(1);
    EXPECT_EQ(session.options().hopMs, kHopMinMs);
    session.setHop(kHopMaxMs);
    const auto block = test::sine(440.0);
    const Reading r = session.feed(1, block);
    EXPECT_EQ(session.readings().size(), 1U);
    EXPECT_EQ(r.frequency, analyzeBlock(block, 0).frequency);
}
