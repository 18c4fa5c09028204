// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "shell/CaptureController.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "analysis/SoundFormat.h"
#include "tuning/TuningOptions.h"

CaptureController::CaptureController(const RecorderFactory& makeRecorder, QObject* parent)
    : QObject(parent), m_recorder(makeRecorder(this)) {
    connect(m_recorder, &AudioRecorder::blockReady, this, &CaptureController::onPiece);
    connect(m_recorder, &AudioRecorder::levelReported, this, &CaptureController::levelChanged);
    connect(m_recorder, &AudioRecorder::started, this, &CaptureController::onStarted);
    connect(m_recorder, &AudioRecorder::failed, this, &CaptureController::onFailed);
    connect(m_recorder, &AudioRecorder::devicesChanged, this, &CaptureController::onDevicesListed);
    connect(m_recorder, &AudioRecorder::stalled, this, [this] {
        if (m_state != State::On) return;
        m_stallShown = true;
        emit notice(NoticeKind::SoundStalled,
                    tr("No sound is coming from \"%1\"; the tuner goes on as soon as it comes again.")
                        .arg(m_recorder->deviceName()));
        emit soundStalled();
    });
    // Listing runs on the recorder's own thread; the first list comes through devicesChanged.
    m_recorder->watchDevices();
}

void CaptureController::setState(State state) {
    if (state == m_state) return;
    const bool ended = m_state != State::Off && state == State::Off;
    m_state = state;
    emit stateChanged(state);
    if (ended) emit captureEnded();
}

void CaptureController::toggle() {
    if (isOn()) {
        switchOff();
    } else {
        switchOn();
    }
}

void CaptureController::switchOn() {
    if (isOn()) return;
    emit notice(NoticeKind::CaptureStopped, QString());
    if (!m_recorder->devicesListed()) {
        // The server has not listed its devices yet: start as soon as it has.
        emit notice(NoticeKind::NoDevice, noDeviceNotice());
        m_startWhenListed = true;
        setState(State::Starting);
        return;
    }
    if (m_devices.devices().isEmpty()) {
        emit notice(NoticeKind::NoDevice, noDeviceNotice());
        return;
    }
    setState(State::Starting);
    startRecorder();
}

void CaptureController::startRecorder() {
    m_recorder->setBlockLength(static_cast<std::int32_t>(sonorel::tuning::hopSamples(sonorel::tuning::kHopWindowMs)));
    m_recorder->start();
}

void CaptureController::onPiece(std::int64_t number, const SampleBlock& piece) {
    if (std::exchange(m_stallShown, false)) emit notice(NoticeKind::SoundStalled, QString());
    if (number <= m_lastPiece || m_lastPiece == 0) {  // a new run: the recorder numbers it from 1
        m_runPieceLength = static_cast<std::int64_t>(piece.size());
        m_lastBlock = 0;
    }
    m_lastPiece = number;
    emit soundReady(number, piece);
    // In whole blocks of the run's sound; a long run saturates rather than overflows.
    constexpr std::int64_t kLongest = std::numeric_limits<std::int64_t>::max();
    const std::int64_t pieceEnd =
        number > kLongest / std::max<std::int64_t>(m_runPieceLength, 1) ? kLongest : number * m_runPieceLength;
    const std::int64_t block = pieceEnd / sonorel::kBlockLength;
    if (block > m_lastBlock) {
        m_lastBlock = block;
        emit blockReady(block);
    }
}

void CaptureController::switchOff() {
    m_startWhenListed = false;
    m_recorder->stop();
    m_stallShown = false;
    emit notice(NoticeKind::SoundStalled, QString());
    setState(State::Off);
}

void CaptureController::onStarted() {
    if (m_state == State::Starting) setState(State::On);
}

void CaptureController::onFailed(const QString& reason) {
    m_startWhenListed = false;
    m_stallShown = false;
    emit notice(NoticeKind::SoundStalled, QString());
    emit notice(NoticeKind::CaptureStopped, reason.isEmpty() ? tr("Capture stopped.") : reason);
    setState(State::Off);
}

QString CaptureController::noDeviceNotice() const {
    if (!m_recorder->devicesListed()) return tr("Looking for sound inputs\u2026");
    const QString notice = tr("No sound input found \u2014 is PulseAudio or PipeWire running?");
    const QString why = m_recorder->devicesError();
    return why.isEmpty() ? notice : notice + QStringLiteral(" (%1)").arg(why);
}

QString CaptureController::whyNoDevice() const {
    if (!m_devices.devices().isEmpty()) return {};
    if (!m_recorder->devicesListed()) return tr("Looking for devices\u2026");
    return m_recorder->devicesError().isEmpty() ? tr("No input device") : tr("No sound server");
}

// A new list from the server: devices came, went or changed. The choice is kept by name.
void CaptureController::onDevicesListed() {
    using Change = DeviceListModel::Change;
    const QString wasShown = m_devices.deviceId();
    const QString wasInput = m_recorder->inputId();
    const Change change = m_devices.update(m_recorder->deviceList(), m_recorder->defaultDeviceId());
    // The device shown first counts as chosen: when it goes away, the window says so and takes it
    // again when it is back.
    if (!m_devices.hasChoice() && !m_devices.deviceId().isEmpty()) m_devices.choose(m_devices.deviceId());
    // The recorder follows what the list shows: a device that came back is captured again (a
    // running capture moves to it); one that went has already stopped the capture it fed.
    if (m_recorder->deviceId() != m_devices.deviceId()) m_recorder->chooseDevice(m_devices.deviceId());
    if (m_devices.deviceId() != wasShown || m_recorder->inputId() != m_devices.inputId()) {
        if (!m_devices.inputId().isEmpty()) m_recorder->chooseInput(m_devices.inputId());
    }
    if (m_devices.deviceId() != wasShown || m_recorder->inputId() != wasInput) emit inputChanged();

    if (m_devices.devices().isEmpty()) {
        emit notice(NoticeKind::NoDevice, noDeviceNotice());
    } else {
        emit notice(NoticeKind::NoDevice, QString());
        if (change == Change::Vanished) {
            emit notice(NoticeKind::DeviceChanged, tr("\"%1\" went away; \"%2\" is chosen until it is back.")
                                                       .arg(m_devices.chosenName(),
                                                            m_devices.devices()[m_devices.devicePosition()].name));
        } else if (change == Change::Returned) {
            emit notice(NoticeKind::DeviceChanged, tr("\"%1\" is back.").arg(m_devices.chosenName()));
        }
    }
    emit devicesChanged();

    if (std::exchange(m_startWhenListed, false)) {
        if (m_devices.devices().isEmpty()) {
            setState(State::Off);
        } else {
            startRecorder();
        }
    }
}

void CaptureController::chooseDevice(const QString& id) {
    m_devices.choose(id);
    m_recorder->chooseDevice(id);
    emit notice(NoticeKind::DeviceChanged, QString());
    // The inputs of this device, not of the one before: the one chosen before, or the one in use.
    if (!m_devices.inputId().isEmpty()) m_recorder->chooseInput(m_devices.inputId());
    emit devicesChanged();
    emit inputChanged();
}

void CaptureController::chooseInput(const QString& id) {
    m_recorder->chooseInput(id);
    m_devices.chooseInput(m_recorder->inputId());
    emit inputChanged();
}
