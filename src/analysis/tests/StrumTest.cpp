// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "analysis/Strum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>
#include <random>

#include "Strums.h"
#include "analysis/BlockAnalysis.h"

using namespace sonorel;

namespace {

constexpr double kE2 = 82.4069, kA2 = 110.0, kD3 = 146.8324, kG3 = 195.9977, kB3 = 246.9417, kE4 = 329.6276;
const std::vector<double> kGuitar{kE2, kA2, kD3, kG3, kB3, kE4};

double detuned(double hz, double cents) { return hz * std::exp2(cents / 1200.0); }
double centsOff(double hz, double reference) { return 1200.0 * std::log2(hz / reference); }

// The readings of the last block, after feeding all of `sound` block by block.
std::vector<StrumString> lastReading(StrumAnalyzer& analyzer, const std::vector<std::int16_t>& sound,
                                     std::int16_t noiseLevel = 500) {
    std::span<const StrumString> r;
    for (std::size_t at = 0; at < sound.size(); at += kBlockLength)
        r = analyzer.analyze(std::span(sound).subspan(at, kBlockLength), noiseLevel);
    return {r.begin(), r.end()};
}

}  // namespace

// Each case: the strings' offsets in cents, NAN for a silent string, and how many partials each
// has; every sounding one must be read within half a cent, every silent one (or one beyond the
// reach, or one whose every partial lies on another's) not at all.
TEST(Strum, ReadsEverySoundingStringAndNoSilentOne) {
    const struct {
        const char* what;
        std::vector<double> offsets;
        int partials = 12;
        bool e4Hidden = false;
    } cases[] = {
        {"all six, detuned", {-23.0, 14.0, 7.5, -11.0, 28.0, -5.0}},
        {"E4 silent: E2's fourth and A2's third partials lie on it", {-3.0, 4.0, 1.0, -2.0, 5.0, NAN}},
        {"B3 silent: E2's third partial lies on it", {6.0, -8.0, 3.0, 12.0, NAN, 20.0}},
        {"E2 silent: its comb must not take B3's and E4's place", {NAN, -8.0, 3.0, 12.0, 2.0, -20.0}},
        {"one string alone", {NAN, NAN, -17.0, NAN, NAN, NAN}},
        {"G3 80 cents flat: beyond the reach, not read", {-5.0, 9.0, -12.0, -80.0, 4.0, -20.0}},
        {"E4 within 2 cents of E2's fourth partial, read from its partials above E2's twelfth",
         {-10.0, 14.0, 7.5, -11.0, 28.0, -8.0}},
        {"E4 within a cent of E2's fourth partial, every partial on one of E2's: not read",
         {-10.0, 14.0, 7.5, -11.0, 28.0, -9.0}, 30, true},
        {"E4 6 cents off E2's fourth partial: read from the partials where they lie apart",
         {-10.0, 14.0, 7.5, -11.0, 28.0, -4.0}, 30},
    };
    for (const auto& c : cases) {
        std::vector<std::optional<double>> strings;
        for (std::size_t i = 0; i < kGuitar.size(); ++i)
            strings.push_back(std::isnan(c.offsets[i]) ? std::nullopt : std::optional(detuned(kGuitar[i], c.offsets[i])));
        StrumAnalyzer analyzer(kGuitar);
        ASSERT_TRUE(analyzer.fits());
        const auto r = lastReading(analyzer, test::strummed(strings, 5, 1, c.partials));
        for (std::size_t i = 0; i < kGuitar.size(); ++i) {
            const bool hidden = i == 5 && c.e4Hidden;
            const bool readable = !std::isnan(c.offsets[i]) && std::abs(c.offsets[i]) < kStrumReachCents && !hidden;
            ASSERT_EQ(r[i].found, readable) << c.what << ", string " << i;
            if (readable) {
                EXPECT_NEAR(centsOff(r[i].frequency, kGuitar[i]), c.offsets[i], 0.5) << c.what << ", string " << i;
            }
        }
    }
}

