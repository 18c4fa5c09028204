#pragma once
// What every recorder keeps alike: the format, block length and level-report interval it was
// given, the latest block, the device list as last reported with the choice of device and
// input kept by id, and `started` / `failed` raised only once the call that caused them has
// returned, so the caller finishes its own step before it hears of them.

#include <QString>
#include <cstdint>
#include <optional>

#include "capture/AudioRecorder.h"

class RecorderBase : public AudioRecorder {
    Q_OBJECT

public:
    using AudioRecorder::AudioRecorder;

    bool isRecording() const override { return m_recording; }
    bool isStarting() const override { return m_starting; }
    // A format the recorder cannot capture (acceptsFormat) is ignored.
    void SetFormat(std::int32_t sampleRate, std::int32_t channels) override;
    std::int32_t TimeToLength(std::int32_t milliseconds) const override;
    // Samples per channel, 1 or more; a block holds BlockLength * channels samples.
    void setBlockLength(std::int32_t length) override;
    std::int32_t BlockLength() const override { return m_blockLength; }
    // 0 turns level reports off; negative values are ignored.
    void setTimerInterval(std::int32_t milliseconds) override;
    std::int32_t TimerInterval() const override { return m_timerInterval; }
    SampleBlock GetBlock() const override { return m_lastBlock; }

    bool devicesListed() const override { return m_listed; }
    QString devicesError() const override { return m_devicesError; }
    QList<RecorderDevice> deviceList() const override { return m_devices; }
    QString defaultDeviceId() const override { return m_defaultId; }

    std::int16_t DeviceCount() override;
    std::int16_t Device() const override;
    void setDevice(std::int16_t index) override;
    std::int16_t DeviceUsable() const override;
    QString DeviceName() const override;
    QString DeviceId() const override;
    void setDeviceId(const QString& id) override;

    std::int16_t LastInput() const override;
    std::int16_t Input() const override;
    void setInput(std::int16_t index) override;
    QString InputName() const override;
    QString InputId() const override;
    void setInputSelected(bool selected) override;

protected:
    virtual bool acceptsFormat(std::int32_t sampleRate, std::int32_t channels) const = 0;
    // For a start that cannot be: raises `failed(reason)` from the event loop and ends the
    // start (isStarting() stays true until then), unless a stop or another start came between.
    void failLater(const QString& reason);
    // Replaces the list and raises devicesChanged when it, its default or its error changed.
    void setDeviceList(QList<RecorderDevice> devices, QString defaultId, QString error);
    // The listed device chosen now: by id, or the default before any choice; null if none.
    const RecorderDevice* currentDevice() const;
    // The name the chosen device had when it was last listed (it may be gone since).
    QString lastDeviceName() const { return m_lastDeviceName; }
    // Hooks: the choice of device changed (a running capture may move); input `inputId` of
    // `device` was made the capture source.
    virtual void deviceChosen() {}
    virtual void inputSelected(const RecorderDevice& /*device*/, const QString& /*inputId*/) {}

    bool m_recording = false;
    bool m_starting = false;
    std::uint64_t m_session = 0;  // bumped by every start and stop: posted steps of a past run do nothing
    std::int32_t m_sampleRate = 44100;
    std::int32_t m_channels = 1;
    std::int32_t m_blockLength = 4410;
    std::int32_t m_timerInterval = 50;
    SampleBlock m_lastBlock;

private:
    QList<RecorderDevice> m_devices;
    QString m_defaultId;
    QString m_devicesError;
    bool m_listed = false;
    std::optional<QString> m_deviceId;  // nullopt: the default device, whichever it is
    std::optional<QString> m_inputId;   // nullopt: the input the device uses now
    QString m_lastDeviceName;
};
