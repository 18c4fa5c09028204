// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// One second-order low-pass section with its state (R. Bristow-Johnson's "Audio EQ cookbook"
// form, run as transposed direct form II). Three of them with Butterworth's Q values make a
// sixth-order low-pass. `cutoffHz` is at the analysis rate; state starts at rest.

#include <cmath>
#include <numbers>

#include "analysis/SoundFormat.h"

namespace sonorel {

struct LowPassSection {
    LowPassSection(double cutoffHz, double q) {
        const double w = 2.0 * std::numbers::pi * cutoffHz / kSampleRate;
        const double alpha = std::sin(w) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        b0 = b2 = (1.0 - std::cos(w)) / 2.0 / a0;
        b1 = (1.0 - std::cos(w)) / a0;
        a1 = -2.0 * std::cos(w) / a0;
        a2 = (1.0 - alpha) / a0;
    }
    double step(double x) {
        const double y = b0 * x + s1;
        s1 = b1 * x - a1 * y + s2;
        s2 = b2 * x - a2 * y;
        return y;
    }
    double b0 = 0.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    double s1 = 0.0, s2 = 0.0;
};

}  // namespace sonorel
