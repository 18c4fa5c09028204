// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "shell/ReadingSpeaker.h"

#include "shell/ReadingPhrases.h"

#include <QLocale>
#include <QTextToSpeech>

#include <utility>

TextToSpeechVoice::TextToSpeechVoice() : m_speech(std::make_unique<QTextToSpeech>()) {
    // The interface's language, when the engine has it; otherwise the engine's own default.
    const QLocale wanted;
    const QList<QLocale> locales = m_speech->availableLocales();
    for (const QLocale& locale : locales) {
        if (locale.language() == wanted.language()) {
            m_speech->setLocale(locale == wanted ? wanted : locale);
            if (locale.territory() == wanted.territory()) break;
        }
    }
}

TextToSpeechVoice::~TextToSpeechVoice() = default;

void TextToSpeechVoice::say(const QString& text) {
    // A new reading makes the old one stale: cut it off rather than queue behind it.
    if (m_speech->state() == QTextToSpeech::Speaking) m_speech->stop();
    m_speech->say(text);
}

QString TextToSpeechVoice::problem() const {
    if (m_speech->state() != QTextToSpeech::Error && !m_speech->engine().isEmpty()) return {};
    return ReadingSpeaker::tr("no speech engine answers (is speech-dispatcher installed?)");
}

ReadingSpeaker::ReadingSpeaker(VoiceFactory makeVoice, QObject* parent)
    : QObject(parent), m_makeVoice(std::move(makeVoice)) {}

ReadingSpeaker::~ReadingSpeaker() = default;

void ReadingSpeaker::setEnabled(bool on) {
    if (on == m_enabled) return;
    m_enabled = on;
    m_pacer.reset();
}

void ReadingSpeaker::showReading(const sonorel::display::ShownReading& reading) {
    if (!m_enabled || !m_pacer.take(reading)) return;
    // The voice is made when there is first something to say: a tuner that never speaks never
    // starts a speech server.
    if (!m_voice) {
        m_voice = m_makeVoice ? m_makeVoice() : nullptr;
        const QString problem = m_voice ? m_voice->problem() : tr("no voice");
        if (!problem.isEmpty()) {
            m_enabled = false;
            emit failed(problem);
            return;
        }
    }
    const QString words = ReadingPhrases::spoken(reading);
    m_voice->say(words);
    emit said(words);
}
