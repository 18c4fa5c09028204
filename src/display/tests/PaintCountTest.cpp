// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
// The views paint only what changes: shown on screen (offscreen), a steady note read again and
// again paints nothing, a change paints once, the needle glides only over a pixel and stops, and
// the strobe's frames repaint only the bands once the pattern has moved. Counted, never timed.
#include "display/CentsGauge.h"
#include "display/KeyboardView.h"
#include "display/StageView.h"
#include "display/StaffView.h"
#include "display/StrobeView.h"

#include <QCoreApplication>
#include <QPaintEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using sonorel::display::NoteState;
using sonorel::display::ReadingView;
using sonorel::display::ShownReading;

namespace {

// Counts the paint events a widget receives and keeps their rectangles.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) : m_widget(widget) { widget->installEventFilter(this); }
    int count() const { return static_cast<int>(m_rects.size()); }
    const std::vector<QRect>& rects() const { return m_rects; }
    void reset() { m_rects.clear(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_widget && event->type() == QEvent::Paint) m_rects.push_back(static_cast<QPaintEvent*>(event)->rect());
        return false;
    }

private:
    QWidget* m_widget;
    std::vector<QRect> m_rects;
};

// Delivers the repaints asked for so far: they are posted events, not timers.
void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// Runs the event loop while `running` holds, waking for each event (a timer's among them).
void spinWhile(const std::function<bool()>& running) {
    for (int spin = 0; spin < 100000 && running(); ++spin) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// `midi` read `cents` from A4 = 440 Hz equal temperament, as the presenter hands it on.
ShownReading reading(int midi, double cents, NoteState state = NoteState::Live, double time = 0.0) {
    const double hz = 440.0 * std::pow(2.0, (midi - 69 + cents / 100.0) / 12.0);
    return {state, hz, midi, midi, cents, 440, time, {}};
}

struct Shown {
    std::unique_ptr<QWidget> widget;
    ReadingView* view;
};

template <typename View>
Shown make(std::function<void(View&)> setUp = {}) {
    auto view = std::make_unique<View>();
    if (setUp) setUp(*view);
    ReadingView* asView = view.get();
    view->resize(view->sizeHint());
    return {std::move(view), asView};
}

struct ViewCase {
    const char* name;
    std::function<Shown()> make;
};

const ViewCase kViews[] = {
    {"meter", [] { return make<CentsGauge>(); }},
    {"strobe", [] { return make<StrobeView>([](StrobeView& s) { s.setClock([] { return 0.0; }); }); }},
    {"treble staff", [] { return make<StaffView>(); }},
    {"bass staff", [] { return make<StaffView>([](StaffView& s) { s.setClef(sonorel::display::Clef::Bass); }); }},
    {"keyboard", [] { return make<KeyboardView>(); }},
    {"stage view", [] { return make<StageView>(); }},
};

}  // namespace

// A steady A4 read every block, its cents and frequency wavering below what any view prints or
// can draw, paints nothing; a new note paints each view once, and so does the note held.
TEST(PaintOnlyWhatChanges, ASteadyNotePaintsNothingAndAChangePaintsOnce) {
    for (const ViewCase& c : kViews) {
        SCOPED_TRACE(c.name);
        Shown shown = c.make();
        shown.widget->show();
        shown.view->showReading(reading(69, 0.0));
        settle();
        PaintCounter paints(shown.widget.get());
        for (int block = 1; block <= 50; ++block) {
            shown.view->showReading(reading(69, 0.03 * std::sin(block), NoteState::Live, 0.1 * block));
            settle();
        }
        EXPECT_EQ(paints.count(), 0);

        shown.view->showReading(reading(71, 0.0));
        settle();
        EXPECT_EQ(paints.count(), 1) << "a new note";
        shown.view->showReading(reading(71, 0.0, NoteState::Held));
        settle();
        EXPECT_EQ(paints.count(), 2) << "the note held";
        shown.view->showReading(reading(71, 0.0, NoteState::Held, 9.0));
        settle();
        EXPECT_EQ(paints.count(), 2) << "the same, read later";
    }
}

