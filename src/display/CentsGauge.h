// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// Tuning meter: the written note name, large, over a -50..+50 cent scale with a damped needle.

#include <QWidget>

#include <array>

#include "display/ShownReading.h"

class QPainter;
class QVariantAnimation;

class CentsGauge : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qint16 TuningFreq READ TuningFreq WRITE setTuningFreq)
    Q_PROPERTY(qint16 Transpose READ Transpose WRITE setTranspose)
    Q_PROPERTY(QString noteName READ noteName)   // written note shown, "" before the first note
    Q_PROPERTY(double cents READ cents)          // cents of the last reading, [-50, +50)
    Q_PROPERTY(double frequency READ frequency)  // Hz of the last reading, 0 before the first
    Q_PROPERTY(int writtenNote READ writtenNote)      // MIDI note named, -1 before the first note
    Q_PROPERTY(bool inTune READ inTune)               // a live reading within the in-tune band
    Q_PROPERTY(bool held READ held)                   // the reading shown is held, greyed: the sound has stopped
    Q_PROPERTY(double needleCents READ needleCents)   // where the needle is drawn now (animated)

public:
    explicit CentsGauge(QWidget* parent = nullptr);

    qint16 TuningFreq() const;
    void setTuningFreq(qint16 hz);
    qint16 Transpose() const;
    void setTranspose(qint16 semitones);
    // Cents of C, C#, ..., B from equal temperament with A at 0 (all 0: equal temperament): the
    // note is named as before and its cents are measured from its tempered target.
    void setTemperamentOffsets(const std::array<double, 12>& offsets);
    void ShowNote(float hz);
    // The sound has stopped: keep the last reading, greyed and never green, until ShowNote or ClearNote.
    void HoldNote();
    // Let go of the reading: the needle returns to the centre and the note clears.
    void ClearNote();

    QString noteName() const;
    double cents() const;
    double frequency() const;

    int writtenNote() const;
    bool inTune() const;
    bool held() const;
    double needleCents() const;
    // Tip of the needle as drawn now into `area`.
    QPointF needleTip(const QRectF& area) const;

    void render(QPainter& painter, const QRectF& area) const;
    QSize sizeHint() const override;  // the main window's size for it

signals:
    void noteShown(float hz);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateAccessibleText();
    void moveNeedleTo(double cents);
    void reread();

    sonorel::display::ShownReading m_reading;
    double m_needleCents = 0.0;
    QVariantAnimation* m_needle = nullptr;  // owned through Qt parenting
    QString m_musicFamily;
};
