// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "shell/StringMode.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "analysis/NoteNaming.h"
#include "analysis/SoundFormat.h"
#include "display/DisplayGeometry.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsStore.h"
#include "settings/TableTexts.h"

namespace keys = sonorel::settings;
using sonorel::tuning::StringSet;

namespace {

// How far the stored list of a player's sets may go; more than anyone keeps.
constexpr int kMostOwnSets = 200;

}  // namespace

// Holds the store by reference, so the store must outlive this object. The sets, the choice and
// the on flags come only from load().
StringMode::StringMode(SettingsStore& store, QObject* parent) : QObject(parent), m_store(store) {}

// The player's sets go into the library before the stored choice is looked up, so a chosen set of
// the player's own can be found. The stored count is clamped to 0..200: a negative count reads
// nothing, and a hand-edited huge one reads at most 200 sets.
void StringMode::load() {
    // The player's sets, each checked again as it is read: one that no longer reads is named on
    // stderr and left out, and the others are kept.
    const int count = std::clamp<int>(m_store.readInt16(keys::kStrings, keys::kOwnSetCount, 0), 0, kMostOwnSets);
    // The keys are numbered from 1, matching how storeSets() writes them.
    for (int i = 1; i <= count; ++i) {
        const QString name = m_store.readText(keys::kStrings, keys::ownSetNameKey(i), QString());
        const QString notes = m_store.readText(keys::kStrings, keys::ownSetNotesKey(i), QString());
        // The library checks the name and notes itself. A non-empty text is its reason for
        // refusing the set, and that set is skipped.
        const std::string error = m_library.add(name.toStdString(), notes.toStdString());
        if (!error.empty())
            std::fprintf(stderr, "Sonorel: the stored string set '%s' (%s) is left out: %s.\n", qUtf8Printable(name),
                         qUtf8Printable(notes), error.c_str());
    }
    const QString chosen = m_store.readText(keys::kStrings, keys::kStringSet, QString());
    // An empty stored choice skips the lookup. An unknown name leaves the tuner's set as it is. A
    // known one goes through chooseSet(), which also writes the choice back and emits changed().
    if (!chosen.isEmpty() && !chooseSet(chosen))
        std::fprintf(stderr, "Sonorel: the stored string set '%s' is not known; %s is used.\n", qUtf8Printable(chosen),
                     sonorel::tuning::defaultStringSet().title.c_str());
    // These flags are set directly rather than through setOn() and setStrum(). That skips
    // restart() and the writes back, and the two signals at the end then report the whole restored
    // state once.
    m_strum = m_store.readBool(keys::kStrings, keys::kStrum, false);
    m_on = m_store.readBool(keys::kStrings, keys::kStringMode, false);
    emit setsChanged();
    emit changed();
}

void StringMode::setOn(bool on) {
    // An unchanged value returns early, so nothing is restarted, written or signalled.
    if (on == m_on) return;
    m_on = on;
    // Dropping the tuner's and the check's state, and any half-gathered strum block, keeps sound
    // from before the switch out of the readings after it.
    restart();
    m_store.writeBool(keys::kStrings, keys::kStringMode, on);
    emit changed();
}

void StringMode::setStrum(bool strum) {
    if (strum == m_strum) return;
    m_strum = strum;
    restart();
    m_store.writeBool(keys::kStrings, keys::kStrum, strum);
    emit changed();
}

bool StringMode::chooseSet(const QString& name) {
    const StringSet* set = m_library.find(name.toStdString());
    if (set == nullptr) return false;
    // Choosing the current set again keeps the tuner's state. changeSet() relies on this
    // comparison: the library's set now has new notes, which differ from the tuner's copy, so the
    // new notes are applied.
    if (*set != m_tuner.set()) {
        m_tuner.setSet(*set);
        m_check.setSet(*set);
    }
    // The choice is written and changed() emitted even when the set was already chosen.
    storeChoice();
    emit changed();
    return true;
}

// The name, not the translated title, is stored, because load() looks the set up by name.
void StringMode::storeChoice() { m_store.writeText(keys::kStrings, keys::kStringSet, QString::fromStdString(set().name)); }

