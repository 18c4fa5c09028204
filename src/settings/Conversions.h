// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#pragma once
// Text forms of the values kept in the settings store, in both directions.
//
// Every stored value is text. These functions fix how numbers become text and back, the same
// way on every machine: the decimal separator is always "." whatever the locale, and a text
// that is no number, or a number outside the target's range, gives nullopt so that the caller
// falls back to the key's default instead of using a garbage value.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace sonorel {

// Plain decimal digits, "-" when negative: "500", "-12".
std::string formatWhole(std::int64_t value);

// At most 7 significant digits, never an exponent, no decimal point for a whole value:
// 1000 gives "1000", 1234.5678f gives "1234.568", 12345678f gives "12345680".
// A value that is not finite gives "0": such a value never comes from a real window.
std::string formatSingle(float value);

// The text as a decimal number. Blanks around the number are allowed; anything else
// (a comma, a unit, hex, "inf", "nan", an empty text) makes it no number.
std::optional<double> parseDecimal(std::string_view text);

// Rounds to the nearest whole number, a tie to the even one: 2.5 gives 2, 3.5 gives 4.
double roundHalfEven(double value);

// A decimal number within single precision's range (it is rounded to the nearest float).
std::optional<float> toSingle(std::string_view text);
// A decimal number rounded half to even ("442.6" gives 443) that lies in the 16-bit range.
std::optional<std::int16_t> toInt16(std::string_view text);
// The same within the 32-bit range.
std::optional<std::int32_t> toInt32(std::string_view text);
// A number: 0 is false, any other number true ("2" is true). A text that is no number gives nullopt.
std::optional<bool> toBool(std::string_view text);

// Units of 1/1440 inch (twips) to a pixel at 96 dots per inch: the unit the forms are designed
// in and the window's place is kept in.
inline constexpr int kTwipsPerPixel = 15;
// Twips to whole pixels, cut toward zero as the forms' places are.
constexpr int twipsToPixels(double twips) { return int(twips / kTwipsPerPixel); }

// A rectangle in twips, from the top left corner of the virtual desktop.
struct TwipsRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// The window geometry to restore. A stored size that is not positive, or absurdly large, takes
// the default size.
// A window that cannot be reached on any screen (a screen unplugged since the last run, a
// hand-edited value) goes back to the default place: reachable means at least kMinVisibleTwips
// of its width (or all of a narrower window) on a screen, with its top edge, where the title bar
// is grabbed, on that screen, allowing kTopSlackTwips above it for the frame of a maximized
// window. `screens` are the screens' available areas; an empty list means they are unknown,
// and only the size is checked.
inline constexpr double kMinVisibleTwips = 50 * kTwipsPerPixel;
inline constexpr double kTopSlackTwips = 15 * kTwipsPerPixel;
TwipsRect fitWindowGeometry(const TwipsRect& stored, std::span<const TwipsRect> screens,
                            const TwipsRect& defaults);

}  // namespace sonorel
