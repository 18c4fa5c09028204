// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
// The octave choice's rules, each tried on both sides of its edge.
#include "analysis/PeriodChoice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "Tones.h"
#include "analysis/BlockAnalysis.h"

using namespace sonorel;

namespace {

constexpr long kShort = 100;           // the shorter candidate period, samples
constexpr long kLong = 2 * kShort;     // an octave below
constexpr std::size_t kWindow = 4000;  // what choosePeriod compares: whole periods of every partial

// A sound whose unrepeated part (1 - n, n the normalised square difference) is exactly
// `atShort` at lag kShort and `atLong` at lag kLong. Over whole periods, sines of different
// frequencies do not correlate, and a sine of period T correlates with itself at lag L as
// cos(2 pi L / T). Shares of the power (summing to 1):
//   a at period kShort:                     repeats at both lags
//   b at period kLong:                      repeats at kLong, inverted at kShort
//   c at periods 2 kLong (3/4 of c) and 2 kLong / 3 (1/4): inverted at kLong, uncorrelated at
//     kShort, where their slopes cancel, so n peaks exactly on both candidates.
// Then 1 - n(kLong) = 2c and 1 - n(kShort) = 2b + c.
std::vector<double> repeatingWith(double atShort, double atLong) {
    const double c = atLong / 2.0;
    const double b = (atShort - c) / 2.0;
    const double a = 1.0 - b - c;
    const struct {
        double share;
        double period;
    } parts[] = {{a, kShort}, {b, kLong}, {0.75 * c, 2.0 * kLong}, {0.25 * c, 2.0 * kLong / 3.0}};
    // choosePeriod reads the window and the same length a candidate (and its neighbour) later.
    std::vector<double> y(kWindow + kLong + 4);
    for (std::size_t i = 0; i < y.size(); ++i) {
        for (const auto& p : parts) {
            y[i] += 10000.0 * std::sqrt(2.0 * p.share) * std::sin(2.0 * std::numbers::pi * static_cast<double>(i) / p.period + 0.7);
        }
    }
    return y;
}

enum class Held { None, Short, Long };
enum class Chosen { None, Short, Long };

Chosen choose(double atShort, double atLong, Held held, bool settled) {
    const std::vector<double> y = repeatingWith(atShort, atLong);
    const detector::PitchDip dip{static_cast<float>(kSampleRate) / kShort, kShort - 1, kShort + 1, detector::DipOutcome::Found};
    const Candidate candidates[] = {{kShort, 1.0}, {kLong, 2.0}};
    const double heldLag = held == Held::Short ? kShort : held == Held::Long ? kLong : 0.0;
    // A cutoff low enough that peaks are found by parabola, as for notes below about 1 kHz.
    const PeriodChoice choice = choosePeriod(y, dip, candidates, heldLag, settled, 0.05);
    if (choice.lag == 0.0) return Chosen::None;
    if (std::abs(choice.lag - kShort) < 0.01) return Chosen::Short;
    if (std::abs(choice.lag - kLong) < 0.01) return Chosen::Long;
    ADD_FAILURE() << "chose a lag of " << choice.lag;
    return Chosen::None;
}

struct Case {
    const char* what;
    double atShort, atLong;  // 1 - n at each candidate
    Held held;
    bool settled;
    Chosen chosen;
};

void expectChoices(std::span<const Case> cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(choose(c.atShort, c.atLong, c.held, c.settled), c.chosen)
            << c.what << " (1 - n: " << c.atShort << " at the short period, " << c.atLong << " at the long)";
    }
}

}  // namespace

// The shorter period is the note's when it repeats nearly as well as the longer one: within
// 1.5 times its unrepeated part plus 0.005. When it repeats well (unrepeated 0.1 or less), but
// not that well, though within 10 times plus 0.005, the octave is in doubt: no reading.
TEST(PeriodChoice, AShortPeriodThatRepeatsWellButClearlyLessWellLeavesNoReading) {
    const Case cases[] = {
        {"nearly as well: the shorter", 0.0195, 0.01, Held::None, false, Chosen::Short},
        {"just less well: in doubt", 0.0205, 0.01, Held::None, false, Chosen::None},
        {"well, though less well: in doubt", 0.065, 0.01, Held::None, false, Chosen::None},
        {"just within 0.1: in doubt", 0.095, 0.015, Held::None, false, Chosen::None},
        {"just beyond 0.1: the longer", 0.105, 0.015, Held::None, false, Chosen::Long},
        {"just within ten times: in doubt", 0.05, 0.005, Held::None, false, Chosen::None},
        {"just beyond ten times: the longer", 0.06, 0.005, Held::None, false, Chosen::Long},
        {"the held note settles the doubt: the shorter", 0.065, 0.01, Held::Short, false, Chosen::Short},
        {"the held note settles the doubt: the longer", 0.065, 0.01, Held::Long, false, Chosen::Long},
    };
    expectChoices(cases);
}

// The held note's unrepeated part counts at 3/4: a shorter period takes over from it within
// 1.5 * 3/4 of it plus 0.005, and once it has settled within 1.5 * 3/4 of it plus 0.0002.
TEST(PeriodChoice, AHeldNoteKeepsItsOctaveUnlessAShorterPeriodRepeatsAlmostAsWell) {
    const Case cases[] = {
        // 1.5 * 0.75 * 0.04 + 0.005 = 0.05
        {"not held: the shorter", 0.0505, 0.04, Held::None, false, Chosen::Short},
        {"held, within its weight: the shorter", 0.0495, 0.04, Held::Long, false, Chosen::Short},
        {"held, beyond its weight: the held", 0.0505, 0.04, Held::Long, false, Chosen::Long},
        // A held note that repeats perfectly: 0 + 0.0002 once settled, 0 + 0.005 before.
        {"settled, within 0.0002: the shorter", 0.00015, 0.0, Held::Long, true, Chosen::Short},
        {"settled, beyond 0.0002: the held", 0.00025, 0.0, Held::Long, true, Chosen::Long},
        {"not yet settled: the shorter", 0.00025, 0.0, Held::Long, false, Chosen::Short},
        {"not yet settled, beyond 0.005: the held", 0.0055, 0.0, Held::Long, false, Chosen::Long},
    };
    expectChoices(cases);
}

// A held note settles once it has been read three blocks in a row. A tone at 441 Hz with a faint
// partial an octave below (the sound repeats at 100 samples to 1 - n of about 0.002, perfectly at
// 200): while 220.5 Hz has been held two blocks the shorter period takes over, from the third on
// it does not.
TEST(PeriodChoice, AHeldNoteSettlesOnItsThirdBlock) {
    std::vector<std::int16_t> x(test::kBlockSamples);
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = 2.0 * std::numbers::pi * static_cast<double>(i) / kShort;
        x[i] = static_cast<std::int16_t>(std::lround(10000.0 * std::sin(t) + 320.0 * std::sin(t / 2.0 + 1.0)));
    }
    const double upper = static_cast<double>(kSampleRate) / kShort;
    const double lower = static_cast<double>(kSampleRate) / kLong;
    const struct {
        HeldNote held;
        double reads;
    } cases[] = {{{}, upper}, {{lower, 1}, upper}, {{lower, 2}, upper}, {{lower, 3}, lower}, {{lower, 9}, lower}};
    for (const auto& c : cases) {
        const BlockResult r = analyzeBlock(x, 0, c.held);
        ASSERT_EQ(r.status, BlockStatus::Pitch) << c.held.blocks;
        EXPECT_NEAR(centsBetween(r.frequency, c.reads), 0.0, 1.0) << "held " << c.held.blocks << " blocks";
    }
}
