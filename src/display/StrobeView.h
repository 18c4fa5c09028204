// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// Strobe display: the written note over four bands of a pattern that drifts right when the note
// is sharp and left when it is flat, at kStrobePeriodsPerSecondPerCent, and stands still in tune
// (StrobeGeometry.h). It shows the same reading as the tuning meter, in its place.
//
// The pattern moves with time, not with blocks: while a live note is shown a frame timer at the
// screen's refresh rate advances it by the time gone since the last frame at the cents shown, so
// it glides smoothly between 100 ms readings. A held note freezes it, greyed; no note empties it.
// Tests drive the motion with a clock of their own (setClock) and advance().

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <functional>

#include "display/ShownReading.h"
#include "display/StrobeGeometry.h"

class QPainter;

class StrobeView : public QWidget, public sonorel::display::ReadingView {
    Q_OBJECT
    Q_PROPERTY(QString noteName READ noteName)  // written note shown, "" with no note
    Q_PROPERTY(double cents READ cents)         // from the tempered target, of the reading shown
    Q_PROPERTY(bool held READ held)
    Q_PROPERTY(bool animating READ animating)   // the frame timer runs

public:
    explicit StrobeView(QWidget* parent = nullptr);

    void showReading(const sonorel::display::ShownReading& reading) override;
    const sonorel::display::ShownReading& reading() const override { return m_reading; }
    // The dark look (Tuner > Dark): light on near-black.
    void setDark(bool dark);
    bool dark() const { return m_dark; }

    QString noteName() const;
    double cents() const { return m_reading.cents; }
    double frequency() const { return m_reading.frequency; }
    bool held() const { return m_reading.held(); }
    bool animating() const { return m_frames.isActive(); }

    // Seconds from any fixed origin; a monotonic clock unless a test gives its own.
    void setClock(std::function<double()> clock);
    // Moves the pattern to the clock's now at the cents shown.
    void advance();
    double phase() const { return m_phase; }  // in periods of the coarsest band, [0, 1)
    double framesPerSecond() const;

    QRectF bandRect(int band, const QRectF& area) const;
    double bandPeriod(int band, const QRectF& area) const;

    void render(QPainter& painter, const QRectF& area) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Starts or stops the frames and redraws the face for what the reading now is.
    void readingChanged();
    void updateTimer();
    void updateAccessibleText();
    QRectF bandsArea(const QRectF& area) const;
    sonorel::display::StrobeBand bandAt(int band, const QRectF& area) const;  // an empty band past the last
    // Everything but the moving bands, drawn afresh only when the reading or the size changes:
    // a frame then costs one copy and four gradient fills.
    void renderFace(QPainter& painter, const QRectF& area) const;
    void invalidateFace() { m_faceValid = false; }

    sonorel::display::ShownReading m_reading;
    bool m_dark = false;
    double m_phase = 0.0;
    double m_lastTime = 0.0;
    std::function<double()> m_clock;
    QTimer m_frames;
    mutable QImage m_face;
    mutable bool m_faceValid = false;
};