// Only the player's sets are written, numbered from 1 in library order, with the count written
// last. For example, a library of [built-in, own X, built-in, own Y] stores X as 1, Y as 2 and a
// count of 2.
void StringMode::storeSets() {
    int i = 0;
    for (const StringSet& s : m_library.sets()) {
        if (s.builtIn) continue;
        ++i;
        m_store.writeText(keys::kStrings, keys::ownSetNameKey(i), QString::fromStdString(s.name));
        m_store.writeText(keys::kStrings, keys::ownSetNotesKey(i), QString::fromStdString(sonorel::tuning::formatStringNotes(s.notes)));
    }
    m_store.writeText(keys::kStrings, keys::kOwnSetCount, QString::number(i));
}

QString StringMode::addSet(const QString& name, const QString& notes) {
    // A refused set leaves the library unchanged, stores nothing and emits nothing. The reason
    // comes back to the caller.
    const std::string error = m_library.add(name.trimmed().toStdString(), notes.toStdString());
    if (!error.empty()) return QString::fromStdString(error);
    storeSets();
    emit setsChanged();
    return {};
}

QString StringMode::changeSet(const QString& name, const QString& notes) {
    const std::string error = m_library.change(name.toStdString(), notes.toStdString());
    if (!error.empty()) return QString::fromStdString(error);
    storeSets();
    // The chosen set takes its new notes at once.
    if (QString::fromStdString(set().name).compare(name, Qt::CaseInsensitive) == 0) chooseSet(name);
    emit setsChanged();
    return {};
}

QString StringMode::renameSet(const QString& name, const QString& newName) {
    // Whether the set is chosen is worked out before the library changes. The tuner's copy still
    // carries the old name until chooseSet() picks up the renamed entry.
    const bool chosen = QString::fromStdString(set().name).compare(name, Qt::CaseInsensitive) == 0;
    const std::string error = m_library.rename(name.toStdString(), newName.trimmed().toStdString());
    if (!error.empty()) return QString::fromStdString(error);
    storeSets();
    if (chosen) chooseSet(newName.trimmed());
    emit setsChanged();
    return {};
}

QString StringMode::removeSet(const QString& name) {
    const bool chosen = QString::fromStdString(set().name).compare(name, Qt::CaseInsensitive) == 0;
    const std::string error = m_library.remove(name.toStdString());
    if (!error.empty()) return QString::fromStdString(error);
    // The last set's keys stay behind, unread, beyond the count.
    storeSets();
    // A removed set that was chosen gives way to the default set, looked up by name.
    if (chosen) chooseSet(QString::fromStdString(sonorel::tuning::defaultStringSet().name));
    emit setsChanged();
    return {};
}

void StringMode::toggleLock(int index) {
    // With six strings, an index of -1 or 6 unlocks. So does pressing the locked string's own
    // index again, say 2 while 2 is locked. Any other index locks that string.
    if (m_tuner.locked() == index || index < 0 || index >= static_cast<int>(set().notes.size()))
        m_tuner.unlock();
    else
        m_tuner.lock(index);
    emit changed();
}

void StringMode::unlock() {
    // Nothing is signalled when no string was locked.
    if (!m_tuner.locked()) return;
    m_tuner.unlock();
    emit changed();
}

int StringMode::playedString() const {
    // A lit string takes precedence over the locked one. With neither, the result is -1.
    if (m_tuner.current().string >= 0) return m_tuner.current().string;
    return m_tuner.locked().value_or(-1);
}

int StringMode::stringNote(int index) const {
    // An index outside the set gives -1 rather than reading past the notes.
    if (index < 0 || index >= static_cast<int>(set().notes.size())) return -1;
    return set().notes[static_cast<std::size_t>(index)];
}

void StringMode::setA4(int hz) {
    // The tuner and the check both get the new reference, so their targets stay in step.
    if (hz == m_a4) return;
    m_a4 = hz;
    m_tuner.setA4(hz);
    m_check.setA4(hz);
    emit changed();
}

void StringMode::restart() {
    m_tuner.release();
    m_check.release();
    m_strumBlock.clear();
}

