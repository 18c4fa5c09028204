// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// The tables' texts (SONOREL_TEXT in tuning/TableText.h) in the interface's language. A text the
// translations do not hold (a Scala file's description, a player's own string set) is shown as
// it is.

#include <QCoreApplication>
#include <QString>
#include <string>
#include <string_view>

namespace sonorel::settings {

inline QString tableText(const char* context, std::string_view text) {
    return QCoreApplication::translate(context, std::string(text).c_str());
}
inline QString temperamentTitle(std::string_view title) { return tableText("Temperament", title); }
inline QString timbreTitle(std::string_view title) { return tableText("Timbre", title); }
inline QString stringSetTitle(std::string_view title) { return tableText("StringSet", title); }

}  // namespace sonorel::settings
