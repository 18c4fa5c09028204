// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The stage view: the reading as large as the area allows, to be read from the music stand
// across the room. The written note fills the upper half, the cents figure sits under it, and a
// wide horizontal scale with a needle runs along the foot (left out when a strobe is shown
// beside the view instead). Everything scales with the area: at 1920 x 1200 the note is over
// 300 pixels high and the cents over 100.

#include <QWidget>

#include "display/ShownReading.h"

class QPainter;

class StageView : public QWidget, public sonorel::display::ReadingView {
    Q_OBJECT

public:
    explicit StageView(QWidget* parent = nullptr);

    void showReading(const sonorel::display::ShownReading& reading) override;
    const sonorel::display::ShownReading& reading() const override { return m_reading; }
    void setDark(bool dark);
    bool dark() const { return m_dark; }
    // Whether the needle's scale is drawn along the foot.
    void setNeedleShown(bool shown);
    bool needleShown() const { return m_needleShown; }

    // Where the parts are drawn inside `area`: the note's and the cents' text boxes (as tall as
    // their letters) and the scale.
    struct Layout {
        QRectF note;
        QRectF cents;
        QRectF scale;  // empty without the needle
        double notePixels = 0.0;   // height of the note's capital letters
        double centsPixels = 0.0;  // height of the cents' digits
    };
    Layout layout(const QRectF& area) const;

    void render(QPainter& painter, const QRectF& area) const;
    QSize sizeHint() const override { return {640, 400}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateAccessibleText();

    sonorel::display::ShownReading m_reading;
    bool m_dark = false;
    bool m_needleShown = true;
};
