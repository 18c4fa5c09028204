#pragma once
// A scripted recorder: devices, inputs and blocks as a test sets them, and a log of every
// call the window makes, in order, so tests can check the set-up sequence.

#include "capture/AudioRecorder.h"

#include <QStringList>

#include <cmath>
#include <ostream>
#include <numbers>
#include <vector>

class FakeRecorder : public AudioRecorder {
public:
    using AudioRecorder::AudioRecorder;

    // Script.
    std::int16_t deviceCount = 1;
    std::int16_t defaultDevice = 0;
    std::vector<bool> usable{true};           // per device index; beyond it: not usable
    std::int16_t lastInput = 0;
    QString failOnStart;                       // non-empty: StartRecord fails with this reason

    // Observations.
    QStringList log;
    bool recording = false;

    void StartRecord() override {
        log << "StartRecord";
        if (!failOnStart.isEmpty()) {
            emit failed(failOnStart);
            return;
        }
        recording = true;
    }
    void StopRecord() override {
        log << "StopRecord";
        recording = false;
    }
    bool isRecording() const override { return recording; }
    void SetFormat(std::int32_t rate, std::int32_t channels) override {
        log << QStringLiteral("SetFormat %1 %2").arg(rate).arg(channels);
    }
    std::int32_t TimeToLength(std::int32_t ms) const override { return 44100 * ms / 1000; }
    void setBlockLength(std::int32_t length) override {
        log << QStringLiteral("BlockLength %1").arg(length);
        m_blockLength = length;
    }
    std::int32_t BlockLength() const override { return m_blockLength; }
    void setTimerInterval(std::int32_t ms) override {
        log << QStringLiteral("TimerInterval %1").arg(ms);
        m_timerInterval = ms;
    }
    std::int32_t TimerInterval() const override { return m_timerInterval; }
    SampleBlock GetBlock() const override { return m_block; }
    std::int16_t DeviceCount() override { return deviceCount; }
    std::int16_t Device() const override { return m_device; }
    void setDevice(std::int16_t index) override {
        log << QStringLiteral("Device %1").arg(index);
        m_device = index;
    }
    std::int16_t DeviceUsable() const override {
        return m_device >= 0 && std::size_t(m_device) < usable.size() && usable[std::size_t(m_device)] ? 1 : 0;
    }
    QString DeviceName() const override { return QStringLiteral("Card %1").arg(m_device); }
    std::int16_t LastInput() const override { return lastInput; }
    std::int16_t Input() const override { return m_input; }
    void setInput(std::int16_t index) override {
        log << QStringLiteral("Input %1").arg(index);
        m_input = index;
    }
    QString InputName() const override { return QStringLiteral("Input %1").arg(m_input); }
    void setInputSelected(bool selected) override {
        log << QStringLiteral("InputSelected %1").arg(selected ? "true" : "false");
    }

    void useDefaultDevice() { m_device = defaultDevice; }
    // Hands `block` to the window as the recorder's thread would after a finished block.
    void deliver(SampleBlock block) {
        m_block = std::move(block);
        emit EndArrayRecord(1);
    }
    void level(std::int32_t right) { emit Timer(0, right, right); }
    void fail(const QString& reason) {
        recording = false;
        emit failed(reason);
    }

private:
    std::int16_t m_device = 0;
    std::int16_t m_input = 0;
    std::int32_t m_blockLength = 0;
    std::int32_t m_timerInterval = 0;
    SampleBlock m_block;
};

// 100 ms of a sine at `hz`, peak `amplitude`.
inline SampleBlock tone(double hz, double amplitude = 8000.0, std::size_t length = 4410) {
    SampleBlock block(length);
    for (std::size_t i = 0; i < length; ++i)
        block[i] = std::int16_t(std::lround(amplitude * std::sin(2.0 * std::numbers::pi * hz * double(i) / 44100.0)));
    return block;
}

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* os) { *os << '{' << list.join(", ").toStdString() << '}'; }
