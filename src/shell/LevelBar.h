// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The input level bar, on Levels.h's decibel scale (-60 to 0 dBFS over its length), with a mark
// where the noise gate stands: sound below the mark is not read.

#include <QProgressBar>

#include <optional>

class LevelBar : public QProgressBar {
    Q_OBJECT

public:
    explicit LevelBar(QWidget* parent = nullptr);

    // The gate's place as a peak level in dBFS; none hides the mark.
    void setGate(std::optional<double> peakDbfs);
    std::optional<double> gate() const { return m_gate; }
    // Where the mark stands along the bar, 0 to 1 (none when hidden).
    std::optional<double> gateFraction() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<double> m_gate;
};
