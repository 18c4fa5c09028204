// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
// Reading the sound as it comes, every hop: the window follows the note, a note is read as soon
// as enough of it has been heard to be sure of its octave, and never between two notes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "HopReader.h"
#include "Tones.h"
#include "analysis/BlockAnalysis.h"

using namespace sonorel;
using sonorel::test::centsBetween;

namespace {

constexpr std::size_t kHop = test::kHopSamples;

std::vector<test::HopReading> readEveryHop(const std::vector<std::int16_t>& x) {
    PitchAnalyzer analyzer;
    return test::readEveryHop(analyzer, x);
}

// `tone` placed after `silence` samples of silence.
std::vector<std::int16_t> after(std::size_t silence, const std::vector<std::int16_t>& tone) {
    std::vector<std::int16_t> x(silence, 0);
    x.insert(x.end(), tone.begin(), tone.end());
    return x;
}

}  // namespace

// The first reading of a note comes once the window could hold its octave below twice over
// (four periods, and the filter's and the peaks' room), at the first hop after that, and it is
// the note's own pitch to a cent; before the note, nothing is read.
TEST(SlidingAnalysis, ANoteIsReadAsSoonAsItsOctaveBelowCouldBeWeighed) {
    std::mt19937 rng(5);
    for (const double hz : {82.41, 220.0, 440.0, 1046.5}) {
        const double lag = kSampleRate / hz;
        const long enough = std::lround(4.0 * lag) + 100;  // samples of the note before it can be read
        for (int kind = 0; kind < 2; ++kind) {
            for (long offset = 0; offset < static_cast<long>(kHop); offset += 49) {
                const long onset = 4 * static_cast<long>(kHop) + offset;
                const auto tone = kind == 0 ? test::sine(hz, 10000.0, kBlockLength)
                                            : test::harmonic(hz, true, 10000.0, kBlockLength, rng);
                const auto readings = readEveryHop(after(static_cast<std::size_t>(onset), tone));
                const auto first = std::find_if(readings.begin(), readings.end(),
                                                [](const test::HopReading& h) { return h.result.status == BlockStatus::Pitch; });
                ASSERT_NE(first, readings.end()) << hz << " Hz from " << onset;
                EXPECT_GT(first->end, onset) << hz << " Hz: read before it sounded";
                EXPECT_LE(first->end - onset, enough + static_cast<long>(kHop)) << hz << " Hz from " << onset;
                EXPECT_NEAR(centsBetween(first->result.frequency, hz), 0.0, 1.0) << hz << " Hz from " << onset;
                for (auto h = readings.begin(); h != first; ++h) EXPECT_NE(h->result.status, BlockStatus::Pitch);
            }
        }
    }
}

// A note whose fundamental is weak repeats nearly as well at half its period: its first reading is
// the note's own octave, as a whole block of it reads, not the octave above that a window too
// short to hold the note's period twice would give.
TEST(SlidingAnalysis, TheFirstReadingOfAWeakFundamentalIsItsOwnOctave) {
    for (const double weak : {0.1, 0.3, 0.5}) {
        for (const double hz : {110.0, 220.0, 440.0}) {
            const std::vector<double> amplitudes{0.0, weak, 1.0, 0.0, 0.5, 0.0, 0.3};
            const std::vector<double> phases{0.0, 0.3, 1.1, 0.0, 2.0, 0.0, 0.7};
            const auto tone = test::partials(hz, amplitudes, phases, 10000.0, kBlockLength);
            ASSERT_NEAR(centsBetween(analyzeBlock(tone, 0).frequency, hz), 0.0, 0.1) << hz << " Hz, fundamental " << weak;
            for (std::size_t offset = 0; offset < kHop; offset += 21) {
                for (const test::HopReading& h : readEveryHop(after(2000 + offset, tone))) {
                    if (h.result.status != BlockStatus::Pitch) continue;
                    EXPECT_NEAR(centsBetween(h.result.frequency, hz), 0.0, 1.0)
                        << hz << " Hz, fundamental " << weak << ", from " << 2000 + offset << ": first read at " << h.end;
                    break;
                }
            }
        }
    }
}

