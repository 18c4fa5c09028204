// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// Spoken readings (Tuner > Speak readings): the note and how far off it is ("A, 4 cents flat",
// "A, in tune"), said in the interface's language when SpeechPacer finds the reading is news.
// The words go to a Voice: TextToSpeechVoice speaks through Qt TextToSpeech (speech-dispatcher
// on Linux); tests hand in one that keeps what would be said.

#include <QObject>
#include <QString>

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
    // Why the voice cannot speak ("" while it can).
    virtual QString problem() const { return {}; }
};

// Qt TextToSpeech's default engine, in the interface's language where it has a voice for it.
class TextToSpeechVoice : public Voice {
public:
    TextToSpeechVoice();
    ~TextToSpeechVoice() override;
    void say(const QString& text) override;
    QString problem() const override;

private:
    std::unique_ptr<QTextToSpeech> m_speech;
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
    // The voice cannot speak (speech is switched off): the reason, for the status bar.
    void failed(const QString& reason);

private:
    VoiceFactory m_makeVoice;
    std::unique_ptr<Voice> m_voice;
    sonorel::shell::SpeechPacer m_pacer;
    bool m_enabled = false;
};
