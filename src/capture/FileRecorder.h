// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The recorder over a sound file: one device named after the file, with one input. Blocks come
// from sonorel::SoundFileReader (mono, at the tuner's rate) either at the pace of real capture,
// for demos, or as fast as the receiver takes them, for tests: in that mode the next block is
// posted to the event loop once the blockReady handlers of the previous one have returned.
//
// The last, shorter piece of the file is not delivered (every block has blockLength() samples);
// then recording stops and `finished` is raised. Capture runs as soon as start returns
// (`started` follows from the event loop). A file that cannot be read raises `failed` at
// start, as does a format other than sonorel::kSampleRate mono; a read error later raises `failed`
// in place of `finished`. Level reports, on Levels.h's scale, are raised in real-time mode only.

#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>

#include "capture/RecorderBase.h"

namespace sonorel {
class SoundFileReader;
}

class FileRecorder final : public RecorderBase {
    Q_OBJECT

public:
    explicit FileRecorder(const QString& path, QObject* parent = nullptr);
    ~FileRecorder() override;
    FileRecorder(const FileRecorder&) = delete;
    FileRecorder& operator=(const FileRecorder&) = delete;

    // true (the default): one block per block duration; false: as fast as they are taken.
    void setRealTime(bool realTime) { m_realTime = realTime; }
    // The clock real-time delivery keeps pace with, in milliseconds since start(); the wall
    // clock unless a test gives one it holds.
    void setClock(std::function<std::int64_t()> elapsedMs) { m_elapsedMs = std::move(elapsedMs); }
    bool realTime() const { return m_realTime; }

    void start() override;
    void stop() override;
    // The one device is listed from the start.
    void watchDevices() override {}

signals:
    // The whole file has been delivered; isRecording() is false.
    void finished();

private:
    void endRun();
    bool deliverOne();
    void postNext();
    void onPaceTick();
    void reportLevels();
    bool acceptsFormat(std::int32_t sampleRate, std::int32_t channels) const override;

    QString m_path;
    std::unique_ptr<sonorel::SoundFileReader> m_reader;
    bool m_realTime = true;

    std::int64_t m_blocksDelivered = 0;
    std::int32_t m_peak = 0;
    QElapsedTimer m_clock;
    std::function<std::int64_t()> m_elapsedMs;
    QTimer m_paceTimer;
    QTimer m_levelTimer;
};
