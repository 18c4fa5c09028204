// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "display/CentsGauge.h"
#include "display/HistoryView.h"
#include "display/StrobeView.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

using sonorel::display::liveReading;
using sonorel::display::NoteState;
using sonorel::display::ShownReading;

namespace {

double hzOf(int midi, double cents = 0.0) { return 440.0 * std::pow(2.0, (midi - 69 + cents / 100.0) / 12.0); }

// E4 as the presenter shows it, `cents` from its (tempered) target, live or held.
ShownReading e4(double cents, NoteState state = NoteState::Live) {
    return {state, hzOf(64, cents), 64, 64, cents, 440, 0.0, {}};
}

// Where the coarsest band's pattern stands, in periods, read from a drawing of the strobe: the
// phase of the row's first Fourier component at the band's period.
double patternPhase(const StrobeView& strobe, const QRectF& area) {
    QImage image(area.size().toSize(), QImage::Format_ARGB32);
    QPainter painter(&image);
    strobe.render(painter, area);
    painter.end();
    const QRectF band = strobe.bandRect(0, area);
    const double period = strobe.bandPeriod(0, area);
    const int y = static_cast<int>(band.center().y());
    std::complex<double> sum;
    for (int x = static_cast<int>(std::ceil(band.left())); x < static_cast<int>(band.left() + 6.0 * period); ++x) {
        const double angle = 2.0 * std::numbers::pi * (x + 0.5) / period;
        sum += static_cast<double>(qGray(image.pixel(x, y))) * std::polar(1.0, -angle);
    }
    // A pattern shifted right by d turns the phase by -2 pi d / period.
    return -std::arg(sum) / (2.0 * std::numbers::pi);
}

double periodsBetween(double before, double after) {
    double d = after - before;
    return d - std::round(d);
}

}  // namespace

TEST(StrobeView, StandsStillInTuneAndDriftsTheRightWayAtTheRightSpeed) {
    const QRectF area(0, 0, 578, 386);
    struct Row {
        double cents;
        double seconds;
        double periods;  // expected drift of the coarsest band, + to the right
    };
    const Row rows[] = {{0.0, 5.0, 0.0}, {1.0, 0.25, 0.25}, {-1.0, 0.25, -0.25}, {0.2, 1.0, 0.2}, {-0.3, 0.5, -0.15}};
    for (const Row& r : rows) {
        double clock = 10.0;
        StrobeView strobe;
        strobe.setClock([&clock] { return clock; });
        strobe.showReading(e4(r.cents));
        const double before = patternPhase(strobe, area);
        clock += r.seconds;
        strobe.advance();
        EXPECT_NEAR(periodsBetween(before, patternPhase(strobe, area)), r.periods, 0.01) << r.cents << " cents";
    }
}

TEST(StrobeView, FollowsTheReadingsCentsAndFreezesWhenHeld) {
    double clock = 0.0;
    StrobeView strobe;
    strobe.setClock([&clock] { return clock; });
    // E4 tuned to meantone stands still although it is 3.42 cents flat of equal temperament.
    strobe.showReading(e4(0.0));
    clock = 3.0;
    strobe.advance();
    EXPECT_NEAR(periodsBetween(0.0, strobe.phase()), 0.0, 1e-3);
    strobe.showReading(e4(-3.42));  // the same sound, read in equal temperament
    clock = 3.1;
    strobe.advance();
    EXPECT_NEAR(periodsBetween(0.0, strobe.phase()), -0.342, 1e-3);

    strobe.showReading(e4(-3.42, NoteState::Held));
    EXPECT_TRUE(strobe.held());
    const double frozen = strobe.phase();
    clock = 9.0;
    strobe.advance();
    EXPECT_DOUBLE_EQ(strobe.phase(), frozen);
    // A new live note moves on from where the pattern stopped, without a jump for the pause.
    strobe.showReading(e4(1.0));
    clock = 9.3;
    strobe.advance();
    EXPECT_NEAR(periodsBetween(frozen, strobe.phase()), 0.3, 1e-3);
}

TEST(StrobeView, AnimatesOnlyWhileAVisibleLiveNoteIsShown) {
    StrobeView strobe;
    strobe.resize(289, 193);
    strobe.showReading(liveReading(441.0));
    EXPECT_FALSE(strobe.animating()) << "hidden";
    strobe.show();
    EXPECT_TRUE(strobe.animating());
    strobe.showReading(e4(0.0, NoteState::Held));
    EXPECT_FALSE(strobe.animating());
    strobe.showReading(liveReading(441.0));
    EXPECT_TRUE(strobe.animating());
    strobe.showReading(ShownReading{});
    EXPECT_FALSE(strobe.animating());
    EXPECT_EQ(strobe.noteName(), "");
    strobe.showReading(liveReading(441.0));
    strobe.hide();
    EXPECT_FALSE(strobe.animating());
}

