// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// Tuning meter: the written note name, large, over a -50..+50 cent scale with a damped needle.
//
// Painting is kept to what changes. The face (scale, ticks, numbers, flat and sharp signs, the
// reference and the temperament) is drawn once into an image per size, look, device pixel ratio
// and reference text; a paint copies it and draws the note, the cents, the frequency and the
// needle over it. A reading repaints the widget only when one of those texts or colours changes;
// the needle repaints only its own region, glides only for a move of a pixel or more, and no
// timer runs while it stands still.

#include <QImage>
#include <QWidget>

#include "display/ShownReading.h"

class QPainter;
class QVariantAnimation;

class CentsGauge : public QWidget, public sonorel::display::ReadingView {
    Q_OBJECT
    Q_PROPERTY(QString noteName READ noteName)   // written note shown, "" with no note
    Q_PROPERTY(double cents READ cents)          // cents of the reading shown, [-50, +50)
    Q_PROPERTY(double frequency READ frequency)  // Hz of the reading shown, 0 with no note
    Q_PROPERTY(bool inTune READ inTune)          // a live reading within the in-tune band
    Q_PROPERTY(bool held READ held)              // the reading shown is held, greyed: the sound has stopped
    Q_PROPERTY(double needleCents READ needleCents)  // where the needle is drawn now (animated)
    Q_PROPERTY(bool needleMoving READ needleMoving)  // the needle's glide (and its timer) runs

public:
    explicit CentsGauge(QWidget* parent = nullptr);

    // A live reading moves the needle to its cents; a held one greys it where it is; none lets
    // the needle return to the centre and clears the note.
    void showReading(const sonorel::display::ShownReading& reading) override;
    const sonorel::display::ShownReading& reading() const override { return m_reading; }
    // The dark look (Tuner > Dark): light on near-black.
    void setDark(bool dark) override;
    bool dark() const { return m_dark; }

    QString noteName() const;
    double cents() const { return m_reading.cents; }
    double frequency() const { return m_reading.frequency; }
    bool inTune() const;
    bool held() const { return m_reading.held(); }
    double needleCents() const { return m_needleCents; }
    bool needleMoving() const;
    // Tip of the needle as drawn now into `area`.
    QPointF needleTip(const QRectF& area) const;

    void render(QPainter& painter, const QRectF& area) const;
    QSize sizeHint() const override;  // the main window's size for it

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateAccessibleText();
    void moveNeedleTo(double cents);
    // Sets the needle and repaints the region it left and the one it now covers.
    void placeNeedle(double cents);
    // The widget's pixels the needle covers at `cents`, antialiasing included.
    QRect needleRegion(double cents) const;
    // Everything that does not change with the reading's note, cents and frequency.
    void renderFace(QPainter& painter, const QRectF& area) const;
    void renderReading(QPainter& painter, const QRectF& area) const;
    void invalidateFace() { m_faceValid = false; }

    sonorel::display::ShownReading m_reading;
    bool m_dark = false;
    double m_needleCents = 0.0;
    double m_paintedNeedleCents = 0.0;  // where the last paint asked for drew the needle
    QVariantAnimation* m_needle = nullptr;  // owned through Qt parenting
    QString m_musicFamily;
    mutable QImage m_face;
    mutable bool m_faceValid = false;
};
