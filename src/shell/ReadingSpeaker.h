// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// Spoken readings (Tuner > Speak readings): the note and how far off it is ("A, 4 cents flat",
// "A, in tune"), said in the interface's language when SpeechPacer finds the reading is news.
// The words go to a Voice: TextToSpeechVoice speaks through Qt TextToSpeech (speech-dispatcher
// on Linux); tests hand in one that keeps what would be said.

#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "display/ShownReading.h"
#include "shell/SpeechPacer.h"

class QTextToSpeech;

class Voice {
public:
    virtual ~Voice() = default;
    // Says `text`, cutting off whatever is still being said.
    virtual void say(const QString& text) = 0;
    // Why the voice cannot speak ("" while it can, or while it does not know yet).
    virtual QString problem() const { return {}; }
    // `report` is called on the interface thread with the reason, should the voice find out
    // later that it cannot speak.
    virtual void whenBroken(std::function<void(const QString&)> report) { (void)report; }
    // `report` is called on the interface thread with the words, each time the voice has
    // finished sounding them (or was cut off).
    virtual void whenSpoken(std::function<void(const QString&)> report) { (void)report; }
};

// Qt TextToSpeech's default engine, in the interface's language where it has a voice for it.
// Starting the engine asks speech-dispatcher for every voice it has (seconds, with espeak-ng's
// 13,000), and every word said is a round trip to the speech server: both happen on a thread of
// the voice's own, so the window never waits for speech.
class TextToSpeechVoice : public Voice {
public:
    // Makes the engine, on the voice's thread; by default Qt's default engine.
    using EngineMaker = std::function<std::unique_ptr<QTextToSpeech>()>;
    explicit TextToSpeechVoice(EngineMaker makeEngine = {});
    ~TextToSpeechVoice() override;
    // Said once the engine is up; of the words handed in while it starts, only the latest.
    void say(const QString& text) override;
    QString problem() const override { return m_problem; }
    void whenBroken(std::function<void(const QString&)> report) override { m_report = std::move(report); }
    void whenSpoken(std::function<void(const QString&)> report) override { m_reportSpoken = std::move(report); }

private:
    void reportBroken(const QString& reason);
    void reportSpoken(const QString& words);

    QThread m_thread;
    QObject* m_worker;           // lives on m_thread; what runs there is sent to it
    QObject m_here;              // the interface thread's side, for what the engine reports
    QTextToSpeech* m_speech = nullptr;  // made, used and deleted on m_thread only
    QString m_sounding;                 // what m_speech says; m_thread only
    std::atomic<std::uint64_t> m_latest{0};
    QString m_problem;
    std::function<void(const QString&)> m_report;
    std::function<void(const QString&)> m_reportSpoken;
};

class ReadingSpeaker : public QObject {
    Q_OBJECT

public:
    // `makeVoice` is called the first time there is something to say.
    using VoiceFactory = std::function<std::unique_ptr<Voice>()>;
    explicit ReadingSpeaker(VoiceFactory makeVoice, QObject* parent = nullptr);
    ~ReadingSpeaker() override;

    // Another voice maker, used when no voice has been made yet.
    void setVoiceFactory(VoiceFactory makeVoice) { m_makeVoice = std::move(makeVoice); }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);
    void showReading(const sonorel::display::ShownReading& reading);

signals:
    // `words` were handed to the voice.
    void said(const QString& words);
    // The voice has finished sounding `words` (or was cut off by newer ones).
    void spoken(const QString& words);
    // The voice cannot speak (speech is switched off): the reason, for the status bar.
    void failed(const QString& reason);

private:
    // Speech is switched off for `reason`; the voice is dropped, so switching it on again tries
    // a new one (the speech server may have been installed or started meanwhile).
    void fail(const QString& reason);

    VoiceFactory m_makeVoice;
    std::unique_ptr<Voice> m_voice;
    sonorel::shell::SpeechPacer m_pacer;
    bool m_enabled = false;
};
