// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "FakeRecorder.h"

#include "shell/TuningPresenter.h"
#include "tuning/Temperament.h"

#include <QSignalSpy>

#include <algorithm>
#include <cmath>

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

// Sound in pieces of a hop, as the window captures it: a reading every hop, timed at the hop's
// end, and a note shown within a few hops of its start.
TEST(TuningPresenter, PiecesOfAHopMoveTheReadingEveryHop) {
    TuningPresenter presenter;
    const std::size_t hop = presenter.hopSamples();
    ASSERT_EQ(hop, 441U);
    constexpr std::size_t kSilence = 2000;  // the note starts inside the fifth hop
    SampleBlock sound(kSilence, 0);
    const SampleBlock a4 = tone(440.0, 8000.0, 2 * 4410);
    sound.insert(sound.end(), a4.begin(), a4.end());
    QSignalSpy shown(&presenter, &TuningPresenter::readingChanged);
    std::int64_t number = 0;
    for (std::size_t at = 0; at + hop <= sound.size(); at += hop)
        presenter.takeBlock(++number, std::span(sound).subspan(at, hop));
    const auto r = readings(shown);
    const auto first = std::find_if(r.begin(), r.end(), [](const ShownReading& s) { return s.state == NoteState::Live; });
    ASSERT_NE(first, r.end());
    EXPECT_LE(first->time - kSilence / 44100.0, 0.03) << "shown 30 ms at most into the note";
    EXPECT_NEAR(first->cents, 0.0, 1.0);
    EXPECT_EQ(r.end() - first, number - std::lround(first->time * 100.0) + 1) << "one reading every hop from then on";
    for (auto s = first; s != r.end(); ++s) {
        EXPECT_EQ(s->state, NoteState::Live);
        EXPECT_NEAR(s->time, first->time + 0.01 * double(s - first), 1e-9);
    }
}

// A note held steady comes to rest (the recorder may then hand sound on two hops at a time); the
// first reading that moves ends the rest, and so does capture stopping.
TEST(TuningPresenter, ANoteHeldSteadyComesToRestUntilItMovesOrCaptureStops) {
    TuningPresenter presenter;
    const std::size_t hop = presenter.hopSamples();
    QSignalSpy rest(&presenter, &TuningPresenter::restChanged);
    std::int64_t number = 0;
    const auto play = [&](const SampleBlock& sound) {
        for (std::size_t at = 0; at + hop <= sound.size(); at += hop) presenter.takeBlock(++number, std::span(sound).subspan(at, hop));
    };
    play(tone(440.0, 8000.0, 5 * 4410));
    ASSERT_EQ(rest.count(), 1);
    EXPECT_TRUE(rest.at(0).at(0).toBool());
    const SampleBlock sharper = tone(440.0 * std::exp2(10.0 / 1200.0), 8000.0, 5 * 4410);
    for (std::size_t at = 0; at + hop <= sharper.size() && rest.count() == 1; at += hop) {
        presenter.takeBlock(++number, std::span(sharper).subspan(at, hop));
        if (rest.count() == 1) {
            EXPECT_NEAR(presenter.reading().cents, 0.0, sonorel::display::ReadingRest::kRestCents + 0.5);
        }
    }
    ASSERT_EQ(rest.count(), 2) << "the move ends the rest";
    EXPECT_FALSE(rest.at(1).at(0).toBool());
    play(sharper);
    ASSERT_EQ(rest.count(), 3) << "at rest again on the new pitch";
    presenter.release();
    ASSERT_EQ(rest.count(), 4);
    EXPECT_FALSE(rest.at(3).at(0).toBool()) << "capture stopped: no rest carried into the next run";
}