// Over a window of eight blocks (the long look) a string whose partials lie within the four
// blocks' resolution of a lower string's is told apart where they lie 3 cents apart, never read
// where they lie within a cent, and not read where it is silent, whatever the lower strings'
// partials there.
TEST(Strum, TheLongLookReadsAStringNearALowerStringsPartialOnlyWhereItIsToldApart) {
    const struct {
        const char* what;
        double e4;  // cents, NAN for silent
        bool read;
    } cases[] = {
        {"E4 3 cents off E2's fourth partial", -7.0, true},
        {"E4 a cent off E2's fourth partial", -9.0, false},
        {"E4 silent", NAN, false},
    };
    for (const auto& c : cases) {
        const std::vector<double> offsets{-10.0, 14.0, 7.5, -11.0, 28.0, c.e4};
        std::vector<std::optional<double>> strings;
        for (std::size_t i = 0; i < kGuitar.size(); ++i)
            strings.push_back(std::isnan(offsets[i]) ? std::nullopt : std::optional(detuned(kGuitar[i], offsets[i])));
        const auto sound = test::strummed(strings, 14, 1, 30);
        StrumAnalyzer analyzer(kGuitar);
        for (std::size_t b = 0; b < 14; ++b) {
            const auto r = analyzer.analyze(std::span(sound).subspan(b * kBlockLength, kBlockLength), 500);
            if (!c.read) {
                EXPECT_FALSE(r[5].found) << c.what << ", block " << b;
            } else if (r[5].found) {
                EXPECT_NEAR(centsOff(r[5].frequency, kE4), c.e4, 0.6) << c.what << ", block " << b;
            } else {
                EXPECT_LT(b, 7U) << c.what << ": not read once the eighth block fills the long look's window, block " << b;
            }
        }
    }
}

// An up stroke, 30 ms a string, each string sharp at first: three blocks after the onset's
// block, the second look's own window still holds the attacks and bears out neither D3 nor G3
// where the cancellation reads them (a few cents sharp there), and four blocks after it, E2,
// struck last, rings sharp in the window's first block; told of the onset, the analysis reads a
// window after the onset's block and confirms them, within a cent and a half of where they settle.
TEST(Strum, EarlyAfterAStrumTheSecondLookReadsAWindowAfterTheAttacks) {
    const std::vector<double> offsets{-23.0, 14.0, 7.5, -11.0, 28.0, -5.0};
    std::vector<std::optional<double>> upStroke;
    for (std::size_t i = kGuitar.size(); i-- > 0;) upStroke.push_back(detuned(kGuitar[i], offsets[i]));
    for (const unsigned seed : {1U, 2U, 3U}) {
        const auto sound = test::struckInTurn(upStroke, 30.0, 2, 7, 40.0, seed);
        StrumAnalyzer told(kGuitar), untold(kGuitar);
        for (std::size_t b = 0; b < 7; ++b) {
            if (b == 2) told.onset();
            const auto block = std::span(sound).subspan(b * kBlockLength, kBlockLength);
            const auto r = told.analyze(block, 500);
            const auto u = untold.analyze(block, 500);
            const auto strings = b == 5 ? std::vector<std::size_t>{2, 3} : b == 6 ? std::vector<std::size_t>{0}
                                                                                 : std::vector<std::size_t>{};
            for (const std::size_t i : strings) {  // D3 and G3, then E2
                EXPECT_FALSE(u[i].confirmed) << "seed " << seed << ", block " << b << ", string " << i;
                ASSERT_TRUE(r[i].found && r[i].confirmed) << "seed " << seed << ", block " << b << ", string " << i;
                EXPECT_NEAR(centsOff(r[i].frequency, kGuitar[i]), offsets[i], 1.5)
                    << "seed " << seed << ", block " << b << ", string " << i;
            }
        }
    }
}

// E4 6 cents off E2's fourth partial, which the second look's own window tells apart and the
// shorter windows early after an onset do not: told of an onset (the strings sounding since four
// blocks), the analysis still reads it, within a cent, in the blocks it takes the shorter look in.
TEST(Strum, AStringTheShorterWindowLeavesUnreadKeepsTheSecondLooksReading) {
    const std::vector<double> offsets{-10.0, 14.0, 7.5, -11.0, 28.0, -4.0};
    std::vector<std::optional<double>> strings;
    for (std::size_t i = 0; i < kGuitar.size(); ++i) strings.push_back(detuned(kGuitar[i], offsets[i]));
    const auto sound = test::strummed(strings, 9, 1, 30);
    StrumAnalyzer told(kGuitar), untold(kGuitar);
    for (std::size_t b = 0; b < 9; ++b) {
        if (b == 4) told.onset();
        const auto block = std::span(sound).subspan(b * kBlockLength, kBlockLength);
        const auto r = told.analyze(block, 500);
        const bool read = untold.analyze(block, 500)[5].found;
        if (b < 4) continue;  // the second look's window fills
        ASSERT_TRUE(read) << "block " << b;
        ASSERT_TRUE(r[5].found) << "block " << b;
        EXPECT_NEAR(centsOff(r[5].frequency, kE4), offsets[5], 1.0) << "block " << b;
    }
}

