// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// Where the main window and the settings dialog keep their values in the store (application
// "Sonorel"): one list, so that both read and write the same keys. Ranges and defaults of the
// tuning options are in tuning/TuningOptions.h.

#include <QLocale>
#include <QString>

#include "tuning/ReferenceTone.h"

namespace sonorel::settings {

// The reference, the middle-C mark, the instrument and the noise gate.
inline const QString kStartup = QStringLiteral("Startup");
inline const QString kTuningFreq = QStringLiteral("tuning_freq");
inline const QString kMiddleC = QStringLiteral("middle_c");
inline constexpr bool kMiddleCDefault = true;
inline const QString kTranspose = QStringLiteral("transpose");  // the instrument's name
inline const QString kNoiseFilter = QStringLiteral("noise_filter");  // the manual level
// "1": the noise filter follows the room; absent: so for a new user, and the stored manual level
// for one who has a noise_filter from before.
inline const QString kNoiseAuto = QStringLiteral("noise_auto");

// The window's place and the display and tuning choices.
inline const QString kSettings = QStringLiteral("Settings");
inline const QString kMainLeft = QStringLiteral("MainLeft");  // 1/1440 inch, as the window was
inline const QString kMainTop = QStringLiteral("MainTop");
inline const QString kMainWidth = QStringLiteral("MainWidth");
inline const QString kMainHeight = QStringLiteral("MainHeight");
inline const QString kSteadyNeedle = QStringLiteral("steady_needle");
// Tuner > Listen at start: the capture state at close is taken up again at the next start.
inline const QString kListenAtStart = QStringLiteral("listen_at_start");
inline constexpr bool kListenAtStartDefault = true;
inline const QString kListening = QStringLiteral("listening");  // capture was on when the window closed
inline const QString kStrobe = QStringLiteral("strobe");
inline const QString kStageView = QStringLiteral("stage_view");  // Tuner > Stage view
inline const QString kDark = QStringLiteral("dark");              // Tuner > Dark
inline const QString kSpeakReadings = QStringLiteral("speak_readings");  // Tuner > Speak readings
inline const QString kGermanNoteNames = QStringLiteral("german_note_names");  // Tuner > German note names
// B is written H where German musicians read the tuner: on by itself in a German session.
inline bool germanNoteNamesDefault() { return QLocale().language() == QLocale::German; }
inline const QString kHistorySeconds = QStringLiteral("history_seconds");
inline const QString kTemperament = QStringLiteral("temperament");
inline const QString kTemperamentKey = QStringLiteral("temperament_key");
inline const QString kTemperamentKeyDefault = QStringLiteral("C");  // tuning::kKeyDefault, as named
inline const QString kReferenceTimbre = QStringLiteral("reference_timbre");  // a name of tuning::kTimbres
inline const QString kReferenceTimbreDefault = QString::fromUtf8(tuning::timbreName(tuning::kTimbreDefault));

// String mode: whether it and the strum check are on, the set chosen (its name), and the
// player's own sets, numbered from 1: own_set_1_name, own_set_1_notes ("E2 A2 D3 G3 B3 E4").
inline const QString kStrings = QStringLiteral("Strings");
inline const QString kStringMode = QStringLiteral("string_mode");
inline const QString kStrum = QStringLiteral("strum_check");
inline const QString kStringSet = QStringLiteral("set");
inline const QString kOwnSetCount = QStringLiteral("own_sets");
inline QString ownSetNameKey(int i) { return QStringLiteral("own_set_%1_name").arg(i); }
inline QString ownSetNotesKey(int i) { return QStringLiteral("own_set_%1_notes").arg(i); }

// What the user calls each stored setting, for messages about the store: "window position",
// "instrument", never "Settings/MainLeft". Both geometry places are the window's position and
// both sizes its size. A key not listed is named by itself.
struct SettingTitle {
    const char* section;
    const char* key;
    const char* title;
};
inline constexpr SettingTitle kSettingTitles[] = {
    {"Settings", "MainLeft", "window position"},
    {"Settings", "MainTop", "window position"},
    {"Settings", "MainWidth", "window size"},
    {"Settings", "MainHeight", "window size"},
    {"Startup", "tuning_freq", "A4 reference frequency"},
    {"Startup", "middle_c", "Middle C mark"},
    {"Startup", "transpose", "instrument"},
    {"Startup", "noise_filter", "noise filter"},
    {"Startup", "noise_auto", "automatic noise filter"},
    {"Settings", "listen_at_start", "listen at start"},
    {"Settings", "listening", "listening when last closed"},
    {"Settings", "steady_needle", "steady needle"},
    {"Settings", "strobe", "strobe"},
    {"Settings", "stage_view", "stage view"},
    {"Settings", "dark", "dark look"},
    {"Settings", "german_note_names", "German note names"},
    {"Settings", "history_seconds", "history length"},
    {"Settings", "temperament", "temperament"},
    {"Settings", "temperament_key", "temperament key"},
    {"Settings", "reference_timbre", "reference tone"},
    {"Strings", "string_mode", "string mode"},
    {"Strings", "strum_check", "strum check"},
    {"Strings", "set", "string set"},
    {"Strings", "own_sets", "your string sets"},
};

inline QString settingTitle(const QString& section, const QString& key) {
    for (const SettingTitle& t : kSettingTitles)
        if (section == QLatin1String(t.section) && key == QLatin1String(t.key)) return QString::fromUtf8(t.title);
    if (section == QLatin1String("Strings") && key.startsWith(QLatin1String("own_set_"))) return QStringLiteral("your string sets");
    return key;
}

}  // namespace sonorel::settings
