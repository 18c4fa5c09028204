#pragma once
// The recorder on a PulseAudio server (or PipeWire's pulse server), through libpulse's
// asynchronous API on its threaded main loop.
//
// Devices are the server's sources, monitors included (a musician may tune from what a browser
// plays), ordered by the server's source index; DeviceCount reads the list afresh. A device's
// inputs are its ports; a source without ports has one input named after the source.
//
// Blocks are assembled on PulseAudio's thread and cross to the owner's thread as values in
// queued calls. At most kMaxBlocksInFlight wait there: when the user-interface thread falls
// behind, whole blocks are dropped (droppedBlocks() counts them), so the blocks delivered are
// always consecutive within themselves and PulseAudio's thread never waits for ours.
// EndArrayRecord's nBlock numbers the blocks of the run from 1, dropped ones included, so a
// gap in the numbers shows where sound was lost and nBlock * BlockLength stays the sound's time.
// Timer reports come from a QTimer on the owner's thread, reading the peak that PulseAudio's
// thread keeps in an atomic; the level is on Levels.h's decibel scale.
//
// Failures: no server makes DeviceCount 0 within kConnectTimeout (never autospawns a server);
// connectionError() then says why. StartRecord without a usable device, or when the device
// cannot be opened, raises `failed` (queued, after StartRecord returns). A server that dies or a
// source that goes away during capture raises `failed` and leaves the recorder stopped; the next
// StartRecord connects again and finds the device again by its source name.
//
// Format, block length and timer interval take effect at the next StartRecord. Writing Device
// during capture moves the running capture to the new source without a gap in the block count.

#include <QString>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "capture/RecorderBase.h"

class PulseRecorder final : public RecorderBase {
    Q_OBJECT

public:
    // Blocks queued for the owner's thread before further blocks are dropped (800 ms of sound).
    static constexpr int kMaxBlocksInFlight = 8;
    static constexpr std::chrono::milliseconds kConnectTimeout{1500};

    // `applicationName` is what the server shows for this client.
    explicit PulseRecorder(QObject* parent = nullptr, const QString& applicationName = QStringLiteral("Sonorel"));
    ~PulseRecorder() override;
    PulseRecorder(const PulseRecorder&) = delete;
    PulseRecorder& operator=(const PulseRecorder&) = delete;

    void StartRecord() override;
    void StopRecord() override;

    std::int16_t DeviceCount() override;
    std::int16_t Device() const override;
    void setDevice(std::int16_t index) override;
    std::int16_t DeviceUsable() const override;
    QString DeviceName() const override;

    std::int16_t LastInput() const override;
    std::int16_t Input() const override;
    void setInput(std::int16_t index) override;
    QString InputName() const override;
    void setInputSelected(bool selected) override;

    // Beyond the contract, for the command line and tests.
    QString connectionError() const { return m_connectionError; }  // empty after a good connect
    QString deviceSourceName() const;  // the server's name of the current source ("" if none)
    bool deviceIsDefault() const;
    std::int64_t droppedBlocks() const { return m_dropped.load(); }

private:
    struct Port {
        std::string name;
        QString description;
    };
    struct Source {
        std::uint32_t index = 0;
        std::string name;
        QString description;
        std::vector<Port> ports;
    };
    struct Connection;  // libpulse objects and the state PulseAudio's thread works on

    const Source* currentSource() const;
    bool connectToServer();
    bool refreshSources();
    void dropConnection();
    void closeStream();
    // 8000..192000 Hz, 1 or 2 channels (samples interleaved).
    bool acceptsFormat(std::int32_t sampleRate, std::int32_t channels) const override;
    void deliverBlock(std::uint64_t session, std::int32_t number, SampleBlock block);
    void captureFailed(std::uint64_t session, const QString& reason);
    void reportLevels();

    QString m_applicationName;
    std::unique_ptr<Connection> m_connection;
    QString m_connectionError;

    std::vector<Source> m_sources;
    bool m_listed = false;
    std::int16_t m_defaultPosition = 0;
    std::optional<std::int16_t> m_device;
    std::string m_deviceSource;  // source name behind m_device, to find it again after a reconnect
    std::int16_t m_input = 0;

    std::int32_t m_recordingChannels = 1;  // the format of the running capture, whatever SetFormat says since
    QTimer m_levelTimer;

    // Written by PulseAudio's thread, read and reset by the owner's.
    std::atomic<std::int32_t> m_peakLeft{0};
    std::atomic<std::int32_t> m_peakRight{0};
    std::atomic<std::int64_t> m_framesCaptured{0};
    std::atomic<int> m_inFlight{0};
    std::atomic<std::int64_t> m_dropped{0};
};