TEST(Strum, AQuietBlockAWindowNotYetFullAndAFreshStartReadNothing) {
    std::vector<std::optional<double>> strings(kGuitar.begin(), kGuitar.end());
    const auto sound = test::strummed(strings, 4);
    StrumAnalyzer analyzer(kGuitar);
    const auto first = analyzer.analyze(std::span(sound).first(kBlockLength), 500);
    for (const StrumString& s : first) EXPECT_FALSE(s.found);  // the window holds two blocks
    for (const StrumString& s : lastReading(analyzer, sound, 20000)) EXPECT_FALSE(s.found);  // under the gate
    EXPECT_TRUE(lastReading(analyzer, sound)[0].found);
    analyzer.reset();
    EXPECT_FALSE(analyzer.analyze(std::span(sound).first(kBlockLength), 500)[0].found);
}

TEST(Strum, AWindowHoldsEveryStringsPeriodOrTheSetIsRefused) {
    const std::vector<double> bass5{30.868, 41.203, 55.0, 73.416, 97.999};
    const StrumAnalyzer bass(bass5);
    EXPECT_TRUE(bass.fits());
    EXPECT_GE(bass.windowSamples(), 2U * kBlockLength);
    std::vector<double> low;  // twelve strings a quarter tone apart from 25 Hz: more than four blocks hold
    for (int i = 0; i < 12; ++i) low.push_back(25.0 * std::exp2(i / 24.0));
    EXPECT_FALSE(StrumAnalyzer(low).fits());
    EXPECT_FALSE(StrumAnalyzer(std::vector<double>{}).fits());
}

// In Drop D the low D's partials all lie on the D an octave up, give or take the detuning: a
// silent low D's comb can sit on the sounding D3 (twice its period) and read it, and a sounding
// low D must still be read when D3 is silent.
TEST(Strum, AnOctaveApartOnlyTheStringThatSoundsIsRead) {
    constexpr double kD2 = 73.4162;
    const std::vector<double> dropD{kD2, kA2, kD3, kG3, kB3, kE4};
    const struct {
        const char* what;
        std::vector<double> offsets;
    } cases[] = {
        {"D2 silent, D3 29 cents sharp", {NAN, -6.0, 29.0, -11.0, 8.0, 15.0}},
        {"D2 silent, D3 in tune", {NAN, 4.0, 0.0, -2.0, 8.0, -15.0}},
        {"D2 sounding, D3 silent", {-6.0, 20.0, NAN, -11.0, 8.0, 15.0}},
    };
    for (const auto& c : cases) {
        std::vector<std::optional<double>> strings;
        for (std::size_t i = 0; i < dropD.size(); ++i)
            strings.push_back(std::isnan(c.offsets[i]) ? std::nullopt : std::optional(detuned(dropD[i], c.offsets[i])));
        StrumAnalyzer analyzer(dropD);
        const auto r = lastReading(analyzer, test::strummed(strings, 5));
        for (std::size_t i : {0U, 2U}) {
            ASSERT_EQ(r[i].found, !std::isnan(c.offsets[i])) << c.what << ", string " << i;
            if (r[i].found) {
                EXPECT_NEAR(centsOff(r[i].frequency, dropD[i]), c.offsets[i], 0.5) << c.what << ", string " << i;
            }
        }
    }
}

