// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "shell/ReferenceTone.h"

#include "capture/PulsePlayer.h"
#include "tuning/ReferenceTone.h"

#include <utility>

ReferenceTone::ReferenceTone(std::function<double(int)> frequencyOf, QObject* parent)
    : QObject(parent), m_frequencyOf(std::move(frequencyOf)) {}

void ReferenceTone::setNote(int note) {
    if (note == m_note) return;
    m_note = note;
    emit noteChanged(note);
}

// The player and its failure link are made only once; a failure sets the note to -1, so
// noteChanged(-1) goes out before failed.
void ReferenceTone::play(int note) {
    if (m_player == nullptr) {
        m_player = new PulsePlayer(this);
        connect(m_player, &PulsePlayer::failed, this, [this](const QString& reason) {
            setNote(-1);
            emit failed(reason);
        });
    }
    // While a tone sounds, only its pitch moves; a timbre set meanwhile is used only after a stop
    // and a new play.
    if (playing()) {
        setNote(note);
        m_player->setFrequency(m_frequencyOf(note));
        return;
    }
    setNote(note);
    // Any stored name that isn't a known timbre falls back to kTimbreDefault.
    const auto timbre = sonorel::tuning::findTimbre(m_timbre.toStdString());
    m_player->play(m_frequencyOf(note), timbre.value_or(sonorel::tuning::kTimbreDefault));
}

// This works without a player, and noteChanged is emitted only if a note was sounding.
void ReferenceTone::stop() {
    if (m_player != nullptr) m_player->stop();  // fades out
    setNote(-1);
}

// With no note sounding, this does nothing.
void ReferenceTone::retune() {
    if (playing()) m_player->setFrequency(m_frequencyOf(m_note));
}
