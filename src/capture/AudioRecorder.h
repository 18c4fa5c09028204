#pragma once
// The recorder contract: what the main window asks of a sound source.
//
// Usage: create, read DeviceCount, pick a device with setDevice and an input with setInput +
// setInputSelected(true), SetFormat(44100, 1), setBlockLength(TimeToLength(100)),
// setTimerInterval(50), then StartRecord. While recording, EndArrayRecord is raised for every
// finished block (GetBlock returns it) and Timer every TimerInterval ms with the peak input
// level. Both signals, and `failed`, are raised on the thread that owns the recorder (the
// user-interface thread); no event follows StopRecord.
//
// Indexes count from 0. Sizes and levels are the contract's 16- and 32-bit integers.

#include <QObject>
#include <QString>
#include <cstdint>
#include <vector>

using SampleBlock = std::vector<std::int16_t>;

class AudioRecorder : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~AudioRecorder() override = default;

    virtual void StartRecord() = 0;
    virtual void StopRecord() = 0;
    virtual bool isRecording() const = 0;

    virtual void SetFormat(std::int32_t sampleRate, std::int32_t channels) = 0;
    // Samples (per channel) in `milliseconds` of sound in the format set: 4410 for 100 ms at 44100 Hz.
    virtual std::int32_t TimeToLength(std::int32_t milliseconds) const = 0;
    virtual void setBlockLength(std::int32_t length) = 0;
    virtual std::int32_t BlockLength() const = 0;
    virtual void setTimerInterval(std::int32_t milliseconds) = 0;
    virtual std::int32_t TimerInterval() const = 0;

    // The latest finished block (empty before the first).
    virtual SampleBlock GetBlock() const = 0;

    virtual std::int16_t DeviceCount() = 0;
    // Current device; before any setDevice, the system's default device.
    virtual std::int16_t Device() const = 0;
    virtual void setDevice(std::int16_t index) = 0;
    // Nonzero when the current index names a usable device; zero past the last.
    virtual std::int16_t DeviceUsable() const = 0;
    virtual QString DeviceName() const = 0;

    virtual std::int16_t LastInput() const = 0;
    virtual std::int16_t Input() const = 0;
    virtual void setInput(std::int16_t index) = 0;
    virtual QString InputName() const = 0;
    // true makes the current input the capture source; false releases it.
    virtual void setInputSelected(bool selected) = 0;

signals:
    void EndArrayRecord(std::int32_t nBlock);
    void Timer(std::int32_t CurrentSamples, std::int32_t LevelLeft, std::int32_t LevelRight);
    // Capture could not start, or stopped by itself (server gone, device unplugged).
    // `reason` is one line for the user. isRecording() is false when this arrives.
    void failed(const QString& reason);
};