// A sampled low D whose upper partials lie sharp of its fundamental (here 10 cents), with D3 on
// its second partial: D2's comb can settle on D3, whose partials are all D2's even ones, and
// D3's on D2's second partial, each reading the other's pitch. Neither string may read a number
// more than a few cents off what it reads alone (D2 as string mode reads it, its period weighing
// its sharp upper partials), whichever is read.
TEST(Strum, ACombOnAnotherStringsPartialsReadsNoWrongNumber) {
    constexpr double kD2 = 73.4162;
    const std::vector<double> dropD{kD2, kA2, kD3, kG3, kB3, kE4};
    const std::vector<double> offsets{14.0, 1.0, 25.5, -8.0, 6.0, -12.0};
    std::vector<std::optional<double>> others;
    for (std::size_t i = 0; i < dropD.size(); ++i)
        others.push_back(i == 0 ? std::nullopt : std::optional(detuned(dropD[i], offsets[i])));
    auto sound = test::strummed(others, 5);
    std::vector<std::int16_t> lowD(sound.size(), 0);
    const double f0 = detuned(kD2, offsets[0]);
    for (int h = 1; h <= 12; ++h) {
        const double hz = h == 1 ? f0 : h * detuned(f0, 10.0);
        for (std::size_t n = 0; n < sound.size(); ++n) {
            const double t = static_cast<double>(n) / kSampleRate + 0.3;
            const double v = 1500.0 / h * std::exp(-t / 2.0) * std::sin(2.0 * std::numbers::pi * hz * t + h);
            lowD[n] = static_cast<std::int16_t>(std::lround(lowD[n] + v));
        }
    }
    for (std::size_t n = 0; n < sound.size(); ++n) sound[n] = static_cast<std::int16_t>(sound[n] + lowD[n]);
    StrumAnalyzer analyzer(dropD);
    const auto r = lastReading(analyzer, sound);
    const double alone = centsOff(analyzeBlock(std::span(lowD).subspan(4 * kBlockLength, kBlockLength), 500).frequency, kD2);
    for (std::size_t i : {0U, 2U})
        if (r[i].found) {
            EXPECT_NEAR(centsOff(r[i].frequency, dropD[i]), i == 0 ? alone : offsets[i], 4.0) << "string " << i;
        }
}


// A3 lies on A2's second partial and on D2's third. With A2 silent, D2's partials still hide A3
// from the four blocks' look where the two lie 3 cents apart: the long look reads it once its
// window fills (it asks only that one of the lower strings the string lies on be read), and a
// silent A3 stays unread.
TEST(Strum, TheLongLookReadsAStringOnTheSeriesOfALowerStringThatSoundsWhileAnotherIsSilent) {
    constexpr double kD2 = 73.4162, kA3 = 220.0, kD4 = 293.6648;
    const std::vector<double> dadgad{kD2, kA2, kD3, kG3, kA3, kD4};
    for (const double a3 : {-5.0, double{NAN}}) {  // D2's third partial lies at -8 cents from A3's target
        const std::vector<double> offsets{-10.0, NAN, 5.0, 3.0, a3, 12.0};
        std::vector<std::optional<double>> strings;
        for (std::size_t i = 0; i < dadgad.size(); ++i)
            strings.push_back(std::isnan(offsets[i]) ? std::nullopt : std::optional(detuned(dadgad[i], offsets[i])));
        const auto sound = test::strummed(strings, 14, 1, 30);
        StrumAnalyzer analyzer(dadgad);
        for (std::size_t b = 0; b < 14; ++b) {
            const auto r = analyzer.analyze(std::span(sound).subspan(b * kBlockLength, kBlockLength), 500);
            EXPECT_FALSE(r[1].found) << "A2 silent, block " << b;
            if (std::isnan(a3)) {
                EXPECT_FALSE(r[4].found) << "A3 silent, block " << b;
            } else if (b >= 7) {
                ASSERT_TRUE(r[4].found) << "block " << b;
                EXPECT_NEAR(centsOff(r[4].frequency, kA3), a3, 0.6) << "block " << b;
            }
        }
    }
}

