/*
 * Checks how signed hertz values become text and back: a unit is chosen from a hertz limit, edit
 * and display texts are formed at a chosen resolution, typed text is parsed into hertz, and unit
 * letters, digit splitting and key filtering are covered. The fixture sets the global
 * DecimalSeparator to '.' before each test and restores the locale's separator afterwards. This
 * keeps the expected strings fixed unless a test changes the separator itself. Each table row
 * streams its input into the failure message, so a failing row can be identified.
 */
#include "SysUtils.h"
#include "Znfrequencytext.h"
#include "Znnumberkey.h"

#include <gtest/gtest.h>

namespace {

class FrequencyText : public ::testing::Test {
protected:
    void SetUp() override { DecimalSeparator = '.'; }
    void TearDown() override { DecimalSeparator = LocaleDecimalSeparator(); }
};

// A value moves to the next unit once its magnitude reaches the limit in the current unit. For
// example, 1999 stays in Hz, 2000 becomes "2" kHz, and 1999999 is still kHz as "1999.999".
// Negative values go by magnitude. INT64_MIN ends in GHz, with its text cut to the digits shown.
TEST_F(FrequencyText, AutomaticUnitFollowsHzLimit) {
    struct Case {
        int64_t value;
        TFrequencyUnit unit;
        const char* text;
    } cases[] = {
        {1999, fuHz, "1999"},
        {2000, fukHz, "2"},
        {1999999, fukHz, "1999.999"},
        {2000000, fuMHz, "2"},
        {-2500, fukHz, "-2.5"},
        {0, fuHz, "0"},
        {1999999999, fuMHz, "1999.999999"},
        {2000000000, fuGHz, "2"},
        {INT64_MIN, fuGHz, "-9223372036.85478"},
    };
    for (const Case& c : cases) {
        const TFrequencyUnit unit = ChooseUnit(c.value, fuUndef, 2000);
        EXPECT_EQ(unit, c.unit) << c.value;
        // With fpNone the edit and display texts agree, and no trailing zeros are padded, so 2000
        // Hz in kHz is "2", not "2.000".
        EXPECT_EQ(FrequencyEditText(c.value, unit, fpNone), c.text) << c.value;
        EXPECT_EQ(FrequencyDisplayText(c.value, unit, fpNone), c.text) << c.value;
    }
}

TEST_F(FrequencyText, FixedUnitAndHugeLimitsDoNotOverflow) {
    EXPECT_EQ(ChooseUnit(5, fuGHz, 2000), fuGHz);
    // An INT64_MAX value in Hz reaches an INT64_MAX limit and moves up to kHz. Multiplying such
    // limits by 1000 would exceed int64, yet a plain result is expected.
    EXPECT_EQ(ChooseUnit(INT64_MAX, fuUndef, INT64_MAX), fukHz);
    EXPECT_EQ(ChooseUnit(INT64_MAX, fuUndef, INT64_MAX / 1000), fuMHz);
    EXPECT_EQ(ChooseUnit(999, fuUndef, 1000), fuHz);
    EXPECT_EQ(ChooseUnit(5, fuUndef, 0), fukHz); // a limit below 1 counts as 1
}

// The edit text keeps every digit but pads to at least the resolution's decimals, so 14200000 at
// fp10Hz gives "14.20000". The display text rounds to the resolution, with halves going away from
// zero: 14200125 at fp10Hz gives 14.20013, and 6500 kHz at fp1kHz gives "7". In Hz the display
// instead cuts toward zero, so 1999 at fp1kHz gives "1000" and -1234 at fp100Hz gives "-1200".
TEST_F(FrequencyText, EditAndDisplayTextsByResolution) {
    struct Case {
        int64_t value;
        TFrequencyUnit unit;
        TFixedPoint fp;
        const char* text;
        const char* display;
    } cases[] = {
        {14200125, fuMHz, fp1Hz, "14.200125", "14.200125"},
        {14200125, fuMHz, fp10Hz, "14.200125", "14.20013"},
        {14200125, fuMHz, fp100Hz, "14.200125", "14.2001"},
        {14200125, fuMHz, fp1kHz, "14.200125", "14.200"},
        {14200000, fuMHz, fp1Hz, "14.200000", "14.200000"},
        {14200000, fuMHz, fp10Hz, "14.20000", "14.20000"},
        {14200000, fuMHz, fp100Hz, "14.2000", "14.2000"},
        {14200000, fuMHz, fp1kHz, "14.200", "14.200"},
        {14200500, fuMHz, fp1kHz, "14.2005", "14.201"},
        {-14200500, fuMHz, fp1kHz, "-14.2005", "-14.201"},
        {7500, fukHz, fp1kHz, "7.5", "8"},
        {6500, fukHz, fp1kHz, "6.5", "7"},
        {7505, fukHz, fp10Hz, "7.505", "7.51"},
        {7000, fukHz, fp100Hz, "7.0", "7.0"},
        {7000, fukHz, fp1Hz, "7.000", "7.000"},
        {1234, fuHz, fp100Hz, "1234", "1200"},
        {-1234, fuHz, fp100Hz, "-1234", "-1200"},
        {1999, fuHz, fp1kHz, "1999", "1000"},
        {1999, fuHz, fp10Hz, "1999", "1990"},
        {1999, fuHz, fpNone, "1999", "1999"},
        {1234567891, fuGHz, fp1Hz, "1.234567891", "1.234567891"},
        {1234567891, fuGHz, fp1kHz, "1.234567891", "1.234568"},
        {1234500000, fuGHz, fp1kHz, "1.234500", "1.234500"},
        {1, fuGHz, fpNone, "1E-9", "1E-9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FrequencyEditText(c.value, c.unit, c.fp), c.text)
            << c.value << " fp " << int(c.fp);
        EXPECT_EQ(FrequencyDisplayText(c.value, c.unit, c.fp), c.display)
            << c.value << " fp " << int(c.fp);
    }
}

TEST_F(FrequencyText, TextsUseTheLocaleSeparator) {
    // TearDown puts the locale separator back, so this comma stays within this test.
    DecimalSeparator = ',';
    EXPECT_EQ(FrequencyEditText(14200125, fuMHz, fp1Hz), "14,200125");
    EXPECT_EQ(FrequencyDisplayText(-2500, fukHz, fpNone), "-2,5");
    int64_t hz = 0;
    // Parsing reads the same separator, so "7,5" in kHz is 7500 Hz.
    EXPECT_TRUE(ParseFrequency("7,5", fukHz, hz));
    EXPECT_EQ(hz, 7500);
}

// Fractional hertz round halves to even here, unlike the display text. A bare number with fuUndef
// counts as hertz. Results beyond the int64 range are refused, such as 9.3e9 GHz or 1e400, and so
// are text that is malformed or has no digits.
TEST_F(FrequencyText, ParseTypedText) {
    struct Case {
        const char* text;
        TFrequencyUnit unit;
        bool ok;
        int64_t hz;
    } cases[] = {
        {"7.5", fukHz, true, 7500},
        {"14.200125", fuMHz, true, 14200125},
        {"45", fuUndef, true, 45},
        {"-2.5", fukHz, true, -2500},
        {"1.234567891", fuGHz, true, 1234567891},
        {"2.5", fuHz, true, 2}, // halves to the even neighbour
        {"3.5", fuHz, true, 4},
        {"-2.5", fuHz, true, -2},
        {"9000000000", fuGHz, true, 9000000000000000000},
        {"-9223372036854775808", fuHz, true, INT64_MIN},
        {"9223372036854775807", fuHz, false, 0}, // 2^63 as a double: out of range
        {"9300000000", fuGHz, false, 0},
        {"-9300000000", fuGHz, false, 0},
        {"1e400", fuHz, false, 0},
        {"12-3", fuHz, false, 0},
        {"", fuMHz, false, 0},
        {".", fuMHz, false, 0},
        {"k", fuMHz, false, 0},
    };
    for (const Case& c : cases) {
        // Seeding -99 lets the next check prove that a failed parse leaves the output untouched.
        int64_t hz = -99;
        EXPECT_EQ(ParseFrequency(c.text, c.unit, hz), c.ok) << c.text;
        EXPECT_EQ(hz, c.ok ? c.hz : -99) << c.text;
    }
}

TEST_F(FrequencyText, SmallerUnitStopsAtHertz) {
    EXPECT_EQ(SmallerUnit(fuGHz), fuMHz);
    EXPECT_EQ(SmallerUnit(fuMHz), fukHz);
    EXPECT_EQ(SmallerUnit(fukHz), fuHz);
    EXPECT_EQ(SmallerUnit(fuHz), fuHz);
    EXPECT_EQ(SmallerUnit(fuUndef), fuUndef); // its digits are hertz already
}

TEST_F(FrequencyText, UnitLetters) {
    struct Case {
        char key;
        bool ok;
        TFrequencyUnit unit;
    } cases[] = {{'h', true, fuHz},    {'H', true, fuHz},  {'k', true, fukHz},
                 {'K', true, fukHz},   {'m', true, fuMHz}, {'M', true, fuMHz},
                 {'g', true, fuGHz},   {'G', true, fuGHz}, {'x', false, fuUndef},
                 {'5', false, fuUndef}};
    for (const Case& c : cases) {
        TFrequencyUnit unit = fuUndef;
        // The letters are read without regard to case. Any other key returns false and leaves unit
        // at fuUndef.
        EXPECT_EQ(UnitOfLetter(c.key, unit), c.ok) << c.key;
        EXPECT_EQ(unit, c.unit) << c.key;
    }
}

// When the resolution fp is finer than small, the digits finer than small move from display into
// small. For example, "14.200125" at fp1Hz with small fp1kHz splits into "14.200" and "125". If
// the text is that short or shorter, all of it moves, leaving an empty large part. With fpNone, or
// an fp not finer than small, nothing moves and false is returned.
TEST_F(FrequencyText, SmallDigitsSplit) {
    struct Case {
        TFixedPoint fp, small;
        const char* display;
        bool split;
        const char* large;
        const char* tail;
    } cases[] = {
        {fp1Hz, fp1kHz, "14.200125", true, "14.200", "125"},
        {fp1Hz, fp100Hz, "1234", true, "12", "34"},
        {fp10Hz, fp1kHz, "14.20013", true, "14.200", "13"},
        {fp1Hz, fp1kHz, "1234", true, "1", "234"},
        {fp1Hz, fp1kHz, "123", true, "", "123"},
        {fp1Hz, fp1kHz, "12", true, "", "12"},
        {fpNone, fp1kHz, "14.2", false, "14.2", ""},
        {fp1Hz, fp1Hz, "14.2", false, "14.2", ""},
        {fp100Hz, fp10Hz, "14.2", false, "14.2", ""},
        {fp1kHz, fp1kHz, "14.2", false, "14.2", ""},
    };
    for (const Case& c : cases) {
        std::string display = c.display, small;
        EXPECT_EQ(SplitSmallDigits(c.fp, c.small, display, small), c.split) << c.display;
        EXPECT_EQ(display, c.large) << c.display;
        EXPECT_EQ(small, c.tail) << c.display;
    }
}

// The automatic unit switches at 1500 here (1499 Hz, then 1.5 kHz), and a space and the unit name
// follow the number.
TEST_F(FrequencyText, Freq2str) {
    struct Case {
        int64_t f;
        const char* text;
    } cases[] = {
        {1499, "1499 Hz"},    {1500, "1.5 kHz"},           {-1499, "-1499 Hz"},
        {1500000, "1.5 MHz"}, {1500000000, "1.5 GHz"},     {-2000, "-2 kHz"},
        {0, "0 Hz"},          {14200125, "14.200125 MHz"}, {INT64_MIN, "-9223372036.85478 GHz"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Freq2str(c.f), c.text) << c.f;
}

// The filter returns the key if it is accepted and 0 if it is refused. Digits and backspace (8)
// pass. A '-' passes only while the text has none. A '.' passes only with decimal set and no
// separator present yet. A ',' is refused because the separator is '.' in this fixture.
TEST_F(FrequencyText, NumberKeyFilter) {
    struct Case {
        char key;
        const char* text;
        bool decimal;
        char result;
    } cases[] = {
        {'5', "12", false, '5'}, {8, "12", false, 8},   {'-', "12", false, '-'},
        {'-', "1-2", false, 0},  {'-', "", true, '-'},  {'.', "12", false, 0},
        {'.', "12", true, '.'},  {'.', "1.2", true, 0}, {',', "12", true, 0},
        {'a', "12", true, 0},    {'\r', "12", true, 0}, {27, "12", true, 0},
        {' ', "12", true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilterNumberKey(c.key, c.text, c.decimal), c.result)
            << int(c.key) << " " << c.text;
}

} // namespace
