// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "display/ShownReading.h"

#include "tuning/Temperament.h"

#include <cmath>

namespace sonorel::display {

bool ShownReading::show(double hz) {
    if (!(hz > 0.0) || !std::isfinite(hz)) return false;
    m_frequency = hz;
    m_noteTranspose = m_transpose;
    m_held = false;
    reread();
    return true;
}

bool ShownReading::hold() {
    if (!live()) return false;
    m_held = true;
    return true;
}

bool ShownReading::clear() {
    if (!hasNote()) return false;
    m_frequency = 0.0;
    m_held = false;
    return true;
}

bool ShownReading::setReference(int a4) {
    if (a4 <= 0 || a4 == m_a4) return false;
    m_a4 = a4;
    reread();
    return true;
}

bool ShownReading::setOffsets(const std::array<double, 12>& offsets) {
    if (offsets == m_offsets) return false;
    m_offsets = offsets;
    reread();
    return true;
}

void ShownReading::reread() {
    if (hasNote()) m_reading = tuning::readTemperedNote(m_frequency, m_a4, m_noteTranspose, m_offsets);
}

}  // namespace sonorel::display