// In Drop D, D3 lies on D2's second partial, and the cancellation often cannot tell D2 from the
// D3 above it: D2 is then read by the second look alone. The long look starts from what both
// looks read, so such a D2 is fitted at its reading there and D3 read from what lies apart from
// it; searched afresh, the low string could give way and D3 read D2's second partial instead.
TEST(Strum, TheLongLookStartsFromWhatBothLooksRead) {
    constexpr double kD2 = 73.4162;
    const std::vector<double> dropD{kD2, kA2, kD3, kG3, kB3, kE4};
    const struct {
        double d2, d3;  // cents; D2's second partial lies at d2 cents from D3's target
    } cases[] = {{5.0, 0.0}, {14.0, 11.0}, {-10.0, -13.0}};
    for (const auto& c : cases) {
        const std::vector<double> offsets{c.d2, 1.0, c.d3, -8.0, 6.0, -12.0};
        std::vector<std::optional<double>> strings;
        for (std::size_t i = 0; i < dropD.size(); ++i) strings.push_back(detuned(dropD[i], offsets[i]));
        const auto sound = test::strummed(strings, 12, 1, 30);
        StrumAnalyzer analyzer(dropD);
        int longLooks = 0;  // D3's readings of the long look
        for (std::size_t b = 0; b < 12; ++b) {
            const auto r = analyzer.analyze(std::span(sound).subspan(b * kBlockLength, kBlockLength), 500);
            if (!r[2].found || !r[2].longLook) continue;
            ++longLooks;
            EXPECT_NEAR(centsOff(r[2].frequency, kD3), c.d3, 0.6) << "D2 " << c.d2 << ", D3 " << c.d3 << ", block " << b;
        }
        EXPECT_GE(longLooks, 3) << "D2 " << c.d2 << ", D3 " << c.d3;
    }
}

// A sampled string's partials lie a few cents either side of any smooth stretch, so the model of
// a low string leaves a little of each partial to its neighbours in the spectrum. E4, 10 cents off
// E2's fourth partial, is read from its clear partials, the nearest of which lie just beyond the
// window's resolution from E2's: those weigh less, the less they lie apart, and E4 reads within a
// fifth of a cent of its pitch whatever E2's partials do.
TEST(Strum, APartialJustClearOfAnotherStringsWeighsLessInTheReading) {
    const struct {
        double jitter;  // cents: how far E2's partials lie from its harmonic series, at random
        unsigned seed;
    } cases[] = {{1.0, 1}, {3.0, 3}};
    const std::vector<double> offsets{-10.0, 14.0, 7.5, -11.0, 28.0, 0.0};
    for (const auto& c : cases) {
        std::vector<std::optional<double>> others;
        for (std::size_t i = 0; i < kGuitar.size(); ++i)
            others.push_back(i == 0 ? std::nullopt : std::optional(detuned(kGuitar[i], offsets[i])));
        auto sound = test::strummed(others, 6, c.seed, 30);
        std::mt19937 rng(c.seed);
        std::normal_distribution<double> apart(0.0, c.jitter);
        const double f0 = detuned(kE2, offsets[0]);
        for (int h = 1; h <= 30; ++h) {
            const double hz = h * detuned(f0, h == 1 ? 0.0 : apart(rng));
            for (std::size_t n = 0; n < sound.size(); ++n) {
                const double t = static_cast<double>(n) / kSampleRate + 0.3;
                const double v = 1500.0 / h * std::exp(-t / 2.0) * std::sin(2.0 * std::numbers::pi * hz * t + h);
                sound[n] = static_cast<std::int16_t>(std::lround(sound[n] + v));
            }
        }
        StrumAnalyzer analyzer(kGuitar);
        for (std::size_t b = 0; b < 6; ++b) {
            const auto r = analyzer.analyze(std::span(sound).subspan(b * kBlockLength, kBlockLength), 500);
            if (b >= 3 && r[5].found) {
                EXPECT_NEAR(centsOff(r[5].frequency, kE4), offsets[5], 0.2) << "jitter " << c.jitter << ", block " << b;
            }
        }
    }
}

// A string alone, whose third partial lies on E4 (A2), asks no long look: the strum check reads a
// string alone as string mode does, and the long look would cost it half as much again.
TEST(Strum, AStringAloneAsksNoLongLook) {
    std::vector<std::optional<double>> strings(kGuitar.size());
    strings[1] = detuned(kA2, 6.0);
    const auto sound = test::strummed(strings, 12, 1, 30);
    StrumAnalyzer analyzer(kGuitar);
    for (std::size_t b = 0; b < 12; ++b) {
        const auto r = analyzer.analyze(std::span(sound).subspan(b * kBlockLength, kBlockLength), 500);
        EXPECT_FALSE(analyzer.lookedLong()) << "block " << b;
        EXPECT_EQ(r[1].found, b >= 1) << "block " << b;
        EXPECT_FALSE(r[5].found) << "block " << b;
    }
}
