#pragma once
// Lets GoogleTest print a QString as text in a failure message.

#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
