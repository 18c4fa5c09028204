// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// A scripted recorder that keeps the real one's promises: the device list arrives from the
// event loop after watchDevices(), and `started` / `failed` after start has returned. It
// logs every call the window makes, in order, so tests can check the set-up sequence.

#include "capture/RecorderBase.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QStringList>

#include <cmath>
#include <ostream>
#include <numbers>
#include <vector>

// `count` devices "Card 0".. with ids "card-0".., each with `inputs` inputs "Input 0".. (ids
// "card-N:in-M"); the device uses input `active`.
inline QList<RecorderDevice> cards(int count, int inputs = 1, int active = 0) {
    QList<RecorderDevice> devices;
    for (int d = 0; d < count; ++d) {
        RecorderDevice device{QStringLiteral("card-%1").arg(d), QStringLiteral("Card %1").arg(d), {}, {}};
        for (int i = 0; i < inputs; ++i)
            device.inputs.append({QStringLiteral("card-%1:in-%2").arg(d).arg(i), QStringLiteral("Input %1").arg(i)});
        device.activeInput = device.inputs[active].id;
        devices.append(device);
    }
    return devices;
}

class FakeRecorder : public RecorderBase {
public:
    using RecorderBase::RecorderBase;

    // Script.
    QList<RecorderDevice> devices = cards(1);
    QString defaultId = QStringLiteral("card-0");
    QString error;             // why the list is empty, when it is
    QString failOnStart;       // non-empty: start fails with this reason
    bool holdStart = false;    // start stays starting until finishStart() or fail()
    bool listLater = false;    // the first list comes only with announce()

    // Observations.
    QStringList log;

    // The server reports `devices` (as it does after every change).
    void announce() { setDeviceList(devices, defaultId, error); }

    void watchDevices() override {
        if (!listLater) QMetaObject::invokeMethod(this, [this] { announce(); }, Qt::QueuedConnection);
    }
    void start() override {
        log << "start";
        if (m_recording || m_starting) return;
        ++m_session;
        m_starting = true;
        if (!failOnStart.isEmpty()) {
            failLater(failOnStart);
            return;
        }
        if (!holdStart) QMetaObject::invokeMethod(this, [this, s = m_session] { if (s == m_session) finishStart(); },
                                                  Qt::QueuedConnection);
    }
    void finishStart() {
        if (!m_starting) return;
        m_starting = false;
        m_recording = true;
        emit started();
    }
    void stop() override {
        log << "stop";
        m_recording = false;
        m_starting = false;
        ++m_session;
    }
    void setFormat(std::int32_t rate, std::int32_t channels) override {
        log << QStringLiteral("setFormat %1 %2").arg(rate).arg(channels);
        RecorderBase::setFormat(rate, channels);
    }
    void setBlockLength(std::int32_t length) override {
        log << QStringLiteral("BlockLength %1").arg(length);
        RecorderBase::setBlockLength(length);
    }
    void setLevelInterval(std::int32_t ms) override {
        log << QStringLiteral("TimerInterval %1").arg(ms);
        RecorderBase::setLevelInterval(ms);
    }
    void setQuietLevel(double dbfs, QuietMeasure measure) override {
        quietDbfs = dbfs;
        quietMeasure = measure;
    }
    void chooseDevice(const QString& id) override {
        log << QStringLiteral("Device %1").arg(id);
        RecorderBase::chooseDevice(id);
    }
    void chooseInput(const QString& id) override {
        log << QStringLiteral("Input %1").arg(id);
        RecorderBase::chooseInput(id);
    }

    // The quiet level last set.
    double quietDbfs = 0.0;
    QuietMeasure quietMeasure = QuietMeasure::Off;

    // Hands `block` to the window as the recorder's thread would after a finished block.
    void deliver(const SampleBlock& block) { emit blockReady(++m_number, block); }
    void level(int value) { emit levelReported(value); }
    // Sound stops coming while capture runs (a suspended source, a stopped server).
    void stall() { emit stalled(); }
    // Capture stops by itself (device unplugged, server gone), or a held start fails.
    void fail(const QString& reason) {
        m_recording = false;
        m_starting = false;
        ++m_session;
        emit failed(reason);
    }

protected:
    bool acceptsFormat(std::int32_t, std::int32_t) const override { return true; }

private:
    std::int64_t m_number = 0;
};

// Lets queued events (the list, `started`, `failed`) arrive, as the event loop would.
inline void settle() { QCoreApplication::processEvents(); }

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
