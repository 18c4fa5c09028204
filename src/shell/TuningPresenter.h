// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The tuning presenter: one reading for every view.
//
// It owns the tuning session and the options a player tunes with (A4, the instrument's
// transposition, the temperament, the steady needle, the noise level, the middle-C mark). The
// session reads every kHopWindowMs hop: sound goes in as it comes, in numbered pieces (a hop each
// from the capture controller, whole blocks from a test), and the reading of the last hop a piece
// completes is named once, with the options in force, and handed to every view through
// readingChanged: the meter, the strobe, both staves, the keyboard and the history render it and
// keep nothing of their own, so the needle moves every hop. A change of an option re-reads what is
// shown at once, so a new A4 moves a held needle too. While what is shown stays put (a note held
// steady: display/ReadingRest.h), it says so (restChanged), and the window lets the recorder hand
// sound on two hops at a time until the reading moves.
//
// Pieces are numbered within a capture run from 1 by their place in the sound, all of one length;
// a reading is timed at the end of its hop, and the time runs on across runs (a later run starts
// where the last one ended), so the history's clock never goes back.

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <span>
#include <string>

#include "display/ReadingRest.h"
#include "display/ShownReading.h"
#include "tuning/TuningSession.h"

class TuningPresenter : public QObject {
    Q_OBJECT

public:
    explicit TuningPresenter(QObject* parent = nullptr);

    int a4() const { return m_session.options().a4; }
    // Refused (false, nothing changes) outside the reference's range.
    bool setA4(int hz);
    std::int16_t transposition() const { return m_session.options().transpose; }
    void setTransposition(std::int16_t semitones);
    const sonorel::tuning::Temperament& temperament() const { return m_session.options().temperament; }
    void setTemperament(const sonorel::tuning::Temperament& temperament);
    bool steady() const { return m_session.options().steady; }
    void setSteady(bool steady);
    // The noise gate: automatic (it follows the room) or a manual level in sample units.
    bool autoNoiseLevel() const { return m_session.options().autoNoiseLevel; }
    int noiseLevel() const { return m_session.options().noiseLevel; }
    void setNoiseLevel(int level);
    void setAutoNoiseLevel();
    // Where the gate stands now, for the noise figure and the level bar's mark.
    sonorel::tuning::GateState gate() const { return m_session.gate(); }
    // The same as a peak in sample units (0 to 32767), for analyses gated as the session is.
    std::int16_t gateSampleLevel() const;
    // Another device or input: the room it hears is measured afresh.
    void changeInput();
    bool middleCShown() const { return m_middleCShown; }
    void setMiddleCShown(bool shown);
    // How notes are named: B, or H as German musicians write it (Tuner > German note names).
    sonorel::NoteSpelling spelling() const { return m_spelling; }
    void setSpelling(sonorel::NoteSpelling spelling);

    // The next piece of captured sound (a hop, or a block), numbered within its run.
    void takeBlock(std::int64_t number, std::span<const std::int16_t> block);
    // Samples in a hop, the length of the pieces the window captures.
    std::size_t hopSamples() const { return m_session.hopSamples(); }
    // Capture stopped or was lost: the reading is let go at once and the run ends.
    void release();
    // Sound stopped coming while capture runs: the reading is held, greyed, and let go after
    // the hold time unless a block comes first, as after silence.
    void stall();

    const sonorel::display::ShownReading& reading() const { return m_shown; }
    // The session's own reading of the last hop (its status, the classic detector's figure).
    const sonorel::tuning::Reading& sessionReading() const { return m_last; }
    // The frequency of MIDI note `note` at the A4 and temperament in force (the reference tone's).
    double noteFrequency(int note) const;

signals:
    void readingChanged(const sonorel::display::ShownReading& reading);
    // A piece of sound was read: sessionReading() is the reading it leads to. Comes before the
    // readingChanged it leads to, so that views built on the sound (string mode) are ready then.
    void blockRead(std::span<const std::int16_t> piece);
    // A4 or the temperament changed: what sounds for a note is different now.
    void tuningChanged();
    void middleCShownChanged(bool shown);
    // What is shown has come to rest, or left it (display/ReadingRest.h).
    void restChanged(bool atRest);

private:
    // Names `reading` with the options in force and hands it to the views, at `time` (the time
    // of what is shown now when not given), unless that is what they show already.
    void show(const sonorel::tuning::Reading& reading);
    // Tells whether what is shown now rests, when that changes.
    void followRest();
    void show(const sonorel::tuning::Reading& reading, double time);
    // Where the hop of `reading` ends, on the presenter's clock.
    double hopEnd(const sonorel::tuning::Reading& reading) const;
    // "Werckmeister III on C" in the spelling in force; "" in equal temperament.
    std::string temperamentLabel() const;

    sonorel::tuning::TuningSession m_session;
    sonorel::tuning::Reading m_last;
    sonorel::display::ShownReading m_shown;
    sonorel::display::ReadingRest m_rest;
    bool m_atRest = false;
    std::string m_temperamentLabel;  // temperamentLabel(), kept for every reading
    bool m_middleCShown = true;
    sonorel::NoteSpelling m_spelling = sonorel::NoteSpelling::English;
    double m_runStart = 0.0;      // seconds: where the current run's sound began
    bool m_runOpen = false;       // a block of the current run has come
    QTimer m_stallTimer;          // lets go of a reading held through a stall
};
