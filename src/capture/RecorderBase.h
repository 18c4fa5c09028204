// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// What every recorder keeps alike: the format, block length and level-report interval it was
// given, the device list as last reported with the choice of device and
// input kept by id, and `started` / `failed` raised only once the call that caused them has
// returned, so the caller finishes its own step before it hears of them.

#include <QString>
#include <cstdint>
#include <optional>

#include "analysis/SoundFormat.h"
#include "capture/AudioRecorder.h"

// Milliseconds between level reports unless set otherwise.
inline constexpr std::int32_t kLevelIntervalMs = 50;

class RecorderBase : public AudioRecorder {
    Q_OBJECT

public:
    using AudioRecorder::AudioRecorder;

    bool isRecording() const override { return m_recording; }
    bool isStarting() const override { return m_starting; }
    void setFormat(std::int32_t sampleRate, std::int32_t channels) override;
    std::int32_t samplesIn(std::int32_t milliseconds) const override;
    void setBlockLength(std::int32_t length) override;
    std::int32_t blockLength() const override { return m_blockLength; }
    void setLevelInterval(std::int32_t milliseconds) override;
    std::int32_t levelInterval() const override { return m_levelInterval; }

    bool devicesListed() const override { return m_listed; }
    QString devicesError() const override { return m_devicesError; }
    QList<RecorderDevice> deviceList() const override { return m_devices; }
    QString defaultDeviceId() const override { return m_defaultId; }

    QString deviceId() const override;
    QString deviceName() const override { return m_lastDeviceName; }
    void chooseDevice(const QString& id) override;
    QString inputId() const override;
    QString inputName() const override;
    void chooseInput(const QString& id) override;

protected:
    virtual bool acceptsFormat(std::int32_t sampleRate, std::int32_t channels) const = 0;
    // For a start that cannot be: raises `failed(reason)` from the event loop and ends the
    // start (isStarting() stays true until then), unless a stop or another start came between.
    void failLater(const QString& reason);
    // Replaces the list and raises devicesChanged when it, its default or its error changed.
    void setDeviceList(QList<RecorderDevice> devices, QString defaultId, QString error);
    // The listed device chosen now: by id, or the default before any choice; null if none.
    const RecorderDevice* currentDevice() const;
    // Hooks: the choice of device changed (a running capture may move); input `inputId` of
    // `device` was made the capture source.
    virtual void deviceChosen() {}
    virtual void inputSelected(const RecorderDevice& /*device*/, const QString& /*inputId*/) {}

    bool m_recording = false;
    bool m_starting = false;
    std::uint64_t m_session = 0;  // bumped by every start and stop: posted steps of a past run do nothing
    std::int32_t m_sampleRate = sonorel::kSampleRate;
    std::int32_t m_channels = 1;
    std::int32_t m_blockLength = sonorel::kBlockLength;
    std::int32_t m_levelInterval = kLevelIntervalMs;

private:
    QList<RecorderDevice> m_devices;
    QString m_defaultId;
    QString m_devicesError;
    bool m_listed = false;
    std::optional<QString> m_deviceId;  // nullopt: the default device, whichever it is
    std::optional<QString> m_inputId;   // nullopt: the input the device uses now
    QString m_lastDeviceName;
};
