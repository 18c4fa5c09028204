// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "tuning/StrumCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "Strums.h"
#include "tuning/StringTuner.h"

using namespace sonorel;
using namespace sonorel::tuning;

namespace {

double hzAt(int note, double cents, int a4 = 440) { return a4 * std::exp2((note - 69 + cents / 100.0) / 12.0); }

// Feeds `sound` block by block to a session and the check; returns each block's readings.
std::vector<std::vector<StrumReading>> run(StrumCheck& check, const std::vector<std::int16_t>& sound,
                                           std::vector<Reading>* singles = nullptr) {
    TuningSession session;
    std::vector<std::vector<StrumReading>> out;
    for (std::size_t at = 0; at + kBlockLength <= sound.size(); at += kBlockLength) {
        const auto block = std::span(sound).subspan(at, kBlockLength);
        const Reading single = session.feed(block);
        if (singles) singles->push_back(single);
        const auto r = check.update(block, 500, single);
        out.emplace_back(r.begin(), r.end());
    }
    return out;
}

}  // namespace

TEST(StrumCheck, ReadsEachStringFromItsTargetOnceTheBlocksSinceTheStrumAgree) {
    const std::vector<double> offsets{-23.0, 14.0, 7.5, -11.0, 28.0, -5.0};
    std::vector<std::optional<double>> strings;
    for (std::size_t i = 0; i < offsets.size(); ++i) strings.push_back(hzAt(defaultStringSet().notes[i], offsets[i], 442));
    StrumCheck check(defaultStringSet(), 442);
    const auto blocks = run(check, test::strummed(strings, 4));
    // The strum starts with the first block and the window fills with the second, the first
    // reading since the onset: the third, agreeing with it, is the first shown.
    for (std::size_t b = 0; b < 2; ++b)
        for (const StrumReading& s : blocks[b]) EXPECT_FALSE(s.measured) << b;
    for (std::size_t b = 2; b < blocks.size(); ++b)
        for (std::size_t i = 0; i < offsets.size(); ++i) {
            ASSERT_TRUE(blocks[b][i].measured) << b << " " << i;
            EXPECT_NEAR(blocks[b][i].cents, offsets[i], 0.5) << b << " " << i;
        }
    check.release();
    EXPECT_FALSE(check.current()[0].measured);
    EXPECT_FALSE(check.setA4(400));
}

// A strum after a quiet one, three strings tuned otherwise in between: the readings before its
// onset neither vouch for the new ones (not even where a string kept its pitch) nor hold them
// back, and the onset block's window, which holds both strums, counts for nothing.
TEST(StrumCheck, AStrumStartsTheHistoryAgain) {
    const std::vector<double> before{-12.0, 25.0, -15.0, 16.0, 10.0, 12.0};
    const std::vector<double> after{-4.0, -6.0, 4.0, 16.0, 10.0, 12.0};
    std::vector<std::optional<double>> first, second;
    for (std::size_t i = 0; i < before.size(); ++i) {
        first.push_back(hzAt(defaultStringSet().notes[i], before[i]));
        second.push_back(hzAt(defaultStringSet().notes[i], after[i]));
    }
    std::vector<std::int16_t> sound = test::strummed(first, 8);
    for (std::int16_t& v : sound) v = static_cast<std::int16_t>(v / 4);
    const std::vector<std::int16_t> strum = test::strummed(second, 5, 2);
    sound.insert(sound.end(), strum.begin(), strum.end());
    StrumCheck check;
    const auto blocks = run(check, sound);
    for (std::size_t i = 0; i < before.size(); ++i) {
        ASSERT_TRUE(blocks[7][i].measured) << i;
        EXPECT_NEAR(blocks[7][i].cents, before[i], 0.5) << i;
    }
    for (std::size_t b = 8; b < 10; ++b)
        for (const StrumReading& s : blocks[b]) EXPECT_FALSE(s.measured) << b;
    // A string is shown from the block after its first reading since the onset: some in the
    // block after that, every one in the next.
    for (std::size_t b = 10; b < blocks.size(); ++b)
        for (std::size_t i = 0; i < after.size(); ++i) {
            if (b > 10) {
                ASSERT_TRUE(blocks[b][i].measured) << b << " " << i;
            }
            if (blocks[b][i].measured) {
                EXPECT_NEAR(blocks[b][i].cents, after[i], 0.5) << b << " " << i;
            }
        }
}

