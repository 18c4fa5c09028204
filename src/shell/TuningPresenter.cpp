// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "shell/TuningPresenter.h"

#include <cmath>

#include "analysis/BlockAnalysis.h"
#include "settings/TableTexts.h"
#include "tuning/Temperament.h"

#include <algorithm>
#include <cmath>

namespace {

// Seconds in one block, 1 / kBlocksPerSecond; release uses half of it as the gap between runs.
constexpr double kBlockSeconds = 1.0 / sonorel::kBlocksPerSecond;

// Maps the session's state onto the display's; None falls through to the display's None.
sonorel::display::NoteState stateOf(sonorel::tuning::ReadingState state) {
    switch (state) {
    case sonorel::tuning::ReadingState::Live: return sonorel::display::NoteState::Live;
    case sonorel::tuning::ReadingState::Held: return sonorel::display::NoteState::Held;
    case sonorel::tuning::ReadingState::None: break;
    }
    return sonorel::display::NoteState::None;
}

}  // namespace

// The hop is set before anything is read, and the first shown reading takes the session's A4, so
// the first show compares against the options in force.
TuningPresenter::TuningPresenter(QObject* parent) : QObject(parent) {
    m_session.setHop(sonorel::tuning::kHopWindowMs);
    m_last = m_session.reading();
    m_shown.a4 = a4();
    m_stallTimer.setSingleShot(true);
    // The hold time in milliseconds: a hold of 1.5 s gives 1500; when it runs out, release lets
    // the held reading go.
    m_stallTimer.setInterval(static_cast<int>(sonorel::tuning::kHoldSeconds * 1000.0));
    connect(&m_stallTimer, &QTimer::timeout, this, &TuningPresenter::release);
}

// The same A4 counts as accepted without re-showing; one the session refuses changes nothing and
// returns false.
bool TuningPresenter::setA4(int hz) {
    if (hz == a4()) return true;
    if (!m_session.setA4(hz)) return false;
    show(m_session.reading());
    emit tuningChanged();
    return true;
}

// Transposition re-shows the reading but does not emit tuningChanged: only A4 and the temperament
// do.
void TuningPresenter::setTransposition(std::int16_t semitones) {
    if (semitones == transposition()) return;
    m_session.setTranspose(semitones);
    show(m_session.reading());
}

// No check for the same temperament: each call recomputes the label, re-shows and emits
// tuningChanged. The label is set before show because show copies it.
void TuningPresenter::setTemperament(const sonorel::tuning::Temperament& temperament) {
    m_session.setTemperament(temperament);
    m_temperamentLabel = temperamentLabel();
    show(m_session.reading());
    emit tuningChanged();
}

std::string TuningPresenter::temperamentLabel() const {
    const sonorel::tuning::Temperament& t = temperament();
    // Equal temperament gets no label.
    if (t.isEqual()) return {};
    // Keys as a musician writes them, with a flat where one is usual, in the spelling in force.
    static const char* const kKeys[12] = {"C", "C\u266F", "D", "E\u266D", "E", "F", "F\u266F", "G", "A\u266D", "A", "B\u266D", "B"};
    // The double modulo maps any key into 0..11, negatives too: key -1 gives ((-1 % 12) + 12) % 12
    // = 11, "B".
    const std::string key = sonorel::spellKey(kKeys[((t.key % 12) + 12) % 12], m_spelling);
    return tr("%1 on %2").arg(sonorel::settings::temperamentTitle(t.title), QString::fromStdString(key)).toStdString();
}

void TuningPresenter::setSpelling(sonorel::NoteSpelling spelling) {
    if (spelling == m_spelling) return;
    m_spelling = spelling;
    // The label names a key, so a change of spelling makes it again before re-showing.
    m_temperamentLabel = temperamentLabel();
    show(m_session.reading());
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

// At 48000 Hz with a 1024-sample hop, a reading at 0.5 s ends 24000 + 1024 = 25024 samples in,
// 25024 / 48000 s after the run's start.
double TuningPresenter::hopEnd(const sonorel::tuning::Reading& reading) const {
    // In whole samples, so that the end of a block's last hop is the block's end to the bit.
    const double end = std::round(reading.seconds * sonorel::kSampleRate) + double(m_session.hopSamples());
    return m_runStart + end / sonorel::kSampleRate;
}

void TuningPresenter::takeBlock(std::int64_t number, std::span<const std::int16_t> block) {
    // A piece that comes stops the stall timer, so a reading held through a stall is not let go.
    m_stallTimer.stop();
    m_runOpen = true;
    // A piece that completes several hops (a whole block) shows the last: the views show the
    // sound as it is now. One that completes none shows only what its gap or new run let go.
    m_last = m_session.feed(number, block);
    // blockRead is emitted before the reading is shown, as the header's contract requires.
    emit blockRead(block);
    // A piece that completed no hop keeps the time shown; otherwise the time is where the last hop
    // ends.
    show(m_last, m_session.readings().empty() ? m_shown.time : hopEnd(m_last));
    followRest();
}

void TuningPresenter::followRest() {
    // Each shown reading goes to the rest tracker; restChanged is emitted only when its answer
    // flips.
    const bool atRest = m_rest.take(m_shown);
    if (atRest == m_atRest) return;
    m_atRest = atRest;
    emit restChanged(atRest);
}

void TuningPresenter::stall() {
    // A stall holds only a live reading; anything else is left as it is and no timer starts.
    if (!m_shown.live()) return;
    sonorel::tuning::Reading held = m_session.reading();
    held.state = sonorel::tuning::ReadingState::Held;
    show(held);
    followRest();
    m_stallTimer.start();
}

void TuningPresenter::release() {
    // The timer is stopped so a release called directly is not followed by a second one on
    // timeout.
    m_stallTimer.stop();
    m_session.release();
    if (m_runOpen) {
        // The history's line breaks after the last block; the next run starts from there.
        m_runStart = m_shown.time + kBlockSeconds / 2;
        m_runOpen = false;
    }
    show(m_session.reading(), m_runStart);
    followRest();
}

void TuningPresenter::show(const sonorel::tuning::Reading& reading) { show(reading, m_shown.time); }

// The note fields are filled only when the state carries a note; otherwise they keep their
// defaults, so two readings without a note compare equal.
void TuningPresenter::show(const sonorel::tuning::Reading& reading, double time) {
    sonorel::display::ShownReading shown;
    shown.state = stateOf(reading.state);
    shown.a4 = a4();
    shown.time = time;
    shown.temperament = m_temperamentLabel;
    shown.spelling = m_spelling;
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

std::int16_t TuningPresenter::gateSampleLevel() const {
    const sonorel::tuning::GateState state = gate();
    // A manual level is already in sample units and is returned as it is.
    if (!state.automatic) return static_cast<std::int16_t>(noiseLevel());
    // dBFS to peak amplitude: -20 dBFS gives 32767 × 0.1 = 3276.7, cut to 3276; the clamp keeps a
    // level above 0 dBFS from overflowing int16.
    const double level = 32767.0 * std::pow(10.0, state.levelDbfs / 20.0);
    return static_cast<std::int16_t>(std::clamp(level, 0.0, 32767.0));
}

double TuningPresenter::noteFrequency(int note) const {
    // The frequency follows the A4 and temperament in force, so it moves with each tuningChanged.
    return sonorel::tuning::temperedFrequency(note, a4(), temperament());
}
