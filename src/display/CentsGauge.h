// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// Tuning meter: the written note name, large, over a -50..+50 cent scale with a damped needle.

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

public:
    explicit CentsGauge(QWidget* parent = nullptr);

    // A live reading moves the needle to its cents; a held one greys it where it is; none lets
    // the needle return to the centre and clears the note.
    void showReading(const sonorel::display::ShownReading& reading) override;
    const sonorel::display::ShownReading& reading() const override { return m_reading; }
    // The dark look (Tuner > Dark): light on near-black.
    void setDark(bool dark);
    bool dark() const { return m_dark; }

    QString noteName() const;
    double cents() const { return m_reading.cents; }
    double frequency() const { return m_reading.frequency; }
    bool inTune() const;
    bool held() const { return m_reading.held(); }
    double needleCents() const { return m_needleCents; }
    // Tip of the needle as drawn now into `area`.
    QPointF needleTip(const QRectF& area) const;

    void render(QPainter& painter, const QRectF& area) const;
    QSize sizeHint() const override;  // the main window's size for it

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateAccessibleText();
    void moveNeedleTo(double cents);

    sonorel::display::ShownReading m_reading;
    bool m_dark = false;
    double m_needleCents = 0.0;
    QVariantAnimation* m_needle = nullptr;  // owned through Qt parenting
    QString m_musicFamily;
};
