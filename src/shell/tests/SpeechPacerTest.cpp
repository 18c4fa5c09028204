// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "shell/SpeechPacer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using sonorel::display::NoteState;
using sonorel::display::ShownReading;

struct Step {
    double time;  // seconds of sound: the clock the pacer judges by
    NoteState state;
    int note;
    double cents;
    bool said;
};

ShownReading reading(const Step& step) {
    ShownReading r;
    r.state = step.state;
    r.time = step.time;
    r.writtenNote = r.soundingNote = step.state == NoteState::None ? -1 : step.note;
    r.cents = step.cents;
    return r;
}

void expectSaid(const std::vector<Step>& steps) {
    sonorel::shell::SpeechPacer pacer;
    for (const Step& step : steps)
        EXPECT_EQ(pacer.take(reading(step)), step.said) << "at " << step.time << " s, note " << step.note << ", "
                                                        << step.cents << " cents";
}

constexpr auto Live = NoteState::Live;
constexpr auto Held = NoteState::Held;
constexpr auto None = NoteState::None;

TEST(SpeechPacer, SaysANoteOnceUntilItMovesByMoreThanACentAndNeverTwiceIn1500Ms) {
    expectSaid({
        {0.1, Live, 69, -4.0, true},   // the first reading is news
        {0.2, Live, 69, -4.4, false},  // the same, within a cent
        {1.0, Live, 69, -6.0, false},  // moved, but only 0.9 s after the last one said
        {1.6, Live, 69, -6.0, true},   // 1.5 s on, still moved by 2 cents from what was said
        {3.5, Live, 69, -6.9, false},  // long after, but within a cent: no news
        {3.6, Live, 69, -7.1, true},   // more than a cent from -6.0
        {4.0, Live, 70, 0.0, false},   // a new note, but too soon
        {5.2, Live, 70, 0.0, true},    // and said once the gap is over
    });
}

TEST(SpeechPacer, NothingWhileHeldAndANoteLetGoIsNewsWhenItComesBack) {
    expectSaid({
        {1.0, Live, 69, 3.0, true},
        {2.0, Held, 69, 9.0, false},  // greyed: never said, however far off
        {2.1, None, -1, 0.0, false},
        {2.2, Live, 69, 3.0, false},  // the same note again, but within 1.5 s
        {2.6, Live, 69, 3.0, true},   // played again after a pause: said again
        {4.5, Live, 69, std::nan(""), false},
    });
}

TEST(SpeechPacer, ExactlyTheGapIsEnoughAndResetForgetsWhatWasSaid) {
    sonorel::shell::SpeechPacer pacer;
    EXPECT_TRUE(pacer.take(reading({10.0, Live, 60, 0.0, true})));
    EXPECT_TRUE(pacer.take(reading({11.5, Live, 62, 0.0, true})));
    pacer.reset();
    EXPECT_TRUE(pacer.take(reading({11.6, Live, 62, 0.0, true}))) << "switched on again: said at once";
}

}  // namespace
