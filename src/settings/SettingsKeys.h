// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// Where the main window and the settings dialog keep their values in the store (application
// "Sonorel"): one list, so that both read and write the same keys. Ranges and defaults of the
// tuning options are in tuning/TuningOptions.h.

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
inline const QString kHistorySeconds = QStringLiteral("history_seconds");
inline const QString kTemperament = QStringLiteral("temperament");
inline const QString kTemperamentKey = QStringLiteral("temperament_key");
inline const QString kTemperamentKeyDefault = QStringLiteral("C");  // tuning::kKeyDefault, as named
inline const QString kReferenceTimbre = QStringLiteral("reference_timbre");  // a name of tuning::kTimbres
inline const QString kReferenceTimbreDefault = QString::fromUtf8(tuning::timbreName(tuning::kTimbreDefault));

}  // namespace sonorel::settings
