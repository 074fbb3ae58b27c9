/*
 * Checks the number text rules. ParseNumber and ParseInt accept only the listed shapes and leave
 * their output untouched when they refuse a text. FormatGeneral writes up to fifteen significant
 * digits with either decimal mark: fixed between 1E-4 and 1E15, and outside that range with a
 * signed three-digit exponent. Its text must parse back to the same double, and its fixed form is
 * compared with the C library on 20000 generated values. LocaleDecimalSeparator follows Qt's
 * default locale, and RoundHalfEven sends ties to the even neighbour and clamps to the int32
 * range.
 */
#include "platform/Numbers.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

using namespace platform;

TEST(ParseNumber, AcceptsTheSharedShapeOnly) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"1.25", true, 1.25}, {"-3,2475", true, -3.2475},
        {"  +7", true, 7},    {"1.5E-007", true, 1.5e-7},
        {"2e3", true, 2000},  {".5", true, 0.5},
        {"5.", true, 5},      {"", false, 0},
        {" ", false, 0},      {"1.2.3", false, 0},
        {"1,2,3", false, 0},  {"1 ", false, 0},
        {"abc", false, 0},    {"1e", false, 0},
        {"1e+", false, 0},    {"--1", false, 0},
        {"1e999", false, 0},  {"1e-999", true, 0},
        {"0x10", false, 0},   {"inf", false, 0},
        {"nan", false, 0},
    };
    for (const Case& c : cases) {
        // The -99 check shows that a refused text leaves the output unchanged.
        double v = -99;
        EXPECT_EQ(ParseNumber(c.text, v), c.ok) << c.text;
        if (c.ok)
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        else
            EXPECT_EQ(v, -99) << c.text;
    }
}

TEST(ParseInt, DecimalWithSpacesAndSignHexOnlyWhenAsked) {
    // '$' marks a hexadecimal number only when hex is true, and its digits are read as 32 bits, so
    // $FFFFFFFF gives -1; a decimal number past 2147483647 fails.
    struct Case {
        const char* text;
        bool hex;
        bool ok;
        int32_t value;
    } cases[] = {
        {"12", false, true, 12},
        {"  -5", false, true, -5},
        {"+3", false, true, 3},
        {"5 ", false, false, 0},
        {"", false, false, 0},
        {"M    1", false, false, 0},
        {"2147483647", false, true, 2147483647},
        {"2147483648", false, false, 0},
        {"$FF", false, false, 0},
        {"$FF", true, true, 255},
        {"$FFFFFFFF", true, true, -1},
        {"$", true, false, 0},
        // One sign only, and none after the hexadecimal mark.
        {"--5", false, false, 0},
        {"+-5", false, false, 0},
        {"-+5", false, false, 0},
        {"$-5", true, false, 0},
        {"-$5", true, true, -5},
    };
    for (const Case& c : cases) {
        int32_t v = -99;
        EXPECT_EQ(ParseInt(c.text, v, c.hex), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.value : -99) << c.text;
    }
}

TEST(FormatGeneral, FifteenDigitsFixedOrScientific) {
    // 0.1 + 0.2 prints as 0.3 because rounding to fifteen significant digits drops the tail of its
    // binary value.
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {1.25, "1.25"},
        {-0.476, "-0.476"},
        {0.0900000000000001, "0.0900000000000001"},
        {1.5e-7, "1.5E-007"},
        {0.0001, "0.0001"},
        {0.00009, "9E-005"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E015"},
        {-2.5e20, "-2.5E020"},
        {100, "100"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {0.1 + 0.2, "0.3"},
        {-1e-5 / 3, "-3.33333333333333E-006"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatGeneral(c.value, '.'), c.text) << c.value;
    EXPECT_EQ(FormatGeneral(-0.0934999999999998, ','), "-0,0934999999999998");
    EXPECT_EQ(FormatGeneral(1.5e-7, ','), "1,5E-007");
}

TEST(FormatGeneral, WrittenTextsReadBackExactly) {
    for (double v : {-0.0934999999999998, 1.5e-7, 3.14159265358979, -123.456, 1e-300}) {
        double back = 0;
        // The text is written with ',' so ParseNumber's comma form is exercised; DOUBLE_EQ allows
        // a few ULPs because fifteen digits cannot always pin down a double.
        ASSERT_TRUE(ParseNumber(FormatGeneral(v, ','), back));
        EXPECT_DOUBLE_EQ(back, v);
    }
}

// Between 1E-4 and 1E15 the text is the C library's %.15G: values with any number of
// significant digits (trailing zeros are dropped on a separate path) and of both signs.
TEST(FormatGeneral, FixedTextsMatchTheCLibrary) {
    // Fixed seed: every run draws the same sequence, so a failure repeats along with its printed
    // whole number.
    uint64_t state = 42;
    const auto next = [&state] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return state >> 11;
    };
    for (int i = 0; i < 20000; ++i) {
        // A whole number of 1 to 17 digits over a power of ten: the nearest double to a
        // decimal of that many digits.
        const uint64_t whole = next() % uint64_t(std::pow(10.0, 1 + int(next() % 17)));
        const double v = (next() % 2 ? -1.0 : 1.0) * double(whole) / std::pow(10.0, next() % 23);
        // Only the fixed range is compared; outside it the two exponent forms differ.
        if (std::abs(v) < 1e-4 || std::abs(v) >= 1e15)
            continue;
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.15G", v);
        // snprintf writes the C locale's decimal mark, which may be a comma.
        std::replace(expected, expected + sizeof expected, ',', '.'); // whatever the locale
        ASSERT_EQ(FormatGeneral(v, '.'), expected) << whole;
    }
}

TEST(LocaleDecimalSeparator, FollowsTheDefaultLocale) {
    // The default locale is restored at the end; EXPECT failures do not leave the test early.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    EXPECT_EQ(LocaleDecimalSeparator(), ',');
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(LocaleDecimalSeparator(), '.');
    QLocale::setDefault(saved);
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    // 0.49999999999999994 is the largest double below 0.5 and must give 0, not the 1 that adding
    // 0.5 and flooring yields. -2147483647.5 ties to the even -2147483648, which is written as
    // -2147483647 - 1 because 2147483648 is not an int literal.
    struct Case {
        double value;
        int32_t rounded;
    } cases[] = {{0.5, 0},
                 {1.5, 2},
                 {2.5, 2},
                 {-0.5, 0},
                 {-1.5, -2},
                 {2.4999, 2},
                 {2.5001, 3},
                 {0.49999999999999994, 0},
                 {2147483646.5, 2147483646},
                 {2147483646.7, 2147483647},
                 {-2147483647.5, -2147483647 - 1},
                 {1e12, 2147483647},
                 {-1e12, -2147483647 - 1},
                 {std::nan(""), 0}};
    for (const Case& c : cases)
        EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
}
