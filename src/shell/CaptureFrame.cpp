// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "shell/CaptureFrame.h"

#include "display/DisplayStyle.h"
#include "settings/AttachLabel.h"
#include "settings/Conversions.h"
#include "shell/DesignLayout.h"
#include "shell/LevelBar.h"
#include "shell/LineControl.h"
#include "shell/SvgPicture.h"
#include "tuning/TuningOptions.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kAutoPosition = sonorel::tuning::kNoiseLevelMin - 1;  // the slider's left end
constexpr double kPeakOverRmsDb = 3.0;
constexpr auto& px = sonorel::twipsToPixels;
QRect place(int left, int top, int width, int height) { return DesignLayout::fromTwips(left, top, width, height); }

// A caption label at its place, top-left aligned as the form's captions are.
QLabel* caption(DesignLayout& design, QWidget* parent, const QString& text, const char* name, const QRect& where) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    design.place(label, where);
    return label;
}

void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, colour);
    widget->setPalette(p);
}

}  // namespace

CaptureFrame::CaptureFrame(CaptureController& capture, DesignLayout& design, const QRect& framePlace, QWidget* parent)
    : QFrame(parent), m_capture(capture) {
    setObjectName("captureFrame");
    setFrameStyle(QFrame::Box | QFrame::Sunken);
    design.place(this, framePlace);

    auto* micPicture = new SvgPicture(":/sonorel/microphone.svg", this);
    micPicture->setObjectName("micPicture");
    design.place(micPicture, place(240, 240, 495, 750));

    auto* slash = new LineControl(this, QLineF(px(240), px(840), px(720), px(360)), 2, sonorel::display::kAlertRed);
    slash->setObjectName("micSlash");
    design.place(slash, slash->geometry());
    m_micSlash = slash;

    m_captureStatus = new QLabel(tr("Not Recording"), this);
    m_captureStatus->setObjectName("captureStatus");
    design.place(m_captureStatus, place(840, 420, 1815, 615));
    QFont statusFont = font();
    statusFont.setPointSize(12);
    statusFont.setBold(true);
    // 12-point bold in a wider face than the classic one would clip "Not Recording"; give up
    // a little size rather than letters.
    while (statusFont.pointSizeF() > 8.0 &&
           QFontMetrics(statusFont).horizontalAdvance(tr("Not Recording")) > m_captureStatus->width() - 2)
        statusFont.setPointSizeF(statusFont.pointSizeF() - 0.5);
    m_captureStatus->setFont(statusFont);
    m_captureStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextColour(m_captureStatus, Qt::black);

    m_levelBar = new LevelBar(this);
    m_levelBar->setObjectName("levelBar");
    design.place(m_levelBar, place(840, 780, 1755, 195));
    m_levelBar->setToolTip(tr("Input level; sound left of the red mark is taken for noise"));
    m_levelBar->setAccessibleName(tr("Input level"));

    auto* noiseRule = new LineControl(this, QLineF(px(120), px(1140), px(2640), px(1140)), 1, Qt::black, true);
    noiseRule->setObjectName("levelRule");
    design.place(noiseRule, noiseRule->geometry());

    QLabel* noiseLabel = caption(design, this, tr("&Noise Filter:"), "noiseLabel", place(240, 1500, 1215, 255));
    // What the filter lets through, as a musician reads a meter: "Auto" and where the room puts
    // the gate, or the manual level in dB below full scale; right-aligned over the slider's end.
    m_noiseFigure = new QLabel(this);
    m_noiseFigure->setObjectName("noiseFigure");
    m_noiseFigure->setAlignment(Qt::AlignRight | Qt::AlignTop);
    design.place(m_noiseFigure, place(1455, 1500, 1080, 255));
    m_noiseFigure->setToolTip(tr("Sound quieter than this, in dB below full scale, is taken for noise"));

    m_noiseSlider = new QSlider(Qt::Horizontal, this);
    m_noiseSlider->setObjectName("noiseSlider");
    design.place(m_noiseSlider, place(240, 1860, 2295, 495));
    // The left end is Auto; from there on the manual levels, in sample units (sonorel-cli's
    // --noise-level takes the same numbers).
    m_noiseSlider->setRange(kAutoPosition, sonorel::tuning::kNoiseLevelMax);
    m_noiseSlider->setSingleStep(1);
    m_noiseSlider->setPageStep(5);
    m_noiseSlider->setTickInterval(1000);
    m_noiseSlider->setTickPosition(QSlider::TicksBelow);
    m_noiseSlider->setToolTip(tr("Slide to set the noise level for the tuner; at the left end, Auto follows the room"));
    attachLabel(noiseLabel, m_noiseSlider);
    connect(m_noiseSlider, &QSlider::valueChanged, this, [this](int value) {
        if (value == kAutoPosition) {
            emit autoNoiseChosen();
        } else {
            m_manualLevel = value;
            emit noiseLevelChanged(value);
        }
    });

    auto* deviceRule = new LineControl(this, QLineF(px(120), px(2760), px(2640), px(2760)), 1, Qt::black, true);
    deviceRule->setObjectName("deviceRule");
    design.place(deviceRule, deviceRule->geometry());

    QLabel* deviceLabel = caption(design, this, tr("Sound Device:"), "deviceLabel", place(240, 3000, 1575, 255));
    m_deviceCombo = new QComboBox(this);
    m_deviceCombo->setObjectName("deviceCombo");
    design.place(m_deviceCombo, place(240, 3240, 2055, 315));
    m_deviceCombo->setToolTip(tr("Choose your sound card"));
    m_deviceCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    attachLabel(deviceLabel, m_deviceCombo);
    connect(m_deviceCombo, &QComboBox::activated, this,
            [this](int index) { m_capture.chooseDevice(m_deviceCombo->itemData(index).toString()); });

    QLabel* inputLabel = caption(design, this, tr("Sound Input:"), "inputLabel", place(240, 3660, 1455, 255));
    m_inputCombo = new QComboBox(this);
    m_inputCombo->setObjectName("inputCombo");
    design.place(m_inputCombo, place(240, 3900, 2055, 315));
    m_inputCombo->setToolTip(tr("Choose your input device"));
    m_inputCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    attachLabel(inputLabel, m_inputCombo);
    connect(m_inputCombo, &QComboBox::activated, this,
            [this](int index) { m_capture.chooseInput(m_inputCombo->itemData(index).toString()); });

    // The slash lies over the picture, so it must be above it in stacking order.
    m_micSlash->raise();

    connect(&m_capture, &CaptureController::stateChanged, this, &CaptureFrame::showState);
    connect(&m_capture, &CaptureController::levelChanged, this,
            [this](int level) { m_levelBar->setValue(std::clamp(level, 0, 100)); });
    connect(&m_capture, &CaptureController::devicesChanged, this, &CaptureFrame::showDevices);
    showDevices();
}