namespace {

void sing(HistoryView& history, double t, double hz) { history.showReading(liveReading(hz, 440, 0, t)); }

}  // namespace

TEST(HistoryView, DrawsAGlideWhereItsGeometrySaysAndNamesItsNotes) {
    HistoryView history;
    history.resize(600, 300);
    // A4 held in tune for a second, then a glide up three semitones in three seconds.
    for (int i = 0; i < 10; ++i) sing(history, i * 0.1, 440.0);
    for (int i = 0; i <= 30; ++i) sing(history, 1.0 + i * 0.1, 440.0 * std::exp2(i / 120.0));
    const QRectF area(0, 0, 600, 300);
    const auto laid = history.layout(area);
    ASSERT_EQ(laid.labels.size(), 4u);
    EXPECT_EQ(laid.labels[0].note, 69);
    EXPECT_EQ(laid.labels[3].note, 72);

    QImage image(600, 300, QImage::Format_ARGB32);
    QPainter painter(&image);
    history.render(painter, area);
    painter.end();
    // Every point is drawn: green in tune, red out of it.
    for (const auto& run : laid.runs) {
        for (const auto& p : run) {
            const QRgb c = image.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
            if (p.inTune)
                EXPECT_GT(qGreen(c), qRed(c) + 40) << p.x << "," << p.y;
            else
                EXPECT_GT(qRed(c), qGreen(c) + 40) << p.x << "," << p.y;
        }
    }
    // The in-tune band is shaded across the plot, away from the points.
    const QRectF plot = history.plotRect(area);
    const QRgb band = image.pixel(static_cast<int>(plot.left() + 3), static_cast<int>(plot.center().y() + 2));
    EXPECT_GT(qGreen(band), qRed(band));
    // The note names sit above the plot, in ink.
    int ink = 0;
    for (int x = static_cast<int>(plot.left()); x < static_cast<int>(plot.right()); ++x)
        for (int y = 0; y < static_cast<int>(plot.top()); ++y) ink += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
    EXPECT_GT(ink, 40);
}

TEST(HistoryView, SavesCsvAndPngAndKeepsItsLengthInRange) {
    HistoryView history;
    history.resize(400, 200);
    QSignalSpy lengths(&history, &HistoryView::secondsChanged);
    history.setSeconds(3);
    EXPECT_EQ(history.seconds(), 5);
    history.setSeconds(5);
    EXPECT_EQ(lengths.count(), 1);
    sing(history, 100.0, 440.0);
    history.showReading(ShownReading{NoteState::None, 0.0, -1, -1, 0.0, 440, 100.1, {}});
    sing(history, 100.2, 466.0);
    sing(history, 106.0, 261.0);  // only the last 5 s are shown and saved
    sing(history, 106.1, 262.0);

    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(history.saveCsv(dir.filePath("h.csv"), &error)) << error.toStdString();
    QFile csv(dir.filePath("h.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(csv.readAll()),
              "time,frequency,note,cents\n0.0,261.0000,C4,-4.14\n0.1,262.0000,C4,+2.48\n");
    ASSERT_TRUE(history.savePng(dir.filePath("h.png"), &error));
    EXPECT_EQ(QImage(dir.filePath("h.png")).size(), QSize(400, 200));
    EXPECT_FALSE(history.saveCsv(dir.filePath("no/such/dir/h.csv"), &error));
    EXPECT_TRUE(error.contains("h.csv")) << error.toStdString();

    // The context menu offers the exports and the lengths, the current one ticked.
    QMenu* menu = history.contextMenu();
    for (const char* name : {"historyCopyImage", "historySavePng", "historySaveCsv", "historyLength60"})
        EXPECT_NE(menu->findChild<QAction*>(name), nullptr) << name;
    menu->findChild<QAction*>("historyLength60")->trigger();
    EXPECT_EQ(history.seconds(), 60);
    history.setSeconds(10);
    emit history.lengthMenu()->aboutToShow();
    EXPECT_TRUE(menu->findChild<QAction*>("historyLength10")->isChecked());
    EXPECT_FALSE(menu->findChild<QAction*>("historyLength60")->isChecked());

    // Only a minute is kept, also of readings every hop: the points of the last minute, in order.
    sing(history, 200.0, 440.0);
    EXPECT_EQ(history.points().size(), 1u);
    for (int hop = 1; hop <= 7000; ++hop) sing(history, 200.0 + hop * 0.01, 440.0);
    const auto points = history.points();
    EXPECT_GE(points.front().time, points.back().time - 60.0 - 1e-9);
    EXPECT_LT(points.front().time, points.back().time - 60.0 + 0.01);
    EXPECT_TRUE(std::is_sorted(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.time < b.time; }));
}
