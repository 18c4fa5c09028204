// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "shell/StoredOptions.h"

#include "display/HistoryGeometry.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsStore.h"
#include "tuning/TuningOptions.h"

#include <cstdio>

namespace keys = sonorel::settings;
namespace tuning = sonorel::tuning;

StoredOptions readStoredOptions(const SettingsStore& store) {
    StoredOptions o;
    o.a4 = store.readInt16(keys::kStartup, keys::kTuningFreq, std::int16_t(tuning::kA4Default));
    // The settings dialog and sonorel-cli take 401 to 499 Hz; a hand-edited reference outside
    // it would name every note wrongly ("A4 = 1 Hz"), so it falls back to concert pitch.
    if (!tuning::isValidA4(o.a4)) {
        std::fprintf(stderr, "Sonorel: the stored reference tuning_freq=%d Hz is outside %d-%d Hz; using %d Hz\n", o.a4,
                     tuning::kA4Min, tuning::kA4Max, tuning::kA4Default);
        o.a4 = tuning::kA4Default;
    }
    o.middleC = store.readBool(keys::kStartup, keys::kMiddleC, keys::kMiddleCDefault);
    o.instrument = store.readText(keys::kStartup, keys::kTranspose, QString::fromUtf8(tuning::kInstrumentDefault));
    // The slider cannot show a level outside its range, and the gate must match the slider.
    o.noiseLevel = tuning::clampNoiseLevel(
        store.readInt16(keys::kStartup, keys::kNoiseFilter, std::int16_t(tuning::kNoiseLevelDefault)));
    const bool manualStored = !store.readText(keys::kStartup, keys::kNoiseFilter, QString()).isEmpty();
    o.noiseAuto = store.readBool(keys::kStartup, keys::kNoiseAuto, !manualStored);
    o.steady = store.readBool(keys::kSettings, keys::kSteadyNeedle, tuning::kSteadyDefault);
    o.strobe = store.readBool(keys::kSettings, keys::kStrobe, false);
    o.historySeconds = store.readInt16(keys::kSettings, keys::kHistorySeconds,
                                       std::int16_t(sonorel::display::kHistorySecondsDefault));
    o.timbre = store.readText(keys::kSettings, keys::kReferenceTimbre, keys::kReferenceTimbreDefault);

    const QString name = store.readText(keys::kSettings, keys::kTemperament, QString::fromUtf8(tuning::kTemperamentDefault));
    const QString keyText = store.readText(keys::kSettings, keys::kTemperamentKey, keys::kTemperamentKeyDefault);
    const auto key = tuning::parseKey(keyText.toStdString());
    if (!key)
        std::fprintf(stderr, "Sonorel: the stored temperament_key '%s' is no note name; using C\n", qPrintable(keyText));
    std::string error;
    if (auto temperament = tuning::resolveTemperament(name.toStdString(), key.value_or(tuning::kKeyDefault), error)) {
        o.temperament = *temperament;
    } else {
        // The stored choice stays as it is, so a scale file put right is used at the next start.
        o.temperamentProblem = QString::fromStdString(error);
    }
    return o;
}
