// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "shell/DesignLayout.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// A small form: a caption, a frame holding a button, and a widget that draws its own text.
struct Form {
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    DesignLayout* layout = new DesignLayout(form.get());
    QLabel* caption = new QLabel("Level:", form.get());
    QFrame* frame = new QFrame(form.get());
    QPushButton* button = new QPushButton("Go", frame);
    QWidget* display = new QWidget(form.get());

    Form() {
        frame->setFrameStyle(QFrame::Box);
        QFont f = caption->font();
        f.setPointSizeF(9.0);
        caption->setFont(f);
        display->setFont(f);
        layout->place(caption, {10, 10, 100, 20});
        layout->place(frame, {10, 40, 200, 100});
        layout->place(button, {10, 10, 60, 24});  // inside the frame
        layout->place(display, {220, 10, 100, 130}, DesignLayout::FontScaling::Own);
        form->show();
        settle();
    }
    void resizeTo(double scale) {
        form->resize(int(layout->designSize().width() * scale), int(layout->designSize().height() * scale));
        settle();
    }
};

}  // namespace

TEST(DesignLayout, DesignSizeIsTheControlsWithTheirTopLeftMarginAllRound) {
    Form f;
    EXPECT_EQ(f.layout->designSize(), QSize(330, 150));
    EXPECT_EQ(f.layout->sizeHint(), QSize(330, 150));
    EXPECT_EQ(f.form->minimumSizeHint(), QSize(330, 150));
    EXPECT_EQ(f.form->size(), QSize(330, 150));
    EXPECT_EQ(f.caption->geometry(), QRect(10, 10, 100, 20));
    EXPECT_EQ(f.button->geometry(), QRect(10, 10, 60, 24));
    EXPECT_EQ(DesignLayout::fromTwips(120, 540, 2775, 4590), QRect(8, 36, 185, 306));
}

TEST(DesignLayout, OneFactorScalesPlacesFontsAndFramesAndControlsAddedLater) {
    Form f;
    f.resizeTo(2.0);
    EXPECT_DOUBLE_EQ(f.layout->scale(), 2.0);
    EXPECT_EQ(f.caption->geometry(), QRect(20, 20, 200, 40));
    EXPECT_EQ(f.frame->geometry(), QRect(20, 80, 400, 200));
    EXPECT_EQ(f.button->geometry(), QRect(20, 20, 120, 48));  // scaled inside its scaled frame
    EXPECT_DOUBLE_EQ(f.caption->font().pointSizeF(), 18.0);
    EXPECT_DOUBLE_EQ(f.button->font().pointSizeF(), 2.0 * QFont().pointSizeF());
    EXPECT_DOUBLE_EQ(f.display->font().pointSizeF(), 9.0);  // draws its text to its own size
    EXPECT_EQ(f.frame->lineWidth(), 2);

    // A control placed while the form is scaled stands at the scale at once; a font given to it
    // afterwards, from the font it shows, is kept at every scale.
    auto* late = new QLabel("Late", f.form.get());
    f.layout->place(late, {120, 10, 50, 20});
    EXPECT_EQ(late->geometry(), QRect(240, 20, 100, 40));
    EXPECT_DOUBLE_EQ(late->font().pointSizeF(), 2.0 * QFont().pointSizeF());
    auto* lateInFrame = new QLabel("In", f.frame);  // its font comes from the scaled frame
    f.layout->place(lateInFrame, {80, 10, 40, 20});
    EXPECT_EQ(lateInFrame->geometry(), QRect(160, 20, 80, 40));
    EXPECT_DOUBLE_EQ(lateInFrame->font().pointSizeF(), 2.0 * QFont().pointSizeF());
    QFont bold = late->font();
    bold.setBold(true);
    late->setFont(bold);
    f.resizeTo(1.0);
    EXPECT_EQ(late->geometry(), QRect(120, 10, 50, 20));
    EXPECT_TRUE(late->font().bold());
    EXPECT_DOUBLE_EQ(late->font().pointSizeF(), QFont().pointSizeF());
    EXPECT_DOUBLE_EQ(lateInFrame->font().pointSizeF(), QFont().pointSizeF());
    EXPECT_DOUBLE_EQ(f.caption->font().pointSizeF(), 9.0);
    EXPECT_EQ(f.frame->lineWidth(), 1);

    delete late;  // a control that goes away is simply forgotten
    f.resizeTo(1.5);
    EXPECT_EQ(f.caption->geometry(), QRect(15, 15, 150, 30));
}

TEST(DesignLayout, AWiderOrTallerFormCentresTheArrangement) {
    Form f;
    f.form->resize(330 * 2 + 100, 150 * 2);
    settle();
    EXPECT_DOUBLE_EQ(f.layout->scale(), 2.0);
    EXPECT_EQ(f.caption->geometry(), QRect(70, 20, 200, 40));  // 50 px either side
    f.form->resize(330, 150 + 60);
    settle();
    EXPECT_DOUBLE_EQ(f.layout->scale(), 1.0);
    EXPECT_EQ(f.caption->geometry(), QRect(10, 40, 100, 20));
}

TEST(DesignLayout, ACaptionTooWideForItsScaledBoxGetsASmallerFont) {
    Form f;
    // A pixel short of its text at the design size (glyph widths are rounded there): scaled,
    // the caption must still show every letter.
    f.caption->setText("Sound Device:");
    f.layout->place(f.caption, {10, 10, QFontMetrics(f.caption->font()).horizontalAdvance("Sound Device:") - 1, 20});
    for (const double scale : {1.5, 2.0, 2.37, 3.0}) {
        f.resizeTo(scale);
        EXPECT_LE(QFontMetricsF(f.caption->font()).horizontalAdvance(f.caption->text()), f.caption->contentsRect().width())
            << scale;
        EXPECT_GT(f.caption->font().pointSizeF(), 0.8 * 9.0 * scale) << scale;
    }
}

TEST(DesignLayout, ACaptionThatChangesItsTextIsFittedAgain) {
    Form f;
    auto* state = new QLabel("On", f.frame);  // like a state label that reads "On" or "Not Recording"
    state->show();
    f.layout->place(state, {10, 50, QFontMetrics(state->font()).horizontalAdvance("Not Recording") - 1, 20});
    f.resizeTo(2.0);
    state->setText("Not Recording");
    settle();
    EXPECT_LE(QFontMetricsF(state->font()).horizontalAdvance(state->text()), state->contentsRect().width());
}
