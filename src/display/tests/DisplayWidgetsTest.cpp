// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "display/CentsGauge.h"
#include "display/HistoryView.h"
#include "display/KeyboardView.h"
#include "display/StageView.h"
#include "display/StaffView.h"
#include "display/StrobeView.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using sonorel::display::liveReading;
using sonorel::display::NoteState;
using sonorel::display::ShownReading;

namespace {

double hzOf(int midi, double cents = 0.0, double a4 = 440.0) {
    return a4 * std::pow(2.0, (midi - 69 + cents / 100.0) / 12.0);
}

ShownReading held(ShownReading reading) {
    reading.state = NoteState::Held;
    return reading;
}

template <typename Widget>
QImage draw(const Widget& w, const QRectF& area) {
    QImage image(static_cast<int>(area.right()) + 1, static_cast<int>(area.bottom()) + 1, QImage::Format_ARGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    w.render(painter, area);
    return image;
}

bool isDark(QRgb c) { return qGray(c) < 90; }
bool isInk(QRgb c) { return qGray(c) < 170; }
bool isBlue(QRgb c) { return qBlue(c) > qRed(c) + 60 && qBlue(c) > qGreen(c) + 30; }

}  // namespace

// What every view must do with the one reading it is given: keep it as it is, live, held and
// let go, and draw any of them, before the first note too, inside the area it is given.
template <typename View>
class EveryView : public ::testing::Test {};
using Views = ::testing::Types<CentsGauge, StrobeView, StaffView, KeyboardView, HistoryView, StageView>;
TYPED_TEST_SUITE(EveryView, Views);

TYPED_TEST(EveryView, ShowsTheReadingItIsGivenLiveHeldAndLetGo) {
    TypeParam view;
    EXPECT_FALSE(view.reading().hasNote());
    const ShownReading a4 = liveReading(hzOf(69, 3.2), 442, 2, 1.5);
    view.showReading(a4);
    EXPECT_EQ(view.reading(), a4);
    view.showReading(held(a4));
    EXPECT_TRUE(view.reading().held());
    EXPECT_EQ(view.reading().writtenNote, a4.writtenNote);
    const ShownReading none{NoteState::None, 0.0, -1, -1, 0.0, 442, 1.6, {}};
    view.showReading(none);
    EXPECT_EQ(view.reading(), none);
}

TYPED_TEST(EveryView, DrawsEveryReadingInsideItsAreaOnly) {
    TypeParam view;
    const QRectF area(20, 20, 121, 193);
    // Before the first note, a note far off any staff or keyboard, and a held one; also into
    // an area too small to hold anything.
    for (const ShownReading& reading : {ShownReading{}, liveReading(20000.0, 401, 26), liveReading(1e-3),
                                        held(liveReading(hzOf(28, -40)))}) {
        view.showReading(reading);
        draw(view, QRectF(0, 0, 3, 2));
        const QImage image = draw(view, area);
        for (int y = 0; y < 20; y += 3)
            for (int x = 0; x < image.width(); x += 3) ASSERT_EQ(image.pixel(x, y), QColor(Qt::magenta).rgb()) << x << "," << y;
    }
}

TEST(DisplayWidgets, DefaultsBeforeAnyNote) {
    CentsGauge gauge;
    StaffView staff;
    KeyboardView keys;
    EXPECT_EQ(gauge.noteName(), "");
    EXPECT_EQ(gauge.frequency(), 0.0);
    EXPECT_FALSE(staff.isBass());
    EXPECT_EQ(staff.writtenNote(), -1);
    EXPECT_EQ(keys.bottomNote(), 36);
    EXPECT_EQ(keys.topNote(), 84);
    EXPECT_TRUE(keys.middleCShown());
    EXPECT_EQ(keys.litNote(), -1);
    for (QWidget* w : std::vector<QWidget*>{&gauge, &staff, &keys}) {
        EXPECT_FALSE(w->accessibleName().isEmpty());
        EXPECT_EQ(w->accessibleDescription(), "No note yet");
    }
}

// The meter and staves show the written note, the keyboard the sounding one; none of them
// names a note of its own.
TEST(DisplayWidgets, EachViewShowsItsPartOfTheReading) {
    struct Row {
        ShownReading reading;
        const char* written;
        int writtenMidi;
        int sounding;
    };
    const Row rows[] = {
        {liveReading(440.0), "A4", 69, 69},
        {liveReading(hzOf(69, 20), 440, 2), "B4", 71, 69},  // Bb clarinet reads a tone up
        {liveReading(hzOf(69, -3), 440, -12), "A3", 57, 69},
        {liveReading(440.0, 415), "A#4", 70, 70},           // at A4 = 415, 440 Hz is a sharp
        {liveReading(hzOf(60, 26), 440, 9), "A4", 69, 60},  // alto sax, middle C
    };
    for (const Row& r : rows) {
        CentsGauge gauge;
        StaffView staff;
        KeyboardView keys;
        gauge.showReading(r.reading);
        staff.showReading(r.reading);
        keys.showReading(r.reading);
        EXPECT_EQ(gauge.noteName(), r.written);
        EXPECT_EQ(gauge.cents(), r.reading.cents);
        EXPECT_EQ(staff.writtenNote(), r.writtenMidi);
        EXPECT_EQ(staff.noteName(), r.written);
        EXPECT_EQ(keys.litNote(), r.sounding);
    }
}

TEST(DisplayWidgets, HeldReadingIsGreyNeverInTuneAndClearsToTheIdleLook) {
    CentsGauge gauge;
    gauge.showReading(liveReading(440.0));
    ASSERT_TRUE(gauge.inTune());
    gauge.showReading(held(liveReading(440.0)));
    EXPECT_TRUE(gauge.held());
    EXPECT_FALSE(gauge.inTune()) << "only a live reading is green";
    EXPECT_EQ(gauge.accessibleDescription(), "A4, 0.0 cents, held");
    gauge.showReading(ShownReading{});
    EXPECT_FALSE(gauge.held());
    EXPECT_EQ(gauge.noteName(), "");
    EXPECT_EQ(gauge.needleCents(), 0.0);
    EXPECT_EQ(gauge.accessibleDescription(), "No note yet");
}

TEST(DisplayWidgets, AHeldNoteReReadWithANewReferenceMovesTheNeedle) {
    CentsGauge gauge;
    gauge.showReading(held(liveReading(440.0)));
    // 440 Hz is 7.9 cents flat of A4 = 442: the presenter re-reads it, the needle follows.
    gauge.showReading(held(liveReading(440.0, 442)));
    EXPECT_NEAR(gauge.needleCents(), -7.85, 0.01);
}

TEST(DisplayWidgets, MiddleCOnBothStavesAndOctaveMarks) {
    StaffView treble;
    StaffView bass;
    bass.setClef(sonorel::display::Clef::Bass);
    EXPECT_TRUE(bass.isBass());
    treble.showReading(liveReading(hzOf(60)));
    bass.showReading(liveReading(hzOf(60)));
    EXPECT_EQ(treble.staffStep(), -2);
    EXPECT_EQ(bass.staffStep(), 10);
    treble.showReading(liveReading(hzOf(28)));  // E1: two octaves down on the treble staff
    EXPECT_EQ(treble.octaveShift(), -2);
    EXPECT_EQ(treble.accessibleDescription(), "E1, written 15mb");
    EXPECT_EQ(treble.accessibleName(), "Treble staff");
    EXPECT_EQ(bass.accessibleName(), "Bass staff");
}

TEST(DisplayWidgets, KeyboardRangeAndMiddleC) {
    KeyboardView keys;
    keys.showReading(liveReading(hzOf(28)));  // E1, below the window's keyboard
    EXPECT_EQ(keys.litNote(), -1);
    EXPECT_EQ(keys.detectedNote(), 28);
    EXPECT_EQ(keys.accessibleDescription(), "E1, below the keyboard");
    keys.setRange(21, 108);  // a full piano reaches it: the same reading is now lit
    EXPECT_EQ(keys.litNote(), 28);
    keys.setRange(108, 29);  // given the wrong way round the range still holds
    EXPECT_EQ(keys.bottomNote(), 29);
    EXPECT_EQ(keys.litNote(), -1);
    keys.setRange(21, 108);
    keys.showReading(liveReading(hzOf(69, 3)));
    EXPECT_EQ(keys.accessibleDescription(), "A4 key lit");
    keys.setMiddleCShown(false);
    EXPECT_FALSE(keys.middleCShown());
    keys.setMiddleCShown(true);
    EXPECT_TRUE(keys.middleCShown());
}

TEST(DisplayWidgets, AccessibleDescriptionReadsTheMeter) {
    CentsGauge gauge;
    gauge.showReading(liveReading(hzOf(69, 3.2)));
    EXPECT_EQ(gauge.accessibleDescription(), QString::fromUtf8("A4, +3.2 cents"));
    gauge.showReading(liveReading(hzOf(70, -1)));
    EXPECT_EQ(gauge.accessibleDescription(), QString::fromUtf8("A#4, \u22121.0 cents, in tune"));
    EXPECT_TRUE(gauge.inTune());
}

// The widgets as the main window sizes them, and twice that.
class RenderAtSize : public ::testing::TestWithParam<double> {};

TEST_P(RenderAtSize, LitKeyIsColouredAndOthersAreNot) {
    const double k = GetParam();
    KeyboardView keys;
    const QRectF area(0, 0, 545 * k, 93 * k);
    for (int note : {40, 61, 84}) {  // white, black, the top key
        keys.showReading(liveReading(hzOf(note, -12)));
        const QImage image = draw(keys, area);
        const QRectF lit = keys.keyRect(note, area);
        ASSERT_FALSE(lit.isEmpty()) << note;
        // Lower part of a white key, middle of a black one: clear of the neighbours.
        const bool black = note == 61;
        const QPointF probe(lit.center().x(), black ? lit.center().y() : lit.bottom() - lit.height() * 0.15);
        EXPECT_TRUE(isBlue(image.pixel(probe.toPoint()))) << note;
        const QRectF other = keys.keyRect(note == 40 ? 43 : 41, area);
        EXPECT_GT(qGray(image.pixel(QPointF(other.center().x(), other.bottom() - other.height() * 0.15).toPoint())), 200) << note;
    }
    keys.showReading(liveReading(hzOf(28)));
    const QImage below = draw(keys, area);
    const QRectF lowest = keys.keyRect(36, area);
    EXPECT_FALSE(isBlue(below.pixel(QPointF(lowest.center().x() + lowest.width() * 0.3, lowest.top() + 4 * k).toPoint())));
}

TEST_P(RenderAtSize, MiddleCMarkFollowsShowAndHide) {
    const double k = GetParam();
    KeyboardView keys;
    const QRectF area(0, 0, 545 * k, 93 * k);
    const QRectF c4 = keys.keyRect(60, area);
    const auto markPixels = [&] {
        const QImage image = draw(keys, area);
        int reddish = 0;
        for (int y = static_cast<int>(c4.center().y()); y < static_cast<int>(c4.bottom()); ++y) {
            const QRgb p = image.pixel(static_cast<int>(c4.center().x()), y);
            reddish += qRed(p) > qGreen(p) + 80 ? 1 : 0;
        }
        return reddish;
    };
    EXPECT_GT(markPixels(), 0);
    keys.setMiddleCShown(false);
    EXPECT_EQ(markPixels(), 0);
}

TEST_P(RenderAtSize, NoteHeadSitsOnItsLineOrSpace) {
    const double k = GetParam();
    const QRectF area(0, 0, 121 * k, 193 * k);
    using sonorel::display::Clef;
    struct Row {
        Clef clef;
        int midi;
        int stepsAboveBottomLine;
    };
    // Middle C: first ledger line under the treble staff, first over the bass staff.
    const Row rows[] = {{Clef::Treble, 60, -2}, {Clef::Bass, 60, 10}, {Clef::Treble, 71, 4}, {Clef::Bass, 43, 0}, {Clef::Treble, 77, 8}};
    for (const Row& r : rows) {
        StaffView staff;
        staff.setClef(r.clef);
        staff.showReading(liveReading(hzOf(r.midi)));
        const QImage image = draw(staff, area);
        const QPointF head = staff.noteHeadCentre(area);
        // The staff lines, found in the image right of the note: five dark runs.
        const int x = static_cast<int>(area.right() - 12 * k);
        std::vector<double> lines;
        const int top = static_cast<int>(8 * k);  // inside the face's border
        const int bottom = static_cast<int>(area.bottom() - 8 * k);
        for (int y = top; y < bottom; ++y) {
            if (isInk(image.pixel(x, y)) && !isInk(image.pixel(x, y - 1))) {
                int end = y;
                while (end + 1 < bottom && isInk(image.pixel(x, end + 1))) {
                    ++end;
                }
                lines.push_back((y + end) / 2.0);
            }
        }
        ASSERT_EQ(lines.size(), 5u) << r.midi;
        const double space = (lines[4] - lines[0]) / 4.0;
        const double expectY = lines[4] - r.stepsAboveBottomLine * space / 2.0;
        EXPECT_NEAR(head.y(), expectY, 1.0) << r.midi;
        // Ink at the thick side of the head, none half a line above and below it.
        const int side = static_cast<int>(head.x() - 0.6 * space);
        EXPECT_TRUE(isDark(image.pixel(side, static_cast<int>(std::lround(expectY))))) << r.midi;
        EXPECT_FALSE(isDark(image.pixel(side, static_cast<int>(std::lround(expectY - 0.75 * space))))) << r.midi;
        EXPECT_FALSE(isDark(image.pixel(side, static_cast<int>(std::lround(expectY + 0.75 * space))))) << r.midi;
    }
}

TEST_P(RenderAtSize, NeedleIsDrawnAtTheReadingInItsColour) {
    const double k = GetParam();
    const QRectF area(0, 0, 289 * k, 193 * k);
    struct Row {
        double cents;
        bool green;
    };
    for (const Row& r : {Row{0.5, true}, Row{-30.0, false}, Row{45.0, false}}) {
        CentsGauge gauge;
        gauge.showReading(liveReading(hzOf(69, r.cents)));  // not shown on screen: the needle is at once in place
        EXPECT_NEAR(gauge.needleCents(), r.cents, 0.05);
        const QImage image = draw(gauge, area);
        const QPointF tip = gauge.needleTip(area);
        // Just inside the tip, towards the pivot, along the needle.
        const double a = r.cents * 3.14159265 / 180.0;  // the scale spans +-50 degrees for +-50 cents
        const QPointF probe = tip + QPointF(-std::sin(a), std::cos(a)) * (8 * k);
        const QRgb p = image.pixel(probe.toPoint());
        if (r.green) {
            EXPECT_TRUE(qGreen(p) > qRed(p) + 60) << r.cents;
        } else {
            EXPECT_TRUE(qRed(p) > qGreen(p) + 80) << r.cents;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(WindowAndDoubleSize, RenderAtSize, ::testing::Values(1.0, 2.0));

TEST(DisplayWidgets, NeedleGlidesToTheReadingOnScreen) {
    CentsGauge gauge;
    gauge.resize(289, 193);
    gauge.show();
    gauge.showReading(liveReading(hzOf(69, 40)));
    EXPECT_NEAR(gauge.cents(), 40.0, 0.05);  // the reading is there at once, whatever the needle does
    EXPECT_LT(gauge.needleCents(), 40.0);
    QElapsedTimer timer;
    timer.start();
    while (std::abs(gauge.needleCents() - 40.0) > 0.01 && timer.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    EXPECT_NEAR(gauge.needleCents(), 40.0, 0.01);
}

TEST(DisplayWidgets, OnScreenPaintingIsTheRenderFunction) {
    KeyboardView keys;
    keys.resize(545, 93);
    keys.showReading(liveReading(hzOf(69)));
    const QImage grabbed = keys.grab().toImage();
    const QRectF a4 = keys.keyRect(69, QRectF(keys.rect()));
    EXPECT_TRUE(isBlue(grabbed.pixel(QPointF(a4.center().x(), a4.bottom() - 10).toPoint())));
}

// Read from the music stand: at 1920 x 1200 (less the window's bars) the note's letters are
// over 300 pixels tall and the cents figure's over 100, with the needle's scale or without it.
TEST(StageView, TheNoteAndCentsAreReadableFromAcrossTheRoom) {
    for (const bool needle : {true, false}) {
        StageView stage;
        stage.setNeedleShown(needle);
        stage.showReading(liveReading(440.0));
        const QRectF area(0, 0, 1920, needle ? 1150 : 750);  // without the needle, a strobe takes a third
        const QImage image = draw(stage, area);
        const StageView::Layout l = stage.layout(area);
        const auto inkRows = [&](double top, double bottom) {
            int first = -1;
            int last = -1;
            for (int y = static_cast<int>(top); y < static_cast<int>(bottom); ++y)
                for (int x = 0; x < image.width(); x += 2)
                    if (const QRgb p = image.pixel(x, y); qGreen(p) > qRed(p) + 60) {
                        if (first < 0) first = y;
                        last = y;
                        break;
                    }
            return first < 0 ? 0 : last - first + 1;
        };
        EXPECT_GE(inkRows(0, l.cents.top()), 300) << "needle " << needle;
        EXPECT_GE(inkRows(l.cents.top(), l.cents.bottom() + 2), 100) << "needle " << needle;
        EXPECT_EQ(l.scale.isEmpty(), !needle);
    }
}

TEST(StageView, SaysTheReadingAndDrawsTheDarkLook) {
    StageView stage;
    stage.showReading(held(liveReading(hzOf(69, 3.2))));
    EXPECT_EQ(stage.accessibleDescription(), QString::fromUtf8("A4, +3.2 cents, held"));
    stage.setDark(true);
    const QImage image = draw(stage, QRectF(0, 0, 400, 300));
    EXPECT_LT(qGray(image.pixel(5, 5)), 40) << "a dark ground";
}
