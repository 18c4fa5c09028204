// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The recorder contract: what the capture controller and sonorel-cli ask of a sound source.
//
// Usage: create, watchDevices(), and on each devicesChanged read deviceList(); choose a device
// with chooseDevice and an input with chooseInput (both by id), then start(). `started` (or
// `failed`) follows once the source answers; then blockReady is raised for every finished block
// and levelReported after each block that completes another levelInterval() ms of sound, with
// the peak input level since the last report. No event follows stop().
// The format, block length and level interval default to the tuner's own (44100 Hz mono,
// 100 ms blocks, a level every 50 ms) and take effect at the next start().
//
// Nothing here waits on a sound server: the device list is the one last reported, and start()
// returns at once. Every signal is raised on the thread that owns the recorder (the
// user-interface thread), from its event loop, never inside a call to the recorder.
//
// Devices are keyed by an id that stays the same while the device exists (PulseAudio's source
// name), inputs by an id within their device (the port name), so a list that changes under a
// choice cannot move it onto a neighbour.

#include <QList>
#include <QObject>
#include <QString>
#include <cstdint>
#include <vector>

using SampleBlock = std::vector<std::int16_t>;

// How a block of sound is weighed against the quiet level (setQuietLevel).
enum class QuietMeasure {
    Off,   // nothing counts as quiet: the default
    Rms,   // the block's RMS level, its mean taken away (what an automatic noise gate weighs)
    Peak,  // its largest sample (what a manual threshold weighs)
};

// Sound this far below the level that opens a noise gate, weighed as the gate weighs it, is
// quiet: the tuners set their recorder's quiet level so from their gate.
inline constexpr double kQuietMarginDb = 3.0;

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
    virtual void start() = 0;
    // Ends capture, or a start still under way; nothing is raised after it.
    virtual void stop() = 0;
    // Capture runs: blocks are coming.
    virtual bool isRecording() const = 0;
    // start() was called and neither `started` nor `failed` has come yet.
    virtual bool isStarting() const = 0;

    // Samples a second and channels (interleaved); a format the recorder cannot capture is ignored.
    virtual void setFormat(std::int32_t sampleRate, std::int32_t channels) = 0;
    // Samples (per channel) in `milliseconds` of sound in the format set: 4410 for 100 ms at 44100 Hz.
    virtual std::int32_t samplesIn(std::int32_t milliseconds) const = 0;
    // Samples per channel in a block, 1 or more.
    virtual void setBlockLength(std::int32_t length) = 0;
    virtual std::int32_t blockLength() const = 0;
    // Milliseconds of sound between level reports; 0 turns them off.
    virtual void setLevelInterval(std::int32_t milliseconds) = 0;
    virtual std::int32_t levelInterval() const = 0;
    // Sound whose blocks stay at or below `dbfs` by `measure` is quiet (QuietMeasure::Off: none
    // is, as before any call). A recorder may take a long quiet stretch at a slower pace, waking
    // less often, and hand it on several blocks at a time; the first block above the level comes
    // as soon as it can, and nothing is lost or reordered either way. Takes effect at once.
    virtual void setQuietLevel(double dbfs, QuietMeasure measure) {
        (void)dbfs;
        (void)measure;
    }
    // The reading of the sound has stayed put for a while (a note held steady): a recorder may
    // hand pieces on two at a time, waking half as often, until told otherwise; nothing is lost
    // or reordered either way. Takes effect at once.
    virtual void setReadingAtRest(bool atRest) { (void)atRest; }

    // Keeps the device list current from now on: devicesChanged follows the first listing and
    // every change (a device added, removed or changed, the server gone or back).
    virtual void watchDevices() = 0;
    // A listing has been reported (it may be empty); before it the list is empty for want of news.
    virtual bool devicesListed() const = 0;
    // Why the list is empty when it is ("" when the server simply has no input).
    virtual QString devicesError() const = 0;
    virtual QList<RecorderDevice> deviceList() const = 0;
    virtual QString defaultDeviceId() const = 0;

    // The device capture uses: the one chosen, or before any choice the system's default; ""
    // when that is not listed (any more).
    virtual QString deviceId() const = 0;
    // The chosen device's name, also after it left the list.
    virtual QString deviceName() const = 0;
    // Choosing an id that is not listed chooses nothing usable, and start() says that device
    // is not available. A running capture moves to the device chosen.
    virtual void chooseDevice(const QString& id) = 0;
    // The device's input capture uses: the one chosen, or the one the device uses now.
    virtual QString inputId() const = 0;
    virtual QString inputName() const = 0;
    // Makes input `id` of the current device the capture source.
    virtual void chooseInput(const QString& id) = 0;

signals:
    // A block is finished. `number` counts the run's blocks from 1 by their place in the sound:
    // blocks the server lost or the receiver could not take leave a gap.
    void blockReady(std::int64_t number, const SampleBlock& block);
    // The peak input level of the sound since the last report, 0 to 100 (Levels.h's decibel
    // scale); 0 once when sound stops coming (stalled).
    void levelReported(int level);
    // Capture runs, after start(); isRecording() is true when this arrives.
    void started();
    // Capture could not start, or stopped by itself (server gone, device unplugged).
    // `reason` is one line for the user. isRecording() is false when this arrives.
    void failed(const QString& reason);
    // While capture runs, sound has stopped coming although the server reports the stream
    // running and the recorder itself was not held up: a suspended source or a stopped server
    // (PulseRecorder.h gives the rule). Raised once per stall; soundResumed follows when sound
    // comes again, and a later stall is raised again.
    void stalled();
    void soundResumed();
    void devicesChanged();
};