void StringMode::takeBlock(std::span<const std::int16_t> piece, const sonorel::tuning::Reading& reading,
                           std::int16_t noiseLevel) {
    // While the mode is off, pieces are ignored entirely, including by the strum gatherer.
    if (!m_on) return;
    // The piece's length goes to the tuner as its sample count.
    m_tuner.update(reading, static_cast<std::int64_t>(piece.size()));
    if (m_strum) {
        // Pieces are gathered into whole blocks. With room for 100 samples and a piece of 300, the
        // first 100 complete the block and the check runs. The remaining 200 then go into the next
        // block, and into further blocks if they fill it. Every completed block is checked against
        // the reading that came with the piece.
        m_strumBlock.reserve(sonorel::kBlockLength);
        while (!piece.empty()) {
            const std::size_t room = sonorel::kBlockLength - m_strumBlock.size();
            const std::size_t taken = std::min(room, piece.size());
            m_strumBlock.insert(m_strumBlock.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(taken));
            piece = piece.subspan(taken);
            if (m_strumBlock.size() == sonorel::kBlockLength) {
                m_check.update(m_strumBlock, noiseLevel, reading);
                m_strumBlock.clear();
            }
        }
    }
    // The readings shown change with the presenter's reading that follows.
}

void StringMode::release() {
    m_tuner.release();
    m_check.release();
    m_strumBlock.clear();
    // changed() is emitted only while the mode is on, since an off mode shows nothing of its own.
    if (m_on) emit changed();
}

sonorel::display::ShownReading StringMode::shape(const sonorel::display::ShownReading& reading) const {
    // Off, the presenter's reading passes through untouched, caption included.
    if (!m_on) return reading;
    sonorel::display::ShownReading shown = reading;
    // The caption names the set even when no note is shown.
    shown.temperament = shownTitle();
    const sonorel::tuning::StringReading& string = m_tuner.current();
    // A locked string with no measurement yet falls here too, so its note appears only once a
    // reading exists.
    if (!reading.hasNote() || string.string < 0 || !string.measured) {
        // Nothing measured: no note, and a locked string's note waits for a reading.
        shown.state = sonorel::display::NoteState::None;
        shown.frequency = 0.0;
        shown.soundingNote = shown.writtenNote = -1;
        shown.cents = 0.0;
        return shown;
    }
    // String mode shows no transposition: the sounding and written notes are both the string's
    // note.
    shown.soundingNote = shown.writtenNote = stringNote(string.string);
    shown.frequency = string.frequency;
    shown.cents = string.cents;
    return shown;
}

const std::string& StringMode::shownTitle() const {
    // The empty check forces the first lookup. After that, the translation is looked up again only
    // when the set's raw title differs from the one last looked up.
    if (m_shownTitle.empty() || m_titleOf != set().title) {
        m_titleOf = set().title;
        m_shownTitle = sonorel::settings::stringSetTitle(m_titleOf).toStdString();
    }
    return m_shownTitle;
}

sonorel::display::StringRow StringMode::row() const {
    sonorel::display::StringRow row;
    row.strum = m_strum;
    const sonorel::tuning::StringReading& current = m_tuner.current();
    const auto strum = m_check.current();
    for (std::size_t i = 0; i < set().notes.size(); ++i) {
        sonorel::display::StringCell cell;
        cell.name = sonorel::noteName(set().notes[i], m_spelling);
        // A string lights only outside strum mode. It counts as held when it is lit but the
        // tuner's reading is no longer live.
        cell.lit = !m_strum && current.string == static_cast<int>(i);
        cell.held = cell.lit && !current.live;
        cell.marked = m_tuner.marked(static_cast<int>(i));
        cell.locked = m_tuner.locked() == static_cast<int>(i);
        // In strum mode a cell shows cents only when the check has a measured result at that
        // index. Otherwise the cell's default is kept.
        if (m_strum && i < strum.size() && strum[i].measured) cell.cents = strum[i].cents;
        row.cells.push_back(std::move(cell));
    }
    if (!m_strum && current.string >= 0 && current.measured) {
        // The sign comes from the direction, not the text. With cents of -12.34 and direction Up,
        // the text reads "Tune up: 12.3 cents flat".
        const QString cents = QString::number(std::abs(current.cents), 'f', 1);
        switch (current.direction) {
        case sonorel::tuning::TuneDirection::InTune: row.advice = tr("In tune").toStdString(); break;
        case sonorel::tuning::TuneDirection::Up: row.advice = tr("Tune up: %1 cents flat").arg(cents).toStdString(); break;
        case sonorel::tuning::TuneDirection::Down: row.advice = tr("Tune down: %1 cents sharp").arg(cents).toStdString(); break;
        case sonorel::tuning::TuneDirection::None: break;
        }
    } else if (!m_strum && m_tuner.locked()) {
        row.advice = tr("Play the %1 string").arg(QString::fromStdString(sonorel::noteName(stringNote(*m_tuner.locked()), m_spelling))).toStdString();
    }
    return row;
}
