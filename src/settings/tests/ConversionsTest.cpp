// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
#include "settings/Conversions.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

using namespace sonorel;

// Whole numbers print as plain digits with a leading minus, down to -32768, the least 16-bit
// value.
TEST(Conversions, FormatWhole) {
    EXPECT_EQ(formatWhole(500), "500");
    EXPECT_EQ(formatWhole(0), "0");
    EXPECT_EQ(formatWhole(-12), "-12");
    EXPECT_EQ(formatWhole(-32768), "-32768");
}

// A single prints with at most seven significant digits and never an exponent: 1234.5678 becomes
// 1234.568, 12345678 and 16777216 are rounded to seven digits and padded with zeros, and 1e10 is
// written out in full. Negative zero, infinity and NaN all print as "0".
TEST(Conversions, FormatSingleTable) {
    struct Case {
        float value;
        const char* text;
    };
    const std::vector<Case> cases = {
        {1000.0f, "1000"},       {6500.0f, "6500"},         {0.0f, "0"},
        {-0.0f, "0"},            {-60.0f, "-60"},           {1234.5678f, "1234.568"},
        {0.1f, "0.1"},           {0.000123f, "0.000123"},   {12345678.0f, "12345680"},
        {1.0e10f, "10000000000"}, {-2.5f, "-2.5"},          {16777216.0f, "16777220"},
        {std::numeric_limits<float>::infinity(), "0"},
        {std::numeric_limits<float>::quiet_NaN(), "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatSingle(c.value), c.text) << c.value;
}

// Seven significant digits lose at most about a part in a million, so the text read back must land
// within |value| × 1e-6 of the value printed.
TEST(Conversions, FormatSingleRoundTripsWithinSevenDigits) {
    for (float value : {1.0f, 15.0f, 1234.5f, 98765.43f, -0.75f, 3.14159265f}) {
        const auto back = toSingle(formatSingle(value));
        ASSERT_TRUE(back.has_value());
        EXPECT_NEAR(*back, value, std::abs(value) * 1e-6f) << formatSingle(value);
    }
}

// Surrounding blanks, a sign, a bare leading point and an exponent are accepted. A comma as
// decimal separator, hex, inf or nan, a unit after the number, a blank inside it, two signs, or a
// value past double's range such as 1e400 gives nullopt.
TEST(Conversions, ParseDecimalTable) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const std::vector<Case> cases = {
        {"440", 440.0},   {"442.6", 442.6}, {" 445 ", 445.0}, {"\t-3.5", -3.5}, {"+7", 7.0},
        {".5", 0.5},      {"1e3", 1000.0},  {"", std::nullopt}, {"  ", std::nullopt},
        {"abc", std::nullopt}, {"440Hz", std::nullopt}, {"1,5", std::nullopt},
        {"0x10", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt},
        {"+-1", std::nullopt}, {"1e400", std::nullopt}, {"4 40", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseDecimal(c.text), c.value) << '"' << c.text << '"';
}

// Exact halves go to the even neighbour, so 400.5 gives 400 while 401.5 gives 402; any other
// fraction goes to the nearest whole, as 442.6 to 443.
TEST(Conversions, RoundHalfEven) {
    const std::vector<std::pair<double, double>> cases = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {442.6, 443}, {442.4, 442},
        {-0.4, 0}, {400.5, 400}, {401.5, 402}, {7, 7},
    };
    for (const auto& [value, rounded] : cases)
        EXPECT_EQ(roundHalfEven(value), rounded) << value;
}

// Rounding comes before the range check: 32767.4 rounds to 32767 and passes, 32767.5 rounds to the
// even 32768 and is refused, and -32768.5 rounds to the even -32768 and is accepted.
TEST(Conversions, ToInt16Table) {
    struct Case {
        const char* text;
        std::optional<std::int16_t> value;
    };
    const std::vector<Case> cases = {
        {"440", 440},        {"442.6", 443},        {"2.5", 2},           {"3.5", 4},
        {"-0.5", 0},         {"32767", 32767},      {"32767.4", 32767},   {"32767.5", std::nullopt},
        {"-32768", -32768},  {"-32768.5", -32768},  {"-32769", std::nullopt},
        {"40000", std::nullopt}, {"abc", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toInt16(c.text), c.value) << '"' << c.text << '"';
}

// The settings dialog reads its frequency through toInt32, so 499.6 becomes 500 and 400.6 becomes
// 401 before the range test; anything past the 32-bit limits, such as 2147483648 or 1e12, is
// nullopt.
TEST(Conversions, ToInt32Table) {
    EXPECT_EQ(toInt32("499.6"), 500);
    EXPECT_EQ(toInt32("400.6"), 401);
    EXPECT_EQ(toInt32("2147483647"), 2147483647);
    EXPECT_EQ(toInt32("-2147483648"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(toInt32("2147483648"), std::nullopt);
    EXPECT_EQ(toInt32("1e12"), std::nullopt);
    EXPECT_EQ(toInt32("abc"), std::nullopt);
}

TEST(Conversions, ToSingleAndBool) {
    EXPECT_EQ(toSingle("6500"), 6500.0f);
    EXPECT_EQ(toSingle("-60.5"), -60.5f);
    EXPECT_EQ(toSingle("1e39"), std::nullopt);  // beyond single precision
    EXPECT_EQ(toSingle("wide"), std::nullopt);

    // Any number is a boolean: nonzero, even 2 or -1, is true, and zero, even written 0.0, is
    // false; words and empty text give nullopt.
    EXPECT_EQ(toBool("1"), true);
    EXPECT_EQ(toBool("0"), false);
    EXPECT_EQ(toBool("2"), true);
    EXPECT_EQ(toBool("-1"), true);
    EXPECT_EQ(toBool("0.0"), false);
    EXPECT_EQ(toBool("yes"), std::nullopt);
    EXPECT_EQ(toBool(""), std::nullopt);
}

TEST(Conversions, FitWindowGeometry) {
    // Places are in twips, 15 to a pixel, so each 1920×1080 screen is 28800 by 16200; these
    // defaults stand in for an unusable place or size.
    const TwipsRect defaults{1000, 1000, 6500, 6500};
    // Two screens side by side, 1920x1080 pixels each.
    const std::vector<TwipsRect> screens = {{0, 0, 28800, 16200}, {28800, 0, 28800, 16200}};
    struct Case {
        const char* what;
        TwipsRect stored;
        TwipsRect expected;
    };
    // A place is kept while enough of the window lies on a screen: a maximized frame 60 twips past
    // the edges stays. With only 500 of its 9000 twips right of x=0, its top at -5000, or just 200
    // twips left above the bottom, it moves to the default 1000,1000 and keeps its size; a zero,
    // negative or absurd size takes the default size and keeps the place.
    const std::vector<Case> cases = {
        {"on the first screen", {2000, 3000, 9000, 7000}, {2000, 3000, 9000, 7000}},
        {"on the second screen", {40000, 3000, 9000, 7000}, {40000, 3000, 9000, 7000}},
        {"maximized frame just above the top", {-60, -60, 28920, 16320}, {-60, -60, 28920, 16320}},
        {"mostly off the left edge", {-8500, 100, 9000, 7000}, {1000, 1000, 9000, 7000}},
        {"right of every screen", {60000, 100, 9000, 7000}, {1000, 1000, 9000, 7000}},
        {"title bar above the screen", {100, -5000, 9000, 7000}, {1000, 1000, 9000, 7000}},
        {"below the screen", {100, 16000, 9000, 7000}, {1000, 1000, 9000, 7000}},
        {"no size", {2000, 3000, 0, -5}, {2000, 3000, 6500, 6500}},
        {"absurd size", {2000, 3000, 3.0e38, 1.0e7}, {2000, 3000, 6500, 6500}},
    };
    for (const auto& c : cases) {
        const TwipsRect fitted = fitWindowGeometry(c.stored, screens, defaults);
        EXPECT_EQ(fitted.left, c.expected.left) << c.what;
        EXPECT_EQ(fitted.top, c.expected.top) << c.what;
        EXPECT_EQ(fitted.width, c.expected.width) << c.what;
        EXPECT_EQ(fitted.height, c.expected.height) << c.what;
    }
    // Screens unknown: the place is kept as stored.
    const TwipsRect far{60000, 100, 9000, 7000};
    EXPECT_EQ(fitWindowGeometry(far, {}, defaults).left, 60000);
    // ...unless it is no place at all.
    const TwipsRect absurd{-3.0e38, 100, 9000, 7000};
    // A coordinate such as -3e38 is replaced even with no screens to check against.
    EXPECT_EQ(fitWindowGeometry(absurd, {}, defaults).left, 1000);
}
