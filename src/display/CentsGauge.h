#pragma once
// Tuning meter: the written note name, large, over a -50..+50 cent scale with a damped needle.

#include <QWidget>

class QPainter;

class CentsGauge : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qint16 TuningFreq READ TuningFreq WRITE setTuningFreq)
    Q_PROPERTY(qint16 Transpose READ Transpose WRITE setTranspose)
    Q_PROPERTY(QString noteName READ noteName)   // written note shown, "" before the first note
    Q_PROPERTY(double cents READ cents)          // cents of the last reading, [-50, +50)
    Q_PROPERTY(double frequency READ frequency)  // Hz of the last reading, 0 before the first

public:
    explicit CentsGauge(QWidget* parent = nullptr);

    qint16 TuningFreq() const;
    void setTuningFreq(qint16 hz);
    qint16 Transpose() const;
    void setTranspose(qint16 semitones);
    void ShowNote(float hz);

    QString noteName() const;
    double cents() const;
    double frequency() const;

    void render(QPainter& painter, const QRectF& area) const;

signals:
    void noteShown(float hz);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // implementation state: see CentsGauge.cpp
};
