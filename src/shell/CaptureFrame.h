// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The sound input frame on the main window: the microphone (struck through while capture is
// off), the capture state in words, the input level, the noise filter, and the lists of sound
// devices and inputs. It shows what the capture controller says and hands the user's picks
// back to it; the noise filter's value goes out through noiseLevelChanged.

#include <QFrame>

#include "shell/CaptureController.h"
#include "tuning/TuningSession.h"

class DesignLayout;
class QComboBox;
class QLabel;
class LevelBar;
class QRect;
class QSlider;

class CaptureFrame : public QFrame {
    Q_OBJECT

public:
    // Places itself at `place` in `layout` (design units) and its controls inside.
    CaptureFrame(CaptureController& capture, DesignLayout& layout, const QRect& place, QWidget* parent);

    // The dark look: the capture state in light letters.
    void setDark(bool dark);

    // The notice the window shows, also on the capture state's tooltip.
    void setNoticeTip(const QString& text);

    // The noise filter: Auto, or a manual level in sample units.
    void setNoiseLevel(int level);
    void setAutoNoiseLevel();
    bool autoNoiseLevel() const;
    // The manual level (the last one chosen, when Auto is on).
    int noiseLevel() const;
    // Where the gate stands now: the figure beside the slider and the level bar's mark.
    void showGate(const sonorel::tuning::GateState& gate);

    // The controls, for the window's tab order.
    QSlider* noiseSlider() const { return m_noiseSlider; }
    QComboBox* deviceCombo() const { return m_deviceCombo; }
    QComboBox* inputCombo() const { return m_inputCombo; }

signals:
    void noiseLevelChanged(int level);
    void autoNoiseChosen();

private:
    void showState(CaptureController::State state);
    void showDevices();
    QColor textColour() const;

    CaptureController& m_capture;
    QWidget* m_micSlash = nullptr;
    QLabel* m_captureStatus = nullptr;
    LevelBar* m_levelBar = nullptr;
    QLabel* m_noiseFigure = nullptr;
    sonorel::tuning::GateState m_shownGate;  // what the figure and the level bar's mark show
    bool m_gateShown = false;
    QSlider* m_noiseSlider = nullptr;
    QComboBox* m_deviceCombo = nullptr;
    QComboBox* m_inputCombo = nullptr;
    int m_manualLevel = 0;
    bool m_dark = false;  // the last manual level, kept while Auto is on
};
