// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "shell/ReadingSpeaker.h"

#include "shell/ReadingPhrases.h"

#include <QLocale>
#include <QTextToSpeech>

#include <utility>

namespace {

QString noEngine() { return ReadingSpeaker::tr("no speech engine answers (is speech-dispatcher installed?)"); }

}  // namespace

TextToSpeechVoice::TextToSpeechVoice(EngineMaker makeEngine) : m_worker(new QObject) {
    m_thread.setObjectName(QStringLiteral("speech"));
    m_worker->moveToThread(&m_thread);
    // The engine (a child of the worker) goes with the worker when the thread ends.
    QObject::connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.start();
    QMetaObject::invokeMethod(m_worker, [this, makeEngine = std::move(makeEngine)] {
        std::unique_ptr<QTextToSpeech> speech = makeEngine ? makeEngine() : std::make_unique<QTextToSpeech>();
        if (!speech || speech->state() == QTextToSpeech::Error || speech->engine().isEmpty()) {
            reportBroken(noEngine());
            return;
        }
        // The interface's language, when the engine has it; otherwise the engine's own default.
        const QLocale wanted;
        const QList<QLocale> locales = speech->availableLocales();
        for (const QLocale& locale : locales) {
            if (locale.language() == wanted.language()) {
                speech->setLocale(locale == wanted ? wanted : locale);
                if (locale.territory() == wanted.territory()) break;
            }
        }
        QObject::connect(speech.get(), &QTextToSpeech::stateChanged, m_worker, [this](QTextToSpeech::State state) {
            if (state == QTextToSpeech::Error) reportBroken(noEngine());
            if (state == QTextToSpeech::Ready && !m_sounding.isEmpty()) reportSpoken(std::exchange(m_sounding, {}));
        });
        m_speech = speech.release();
        m_speech->setParent(m_worker);
    }, Qt::QueuedConnection);
}

TextToSpeechVoice::~TextToSpeechVoice() {
    // Words still queued are dropped with the worker; one being handed over is let finish.
    m_thread.quit();
    m_thread.wait();
}

void TextToSpeechVoice::say(const QString& text) {
    const std::uint64_t number = ++m_latest;
    QMetaObject::invokeMethod(m_worker, [this, text, number] {
        // A newer reading makes this one stale; and a new reading cuts off the old one rather
        // than queue behind it.
        if (m_speech == nullptr || number != m_latest) return;
        if (m_speech->state() == QTextToSpeech::Speaking) m_speech->stop();
        m_sounding = text;
        m_speech->say(text);
    }, Qt::QueuedConnection);
}

void TextToSpeechVoice::reportSpoken(const QString& words) {
    QMetaObject::invokeMethod(&m_here, [this, words] {
        if (m_reportSpoken) m_reportSpoken(words);
    }, Qt::QueuedConnection);
}

void TextToSpeechVoice::reportBroken(const QString& reason) {
    QMetaObject::invokeMethod(&m_here, [this, reason] {
        if (!m_problem.isEmpty()) return;
        m_problem = reason;
        if (m_report) m_report(reason);
    }, Qt::QueuedConnection);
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
            fail(problem);
            return;
        }
        m_voice->whenBroken([this](const QString& reason) { fail(reason); });
        m_voice->whenSpoken([this](const QString& words) { emit spoken(words); });
    }
    const QString words = ReadingPhrases::spoken(reading);
    m_voice->say(words);
    emit said(words);
}

void ReadingSpeaker::fail(const QString& reason) {
    m_enabled = false;
    // The voice may be the one calling: it goes once that call has returned.
    std::shared_ptr<Voice> gone(m_voice.release());
    QMetaObject::invokeMethod(this, [gone] {}, Qt::QueuedConnection);
    emit failed(reason);
}