// A strum from silence, its strings struck 10 ms apart, from the start of the second block or
// from its middle, where the gate, which looks at a block's first quarter, holds that block back
// and the strum starts with the third. The analysis first reads the block after the onset's,
// where some strings' readings still wander; in the next, the first whose window lies wholly
// after the onset block, a reading both looks agree on is shown at once: five of the six strings
// (E2's partials are not yet confirmed), and from the block after every one.
TEST(StrumCheck, EarlyAfterAStrumAReadingBothLooksAgreeOnIsShownAtOnce) {
    const std::vector<double> offsets{-23.0, 14.0, 7.5, -11.0, 28.0, -5.0};
    struct Case {
        std::size_t start;  // samples
        std::size_t onset;  // the block the strum starts with
    };
    for (const Case c : {Case{kBlockLength, 1}, Case{kBlockLength + kBlockLength / 2, 2}}) {
        std::vector<std::int16_t> sound(9 * kBlockLength, 0);
        for (std::size_t i = 0; i < offsets.size(); ++i) {
            std::vector<std::optional<double>> one(offsets.size());
            one[i] = hzAt(defaultStringSet().notes[i], offsets[i]);
            const std::vector<std::int16_t> string = test::strummed(one, 9, static_cast<unsigned>(i + 1));
            const std::size_t at = c.start + i * 441;
            for (std::size_t n = 0; n + at < sound.size(); ++n)
                sound[n + at] = static_cast<std::int16_t>(sound[n + at] + string[n]);
        }
        StrumCheck check;
        const auto blocks = run(check, sound);
        for (std::size_t b = 0; b < c.onset + 2; ++b)
            for (const StrumReading& s : blocks[b]) EXPECT_FALSE(s.measured) << c.start << " " << b;
        for (std::size_t b = c.onset + 2; b < blocks.size(); ++b) {
            std::size_t shown = 0;
            for (std::size_t i = 0; i < offsets.size(); ++i) {
                if (!blocks[b][i].measured) continue;
                ++shown;
                EXPECT_NEAR(blocks[b][i].cents, offsets[i], 0.5) << c.start << " " << b << " " << i;
            }
            EXPECT_GE(shown, b == c.onset + 2 ? offsets.size() - 1 : offsets.size()) << c.start << " " << b;
        }
    }
}

// An up stroke, 30 ms a string, each string sharp at first: the onset tells the analysis to look
// after the attacks, so three blocks after the onset's block D3 and G3, whose readings the block
// before (the attacks still in its window) does not bear out, are shown, near where they settle.
TEST(StrumCheck, TheStrumsOnsetLetsTheAnalysisLookAfterTheAttacks) {
    const std::vector<double> offsets{-23.0, 14.0, 7.5, -11.0, 28.0, -5.0};
    std::vector<std::optional<double>> upStroke;
    for (std::size_t i = offsets.size(); i-- > 0;) upStroke.push_back(hzAt(defaultStringSet().notes[i], offsets[i]));
    for (const unsigned seed : {1U, 2U, 3U}) {
        StrumCheck check;
        const auto blocks = run(check, test::struckInTurn(upStroke, 30.0, 2, 6, 40.0, seed));
        for (const std::size_t i : {2U, 3U}) {  // D3, G3
            ASSERT_TRUE(blocks[5][i].measured) << "seed " << seed << ", string " << i;
            EXPECT_NEAR(blocks[5][i].cents, offsets[i], 1.5) << "seed " << seed << ", string " << i;
        }
    }
}

