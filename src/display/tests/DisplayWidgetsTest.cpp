// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "display/CentsGauge.h"
#include "display/KeyboardView.h"
#include "display/StaffView.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

float hzOf(int midi, double cents = 0.0, double a4 = 440.0) {
    return static_cast<float>(a4 * std::pow(2.0, (midi - 69 + cents / 100.0) / 12.0));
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

TEST(DisplayWidgets, DefaultsBeforeAnyNote) {
    CentsGauge gauge;
    StaffView staff;
    KeyboardView keys;
    EXPECT_EQ(gauge.TuningFreq(), 440);
    EXPECT_EQ(gauge.Transpose(), 0);
    EXPECT_EQ(gauge.noteName(), "");
    EXPECT_EQ(gauge.frequency(), 0.0);
    EXPECT_EQ(staff.TuningFreq(), 440);
    EXPECT_FALSE(staff.isBass());
    EXPECT_EQ(staff.writtenNote(), -1);
    EXPECT_EQ(staff.noteName(), "");
    EXPECT_EQ(keys.TuningFreq(), 440);
    EXPECT_EQ(keys.BottomNote(), 36);
    EXPECT_EQ(keys.TopNote(), 84);
    EXPECT_TRUE(keys.middleCShown());
    EXPECT_EQ(keys.litNote(), -1);
    for (QWidget* w : std::vector<QWidget*>{&gauge, &staff, &keys}) {
        EXPECT_FALSE(w->accessibleName().isEmpty());
        EXPECT_EQ(w->accessibleDescription(), "No note yet");
    }
    // Drawing before the first note must work, even into a tiny area.
    for (const QRectF& area : {QRectF(0, 0, 200, 120), QRectF(0, 0, 3, 2)}) {
        draw(gauge, area);
        draw(staff, area);
        draw(keys, area);
    }
}

// Each reading through all four displays: the meter and staves show the written note, the
// keyboard the sounding one.
TEST(DisplayWidgets, ExtremeReadingsStayInsideTheirArea) {
    // A 16-bit reference of 1 Hz puts 440 Hz a hundred semitones above any staff or keyboard.
    for (float hz : {1e-6f, 20000.0f, 3e38f}) {
        CentsGauge gauge;
        StaffView staff;
        KeyboardView keys;
        staff.setTuningFreq(1);
        staff.setTranspose(26);
        gauge.ShowNote(hz);
        staff.ShowNote(hz);
        keys.ShowNote(hz);
        const QRectF area(20, 20, 121, 193);
        for (const QImage& image : {draw(gauge, area), draw(staff, area), draw(keys, area)}) {
            for (int y = 0; y < 20; y += 3) {
                for (int x = 0; x < image.width(); x += 3) {
                    ASSERT_EQ(image.pixel(x, y), QColor(Qt::magenta).rgb()) << hz;
                }
            }
        }
    }
}

TEST(DisplayWidgets, ShowNoteNamesTheNoteOnAllFour) {
    struct Row {
        float hz;
        qint16 tuning;
        qint16 transpose;
        const char* written;
        double cents;
        int writtenMidi;
        int sounding;
    };
    const Row rows[] = {
        {440.0f, 440, 0, "A4", 0.0, 69, 69},
        {hzOf(69, 20), 440, 2, "B4", 20.0, 71, 69},       // Bb clarinet reads a tone up
        {hzOf(69, -3), 440, -12, "A3", -3.0, 57, 69},
        {hzOf(40, -4), 440, 0, "E2", -4.0, 40, 40},
        {432.0f, 432, 0, "A4", 0.0, 69, 69},               // reference moved: 432 Hz is A
        {440.0f, 415, 0, "A#4", 1.27, 70, 70},             // ... and 440 is then a sharp
        {hzOf(61, 49.4), 440, 0, "C#4", 49.4, 61, 61},     // nearest note, not the one below
        {hzOf(60, 26), 440, 9, "A4", 26.0, 69, 60},        // alto sax, middle C
    };
    for (const Row& r : rows) {
        CentsGauge gauge;
        StaffView staff;
        KeyboardView keys;
        gauge.setTuningFreq(r.tuning);
        staff.setTuningFreq(r.tuning);
        keys.setTuningFreq(r.tuning);
        gauge.setTranspose(r.transpose);
        staff.setTranspose(r.transpose);
        gauge.ShowNote(r.hz);
        staff.ShowNote(r.hz);
        keys.ShowNote(r.hz);
        EXPECT_EQ(gauge.noteName(), r.written) << r.hz;
        EXPECT_NEAR(gauge.cents(), r.cents, 0.05) << r.hz;
        EXPECT_FLOAT_EQ(static_cast<float>(gauge.frequency()), r.hz);
        EXPECT_EQ(staff.writtenNote(), r.writtenMidi) << r.hz;
        EXPECT_EQ(staff.noteName(), r.written) << r.hz;
        EXPECT_EQ(keys.litNote(), r.sounding) << r.hz;
    }
}

TEST(DisplayWidgets, QuietOrInvalidReadingKeepsTheLastNoteAndStillSignals) {
    CentsGauge gauge;
    StaffView staff;
    KeyboardView keys;
    std::vector<float> seen;
    for (QWidget* w : std::vector<QWidget*>{&gauge, &staff, &keys}) {
        QObject::connect(w, SIGNAL(noteShown(float)), w, SLOT(update()));
    }
    QObject::connect(&gauge, &CentsGauge::noteShown, [&](float hz) { seen.push_back(hz); });
    gauge.ShowNote(hzOf(64, 7));
    staff.ShowNote(hzOf(64, 7));
    keys.ShowNote(hzOf(64, 7));
    for (float bad : {0.0f, -440.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        gauge.ShowNote(bad);
        staff.ShowNote(bad);
        keys.ShowNote(bad);
        EXPECT_EQ(gauge.noteName(), "E4");
        EXPECT_NEAR(gauge.cents(), 7.0, 0.05);
        EXPECT_EQ(staff.writtenNote(), 64);
        EXPECT_EQ(keys.litNote(), 64);
    }
    EXPECT_EQ(seen.size(), 5u);
}

TEST(DisplayWidgets, SignalComesAfterTheStateIsUpdated) {
    StaffView staff;
    int noteWhenSignalled = -2;
    QObject::connect(&staff, &StaffView::noteShown, [&](float) { noteWhenSignalled = staff.writtenNote(); });
    staff.ShowNote(440.0f);
    EXPECT_EQ(noteWhenSignalled, 69);
}

TEST(DisplayWidgets, TranspositionAppliesToTheNextNoteAndANewReferenceAtOnce) {
    CentsGauge gauge;
    StaffView staff;
    KeyboardView keys;
    gauge.ShowNote(440.0f);
    staff.ShowNote(440.0f);
    keys.ShowNote(440.0f);
    gauge.setTranspose(2);
    staff.setTranspose(2);
    EXPECT_EQ(gauge.noteName(), "A4");  // the instrument applies from the next reading on

    // 440 Hz is 7.9 cents flat of A4 = 442: the reading shown says so at once.
    gauge.setTuningFreq(442);
    EXPECT_EQ(gauge.noteName(), "A4");
    EXPECT_NEAR(gauge.cents(), -7.85, 0.01);
    EXPECT_NEAR(gauge.needleCents(), -7.85, 0.01);
    // A reference that moves the pitch past the half-way point names the note below.
    gauge.setTuningFreq(470);
    staff.setTuningFreq(470);
    keys.setTuningFreq(470);
    EXPECT_EQ(gauge.noteName(), "G#4");
    EXPECT_EQ(staff.writtenNote(), 68);
    EXPECT_EQ(keys.litNote(), 68);

    gauge.ShowNote(440.0f);
    EXPECT_EQ(gauge.noteName(), "A#4");
}

TEST(DisplayWidgets, HeldReadingIsGreyNeverInTuneAndClearsToTheIdleLook) {
    CentsGauge gauge;
    StaffView staff;
    KeyboardView keys;
    gauge.ShowNote(440.0f);
    staff.ShowNote(440.0f);
    keys.ShowNote(440.0f);
    ASSERT_TRUE(gauge.inTune());

    gauge.HoldNote();
    staff.HoldNote();
    keys.HoldNote();
    EXPECT_TRUE(gauge.held());
    EXPECT_FALSE(gauge.inTune()) << "only a live reading is green";
    EXPECT_EQ(gauge.noteName(), "A4");
    EXPECT_EQ(staff.writtenNote(), 69);
    EXPECT_EQ(keys.litNote(), 69);
    EXPECT_TRUE(staff.held() && keys.held());

    gauge.ClearNote();
    staff.ClearNote();
    keys.ClearNote();
    EXPECT_FALSE(gauge.held());
    EXPECT_EQ(gauge.noteName(), "");
    EXPECT_EQ(gauge.needleCents(), 0.0);
    EXPECT_EQ(staff.writtenNote(), -1);
    EXPECT_EQ(keys.litNote(), -1);

    gauge.ShowNote(440.0f);
    EXPECT_TRUE(gauge.inTune()) << "a new reading is live again";
}

TEST(DisplayWidgets, NonPositiveReferenceIsIgnored) {
    CentsGauge gauge;
    StaffView staff;
    KeyboardView keys;
    for (qint16 bad : {qint16(0), qint16(-440)}) {
        gauge.setTuningFreq(bad);
        staff.setTuningFreq(bad);
        keys.setTuningFreq(bad);
    }
    gauge.ShowNote(440.0f);
    staff.ShowNote(440.0f);
    keys.ShowNote(440.0f);
    EXPECT_EQ(gauge.TuningFreq(), 440);
    EXPECT_EQ(gauge.noteName(), "A4");
    EXPECT_EQ(staff.writtenNote(), 69);
    EXPECT_EQ(keys.litNote(), 69);
}

TEST(DisplayWidgets, ClefProperty) {
    struct Row {
        const char* clef;
        bool bass;
    };
    const Row rows[] = {{"BASS", true}, {"bass", true}, {" BASS ", true}, {"TREBLE", false}, {"", false}, {"ALTO", false}};
    for (const Row& r : rows) {
        StaffView staff;
        EXPECT_TRUE(staff.setProperty("Clef", QString::fromLatin1(r.clef)));
        EXPECT_EQ(staff.isBass(), r.bass) << r.clef;
        EXPECT_EQ(staff.property("Clef").toString(), r.bass ? "BASS" : "TREBLE");
    }
}

TEST(DisplayWidgets, MiddleCOnBothStavesAndOctaveMarks) {
    StaffView treble;
    StaffView bass;
    bass.setClef("BASS");
    treble.ShowNote(hzOf(60));
    bass.ShowNote(hzOf(60));
    EXPECT_EQ(treble.staffStep(), -2);
    EXPECT_EQ(bass.staffStep(), 10);
    treble.ShowNote(hzOf(28));  // E1: two octaves down on the treble staff
    EXPECT_EQ(treble.octaveShift(), -2);
    EXPECT_EQ(treble.accessibleDescription(), "E1, written 15mb");
    EXPECT_EQ(treble.accessibleName(), "Treble staff");
    EXPECT_EQ(bass.accessibleName(), "Bass staff");
}

TEST(DisplayWidgets, KeyboardRangeAndMiddleC) {
    KeyboardView keys;
    keys.ShowNote(hzOf(28));  // E1, below the window's keyboard
    EXPECT_EQ(keys.litNote(), -1);
    EXPECT_EQ(keys.detectedNote(), 28);
    EXPECT_EQ(keys.accessibleDescription(), "E1, below the keyboard");
    keys.setBottomNote(21);  // a full piano reaches it: the same reading is now lit
    EXPECT_EQ(keys.litNote(), 28);
    keys.setProperty("TopNote", 20);  // given the wrong way round the range still holds
    EXPECT_EQ(keys.litNote(), -1);
    keys.setTopNote(108);
    keys.ShowNote(hzOf(69, 3));
    EXPECT_EQ(keys.accessibleDescription(), "A4 key lit");
    keys.HideMiddleC();
    EXPECT_FALSE(keys.middleCShown());
    keys.ShowMiddleC();
    EXPECT_TRUE(keys.middleCShown());
}

TEST(DisplayWidgets, AccessibleDescriptionReadsTheMeter) {
    CentsGauge gauge;
    gauge.ShowNote(hzOf(69, 3.2));
    EXPECT_EQ(gauge.accessibleDescription(), QString::fromUtf8("A4, +3.2 cents"));
    gauge.ShowNote(hzOf(70, -1));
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
        keys.ShowNote(hzOf(note, -12));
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
    keys.ShowNote(hzOf(28));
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
    keys.HideMiddleC();
    EXPECT_EQ(markPixels(), 0);
}

TEST_P(RenderAtSize, NoteHeadSitsOnItsLineOrSpace) {
    const double k = GetParam();
    const QRectF area(0, 0, 121 * k, 193 * k);
    struct Row {
        const char* clef;
        int midi;
        int stepsAboveBottomLine;
    };
    // Middle C: first ledger line under the treble staff, first over the bass staff.
    const Row rows[] = {{"TREBLE", 60, -2}, {"BASS", 60, 10}, {"TREBLE", 71, 4}, {"BASS", 43, 0}, {"TREBLE", 77, 8}};
    for (const Row& r : rows) {
        StaffView staff;
        staff.setClef(r.clef);
        staff.ShowNote(hzOf(r.midi));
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
        ASSERT_EQ(lines.size(), 5u) << r.clef << r.midi;
        const double space = (lines[4] - lines[0]) / 4.0;
        const double expectY = lines[4] - r.stepsAboveBottomLine * space / 2.0;
        EXPECT_NEAR(head.y(), expectY, 1.0) << r.clef << r.midi;
        // Ink at the thick side of the head, none half a line above and below it.
        const int side = static_cast<int>(head.x() - 0.6 * space);
        EXPECT_TRUE(isDark(image.pixel(side, static_cast<int>(std::lround(expectY))))) << r.clef << r.midi;
        EXPECT_FALSE(isDark(image.pixel(side, static_cast<int>(std::lround(expectY - 0.75 * space))))) << r.clef << r.midi;
        EXPECT_FALSE(isDark(image.pixel(side, static_cast<int>(std::lround(expectY + 0.75 * space))))) << r.clef << r.midi;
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
        gauge.ShowNote(hzOf(69, r.cents));  // not shown on screen: the needle is at once in place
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
    gauge.ShowNote(hzOf(69, 40));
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
    keys.ShowNote(hzOf(69));
    const QImage grabbed = keys.grab().toImage();
    const QRectF a4 = keys.keyRect(69, QRectF(keys.rect()));
    EXPECT_TRUE(isBlue(grabbed.pixel(QPointF(a4.center().x(), a4.bottom() - 10).toPoint())));
}
