// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The reference tone: a note played on the default output until it is stopped, to tune by ear.
//
// It plays the note asked for at the A4 and temperament in force, re-tuned at once when they
// change, in the timbre chosen in the settings (tuning/ReferenceTone.h's names). The player is made when a
// tone is first played. A tone that cannot play (no server, no output) stops, and `failed` says
// why.

#include <QObject>
#include <QString>

#include <functional>

class PulsePlayer;

class ReferenceTone : public QObject {
    Q_OBJECT

public:
    // `frequencyOf` gives the frequency of a MIDI note at the tuning in force.
    ReferenceTone(std::function<double(int note)> frequencyOf, QObject* parent = nullptr);

    // The note sounding, -1 when none.
    int note() const { return m_note; }
    bool playing() const { return m_note >= 0; }
    void play(int note);
    // Fades out.
    void stop();
    // The tuning changed: the note sounding follows it.
    void retune();
    void setTimbre(const QString& timbre) { m_timbre = timbre; }
    QString timbre() const { return m_timbre; }

signals:
    // The note sounding changed (-1: none).
    void noteChanged(int note);
    void failed(const QString& reason);

private:
    void setNote(int note);

    std::function<double(int)> m_frequencyOf;
    PulsePlayer* m_player = nullptr;  // owned through Qt parenting, made on the first play
    QString m_timbre;  // as stored: one of the timbres' names, the default for any other
    int m_note = -1;
};
