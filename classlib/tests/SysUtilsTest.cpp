#include "SysUtils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace {

// Sets the decimal separator for one test and restores the locale's afterwards.
class SeparatorScope {
public:
    explicit SeparatorScope(char c) : FSaved(DecimalSeparator) { DecimalSeparator = c; }
    ~SeparatorScope() { DecimalSeparator = FSaved; }

private:
    char FSaved;
};

TEST(SysUtils, DecimalSeparatorStartsFromTheLocale) {
    EXPECT_EQ(DecimalSeparator, LocaleDecimalSeparator());
}

TEST(SysUtils, IntToStr) {
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-1234), "-1234");
    EXPECT_EQ(IntToStr(INT64_MAX), "9223372036854775807");
    EXPECT_EQ(IntToStr(INT64_MIN), "-9223372036854775808");
}

TEST(SysUtils, StrToIntDef) {
    struct Case {
        const char* text;
        int32_t expected;
    } cases[] = {
        {"12", 12},
        {" 12 ", 12},
        {"+7", 7},
        {"-0", 0},
        {"-2147483648", INT32_MIN},
        {"2147483647", INT32_MAX},
        {"2147483648", -1},
        {"-2147483649", -1},
        {"12-3", -1},
        {"", -1},
        {"-", -1},
        {"+-1", -1},
        {"--1", -1},
        {"1.5", -1},
        {"0x10", -1},
        {"1 2", -1},
        {"12a", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrToIntDef(c.text, -1), c.expected) << c.text;
}

TEST(SysUtils, FloatToStrWritesFifteenSignificantDigits) {
    SeparatorScope dot('.');
    struct Case {
        double value;
        const char* expected;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1999.999, "1999.999"},
        {-2.5, "-2.5"},
        {2.0, "2"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {0.1 + 0.2, "0.3"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {1e-9, "1E-9"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E15"},
        {1.5e20, "1.5E20"},
        {123456789012345678.0, "1.23456789012346E17"},
        {-9223372036.854775808, "-9223372036.85478"},
        {14.200125, "14.200125"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatToStr(c.value), c.expected) << c.value;
}

TEST(SysUtils, FloatToStrUsesTheDecimalSeparator) {
    SeparatorScope comma(',');
    EXPECT_EQ(FloatToStr(1999.999), "1999,999");
    EXPECT_EQ(FloatToStr(1.5e-7), "1,5E-7");
}

TEST(SysUtils, TryStrToFloat) {
    SeparatorScope dot('.');
    struct Case {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"7.5", true, 7.5},    {" -7.5 ", true, -7.5}, {"+2", true, 2},   {"1e3", true, 1000},
        {"1E-3", true, 0.001}, {".5", true, 0.5},      {"5.", true, 5},   {"", false, 0},
        {" ", false, 0},       {".", false, 0},        {"-", false, 0},   {"1.2.3", false, 0},
        {"12-3", false, 0},    {"1e", false, 0},       {"1e+", false, 0}, {"e5", false, 0},
        {"1e400", false, 0},   {"abc", false, 0},      {"7,5", false, 0}, {"--1", false, 0},
        {"1 2", false, 0},
    };
    for (const Case& c : cases) {
        double v = -99;
        EXPECT_EQ(TryStrToFloat(c.text, v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.value : -99) << c.text;
    }
}

TEST(SysUtils, TryStrToFloatReadsTheLocaleSeparatorOnly) {
    SeparatorScope comma(',');
    double v = 0;
    EXPECT_TRUE(TryStrToFloat("7,5", v));
    EXPECT_EQ(v, 7.5);
    EXPECT_FALSE(TryStrToFloat("7.5", v));
}

TEST(SysUtils, FormatFloatRoundsTheExactDecimalHalfAwayFromZero) {
    SeparatorScope dot('.');
    struct Case {
        const char* pattern;
        int64_t mantissa;
        int scale;
        const char* expected;
    } cases[] = {
        {"0.000000", 14200125, 6, "14.200125"},
        {"0.000", 14200125, 6, "14.200"},
        {"0.000###", 14200125, 6, "14.200125"},
        {"0.00000", 14200125, 6, "14.20013"}, // exact half: away from zero, not to even
        {"0.0000", 14200125, 6, "14.2001"},
        {"0.00000#", 14200000, 6, "14.20000"},
        {"0.###", 7000, 3, "7"},
        {"0.0##", 1500, 3, "1.5"},
        {"0.00#", 1999999, 3, "1999.999"},
        {"0", 1500, 3, "2"},
        {"0", 2500, 3, "3"},
        {"0", -1500, 3, "-2"},
        {"0", 1499, 3, "1"},
        {"0", -499, 3, "0"}, // no "-0"
        {"0.000", -250, 3, "-0.250"},
        {"0.000000000", 1234567891, 9, "1.234567891"},
        {"0.000000", 1234567500, 9, "1.234568"},
        {"0.000", 5, 0, "5.000"},
        {"0.###", INT64_MIN, 3, "-9223372036854775.808"},
        {"0", INT64_MAX, 3, "9223372036854776"},
        {"0.0", INT64_MIN, 18, "-9.2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFloat(c.pattern, c.mantissa, c.scale), c.expected)
            << c.pattern << " " << c.mantissa;
}

TEST(SysUtils, FormatFloatUsesTheDecimalSeparator) {
    SeparatorScope comma(',');
    EXPECT_EQ(FormatFloat("0.000", 14200125, 6), "14,200");
}

TEST(SysUtils, FormatFloatRejectsOtherPatterns) {
    for (const char* pattern : {"", "#", "0.", "0.#0", "00", "0,000", "0.0000000000000000000"})
        EXPECT_THROW(FormatFloat(pattern, 1, 0), std::invalid_argument) << pattern;
}

} // namespace
