// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "FakeRecorder.h"

#include "shell/TuningPresenter.h"
#include "tuning/Temperament.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using sonorel::display::NoteState;
using sonorel::display::ShownReading;

namespace {

std::vector<ShownReading> readings(const QSignalSpy& spy) {
    std::vector<ShownReading> all;
    for (const QList<QVariant>& args : spy) all.push_back(args.at(0).value<ShownReading>());
    return all;
}

}  // namespace

TEST(TuningPresenter, EachBlockGivesOneReadingTimedByItsNumberAcrossRuns) {
    TuningPresenter presenter;
    QSignalSpy shown(&presenter, &TuningPresenter::readingChanged);
    presenter.takeBlock(1, tone(440.0));
    presenter.takeBlock(2, tone(440.0));
    presenter.takeBlock(5, tone(440.0));  // blocks 3 and 4 never came: their time passed all the same
    ASSERT_EQ(shown.count(), 3);
    const auto r = readings(shown);
    EXPECT_DOUBLE_EQ(r[0].time, 0.1);
    EXPECT_DOUBLE_EQ(r[2].time, 0.5);
    EXPECT_EQ(r[2].state, NoteState::Live);
    EXPECT_EQ(r[2].writtenNote, 69);

    // A stop lets go at once; the next run's block 1 comes after it, never before.
    presenter.release();
    EXPECT_FALSE(presenter.reading().hasNote());
    const double stopped = presenter.reading().time;
    EXPECT_GT(stopped, 0.5);
    presenter.takeBlock(1, tone(440.0));
    EXPECT_DOUBLE_EQ(presenter.reading().time, stopped + 0.1);
}

TEST(TuningPresenter, AnOptionReReadsWhatIsShownAndNothingElse) {
    TuningPresenter presenter;
    QSignalSpy shown(&presenter, &TuningPresenter::readingChanged);
    QSignalSpy tuning(&presenter, &TuningPresenter::tuningChanged);
    // With nothing shown, an option changes no reading.
    EXPECT_TRUE(presenter.setA4(442));
    presenter.setTransposition(2);
    EXPECT_EQ(shown.count(), 1) << "only the reference shown in the corner changed";
    EXPECT_EQ(tuning.count(), 1);
    EXPECT_FALSE(presenter.setA4(500));  // out of range: refused
    EXPECT_EQ(presenter.a4(), 442);

    presenter.takeBlock(1, tone(440.0));
    EXPECT_NEAR(presenter.reading().cents, -7.85, 0.01);
    EXPECT_EQ(presenter.reading().writtenNote, 71) << "written for the B flat instrument";
    EXPECT_EQ(presenter.reading().soundingNote, 69);
    shown.clear();
    presenter.setA4(440);
    ASSERT_EQ(shown.count(), 1);
    EXPECT_NEAR(readings(shown)[0].cents, 0.0, 0.01);
    EXPECT_DOUBLE_EQ(readings(shown)[0].time, 0.1) << "the same sound, re-read";
    EXPECT_TRUE(presenter.setA4(440));
    EXPECT_EQ(shown.count(), 1) << "no change, no reading";

    // A temperament measures from its own targets, and the reference tone follows.
    const auto meantone = *sonorel::tuning::makeTemperament("meantone", 0);
    presenter.setTemperament(meantone);
    EXPECT_NEAR(presenter.noteFrequency(64), sonorel::tuning::temperedFrequency(64, 440.0, meantone), 1e-9);
    EXPECT_EQ(tuning.count(), 3);
}
