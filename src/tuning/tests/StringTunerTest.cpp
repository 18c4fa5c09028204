// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "tuning/StringTuner.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace sonorel;
using namespace sonorel::tuning;

namespace {

constexpr std::int64_t kBlock = 4410;

double hzAt(int note, double cents, int a4 = 440) { return a4 * std::exp2((note - 69 + cents / 100.0) / 12.0); }

Reading live(double hz) {
    Reading r;
    r.status = BlockStatus::Pitch;
    r.state = ReadingState::Live;
    r.frequency = r.blockFrequency = hz;
    return r;
}

Reading held(double hz) {
    Reading r = live(hz);
    r.status = BlockStatus::Quiet;
    r.state = ReadingState::Held;
    return r;
}

const StringSet& set(const char* name) { return *findBuiltInStringSet(name); }

}  // namespace

TEST(StringTuner, NamesTheNearestStringAndPrefersTheSetsOctave) {
    const struct {
        const char* set;
        double hz;
        int string;
        double cents;
        int octaves;
    } cases[] = {
        {"guitar", hzAt(40, -12.0), 0, -12.0, 0},   // E2 a little flat
        {"guitar", hzAt(52, 3.0), 0, 3.0, -1},      // E3 read for the low E: no E3 string, E2 it is
        {"guitar", hzAt(51, 0.0), 2, 100.0, 0},     // D#3 lies nearest D3, not an octave away
        {"guitar", hzAt(49, 0.0), 2, -100.0, 0},    // C#3: D3, a semitone flat
        {"guitar-12", hzAt(52, 3.0), 1, 3.0, 0},    // E3 is a string of the 12-string
        {"ukulele", hzAt(67, 5.0), 0, 5.0, 0},      // the re-entrant G4 first in the row
        {"ukulele", hzAt(55, 5.0), 0, 5.0, 1},      // G3 on a high-G ukulele: its G4
        {"bass-5", hzAt(23, -20.0), 0, -20.0, 0},   // the low B
        {"guitar", hzAt(64, 49.0), 5, 49.0, 0},
    };
    for (const auto& c : cases) {
        const StringMatch m = nearestString(set(c.set), c.hz, 440);
        EXPECT_EQ(m.string, c.string) << c.set << " " << c.hz;
        EXPECT_NEAR(m.cents, c.cents, 1e-6) << c.set << " " << c.hz;
        EXPECT_EQ(m.octaves, c.octaves) << c.set << " " << c.hz;
    }
    EXPECT_EQ(nearestString(set("guitar"), 0.0, 440).string, -1);
    EXPECT_NEAR(nearestString(set("guitar"), hzAt(45, 0.0, 415), 415).cents, 0.0, 1e-9);  // A2 at A4 = 415
}

TEST(StringTuner, ALockedStringTakesReadingsUpToSixSemitonesAwayAndSaysWhichWayToTune) {
    StringTuner tuner(set("guitar"));
    tuner.lock(0);  // low E
    const struct {
        double hz;
        bool measured;
        double cents;
        TuneDirection direction;
    } cases[] = {
        {hzAt(40, -550.0), true, -550.0, TuneDirection::Up},   // far down: tune up
        {hzAt(40, 600.0), true, 600.0, TuneDirection::Down},   // six semitones up: tune down
        {hzAt(40, 1.5), true, 1.5, TuneDirection::InTune},
        {hzAt(64, 0.0), false, 0.0, TuneDirection::None},      // two octaves up: not this string
        {hzAt(52, -4.0), true, -4.0, TuneDirection::Up},       // read an octave up: still the low E
    };
    for (const auto& c : cases) {
        const StringReading& r = tuner.update(live(c.hz), kBlock);
        EXPECT_EQ(r.string, 0) << c.hz;  // the locked string stays lit
        EXPECT_EQ(r.measured, c.measured) << c.hz;
        EXPECT_EQ(r.direction, c.direction) << c.hz;
        if (c.measured) {
            EXPECT_NEAR(r.cents, c.cents, 1e-6) << c.hz;
        }
        EXPECT_NEAR(r.targetFrequency, 82.4069, 1e-4);
    }
    tuner.lock(9);  // outside the set: unlocks
    EXPECT_FALSE(tuner.locked());
    EXPECT_EQ(tuner.update(live(hzAt(45, -350.0)), kBlock).string, 0);  // unlocked: nearest is E2 again
}

TEST(StringTuner, AStringHeldInTuneForHalfASecondIsMarkedUntilItMovesAway) {
    StringTuner tuner(set("guitar"));
    for (int block = 1; block <= 4; ++block) tuner.update(live(hzAt(45, 1.9)), kBlock);  // A2
    EXPECT_FALSE(tuner.marked(1));                        // 0.4 s
    tuner.update(held(hzAt(45, 1.9)), kBlock);            // a pitchless block pauses the run
    EXPECT_FALSE(tuner.marked(1));
    tuner.update(live(hzAt(45, -1.0)), kBlock);           // 0.5 s of sound in tune
    EXPECT_TRUE(tuner.marked(1));
    EXPECT_TRUE(tuner.current().live);

    tuner.update(live(hzAt(40, 20.0)), kBlock);           // the low E now: A2 keeps its mark
    tuner.update(Reading{}, kBlock);                      // silence: nothing lit, the mark stays
    EXPECT_EQ(tuner.current().string, -1);
    EXPECT_TRUE(tuner.marked(1));
    EXPECT_FALSE(tuner.marked(0));

    tuner.update(live(hzAt(45, 8.0)), kBlock);            // a sharp attack does not take it
    tuner.update(live(hzAt(45, 8.0)), kBlock);
    EXPECT_TRUE(tuner.marked(1));
    tuner.update(live(hzAt(45, 8.0)), kBlock);            // 0.3 s out of tune: gone
    EXPECT_FALSE(tuner.marked(1));

    // A run broken by another string starts again.
    for (int block = 1; block <= 4; ++block) tuner.update(live(hzAt(50, 0.0)), kBlock);
    tuner.update(live(hzAt(55, 0.0)), kBlock);
    tuner.update(live(hzAt(50, 0.0)), kBlock);
    EXPECT_FALSE(tuner.marked(2));

    EXPECT_TRUE(tuner.setA4(442));                        // the targets move: the marks go
    EXPECT_FALSE(tuner.marked(1));
    EXPECT_FALSE(tuner.setA4(500));
    EXPECT_DOUBLE_EQ(tuner.targetFrequency(5), 442.0 * std::exp2(-5.0 / 12.0));
    EXPECT_DOUBLE_EQ(tuner.targetFrequency(6), 0.0);
}
