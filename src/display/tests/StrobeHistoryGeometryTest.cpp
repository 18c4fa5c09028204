// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "display/HistoryGeometry.h"
#include "display/StrobeGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace sonorel::display;

TEST(StrobeGeometry, DriftIsProportionalToCentsAndFineBandsBlurFirst) {
    EXPECT_DOUBLE_EQ(strobeAdvance(1.0, 1.0), 1.0);   // one period a second at one cent
    EXPECT_DOUBLE_EQ(strobeAdvance(-0.1, 2.5), -0.25);
    EXPECT_DOUBLE_EQ(strobeAdvance(0.0, 100.0), 0.0);
    EXPECT_DOUBLE_EQ(strobeAdvance(std::numeric_limits<double>::quiet_NaN(), 1.0), 0.0);

    struct Row {
        double cents;
        int band;
        double contrast;
    };
    const Row rows[] = {
        {0.0, 3, 1.0},   {3.0, 0, 1.0},    // 0.05 of a period per frame at 60 fps: crisp
        {6.0, 0, 1.0},   {-12.0, 0, 0.6},  // 0.2 per frame: fading
        {21.0, 0, 0.0},  {1.0, 3, 0.8667}, // band 3 moves 8 times as many of its periods
        {3.0, 3, 0.0},   {std::numeric_limits<double>::infinity(), 0, 0.0},
    };
    for (const Row& r : rows) EXPECT_NEAR(strobeContrast(r.cents, r.band, 60.0), r.contrast, 1e-3) << r.cents << " " << r.band;
    EXPECT_EQ(strobeContrast(1.0, 0, 0.0), 0.0);
}

TEST(StrobeGeometry, BandsStackInsideTheAreaWithHalvingPeriods) {
    const Box area{10, 20, 240, 100};
    const std::vector<StrobeBand> bands = strobeBands(area);
    ASSERT_EQ(bands.size(), 4u);
    EXPECT_DOUBLE_EQ(bands[0].period, 40.0);
    for (std::size_t k = 0; k < bands.size(); ++k) {
        EXPECT_DOUBLE_EQ(bands[k].box.x, 10.0);
        EXPECT_DOUBLE_EQ(bands[k].box.w, 240.0);
        if (k > 0) {
            EXPECT_DOUBLE_EQ(bands[k].period, bands[k - 1].period / 2.0);
            EXPECT_GT(bands[k].box.y, bands[k - 1].box.y + bands[k - 1].box.h);  // a gap between
        }
    }
    EXPECT_NEAR(bands[3].box.y + bands[3].box.h, 120.0, 1e-9);
    EXPECT_TRUE(strobeBands({0, 0, 0, 10}).empty());
    EXPECT_DOUBLE_EQ(strobeOffset(2.25, 40.0), 10.0);
    EXPECT_DOUBLE_EQ(strobeOffset(-0.25, 40.0), 30.0);  // flat: moves left, wrapping
}

namespace {

// A glide from A4 up to C5 at 25 cents a block, named as the meter names it.
std::vector<HistoryPoint> glide() {
    std::vector<HistoryPoint> points;
    for (int i = 0; i <= 12; ++i) {
        const double semis = i * 0.25;
        const int note = 69 + static_cast<int>(std::floor(semis + 0.5));
        points.push_back({i * 0.1, 440.0 * std::exp2(semis / 12.0), note, (69 + semis - note) * 100.0});
    }
    return points;
}

}  // namespace

TEST(HistoryGeometry, AGlideBreaksAtEachNewNoteAndLabelsIt) {
    const Box plot{0, 0, 100, 200};
    const HistoryPlot laid = layoutHistory(glide(), 1.2, 2.0, plot);
    EXPECT_DOUBLE_EQ(laid.centsRange, 50.0);
    // A4 0 +25 | A#4 -50 -25 0 +25 | B4 -50 ... | C5 -50 -25 0: four stretches, four names.
    ASSERT_EQ(laid.runs.size(), 4u);
    EXPECT_EQ(laid.runs[0].size(), 2u);
    EXPECT_EQ(laid.runs[1].size(), 4u);
    EXPECT_EQ(laid.runs[3].size(), 3u);
    ASSERT_EQ(laid.labels.size(), 4u);
    const int names[] = {69, 70, 71, 72};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(laid.labels[i].note, names[i]);
        EXPECT_DOUBLE_EQ(laid.labels[i].x, laid.runs[i].front().x);
    }
    // Now at the right edge, the span's start at the left; +50 at the top, -50 at the bottom.
    EXPECT_DOUBLE_EQ(laid.runs[3].back().x, 100.0);
    EXPECT_NEAR(laid.runs[0].front().x, 100.0 * (1.0 - 1.2 / 2.0), 1e-9);
    EXPECT_DOUBLE_EQ(laid.runs[0].front().y, 100.0);  // A4 at 0 cents: the middle
    EXPECT_DOUBLE_EQ(laid.runs[1].front().y, 200.0);  // A#4 at -50
    EXPECT_TRUE(laid.runs[3].back().inTune);
    EXPECT_FALSE(laid.runs[1].front().inTune);
}

TEST(HistoryGeometry, GapsScrollingAndTheScaleFollowWhatIsShown) {
    const Box plot{0, 0, 100, 100};
    std::vector<HistoryPoint> points{
        {0.0, 440, 69, 20.0},  // scrolls off: its 20 cents no longer widen the scale
        {0.5, 440, 69, 1.0},  {0.6, 0, -1, 0},  // a gap in the same note: a new stretch, no new name
        {0.7, 440, 69, -3.0}, {0.8, 440, 69, 4.0},
    };
    HistoryPlot laid = layoutHistory(points, 1.0, 0.6, plot);
    EXPECT_DOUBLE_EQ(laid.centsRange, 10.0);
    ASSERT_EQ(laid.runs.size(), 2u);
    ASSERT_EQ(laid.labels.size(), 1u) << "the first stretch shown is named, the same note after a gap is not";
    EXPECT_EQ(laid.labels[0].note, 69);
    EXPECT_DOUBLE_EQ(laid.runs[0].front().y, 45.0);
    laid = layoutHistory(points, 1.0, 5.0, plot);
    EXPECT_DOUBLE_EQ(laid.centsRange, 25.0);
    EXPECT_EQ(historyCentsRange(points, 10.0), 10.0);  // nothing shown
    EXPECT_DOUBLE_EQ(historyY(80.0, 50.0, plot), 0.0);  // beyond the scale: at its edge
    EXPECT_TRUE(layoutHistory({}, 0.0, 10.0, plot).runs.empty());
    EXPECT_EQ(clampHistorySeconds(2), 5);
    EXPECT_EQ(clampHistorySeconds(61), 60);
}
