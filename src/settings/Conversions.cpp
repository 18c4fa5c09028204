// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "settings/Conversions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace sonorel {

// 32 bytes is more than the 20 characters the longest int64 needs, so to_chars always fits.
std::string formatWhole(std::int64_t value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string formatSingle(float value) {
    // Zero and non-finite input both give "0". Negative zero equals 0.0f, so it too gives "0",
    // never "-0".
    if (!std::isfinite(value) || value == 0.0f)
        return "0";
    // to_chars, unlike printf, ignores the locale, which Qt sets from the environment.
    char buffer[64];
    // Scientific form with 6 decimals rounds to 7 significant digits. 1234.5678f gives
    // "1.234568e+03".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                      std::chars_format::scientific, 6);
    const std::string_view sci(buffer, static_cast<std::size_t>(result.ptr - buffer));

    // "-d.dddddde±XX": take the 7 digits and the exponent, and write them out without the exponent.
    const bool negative = sci.front() == '-';
    const std::string_view body = negative ? sci.substr(1) : sci;
    const std::size_t ePos = body.find('e');
    std::string digits;
    // The mantissa's digits without the point: "1.234568" gives "1234568".
    for (char c : body.substr(0, ePos))
        if (c != '.')
            digits.push_back(c);
    int exponent = 0;
    std::string_view expText = body.substr(ePos + 1);
    // from_chars takes no leading '+', so "+03" is cut to "03" before reading 3.
    if (expText.front() == '+')
        expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);
    // Trailing zeros are dropped, keeping at least one digit. 1000 gives "1.000000e+03", then
    // digits "1" with exponent 3.
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string text = negative ? "-" : "";
    // The number of digits before the point: exponent 3 gives 4.
    const int wholeDigits = exponent + 1;
    const int count = static_cast<int>(digits.size());
    // Point past the last digit: 1000 gives "1" plus three zeros. 12345678f ("1.234568e+07") gives
    // "1234568" plus one zero, "12345680".
    if (wholeDigits >= count) {
        text += digits;
        text.append(static_cast<std::size_t>(wholeDigits - count), '0');
    } else if (wholeDigits > 0) {
        text += digits.substr(0, static_cast<std::size_t>(wholeDigits));
        text += '.';
        text += digits.substr(static_cast<std::size_t>(wholeDigits));
    } else {
        text += "0.";
        text.append(static_cast<std::size_t>(-wholeDigits), '0');
        text += digits;
    }
    return text;
}

std::optional<double> parseDecimal(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    // from_chars rejects a leading '+', so it is stripped here. "+-5" is refused, because "-5"
    // would parse once the '+' is gone.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-')
            return std::nullopt;
    }
    if (text.empty())
        return std::nullopt;
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value,
                                        std::chars_format::general);
    // Rejects a partial read ("12px", "1,5"), a value out of double's range ("1e400"), and the
    // "inf" and "nan" that from_chars accepts.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double roundHalfEven(double value) {
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction < 0.5)
        return below;
    if (fraction > 0.5)
        return below + 1;
    // A tie goes to whichever neighbour is even. For -2.5, below is -3 and fmod(-3, 2) is -1, so
    // the result is -2.
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1;
}

std::optional<float> toSingle(std::string_view text) {
    const auto value = parseDecimal(text);
    if (!value)
        return std::nullopt;
    // A value beyond float's range is refused by the finite check on the narrowed result.
    const auto single = static_cast<float>(*value);
    if (!std::isfinite(single))
        return std::nullopt;
    return single;
}

namespace {

template <typename Int>
std::optional<Int> toWhole(std::string_view text) {
    const auto value = parseDecimal(text);
    if (!value)
        return std::nullopt;
    const double rounded = roundHalfEven(*value);
    // The range is checked after rounding. For 16 bits, "32767.4" gives 32767, while "32767.5"
    // rounds to the even 32768 and is refused.
    if (rounded < static_cast<double>(std::numeric_limits<Int>::min())
        || rounded > static_cast<double>(std::numeric_limits<Int>::max()))
        return std::nullopt;
    return static_cast<Int>(rounded);
}

}  // namespace

std::optional<std::int16_t> toInt16(std::string_view text) { return toWhole<std::int16_t>(text); }

std::optional<std::int32_t> toInt32(std::string_view text) { return toWhole<std::int32_t>(text); }

std::optional<bool> toBool(std::string_view text) {
    const auto value = parseDecimal(text);
    if (!value)
        return std::nullopt;
    // "-0" and "0.0" give false, since -0.0 equals 0.0.
    return *value != 0.0;
}


namespace {

bool reachableOn(const TwipsRect& window, const TwipsRect& screen) {
    // Width of the overlap; negative when the window lies wholly beside the screen. Example: a
    // window at left 0 and 3000 wide, on a screen at left 2500, overlaps 500 twips, under the 750
    // needed.
    const double across = std::min(window.left + window.width, screen.left + screen.width)
                          - std::max(window.left, screen.left);
    const bool enoughAcross = across >= std::min(kMinVisibleTwips, window.width);
    // The top edge may be up to 225 twips above the screen's top. At the bottom, at least 750
    // twips of height, or the whole of a shorter window, must stay on the screen.
    const bool topOnScreen = window.top >= screen.top - kTopSlackTwips
                             && window.top <= screen.top + screen.height
                                                  - std::min(kMinVisibleTwips, window.height);
    return enoughAcross && topOnScreen;
}

}  // namespace

TwipsRect fitWindowGeometry(const TwipsRect& stored, std::span<const TwipsRect> screens,
                            const TwipsRect& defaults) {
    // Beyond this (about 66,000 pixels) a value is no window geometry, and would overflow the
    // pixel integers it becomes.
    constexpr double kLargest = 1.0e6;
    // A place may be negative, for a screen left of or above the main one, but a size must be
    // positive.
    const auto usableSize = [](double v) { return std::isfinite(v) && v > 0 && v < kLargest; };
    const auto usablePlace = [](double v) { return std::isfinite(v) && std::abs(v) < kLargest; };
    TwipsRect fitted = stored;
    if (!usableSize(fitted.width))
        fitted.width = defaults.width;
    if (!usableSize(fitted.height))
        fitted.height = defaults.height;
    const bool placeKnown = usablePlace(fitted.left) && usablePlace(fitted.top);
    // The size is fixed first, so reachability uses the size that will be restored. A moved window
    // keeps its size, and only left and top take the defaults.
    if (!placeKnown
        || (!screens.empty()
            && std::none_of(screens.begin(), screens.end(),
                            [&](const TwipsRect& screen) { return reachableOn(fitted, screen); }))) {
        fitted.left = defaults.left;
        fitted.top = defaults.top;
    }
    return fitted;
}

}  // namespace sonorel
