#include "tuning/TuningSession.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Tones.h"

using namespace sonorel;
using namespace sonorel::tuning;

namespace {

std::vector<std::int16_t> silence() { return std::vector<std::int16_t>(kBlockLength, 0); }

double centsOf(double hz, double reference) { return 1200.0 * std::log2(hz / reference); }

}  // namespace

TEST(TuningSession, HoldsTheLastReadingForASecondThenLetsGo) {
    TuningSession session;
    const Reading live = session.feed(test::sine(440.0));
    ASSERT_EQ(live.state, ReadingState::Live);
    EXPECT_NEAR(centsOf(live.frequency, 440.0), 0.0, 0.01);
    EXPECT_EQ(live.note.soundingNote, 69);

    for (int block = 1; block < 10; ++block) {
        const Reading held = session.feed(silence());
        ASSERT_EQ(held.state, ReadingState::Held) << "silent block " << block;
        EXPECT_EQ(held.status, BlockStatus::Quiet);
        EXPECT_DOUBLE_EQ(held.frequency, live.frequency);
        EXPECT_EQ(held.note.soundingNote, 69);
    }
    const Reading gone = session.feed(silence());  // one second without a pitch
    EXPECT_EQ(gone.state, ReadingState::None);
    EXPECT_EQ(gone.frequency, 0.0);
    EXPECT_EQ(session.feed(silence()).state, ReadingState::None);
}

TEST(TuningSession, ReleaseLetsGoAtOnce) {
    TuningSession session;
    session.feed(test::sine(440.0));
    session.release();
    EXPECT_EQ(session.reading().state, ReadingState::None);
    EXPECT_EQ(session.feed(silence()).state, ReadingState::None);
}

TEST(TuningSession, ANewReferenceReReadsTheHeldNote) {
    TuningSession session;
    session.feed(test::sine(440.0));
    session.feed(silence());
    ASSERT_TRUE(session.setA4(442));
    const Reading r = session.reading();
    EXPECT_EQ(r.state, ReadingState::Held);
    EXPECT_EQ(r.note.soundingNote, 69);
    EXPECT_NEAR(r.note.cents, -7.85, 0.01);
}

TEST(TuningSession, OptionsOutsideTheirRangesAreRefusedOrClamped) {
    TuningSession session;
    EXPECT_FALSE(session.setA4(400));
    EXPECT_FALSE(session.setA4(500));
    EXPECT_EQ(session.options().a4, kA4Default);
    EXPECT_TRUE(session.setA4(415));
    session.setNoiseLevel(-3);
    EXPECT_EQ(session.options().noiseLevel, 0);
    session.setNoiseLevel(20000);
    EXPECT_EQ(session.options().noiseLevel, kNoiseLevelMax);
    EXPECT_EQ(TuningSession(Options{1, 500, 0, false, {}}).options().a4, kA4Default);
}

TEST(TuningSession, TransposedReadingNamesTheWrittenNote) {
    TuningSession session(Options{440, 500, 2, false, {}});  // Bb clarinet
    const Reading r = session.feed(test::sine(test::midiToHz(70)));
    EXPECT_EQ(r.note.soundingNote, 70);
    EXPECT_EQ(r.note.writtenNote, 72);
}

TEST(TuningSession, SteadyNeedleIgnoresOneOutlierAndFollowsANewNoteAtOnce) {
    TuningSession steady(Options{440, 500, 0, true, {}});
    TuningSession raw(Options{440, 500, 0, false, {}});
    const auto feedBoth = [&](double hz) {
        const auto block = test::sine(hz);
        raw.feed(block);
        return steady.feed(block);
    };
    for (int i = 0; i < 3; ++i) feedBoth(440.0);
    const double outlier = 440.0 * std::exp2(12.0 / 1200.0);
    const Reading r = feedBoth(outlier);
    EXPECT_NEAR(centsOf(r.frequency, 440.0), 0.0, 0.01) << "one outlier moved the steady needle";
    EXPECT_NEAR(centsOf(raw.reading().frequency, 440.0), 12.0, 0.01) << "without it, each block as it comes";

    const Reading next = feedBoth(test::midiToHz(70));
    EXPECT_EQ(next.note.soundingNote, 70);
    EXPECT_NEAR(next.note.cents, 0.0, 0.01) << "a new note shows at once, not averaged with the old one";
}
