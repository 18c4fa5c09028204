// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "display/DisplayGeometry.h"
#include "display/ReadingRest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace sonorel::display;

TEST(MeterGeometry, NeedleFollowsCentsAndStopsAtTheEnds) {
    struct Row {
        double cents;
        double fraction;
    };
    const Row rows[] = {{0.0, 0.0},   {25.0, 0.5},  {-50.0, -1.0}, {49.9, 0.998},
                        {80.0, 1.0},  {-200.0, -1.0}, {std::numeric_limits<double>::quiet_NaN(), 0.0},
                        {std::numeric_limits<double>::infinity(), 0.0}};
    for (const Row& r : rows) {
        EXPECT_NEAR(needleFraction(r.cents), r.fraction, 1e-9) << r.cents;
        EXPECT_NEAR(needleAngleDegrees(r.cents, 45.0), 45.0 * r.fraction, 1e-9) << r.cents;
    }
}

TEST(MeterGeometry, InTuneBandAndCentsText) {
    EXPECT_TRUE(isInTune(0.0));
    EXPECT_TRUE(isInTune(-2.0));
    EXPECT_TRUE(isInTune(2.04));   // shown as "+2.0": green like any other +2.0
    EXPECT_FALSE(isInTune(2.05));  // shown as "+2.1"
    EXPECT_FALSE(isInTune(-2.1));
    EXPECT_FALSE(isInTune(std::numeric_limits<double>::quiet_NaN()));

    EXPECT_EQ(centsText(3.24), "+3.2");
    EXPECT_EQ(centsText(-0.04), "0.0");  // never "-0.0"
    EXPECT_EQ(centsText(-12.63), "\u221212.6");
    EXPECT_EQ(centsText(-50.0), "\u221250.0");
    EXPECT_EQ(centsText(49.96), "+50.0");
    EXPECT_EQ(centsText(0.96), "+1.0");
}

TEST(StaffGeometry, NotesLandOnTheRightLineOrSpace) {
    struct Row {
        int note;
        Clef clef;
        int step;
        bool sharp;
        int shift;
    };
    const Row rows[] = {
        {60, Clef::Treble, -2, false, 0},  // middle C: first ledger line below the treble staff
        {60, Clef::Bass, 10, false, 0},    // ... and first ledger line above the bass staff
        {64, Clef::Treble, 0, false, 0},   // E4 on the bottom line
        {77, Clef::Treble, 8, false, 0},   // F5 on the top line
        {67, Clef::Treble, 2, false, 0},   // G4 on the line the G clef curls round
        {53, Clef::Bass, 6, false, 0},     // F3 on the line between the F clef's dots
        {43, Clef::Bass, 0, false, 0},     // G2 bottom line of the bass staff
        {57, Clef::Bass, 8, false, 0},     // A3 top line
        {61, Clef::Treble, -2, true, 0},   // C#4: C's place with a sharp
        {70, Clef::Treble, 3, true, 0},    // A#4
        {40, Clef::Bass, -2, false, 0},    // E2, low string of a guitar: first ledger line below
        {93, Clef::Treble, 17, false, 0},  // A6: four ledger lines is still written as is
        {95, Clef::Treble, 11, false, 1},  // B6: a fifth ledger line would be needed, so 8va
        {72, Clef::Bass, 17, false, 0},    // C5: four ledger lines over the bass staff
        {84, Clef::Bass, 17, false, 1},    // C6: the same place under 8va
        {86, Clef::Bass, 11, false, 2},    // D6 needs two octaves: 15ma
        {40, Clef::Treble, -7, false, -1}, // E2 on the treble staff under 8vb
        {23, Clef::Bass, -5, false, -1},   // B0 under 8vb
        {120, Clef::Treble, 12, false, 3}, // C9 needs three octaves
        {127, Clef::Treble, 16, false, 3}, // shifts stop at three octaves; ledger lines take the rest
    };
    for (const Row& r : rows) {
        const StaffPlacement p = placeOnStaff(r.note, r.clef);
        EXPECT_EQ(p.step, r.step) << r.note;
        EXPECT_EQ(p.sharp, r.sharp) << r.note;
        EXPECT_EQ(p.octaveShift, r.shift) << r.note;
    }
}

TEST(StaffGeometry, LedgerLinesAndOctaveMarks) {
    EXPECT_TRUE(ledgerSteps(0).empty());
    EXPECT_TRUE(ledgerSteps(9).empty());   // the space just above the top line needs none
    EXPECT_TRUE(ledgerSteps(-1).empty());
    EXPECT_EQ(ledgerSteps(-2), (std::vector<int>{-2}));
    EXPECT_EQ(ledgerSteps(-5), (std::vector<int>{-2, -4}));
    EXPECT_EQ(ledgerSteps(13), (std::vector<int>{10, 12}));

    EXPECT_EQ(octaveMark(0), "");
    EXPECT_EQ(octaveMark(1), "8va");
    EXPECT_EQ(octaveMark(2), "15ma");
    EXPECT_EQ(octaveMark(-1), "8vb");
    EXPECT_EQ(octaveMark(-2), "15mb");

    EXPECT_EQ(diatonicIndex(-1), -1);  // B below MIDI 0 still counts down by letters
    EXPECT_TRUE(isBlackKey(-2));       // A#
}

