// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "shell/TuningPresenter.h"

#include "analysis/BlockAnalysis.h"
#include "tuning/Temperament.h"

namespace {

constexpr double kBlockSeconds = 1.0 / sonorel::kBlocksPerSecond;

sonorel::display::NoteState stateOf(sonorel::tuning::ReadingState state) {
    switch (state) {
    case sonorel::tuning::ReadingState::Live: return sonorel::display::NoteState::Live;
    case sonorel::tuning::ReadingState::Held: return sonorel::display::NoteState::Held;
    case sonorel::tuning::ReadingState::None: break;
    }
    return sonorel::display::NoteState::None;
}

}  // namespace

TuningPresenter::TuningPresenter(QObject* parent) : QObject(parent) {
    m_last = m_session.reading();
    m_shown.a4 = a4();
}

bool TuningPresenter::setA4(int hz) {
    if (hz == a4()) return true;
    if (!m_session.setA4(hz)) return false;
    show(m_session.reading());
    emit tuningChanged();
    return true;
}

void TuningPresenter::setTransposition(std::int16_t semitones) {
    if (semitones == transposition()) return;
    m_session.setTranspose(semitones);
    show(m_session.reading());
}

void TuningPresenter::setTemperament(const sonorel::tuning::Temperament& temperament) {
    m_session.setTemperament(temperament);
    // Keys as a musician writes them, with a flat where one is usual.
    static const char* const kKeys[12] = {"C", "C\u266F", "D", "E\u266D", "E", "F", "F\u266F", "G", "A\u266D", "A", "B\u266D", "B"};
    m_temperamentLabel = temperament.isEqual()
                             ? std::string()
                             : tr("%1 on %2").arg(QString::fromStdString(temperament.title),
                                                  QString::fromUtf8(kKeys[((temperament.key % 12) + 12) % 12])).toStdString();
    show(m_session.reading());
    emit tuningChanged();
}

void TuningPresenter::setSteady(bool steady) { m_session.setSteady(steady); }

void TuningPresenter::setNoiseLevel(int level) { m_session.setNoiseLevel(level); }

void TuningPresenter::setAutoNoiseLevel() { m_session.setAutoNoiseLevel(); }

void TuningPresenter::changeInput() { m_session.changeInput(); }

void TuningPresenter::setMiddleCShown(bool shown) {
    if (shown == m_middleCShown) return;
    m_middleCShown = shown;
    emit middleCShownChanged(shown);
}

double TuningPresenter::blockEnd(std::int64_t number) const { return m_runStart + double(number) * kBlockSeconds; }

void TuningPresenter::takeBlock(std::int64_t number, std::span<const std::int16_t> block) {
    m_runOpen = true;
    m_last = m_session.feed(number, block);
    show(m_last, blockEnd(number));
}

void TuningPresenter::release() {
    m_session.release();
    if (m_runOpen) {
        // The history's line breaks after the last block; the next run starts from there.
        m_runStart = m_shown.time + kBlockSeconds / 2;
        m_runOpen = false;
    }
    show(m_session.reading(), m_runStart);
}

void TuningPresenter::show(const sonorel::tuning::Reading& reading) { show(reading, m_shown.time); }

void TuningPresenter::show(const sonorel::tuning::Reading& reading, double time) {
    sonorel::display::ShownReading shown;
    shown.state = stateOf(reading.state);
    shown.a4 = a4();
    shown.time = time;
    shown.temperament = m_temperamentLabel;
    if (shown.hasNote()) {
        shown.frequency = reading.frequency;
        shown.soundingNote = reading.note.soundingNote;
        shown.writtenNote = reading.note.writtenNote;
        shown.cents = reading.note.cents;
    }
    if (shown == m_shown) return;  // an option changed while nothing it touches is shown
    m_shown = shown;
    emit readingChanged(m_shown);
}

double TuningPresenter::noteFrequency(int note) const {
    return sonorel::tuning::temperedFrequency(note, a4(), temperament());
}
