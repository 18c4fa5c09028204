// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
// The settings conversions on arbitrary text: a stored value that does not convert gives
// nullopt, one that does converts back to a text that reads as the same value, and the window
// geometry fit always returns a usable rectangle. The same bytes as a settings file: whatever a
// hand edit holds, the file written afresh reads without a problem and with every value the
// original gave, and any text stored as a value comes back exactly.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "settings/Conversions.h"
#include "settings/IniDocument.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    if (const auto value = sonorel::parseDecimal(text)) check(std::isfinite(*value));
    if (const auto value = sonorel::toInt16(text)) check(sonorel::toInt16(sonorel::formatWhole(*value)) == value);
    if (const auto value = sonorel::toInt32(text)) check(sonorel::toInt32(sonorel::formatWhole(*value)) == value);
    if (const auto value = sonorel::toSingle(text)) {
        check(std::isfinite(*value));
        // Seven digits, no exponent: the text reads back as a number within a float's precision.
        const std::string formatted = sonorel::formatSingle(*value);
        check(formatted.find_first_of("eE") == std::string::npos);
        const auto back = sonorel::toSingle(formatted);
        check(back.has_value());
        check(std::abs(*back - *value) <= std::abs(*value) * 1e-6F);
    }
    static_cast<void>(sonorel::toBool(text));

    using sonorel::settings::IniDocument;
    IniDocument file = IniDocument::parse(text);
    const auto entries = file.entries();
    const IniDocument afresh = IniDocument::parse(file.text());
    check(afresh.problems().empty());
    check(afresh.text() == file.text());
    for (const auto& e : entries) check(afresh.value(e.section, e.key) == e.value);
    file.set("Startup", "transpose", text);
    check(IniDocument::parse(file.text()).value("Startup", "transpose") == std::string(text));

    // The same bytes as raw doubles (NaN, infinities, anything): stored geometry and screens.
    std::vector<double> numbers((size / sizeof(double)));
    if (!numbers.empty()) std::memcpy(numbers.data(), data, numbers.size() * sizeof(double));
    const auto at = [&](std::size_t i) { return numbers.empty() ? 0.0 : numbers[i % numbers.size()]; };
    const sonorel::TwipsRect stored{at(0), at(1), at(2), at(3)};
    std::vector<sonorel::TwipsRect> screens;
    for (std::size_t i = 4; i + 3 < numbers.size() && screens.size() < 4; i += 4)
        screens.push_back({at(i), at(i + 1), at(i + 2), at(i + 3)});
    const sonorel::TwipsRect defaults{1000, 1000, 6500, 6500};
    const sonorel::TwipsRect fitted = sonorel::fitWindowGeometry(stored, screens, defaults);
    for (const double v : {fitted.left, fitted.top, fitted.width, fitted.height}) check(std::isfinite(v));
    check(fitted.width > 0 && fitted.height > 0);
    return 0;
}
