#pragma once
// The recorder contract: what the main window asks of a sound source.
//
// Usage: create, watchDevices(), and on each devicesChanged read the list (DeviceCount and the
// indexed reads, or deviceList()); pick a device with setDevice / setDeviceId and an input with
// setInput + setInputSelected(true), SetFormat(44100, 1), setBlockLength(TimeToLength(100)),
// setTimerInterval(50), then StartRecord. `started` (or `failed`) follows once the source
// answers; then EndArrayRecord is raised for every finished block (GetBlock returns it) and
// Timer every TimerInterval ms with the peak input level. No event follows StopRecord.
//
// Nothing here waits on a sound server: the device list is the one last reported, and
// StartRecord returns at once. Every signal is raised on the thread that owns the recorder
// (the user-interface thread), from its event loop, never inside a call to the recorder.
//
// Devices are keyed by an id that stays the same while the device exists (PulseAudio's source
// name), inputs by an id within their device (the port name); indexes are positions in the
// list as last reported, and a choice made by index is kept by id, so a list that changes
// under it cannot move the choice onto a neighbour.

#include <QList>
#include <QObject>
#include <QString>
#include <cstdint>
#include <vector>

using SampleBlock = std::vector<std::int16_t>;

struct RecorderInput {
    QString id;
    QString name;  // what the user reads

    bool operator==(const RecorderInput&) const = default;
};

struct RecorderDevice {
    QString id;
    QString name;
    QList<RecorderInput> inputs;  // at least one
    QString activeInput;          // id of the input the device uses now

    bool operator==(const RecorderDevice&) const = default;
};

class AudioRecorder : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~AudioRecorder() override = default;

    // Asks for capture; `started` or `failed` follows, within a few seconds at most.
    virtual void StartRecord() = 0;
    // Ends capture, or a start still under way; nothing is raised after it.
    virtual void StopRecord() = 0;
    // Capture runs: blocks are coming.
    virtual bool isRecording() const = 0;
    // StartRecord was called and neither `started` nor `failed` has come yet.
    virtual bool isStarting() const = 0;

    virtual void SetFormat(std::int32_t sampleRate, std::int32_t channels) = 0;
    // Samples (per channel) in `milliseconds` of sound in the format set: 4410 for 100 ms at 44100 Hz.
    virtual std::int32_t TimeToLength(std::int32_t milliseconds) const = 0;
    virtual void setBlockLength(std::int32_t length) = 0;
    virtual std::int32_t BlockLength() const = 0;
    virtual void setTimerInterval(std::int32_t milliseconds) = 0;
    virtual std::int32_t TimerInterval() const = 0;

    // The latest finished block (empty before the first).
    virtual SampleBlock GetBlock() const = 0;

    // Keeps the device list current from now on: devicesChanged follows the first listing and
    // every change (a device added, removed or changed, the server gone or back).
    virtual void watchDevices() = 0;
    // A listing has been reported (it may be empty); before it, DeviceCount is 0 for want of news.
    virtual bool devicesListed() const = 0;
    // Why the list is empty when it is ("" when the server simply has no input).
    virtual QString devicesError() const = 0;
    virtual QList<RecorderDevice> deviceList() const = 0;
    virtual QString defaultDeviceId() const = 0;

    virtual std::int16_t DeviceCount() = 0;
    // Position of the current device in the list; before any choice, the system's default;
    // -1 when the chosen device is not in the list (any more).
    virtual std::int16_t Device() const = 0;
    virtual void setDevice(std::int16_t index) = 0;
    // Nonzero when the current index names a listed device; zero past the last.
    virtual std::int16_t DeviceUsable() const = 0;
    virtual QString DeviceName() const = 0;
    // The current device by id: "" when none. Choosing an id that is not listed chooses nothing
    // usable, and StartRecord says that device is not available.
    virtual QString DeviceId() const = 0;
    virtual void setDeviceId(const QString& id) = 0;

    virtual std::int16_t LastInput() const = 0;
    // Position of the current input; before any choice, the input the device uses now.
    virtual std::int16_t Input() const = 0;
    virtual void setInput(std::int16_t index) = 0;
    virtual QString InputName() const = 0;
    virtual QString InputId() const = 0;
    // true makes the current input the capture source; false releases it.
    virtual void setInputSelected(bool selected) = 0;

signals:
    void EndArrayRecord(std::int32_t nBlock);
    void Timer(std::int32_t CurrentSamples, std::int32_t LevelLeft, std::int32_t LevelRight);
    // Capture runs, after StartRecord; isRecording() is true when this arrives.
    void started();
    // Capture could not start, or stopped by itself (server gone, device unplugged).
    // `reason` is one line for the user. isRecording() is false when this arrives.
    void failed(const QString& reason);
    void devicesChanged();
};
