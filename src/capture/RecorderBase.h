#pragma once
// What every recorder keeps alike: the format, block length and level-report interval it was
// given, the latest block, and failures raised only once the call that caused them has
// returned, so the caller finishes its own step before it hears of them.

#include <QString>
#include <cstdint>

#include "capture/AudioRecorder.h"

class RecorderBase : public AudioRecorder {
    Q_OBJECT

public:
    using AudioRecorder::AudioRecorder;

    bool isRecording() const override { return m_recording; }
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

protected:
    virtual bool acceptsFormat(std::int32_t sampleRate, std::int32_t channels) const = 0;
    // Raises `failed(reason)` from the event loop, unless a start or stop came in between.
    void failLater(const QString& reason);

    bool m_recording = false;
    std::uint64_t m_session = 0;  // bumped by every start and stop: posted steps of a past run do nothing
    std::int32_t m_sampleRate = 44100;
    std::int32_t m_channels = 1;
    std::int32_t m_blockLength = 4410;
    std::int32_t m_timerInterval = 50;
    SampleBlock m_lastBlock;
};
