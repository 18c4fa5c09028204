// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// String mode (Tuner > Strings) and its strum check, for the window.
//
// It keeps the string sets (the built-in ones and the player's own, stored per user), the set
// chosen, the string tuner and the strum check. Each captured block, once the tuning session
// has read it, goes to the tuner (or the check); what comes out is the row of strings the
// string panel draws, and the reading the meter, the strobe and the stage view show: the lit
// string's note, in sounding pitch, and the cents from its equal-tempered target at the A4 in
// force. Off, it hands the presenter's reading through as it is.

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "display/ShownReading.h"
#include "display/StringRowView.h"
#include "tuning/StringSets.h"
#include "tuning/StringTuner.h"
#include "tuning/StrumCheck.h"

class SettingsStore;

class StringMode : public QObject {
    Q_OBJECT

public:
    explicit StringMode(SettingsStore& store, QObject* parent = nullptr);

    // Restores the player's sets, the set chosen and whether the mode and the check were on.
    void load();

    bool isOn() const { return m_on; }
    void setOn(bool on);
    bool strum() const { return m_strum; }
    void setStrum(bool strum);
    // How the strings' notes are named (B, or H as German musicians write it).
    void setSpelling(sonorel::NoteSpelling spelling) { m_spelling = spelling; }

    const sonorel::tuning::StringSetLibrary& library() const { return m_library; }
    const sonorel::tuning::StringSet& set() const { return m_tuner.set(); }
    // Chooses the set called `name`; false (nothing changes) when there is none.
    bool chooseSet(const QString& name);
    // The player's sets, changed through the library's checks; each returns the reason a change
    // was refused ("" when made) and stores the sets when made. A set renamed or removed while
    // chosen stays chosen under its new name, or gives way to the default set.
    QString addSet(const QString& name, const QString& notes);
    QString changeSet(const QString& name, const QString& notes);
    QString renameSet(const QString& name, const QString& newName);
    QString removeSet(const QString& name);

    // Locks onto string `index` (0-based); the string locked already, or one outside the set,
    // unlocks.
    void toggleLock(int index);
    void unlock();
    std::optional<int> locked() const { return m_tuner.locked(); }
    // The string lit, or the locked one when none is: the one the reference tone plays; -1.
    int playedString() const;
    int stringNote(int index) const;
    double targetFrequency(int note) const { return sonorel::tuning::stringTarget(note, m_a4); }

    void setA4(int hz);
    // The piece of sound just captured (a hop or a block), the session's reading after it and the
    // gate's level in sample units. The strum check reads whole blocks: pieces are gathered.
    void takeBlock(std::span<const std::int16_t> piece, const sonorel::tuning::Reading& reading,
                   std::int16_t noiseLevel);
    // Capture stopped: nothing is lit but the locked string; the marks stay.
    void release();

    // What the meter, the strobe and the stage view show for the presenter's `reading`.
    sonorel::display::ShownReading shape(const sonorel::display::ShownReading& reading) const;
    sonorel::display::StringRow row() const;

signals:
    // The mode, the set, a lock or the readings changed: the meters' reading and the row are to
    // be shown again.
    void changed();
    // The list of sets changed (the player's own were edited).
    void setsChanged();

private:
    void storeSets();
    void storeChoice();
    void restart();
    // The set's title in the interface's language for the meters' caption: looked up again only
    // when the set (or its name) changes, not for every reading.
    const std::string& shownTitle() const;

    SettingsStore& m_store;
    sonorel::tuning::StringSetLibrary m_library;
    sonorel::tuning::StringTuner m_tuner;
    sonorel::tuning::StrumCheck m_check;
    std::vector<std::int16_t> m_strumBlock;  // the pieces of the block the strum check reads next
    int m_a4 = sonorel::tuning::kA4Default;
    bool m_on = false;
    bool m_strum = false;
    sonorel::NoteSpelling m_spelling = sonorel::NoteSpelling::English;
    mutable std::string m_titleOf;  // the set title shownTitle() last looked up
    mutable std::string m_shownTitle;
};
