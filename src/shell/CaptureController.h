// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The capture controller: the recorder, the devices and inputs the window offers, and the
// switch between Off, Starting and On.
//
// It makes the recorder at once and has it watch the server's devices; the lists follow every
// change, the user's choice kept by the server's names (DeviceListModel). Switching on asks the
// recorder to start; the state is Starting until the source answers, and when the devices have
// not been listed yet, until they are (switching on before the server has answered starts as
// soon as it does). A failure, a stop and a capture lost all come back to Off. What the window
// should say about it (no device, a device gone, capture stopped) comes as notices by kind.
//
// The recorder hands sound on in pieces of the window's hop (kHopWindowMs), so the reading
// follows the sound within a few milliseconds: soundReady carries each piece, numbered within its
// run. blockReady counts blocks (kBlockLength samples) for the status bar, as before: one each
// time the pieces delivered reach another block of the run's sound.
//
// Everything runs on the user-interface thread; the recorder never makes it wait.

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

#include "capture/AudioRecorder.h"
#include "shell/DeviceListModel.h"
#include "shell/StatusBar.h"

class CaptureController : public QObject {
    Q_OBJECT

public:
    enum class State { Off, Starting, On };
    // Makes the recorder, parented to the controller.
    using RecorderFactory = std::function<AudioRecorder*(QObject* parent)>;

    explicit CaptureController(const RecorderFactory& makeRecorder, QObject* parent = nullptr);

    State state() const { return m_state; }
    // On or on its way: what the switch shows as on.
    bool isOn() const { return m_state != State::Off; }
    void toggle();
    void switchOn();
    void switchOff();

    // What the device and input lists show, and the user's picks from them.
    const DeviceListModel& devices() const { return m_devices; }
    void chooseDevice(const QString& id);
    void chooseInput(const QString& id);
    // Why the device list is empty, in a few words for the empty box ("" when it is not empty).
    QString whyNoDevice() const;

    AudioRecorder& recorder() { return *m_recorder; }

signals:
    void stateChanged(CaptureController::State state);
    // The next piece of sound, numbered within its run (a gap in the numbers is sound lost).
    void soundReady(std::int64_t number, const SampleBlock& piece);
    // The pieces delivered have reached block `number` of the run's sound.
    void blockReady(std::int64_t number);
    void levelChanged(int level);
    // The lists to show changed (devices came or went, the server answered or went away).
    void devicesChanged();
    // Capture ended, by a stop or by itself: whatever reading is shown is over.
    void captureEnded();
    // Capture now hears another device or input.
    void inputChanged();
    // Sound stopped coming while capture runs (a suspended source, a stopped server); blocks
    // that come again end it.
    void soundStalled();
    void notice(NoticeKind kind, const QString& text);  // an empty text takes the notice back

private:
    void setState(State state);
    void onDevicesListed();
    void onStarted();
    void onFailed(const QString& reason);
    QString noDeviceNotice() const;
    void startRecorder();
    void onPiece(std::int64_t number, const SampleBlock& piece);

    AudioRecorder* m_recorder = nullptr;  // owned through Qt parenting
    DeviceListModel m_devices;
    State m_state = State::Off;
    bool m_startWhenListed = false;  // switched on before the server had listed its devices
    bool m_stallShown = false;       // the stall's notice stands until sound comes
    // The run's pieces as delivered: the last one's number, the length of its first (which all
    // have), and the last block they reached.
    std::int64_t m_lastPiece = 0;
    std::int64_t m_runPieceLength = 0;
    std::int64_t m_lastBlock = 0;
};
