// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The recorder on a PulseAudio server (or PipeWire's pulse server), through libpulse's
// asynchronous API on its threaded main loop.
//
// Devices are the server's sources, monitors included (a musician may tune from what a browser
// plays), ordered by the server's source index and keyed by source name; a device's inputs are
// its ports, keyed by port name (a source without ports has one input named after the source).
// Every round trip to the server (connecting, listing, opening the stream) runs on PulseAudio's
// thread; its answers cross to the owner's thread as values in queued calls. The user-interface
// thread only ever takes the main loop's lock for the moment it takes to hand over a request.
//
// watchDevices() connects in the background and subscribes to the server's source and server
// events: each change is listed again and reported with devicesChanged. A server that is gone,
// or does not answer within kConnectTimeout, leaves an empty list with devicesError() saying
// why, and is tried again every kRetryInterval. The command line, which has nothing else to
// do, waits for the first list with waitForDevices().
//
// start returns at once: `started` follows when the stream runs, `failed` when it cannot
// (no server, the device gone, no answer within kStartTimeout). The device is found by its
// source name in the list as it is then, never by a position from an older list.
//
// Blocks are cut on PulseAudio's thread (BlockAssembler) and cross to the owner's thread as
// values. At most kMaxBlocksInFlight wait there (as many shorter blocks as fill the same 800 ms):
// when the user-interface thread falls behind,
// whole blocks are dropped (droppedBlocks()); sound the server lost (a hole in the stream)
// skips the blocks it touches (lostBlocks()). Either way blockReady's nBlock numbers the
// blocks of the run from 1 by their place in the sound, so a gap in the numbers shows where
// sound is missing and (number - 1) * blockLength() stays the time of the block's first sample.
// Level reports are made on the owner's thread from the blocks it is handed, one for every
// levelInterval() ms of sound, on Levels.h's decibel scale: no timer wakes the owner for them.
//
// Quiet spells. Once the owner has set a quiet level (setQuietLevel: the window and listen set
// their noise gate's), PulseAudio's thread weighs every block as it is cut. After 5 s of sound
// whose blocks all stay quiet, a spell begins: the stream asks for fragments of 30 ms instead of
// 10 ms (a source its readers pace, as a microphone, then wakes us three times less often), and
// blocks are handed to the owner's thread 500 ms of sound at a time, in one queued call. A
// server that hands sound on every few ms whatever a reader asks for (a monitor of a sink that
// a player holds at a low latency) is read at a pace of our own: its input is held back
// (PacedInput.h) and let in every 30 ms, while it comes more often than every 20 ms. The first
// block above the level ends the spell at once: it and the blocks held back are handed on
// together, the small fragments are asked for again, and input is read as it comes. A spell so
// costs a note that starts after it up to a fragment (30 ms, and until the server has the small
// fragments again) or a pace (30 ms), and nothing is lost; the stall watch looks on all along
// (in a spell that holds input back, at every seventh letting in).
//
// A reading at rest. While the owner says its reading rests (setReadingAtRest: the window, on a
// note held steady), blocks are handed on two at a time, in one queued call, and the stream asks
// for fragments of two blocks: both threads wake half as often. The first block after the owner
// says otherwise goes on at once, with the one held back, and the small fragments are asked for
// again; a change of the note so shows up to a block and a fragment later, and nothing is lost.
//
// While capture runs, PulseAudio's thread watches that sound keeps coming. A stall is sound that
// has stopped while the server reports the stream running (PulseLoop.h's StallWatch: none for a
// second of wall time and for five looks in a row of that thread's own 200 ms timer, a look that
// comes late starting the count afresh), or the server suspending the source. `stalled` is
// raised once per stall, `soundResumed` when sound comes again. While sound comes, the looks
// ride on it (one as it is read, a beat after the last, the timer put back each time), so the
// timer wakes the thread only once sound has stopped: the looks that count are its own. A
// loaded machine delays the looks and so does not end a healthy capture; a stopped server shows
// in about 1.2 to 1.3 s. A source or server that goes away raises `failed`.
//
// Format, block length and timer interval take effect at the next start. Choosing another
// device during capture moves the running capture to it without a gap in the block count.

#include <QString>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "capture/RecorderBase.h"
#include "help/BuildConfig.h"

class PulseRecorder final : public RecorderBase {
    Q_OBJECT

public:
    // Blocks queued for the owner's thread before further blocks are dropped (800 ms of sound).
    static constexpr int kMaxBlocksInFlight = 8;
    static constexpr std::chrono::milliseconds kConnectTimeout{1500};
    // From start to a running stream, connecting included.
    static constexpr std::chrono::milliseconds kStartTimeout{1800};
    static constexpr std::chrono::milliseconds kRetryInterval{3000};

