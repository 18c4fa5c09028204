// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "capture/Levels.h"

#include <algorithm>
#include <cmath>

namespace sonorel::capture {

// Peak 0 returns early because log10(0) would be minus infinity. Example: peak 1036 is about -30
// dBFS, giving 100 * 30 / 60 = 50.
std::int32_t levelFromPeak(std::int32_t peak) {
    if (peak <= 0) return 0;
    const double dbfs = 20.0 * std::log10(static_cast<double>(std::min(peak, 32768)) / 32768.0);
    const double level = 100.0 * (dbfs - kLevelFloorDb) / -kLevelFloorDb;
    return static_cast<std::int32_t>(std::lround(std::clamp(level, 0.0, 100.0)));
}

}  // namespace sonorel::capture