TEST(PaintOnlyWhatChanges, KeyboardAndStavesRepaintForTheirOwnSettings) {
    KeyboardView keys;
    keys.resize(keys.sizeHint());
    keys.show();
    keys.showReading(reading(69, 0.0));
    settle();
    PaintCounter keyPaints(&keys);
    keys.setMiddleCShown(false);
    keys.setMiddleCShown(false);
    settle();
    EXPECT_EQ(keyPaints.count(), 1);
    keys.setPlayingNote(60);
    settle();
    EXPECT_EQ(keyPaints.count(), 2);
    // The key lit is the sounding note: a new written note alone changes nothing on it.
    ShownReading transposed = reading(69, 0.0);
    transposed.writtenNote = 71;
    keys.showReading(transposed);
    settle();
    EXPECT_EQ(keyPaints.count(), 2);

    StaffView staff;
    staff.resize(staff.sizeHint());
    staff.show();
    staff.showReading(reading(69, 0.0));
    settle();
    PaintCounter staffPaints(&staff);
    staff.setDark(true);
    settle();
    EXPECT_EQ(staffPaints.count(), 1);
    // The staff shows the written note: the sounding one alone changes nothing on it.
    ShownReading sounding = reading(69, 0.0);
    sounding.soundingNote = 67;
    staff.showReading(sounding);
    settle();
    EXPECT_EQ(staffPaints.count(), 1);
}

// A move of more than a pixel glides, repainting only the needle's region, and stops at rest:
// no timer then, and no paint for what follows within a pixel.
TEST(PaintOnlyWhatChanges, TheNeedleGlidesOverAPixelOnlyAndStopsAtRest) {
    CentsGauge gauge;
    gauge.resize(gauge.sizeHint());
    gauge.show();
    gauge.showReading(reading(69, 0.0));
    settle();
    EXPECT_FALSE(gauge.needleMoving());
    PaintCounter paints(&gauge);

    gauge.showReading(reading(69, 0.2));  // under a pixel at this size: no glide
    EXPECT_FALSE(gauge.needleMoving());
    EXPECT_DOUBLE_EQ(gauge.needleCents(), 0.2);

    gauge.showReading(reading(69, 0.04));  // back within the tenth shown: the texts are unchanged
    settle();
    paints.reset();
    gauge.showReading(reading(69, 6.0));
    EXPECT_TRUE(gauge.needleMoving());
    spinWhile([&gauge] { return gauge.needleMoving(); });
    EXPECT_FALSE(gauge.needleMoving());
    EXPECT_DOUBLE_EQ(gauge.needleCents(), 6.0);
    settle();
    ASSERT_GE(paints.count(), 2);  // the new texts, then the glide
    int needleOnly = 0;
    for (const QRect& r : paints.rects()) needleOnly += r != gauge.rect() ? 1 : 0;
    EXPECT_GE(needleOnly, 1) << "glide frames repaint the needle's region";

    paints.reset();
    for (int block = 0; block < 20; ++block) {
        gauge.showReading(reading(69, 6.0 + 0.02 * (block % 3)));
        EXPECT_FALSE(gauge.needleMoving());
        settle();
    }
    EXPECT_EQ(paints.count(), 0);

    // Small steps one way still reach the screen once they add up to a pixel.
    double cents = 6.0;
    for (int block = 0; block < 30 && paints.count() == 0; ++block) {
        cents += 0.04;
        gauge.showReading(reading(69, cents));
        settle();
        spinWhile([&gauge] { return gauge.needleMoving(); });
    }
    EXPECT_GT(paints.count(), 0);
}

// The strobe's frames follow its clock: standing still they repaint nothing, moving they repaint
// the bands alone; exactly in tune no frame runs at all; a held note stops them.
TEST(PaintOnlyWhatChanges, TheStrobeRepaintsOnlyMovingBands) {
    double clock = 0.0;
    StrobeView strobe;
    strobe.setClock([&clock] { return clock; });
    strobe.resize(strobe.sizeHint());
    strobe.show();
    strobe.showReading(reading(69, 0.0));
    settle();
    EXPECT_FALSE(strobe.animating()) << "in tune the pattern stands still";

    strobe.showReading(reading(69, 1.0));
    EXPECT_TRUE(strobe.animating());
    settle();
    PaintCounter paints(&strobe);
    int frames = 0;
    spinWhile([&frames] { return ++frames <= 20; });  // the frame timer runs: about twenty frames
    EXPECT_EQ(paints.count(), 0) << "the clock stands still: so does the pattern";

    clock = 0.25;  // a quarter of a period of the coarsest band
    spinWhile([&paints] { return paints.count() == 0; });
    ASSERT_EQ(paints.count(), 1);
    EXPECT_TRUE(strobe.rect().contains(paints.rects().front()));
    EXPECT_NE(paints.rects().front(), strobe.rect()) << "the bands, not the face";
    EXPECT_TRUE(paints.rects().front().contains(strobe.bandRect(0, strobe.rect()).toAlignedRect()));

    strobe.showReading(reading(69, 1.0, NoteState::Held));
    EXPECT_FALSE(strobe.animating());
}
