/*
 * Checks the SysUtils helpers: integer and float text conversion, both FormatFloat overloads,
 * UTF-8 to UTF-16 conversion, folder extraction and, on Windows, file existence. Tests whose
 * results depend on the decimal separator first fix it for their body through a SeparatorScope;
 * DecimalSeparator itself starts as the locale's. Most tests are tables of cases run in a loop,
 * and each case streams its input on failure so the failing row is named.
 */
#include "SysUtils.h"
#include "SeparatorScope.h"
#include "TempFolder.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <stdexcept>

namespace {

TEST(SysUtils, DecimalSeparatorStartsFromTheLocale) {
    EXPECT_EQ(DecimalSeparator, LocaleDecimalSeparator());
}

TEST(SysUtils, IntToStr) {
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-1234), "-1234");
    EXPECT_EQ(IntToStr(INT64_MAX), "9223372036854775807");
    EXPECT_EQ(IntToStr(INT64_MIN), "-9223372036854775808");
}

// Surrounding blanks and one leading sign are accepted. Anything else gives the default, -1 here:
// text outside the 32-bit range ("2147483648" is one past INT32_MAX), an empty string, a lone or
// doubled sign, a decimal point, a hex prefix, inner blanks or trailing letters.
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

// Output is rounded to 15 significant digits. For example, 1/3 gives fifteen threes, and 2/3
// rounds its 15th digit up to 7. 0.1 + 0.2 is 0.30000000000000004 in binary, which becomes 0.3 at
// that precision. The exponent form starts at 1E-5 below and 1E15 above, so 999999999999999 (15
// digits) is still written in full.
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

// The comma replaces the point in both the plain and the exponent form.
TEST(SysUtils, FloatToStrUsesTheDecimalSeparator) {
    SeparatorScope comma(',');
    EXPECT_EQ(FloatToStr(1999.999), "1999,999");
    EXPECT_EQ(FloatToStr(1.5e-7), "1,5E-7");
}

// v starts at -99 so that each failing case also proves the output is left untouched. "1e400"
// fails because it overflows a double, and "7,5" fails because the separator is '.'.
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

// Only the current separator is read: with ',' set, "7.5" is rejected.
TEST(SysUtils, TryStrToFloatReadsTheLocaleSeparatorOnly) {
    SeparatorScope comma(',');
    double v = 0;
    EXPECT_TRUE(TryStrToFloat("7,5", v));
    EXPECT_EQ(v, 7.5);
    EXPECT_FALSE(TryStrToFloat("7.5", v));
}

// The value is exactly mantissa / 10^scale, so 14200125 with scale 6 is 14.200125. In the pattern,
// '0' is a forced digit and '#' an optional one that drops trailing zeros. With five decimals,
// 14.20012|5 is an exact half and rounds away from zero, to 14.20013. INT64_MAX with scale 3 is
// 9223372036854775.807 and rounds up to ...776.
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

// Each bad pattern (an optional digit before a forced one, a grouping comma, a second point, any
// other character, a trailing space) throws in both overloads.
TEST(SysUtils, FormatFloatRejectsOtherPatterns) {
    for (const char* pattern : {"", "0.#0", "0,000", "0.0.0", "x", "0 "}) {
        EXPECT_THROW(FormatFloat(pattern, 1, 0), std::invalid_argument) << pattern;
        EXPECT_THROW(FormatFloat(pattern, 1.0), std::invalid_argument) << pattern;
    }
}