    // The limits for connecting (kConnectTimeout) and for a start to run (kStartTimeout), from
    // the next connection and start on; zero lifts a limit, so that a test holds the clock.
    void setTimeLimits(std::chrono::milliseconds connect, std::chrono::milliseconds start);

    // `applicationName` is what the server shows for this client.
    explicit PulseRecorder(QObject* parent = nullptr,
                           const QString& applicationName = QString::fromUtf8(sonorel::build::kAppTitle));
    ~PulseRecorder() override;
    PulseRecorder(const PulseRecorder&) = delete;
    PulseRecorder& operator=(const PulseRecorder&) = delete;

    void start() override;
    void stop() override;
    void watchDevices() override;

    // Beyond the contract, for the command line and tests.
    // Runs the event loop until the device list is known; false if it is not within `timeout`.
    bool waitForDevices(std::chrono::milliseconds timeout = kConnectTimeout + std::chrono::milliseconds(500));
    QString connectionError() const { return devicesError(); }
    bool deviceIsDefault() const { return !deviceId().isEmpty() && deviceId() == defaultDeviceId(); }
    std::int64_t droppedBlocks() const { return m_dropped.load(); }
    std::int64_t lostBlocks() const { return m_lost.load(); }
    // Looks the stall watch has taken on PulseAudio's thread since the recorder was made.
    std::int64_t stallWatchLooks() const { return m_beats.load(); }
    // Quiet spells begun since the recorder was made.
    std::int64_t quietSpells() const { return m_quietSpells.load(); }

    void setQuietLevel(double dbfs, QuietMeasure measure) override;
    void setReadingAtRest(bool atRest) override { m_atRest.store(atRest, std::memory_order_relaxed); }


private:
    struct Connection;  // libpulse objects and the state PulseAudio's thread works on
    // Why a connection ended: words that go inside "No sound server (...)", or a whole sentence.
    enum class Reason { Words, Sentence };

    void connectToServer();
    void dropConnection();
    void beginStream();
    void closeStream();
    // Ends the run, started or on its way: posted steps of it do nothing from here on.
    void endRun();
    void startTimedOut();
    // Answers from PulseAudio's thread, on the owner's; `generation` names the connection.
    void onListed(std::uint64_t generation, QList<RecorderDevice> devices, QString defaultId);
    void onConnectionLost(std::uint64_t generation, const QString& reason, Reason kind);
    void onStreamReady(std::uint64_t session);
    void captureFailed(std::uint64_t session, const QString& reason);
    void deliverBlock(std::uint64_t session, std::int32_t number, SampleBlock block);
    void deliverBlocks(std::uint64_t session, std::vector<std::pair<std::int32_t, SampleBlock>> blocks);
    // Counts a block handed on towards the next level report, and makes it when one is due.
    void followLevel(const SampleBlock& block);
    void onStalled(std::uint64_t session);
    void onSoundResumed(std::uint64_t session);

    // 8000..192000 Hz, 1 or 2 channels (samples interleaved).
    bool acceptsFormat(std::int32_t sampleRate, std::int32_t channels) const override;
    void deviceChosen() override;
    void inputSelected(const RecorderDevice& device, const QString& inputId) override;

    QString m_applicationName;
    std::unique_ptr<Connection> m_connection;
    std::uint64_t m_generation = 0;  // of m_connection; answers of older ones are ignored
    bool m_serverReady = false;      // the connection is up and its first list has come
    bool m_watching = false;
    bool m_stalled = false;  // `stalled` was raised and sound has not come since
    std::chrono::milliseconds m_connectLimit = kConnectTimeout;
    std::chrono::milliseconds m_startLimit = kStartTimeout;
    QTimer m_retryTimer;
    QTimer m_startTimer;

    std::int32_t m_recordingChannels = 1;  // the format of the running capture, whatever setFormat says since
    // The level report on its way: the peak of the blocks since the last, their samples per
    // channel, and how many make a report in this run (0: none).
    std::int32_t m_levelPeak = 0;
    std::int64_t m_levelSamples = 0;
    std::int64_t m_levelEvery = 0;

    // Written by the owner's thread, read by PulseAudio's: the quiet level (QuietMeasure as a
    // number, and the level in sample units).
    std::atomic<int> m_quietMeasure{0};
    std::atomic<double> m_quietLevel{0.0};
    std::atomic<bool> m_atRest{false};  // setReadingAtRest
    // Written by PulseAudio's thread, read and reset by the owner's.
    std::atomic<std::int64_t> m_quietSpells{0};
    std::atomic<int> m_inFlight{0};
    std::atomic<std::int64_t> m_dropped{0};
    std::atomic<std::int64_t> m_lost{0};
    std::atomic<std::int64_t> m_beats{0};
};