TEST(KeyboardGeometry, WindowRangeHasTwentyNineWhiteKeysEdgeToEdge) {
    const Box area{10, 5, 580, 90};
    const std::vector<KeyRect> keys = layoutKeyboard(36, 84, area);
    ASSERT_EQ(keys.size(), 49u);
    int whites = 0;
    for (const KeyRect& k : keys) {
        whites += k.black ? 0 : 1;
    }
    EXPECT_EQ(whites, 29);
    const KeyRect* c2 = findKey(keys, 36);
    const KeyRect* c6 = findKey(keys, 84);
    ASSERT_TRUE(c2 && c6);
    EXPECT_DOUBLE_EQ(c2->box.x, 10.0);
    EXPECT_DOUBLE_EQ(c6->box.x + c6->box.w, 590.0);
    EXPECT_DOUBLE_EQ(c2->box.w, 20.0);
    EXPECT_EQ(findKey(keys, 35), nullptr);
    EXPECT_EQ(findKey(keys, 85), nullptr);
    // White keys are listed before black ones so black keys are painted on top.
    EXPECT_FALSE(keys.front().black);
    EXPECT_TRUE(keys.back().black);
}

TEST(KeyboardGeometry, BlackKeysSitBetweenTheirNeighboursAndShorter) {
    const std::vector<KeyRect> keys = layoutKeyboard(60, 71, {0, 0, 700, 100});
    for (int black : {61, 63, 66, 68, 70}) {
        const KeyRect* k = findKey(keys, black);
        const KeyRect* below = findKey(keys, black - 1);
        const KeyRect* above = findKey(keys, black + 1);
        ASSERT_TRUE(k && below && above) << black;
        EXPECT_TRUE(k->black);
        const double centre = k->box.x + k->box.w / 2;
        EXPECT_GT(centre, below->box.x + below->box.w / 2) << black;
        EXPECT_LT(centre, above->box.x + above->box.w / 2) << black;
        EXPECT_LT(k->box.h, below->box.h);
    }
}

TEST(KeyboardGeometry, OddRangesStayInsideTheArea) {
    struct Row {
        int bottom;
        int top;
        std::size_t count;
    };
    const Row rows[] = {{61, 70, 10},  // starts and ends on black keys
                        {84, 36, 49},  // given the wrong way round
                        {-20, 200, 128},
                        {61, 61, 1}};
    const Box area{0, 0, 300, 50};
    for (const Row& r : rows) {
        const std::vector<KeyRect> keys = layoutKeyboard(r.bottom, r.top, area);
        ASSERT_EQ(keys.size(), r.count) << r.bottom << ".." << r.top;
        for (const KeyRect& k : keys) {
            EXPECT_GE(k.box.x, -1e-9) << k.note;
            EXPECT_LE(k.box.x + k.box.w, 300.0 + 1e-9) << k.note;
            EXPECT_GT(k.box.w, 0.0) << k.note;
        }
    }
}

TEST(KeyboardGeometry, KeyColours) {
    EXPECT_EQ(keyColour(60, -1), KeyColour::White);
    EXPECT_EQ(keyColour(61, -1), KeyColour::Black);
    EXPECT_EQ(keyColour(60, 60), KeyColour::LitWhite);
    EXPECT_EQ(keyColour(61, 61), KeyColour::LitBlack);
    EXPECT_EQ(keyColour(62, 61), KeyColour::White);
}

// A reading rests after kRestHops live readings of one note within kRestCents of the first of
// them, and stops at the first that leaves the note, the band or the live state.
TEST(ReadingRest, RestsOnAHeldNoteAndStopsAtOnceWhenItMoves) {
    using sonorel::display::ReadingRest;
    const auto at = [](double hz) { return sonorel::display::liveReading(hz); };
    struct Case {
        const char* what;
        ShownReading leaving;
    };
    ShownReading held = at(440.0);
    held.state = sonorel::display::NoteState::Held;
    const Case cases[] = {
        {"0.9 cents sharp, 0.6 above the first", at(440.0 * std::exp2(0.9 / 1200.0))},
        {"another note", at(466.16)},
        {"held, not live", held},
        {"no note", ShownReading{}},
    };
    for (const Case& c : cases) {
        ReadingRest rest;
        for (int hop = 1; hop < ReadingRest::kRestHops; ++hop)
            EXPECT_FALSE(rest.take(at(440.0 * std::exp2((hop % 2 ? 0.3 : -0.1) / 1200.0)))) << c.what << ", hop " << hop;
        EXPECT_TRUE(rest.take(at(440.0))) << c.what;
        EXPECT_FALSE(rest.take(c.leaving)) << c.what;
        EXPECT_FALSE(rest.take(at(440.0))) << c.what << ": the rest starts again";
    }
}