// The double is first turned into its shortest decimal text, so 0.15 (stored just below 0.15)
// rounds half away from zero to 0.2. "###" has no forced digit, so a value that rounds to 0 gives
// empty text. "00" pads to two digits, and 9.999 with "0.##" carries to 10.00 and then drops the
// optional zeros.
TEST(SysUtils, FormatFloatWritesADoubleAsItsShortestDecimal) {
    SeparatorScope dot('.');
    struct Case {
        const char* pattern;
        double value;
        const char* expected;
    } cases[] = {
        {"###", 900.0000000000001, "900"},
        {"###", -130.0, "-130"},
        {"###", 0.4, ""}, // rounds to 0: no text at all
        {"###", -0.4, ""},
        {"###", 0.5, "1"},
        {"###", -2.5, "-3"},
        {"0.#####", 0.1, "0.1"},
        {"0.#####", 100000.0, "100000"},
        {"0.#####", 1e-6, "0"},
        {"0.#####", 1.000005, "1.00001"},
        {"0.####", -130.25, "-130.25"},
        {"0.####", 1.23456, "1.2346"},
        {"0.####", 2.5, "2.5"},
        {"0.####", 0.25, "0.25"},
        {"0.####", 64.0, "64"},
        {"0.0", 0.15, "0.2"}, // the decimal 0.15, not its binary value just below
        {"0.0", 0.05, "0.1"},
        {"0.0", 998.8, "998.8"},
        {"0.0", 0.99885, "1.0"},
        {"0.0", -0.04, "0.0"}, // no "-0.0"
        {"0.0", 500.0, "500.0"},
        {"0.", 108.0, "108"}, // no decimals, no separator
        {"0.00", 88.0, "88.00"},
        {"00", -5.0, "-05"},
        {"00", 130.0, "130"},
        {"000", 7.0, "007"},
        {"0", 1e20, "100000000000000000000"},
        {"0.##", 9.999, "10"},
        {"0.0", std::nan(""), "NAN"},
        {"0.0", -INFINITY, "-INF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFloat(c.pattern, c.value), c.expected) << c.pattern << " " << c.value;
}

TEST(SysUtils, FormatFloatOfADoubleUsesTheDecimalSeparator) {
    SeparatorScope comma(',');
    // 2.25 rounds half away from zero to 2.3. "0." has no decimal places, so no separator is
    // written.
    EXPECT_EQ(FormatFloat("0.0", 2.25), "2,3");
    EXPECT_EQ(FormatFloat("0.", 2.25), "2");
}

// Bytes that are not valid UTF-8 become U+FFFD, one per byte, so the overlong C0 80 gives two of
// them. A code point above the BMP takes two UTF-16 units.
TEST(SysUtils, Utf8BecomesUtf16) {
    EXPECT_EQ(Utf8ToWide("\xC2\xB5V"), std::wstring(L"\u00B5V"));
    EXPECT_EQ(Utf8ToWide("dB\xC2\xB5V/m"), std::wstring(L"dB\u00B5V/m"));
    EXPECT_EQ(Utf8ToWide("\xE2\x82\xAC"), std::wstring(L"\u20AC"));
    EXPECT_EQ(Utf8ToWide("\xF0\x9F\x98\x80").size(), 2u);             // a surrogate pair
    EXPECT_EQ(Utf8ToWide("a\xB5z"), std::wstring(L"a\uFFFDz"));       // a lone ANSI byte
    EXPECT_EQ(Utf8ToWide("\xC0\x80"), std::wstring(L"\uFFFD\uFFFD")); // overlong
}

// Everything up to and including the last '\' or '/' is kept, whichever of the two it is. A name
// with no separator gives empty text.
TEST(SysUtils, ExtractFilePathKeepsTheFolderWithItsSeparator) {
    struct Case {
        const char* fileName;
        const char* expected;
    } cases[] = {
        {"C:\\Program Files\\levelbench\\levelbench.exe", "C:\\Program Files\\levelbench\\"},
        {"C:/tools/levelbench.chm", "C:/tools/"},
        {"data\\tables/receiver.cal", "data\\tables/"},
        {"C:\\", "C:\\"},
        {"\\\\server\\share\\file", "\\\\server\\share\\"},
        {"receiver.cal", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExtractFilePath(c.fileName), c.expected) << c.fileName;
}

#ifdef _WIN32
// A folder, a removed file and an empty name all count as not existing.
TEST(SysUtils, FileExistsForFilesOnly) {
    const TempFolder folder("sysutils-file-exists");
    const std::string file = folder.File("file.txt");
    WriteFileBytes(file, "x");
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FileExists(folder.Path().string()));
    std::filesystem::remove(file);
    EXPECT_FALSE(FileExists(file));
    EXPECT_FALSE(FileExists(""));
}
#endif

} // namespace