// A string tuned as it sounds: E4, which the analysis reads from its partials alone (E2's fourth
// lies 7 cents below it at first), glides up 1.7 cents a block. Once shown, it stays shown in
// every block, though the reading two blocks before lies further than 3 cents from each.
TEST(StrumCheck, AStringShownStaysShownWhileItsReadingMovesLittleFromBlockToBlock) {
    const std::vector<double> offsets{-10.0, 14.0, 7.5, -11.0, 28.0, -3.0};
    constexpr double kGlide = 1.7;  // cents a block
    constexpr std::size_t kBlocks = 11;
    std::vector<std::optional<double>> others;
    for (std::size_t i = 0; i + 1 < offsets.size(); ++i) others.push_back(hzAt(defaultStringSet().notes[i], offsets[i]));
    others.push_back(std::nullopt);
    std::vector<std::int16_t> sound = test::strummed(others, kBlocks);
    const double start = hzAt(defaultStringSet().notes[5], offsets[5]);
    for (int h = 1; h <= 12 && start * h < 10000.0; ++h) {
        double phase = 0.3 * h;
        for (std::size_t n = 0; n < sound.size(); ++n) {
            const double t = static_cast<double>(n) / 44100.0 + 0.3;
            phase += 2.0 * std::numbers::pi * h * start * std::exp2(kGlide * static_cast<double>(n) / kBlockLength / 1200.0) / 44100.0;
            sound[n] = static_cast<std::int16_t>(sound[n] + std::lround(1500.0 / h * std::exp(-t / 2.0) * std::sin(phase)));
        }
    }
    StrumCheck check;
    const auto blocks = run(check, sound);
    std::size_t first = 0;
    while (first < blocks.size() && !blocks[first][5].measured) ++first;
    ASSERT_LT(first, 7u);
    for (std::size_t b = first; b < blocks.size(); ++b) {
        ASSERT_TRUE(blocks[b][5].measured) << b;
        // The reading of its partials is that of their four-block window, centred a block before.
        EXPECT_NEAR(blocks[b][5].cents, offsets[5] + kGlide * (static_cast<double>(b) - 1.0), 0.6) << b;
    }
}

TEST(StrumCheck, ASingleStringIsReadAsStringModeReadsIt) {
    const StringSet& ukulele = *findBuiltInStringSet("ukulele");
    StrumCheck check(ukulele);
    std::vector<Reading> singles;
    const auto blocks = run(check, test::strummed({std::nullopt, hzAt(60, 12.0), std::nullopt, std::nullopt}, 5), &singles);
    for (std::size_t b = 2; b < blocks.size(); ++b) {
        ASSERT_TRUE(blocks[b][1].measured) << b;
        EXPECT_DOUBLE_EQ(blocks[b][1].cents, nearestString(ukulele, singles[b].frequency, 440).cents);
        EXPECT_FALSE(blocks[b][0].measured || blocks[b][2].measured || blocks[b][3].measured);
    }

    // B3 alone on a guitar: E2's period is three of B3's, yet E2 is silent.
    StrumCheck guitar;
    singles.clear();
    const auto b3 = run(guitar, test::strummed({std::nullopt, std::nullopt, std::nullopt, std::nullopt, hzAt(59, -6.0), std::nullopt}, 5), &singles);
    for (std::size_t b = 2; b < b3.size(); ++b) {
        EXPECT_FALSE(b3[b][0].measured) << b;
        ASSERT_TRUE(b3[b][4].measured) << b;
        EXPECT_NEAR(b3[b][4].cents, -6.0, 0.1);
    }
}

// E4 3 cents off E2's fourth partial: the analysis's long look reads it from the eighth block
// on, the four-block look once (the ninth) in between. A reading of the long look alone is shown
// only once all three blocks before agree: first in the eleventh block, not the tenth, where
// two do.
TEST(StrumCheck, AReadingOfTheLongLookAloneWaitsForEveryBlockBeforeToAgree) {
    const std::vector<double> offsets{-10.0, 14.0, 7.5, -11.0, 28.0, -7.0};
    std::vector<std::optional<double>> strings;
    for (std::size_t i = 0; i < offsets.size(); ++i) strings.push_back(hzAt(defaultStringSet().notes[i], offsets[i]));
    StrumCheck check;
    const auto blocks = run(check, test::strummed(strings, 14, 1, 30));
    EXPECT_FALSE(blocks[9][5].measured);
    for (std::size_t b = 10; b < blocks.size(); ++b) {
        ASSERT_TRUE(blocks[b][5].measured) << b;
        EXPECT_NEAR(blocks[b][5].cents, -7.0, 0.6) << b;
    }
}

