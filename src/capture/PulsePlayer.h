// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// Plays the reference tone on a PulseAudio sink (or PipeWire's pulse server), through
// libpulse's asynchronous API on its own threaded main loop.
//
// play() returns at once: connecting, opening the stream and writing the samples all happen on
// PulseAudio's thread, which asks the tone's generator for each stretch of samples as the sink needs
// them. started(), finished() and failed() are raised on the owner's thread.
//
// The stream keeps kBuffer of tone queued on the server, so a machine too busy to run the
// player's thread for a while leaves no gap in the tone. A change is still heard at once:
// setFrequency() and stop() write the changed tone over what the server has queued, from the
// place it is reading (ToneQueue.h), the waveform continuous there. stop() fades out
// (tuning::kToneFadeSeconds) and finished() follows once the fade has played, or after
// kStopTimeout at most when the server takes no more sound (a stalled server): a stop always
// ends the tone. cut() ends it at once, without a fade.
//
// A server that stops asking for sound while the tone plays (PulseLoop.h's stall rule: a second
// and five looks of PulseAudio's thread without a request) raises stalled(), once per tone.
//
// Failures: no server, a server that does not answer within kConnectTimeout, an unknown sink, a
// named sink or the server going away while playing: failed(reason), in words, and the player
// is idle again. (Played on the default output, the server moves the tone when that goes.)
// Destroying a player that still sounds fades it out first, waiting at most kCloseTimeout.

#include <QObject>
#include <QString>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>

#include "capture/ToneGenerator.h"  // Timbre
#include "help/BuildConfig.h"

class PulsePlayer final : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kConnectTimeout{3000};
    static constexpr std::chrono::milliseconds kCloseTimeout{300};
    static constexpr std::chrono::milliseconds kStopTimeout{1000};
    static constexpr std::chrono::milliseconds kBuffer{1000};

    explicit PulsePlayer(QObject* parent = nullptr,
                         const QString& applicationName = QString::fromUtf8(sonorel::build::kAppTitle));
    ~PulsePlayer() override;
    PulsePlayer(const PulsePlayer&) = delete;
    PulsePlayer& operator=(const PulsePlayer&) = delete;

    // Plays `hz` on `sink` (the server's sink name; empty for the default sink). `seconds` > 0
    // makes the whole tone that long, fades included; 0 plays until stop(). A tone already
    // playing only changes its frequency.
    void play(double hz, sonorel::capture::Timbre timbre, const QString& sink = {}, double seconds = 0.0);
    void setFrequency(double hz);
    void stop();
    // Ends the tone now, with no fade and no signal: for a second Ctrl-C.
    void cut();

    // From play() until finished() or failed().
    bool isPlaying() const { return m_connection != nullptr; }

signals:
    void started();  // the server has taken the stream: the tone sounds
    void finished();
    void failed(const QString& reason);
    // The server has stopped taking the tone's sound; it still plays as far as the player knows.
    void stalled();

private:
    struct Connection;
    void onStarted(std::uint64_t session);
    void onStalled(std::uint64_t session);
    void onEnded(std::uint64_t session, const QString& failure);
    void tearDown();

    QString m_applicationName;
    std::unique_ptr<Connection> m_connection;
    std::uint64_t m_session = 0;
    QTimer m_connectGuard;
    QTimer m_stopGuard;
    std::atomic<double> m_hz{0.0};  // set by play() and setFrequency(); read by PulseAudio's thread
};