// Once the note is held, every hop reads it through the window made for it, as precisely as
// a block does on clean tones.
TEST(SlidingAnalysis, EveryHopOfAHeldNoteReadsItsPitch) {
    std::mt19937 rng(9);
    for (const double hz : {41.2, 82.41, 110.0, 440.0, 1046.5, 4186.0}) {
        for (int kind = 0; kind < 3; ++kind) {
            const auto tone = kind == 0 ? test::sine(hz, 10000.0, 3 * kBlockLength)
                                        : test::harmonic(hz, kind == 1, 10000.0, 3 * kBlockLength, rng);
            const auto readings = readEveryHop(tone);
            int read = 0, hops = 0;
            for (const test::HopReading& h : readings) {
                if (h.end < kBlockLength) continue;  // the note has sounded a block
                ++hops;
                if (h.result.status != BlockStatus::Pitch) continue;
                ++read;
                EXPECT_NEAR(centsBetween(h.result.frequency, hz), 0.0, 0.05) << hz << " Hz, kind " << kind << ", hop to " << h.end;
            }
            // The lowest notes' blocks may be dropped by the steadiness test, as whole blocks are.
            EXPECT_GE(read, hz < 50.0 ? hops / 2 : hops) << hz << " Hz, kind " << kind;
        }
    }
    EXPECT_EQ(noteWindow(kSampleRate / 440.0), kShortestWindow);
    EXPECT_EQ(noteWindow(kSampleRate / 220.0), 1668U);
    EXPECT_EQ(noteWindow(kSampleRate / 41.2), static_cast<std::size_t>(kBlockLength));
    EXPECT_EQ(noteWindow(0.0), static_cast<std::size_t>(kBlockLength));
}

// A new note taken without a break (legato) is read within a block, and no hop reads a pitch
// between the two notes.
TEST(SlidingAnalysis, ANoteChangeIsFollowedAndNeverReadBetweenTheNotes) {
    const struct {
        double from, to;
    } changes[] = {{440.0, 493.88}, {440.0, 220.0}, {220.0, 440.0}, {110.0, 82.41}, {82.41, 110.0}, {1046.5, 987.77}};
    for (const auto& c : changes) {
        std::vector<std::int16_t> x(3 * kBlockLength);
        double phase = 0.4;
        const long change = 3 * kBlockLength / 2 + 123;
        for (long i = 0; i < static_cast<long>(x.size()); ++i) {
            phase += 2.0 * std::numbers::pi * (i < change ? c.from : c.to) / kSampleRate;
            x[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(std::lround(10000.0 * std::sin(phase)));
        }
        long followed = -1;
        for (const test::HopReading& h : readEveryHop(x)) {
            if (h.result.status != BlockStatus::Pitch) continue;
            const double toOld = std::abs(centsBetween(h.result.frequency, c.from));
            const double toNew = std::abs(centsBetween(h.result.frequency, c.to));
            EXPECT_LT(std::min(toOld, toNew), 0.5) << c.from << " -> " << c.to << " at " << h.end;
            if (followed < 0 && h.end > change && toNew < 0.5) followed = h.end - change;
        }
        EXPECT_GT(followed, 0) << c.from << " -> " << c.to;
        EXPECT_LE(followed, kBlockLength) << c.from << " -> " << c.to;
    }
}

// Where the sound heard now starts: after the latest 10 ms at or below the noise level, or 30 dB
// below the latest hop; nothing at all when the latest hop is below the noise level.
TEST(SlidingAnalysis, TheSoundHeardStartsAfterTheLatestQuiet) {
    std::mt19937 rng(2);
    std::normal_distribution<double> gauss(0.0, 1.0);
    const auto tone = test::sine(440.0, 10000.0, 2000, 1.0);
    std::vector<std::int16_t> room(3000);
    for (auto& v : room) v = static_cast<std::int16_t>(std::lround(50.0 * gauss(rng)));  // 46 dB below the tone
    std::vector<std::int16_t> gapped = test::sine(440.0, 10000.0, 3000);
    std::fill(gapped.begin() + 1000, gapped.begin() + 1300, std::int16_t{0});  // 7 ms: no break
    // Two breaks of exactly 10 ms: the later one is where the sound heard starts.
    std::vector<std::int16_t> twoBreaks = tone;
    for (int k = 0; k < 2; ++k) {
        const auto next = after(kQuietRun, tone);
        twoBreaks.insert(twoBreaks.end(), next.begin(), next.end());
    }
    std::vector<std::int16_t> roomThenTone = room;
    roomThenTone.insert(roomThenTone.end(), tone.begin(), tone.end());
    const struct {
        const char* what;
        std::vector<std::int16_t> recent;
        std::int16_t noiseLevel;
        std::size_t heard;
    } cases[] = {
        {"silence", std::vector<std::int16_t>(3000, 0), 0, 0},
        {"a tone after silence", after(2500, tone), 0, 2000},
        {"a tone after the room's noise", roomThenTone, 0, 2000},
        {"the room's noise under the noise level", room, 500, 0},
        {"a tone throughout", test::sine(440.0, 10000.0, 3000), 0, 3000},
        {"a gap shorter than 10 ms", gapped, 0, 3000},
        {"two breaks of 10 ms", twoBreaks, 0, 2000},
        {"a break of 10 ms at the very start", after(kQuietRun, tone), 0, 2000},
        {"less than 10 ms of anything", test::sine(440.0, 10000.0, 300), 0, 300},
        {"a tone below the noise level", after(1000, test::sine(440.0, 400.0, 2000)), 500, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(soundingLength(c.recent, kHop, c.noiseLevel), c.heard) << c.what;
}