QColor CaptureFrame::textColour() const { return m_dark ? sonorel::display::displayColours(true).ink : QColor(Qt::black); }

void CaptureFrame::setDark(bool dark) {
    if (dark == m_dark) return;
    m_dark = dark;
    showState(m_capture.state());
}

void CaptureFrame::setNoticeTip(const QString& text) { m_captureStatus->setToolTip(text); }

void CaptureFrame::setNoiseLevel(int level) {
    m_manualLevel = sonorel::tuning::clampNoiseLevel(level);
    m_noiseSlider->setValue(m_manualLevel);
}

void CaptureFrame::setAutoNoiseLevel() { m_noiseSlider->setValue(kAutoPosition); }

bool CaptureFrame::autoNoiseLevel() const { return m_noiseSlider->value() == kAutoPosition; }

int CaptureFrame::noiseLevel() const { return m_manualLevel; }

void CaptureFrame::showGate(const sonorel::tuning::GateState& gate) {
    // Asked every block: a gate where it stood is shown already.
    if (m_gateShown && gate.automatic == m_shownGate.automatic && gate.levelDbfs == m_shownGate.levelDbfs) return;
    m_gateShown = true;
    m_shownGate = gate;
    // A true minus sign, as the meter writes its cents.
    const QString decibels = std::isfinite(gate.levelDbfs)
                                 ? tr("%1 dB").arg(QString::number(std::lround(gate.levelDbfs)).replace('-', QChar(0x2212)))
                                 : tr("off");
    const QString figure = gate.automatic ? tr("Auto %1").arg(decibels) : decibels;
    if (figure != m_noiseFigure->text()) {
        m_noiseFigure->setText(figure);
        // The slider's position is a number of sample units; what it means is the figure.
        m_noiseSlider->setAccessibleDescription(figure);
    }
    // The level bar shows peaks; the automatic gate weighs a block's RMS level, which a steady
    // tone's peak lies 3 dB above.
    m_levelBar->setGate(gate.automatic ? gate.levelDbfs + kPeakOverRmsDb : gate.levelDbfs);
}

void CaptureFrame::showState(CaptureController::State state) {
    using State = CaptureController::State;
    switch (state) {
    case State::Off:
        m_micSlash->show();
        m_captureStatus->setText(tr("Not Recording"));
        setTextColour(m_captureStatus, textColour());
        m_levelBar->setValue(0);
        break;
    case State::Starting:
        // The server answers on its own time; until then the frame says capture is on its way.
        m_captureStatus->setText(tr("Starting\u2026"));
        setTextColour(m_captureStatus, textColour());
        break;
    case State::On:
        m_micSlash->hide();
        m_captureStatus->setText(tr("Recording"));
        setTextColour(m_captureStatus, m_dark ? sonorel::display::displayColours(true).outOfTune : sonorel::display::kAlertRed);
        break;
    }
}

// The lists as the controller has them; while one is empty its box says why.
void CaptureFrame::showDevices() {
    const DeviceListModel& devices = m_capture.devices();
    const QSignalBlocker quietDevices(m_deviceCombo);
    const QSignalBlocker quietInputs(m_inputCombo);
    m_deviceCombo->clear();
    for (const auto& device : devices.devices()) m_deviceCombo->addItem(device.name, device.id);
    m_deviceCombo->setCurrentIndex(devices.devicePosition());
    m_inputCombo->clear();
    for (const auto& input : devices.inputs()) m_inputCombo->addItem(input.name, input.id);
    m_inputCombo->setCurrentIndex(devices.inputPosition());
    const QString why = m_capture.whyNoDevice();
    m_deviceCombo->setPlaceholderText(why);
    m_inputCombo->setPlaceholderText(why);
}
