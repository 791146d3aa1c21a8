// The table workflow's texts: frequencies with units, mode names, levels and the caption.
#include "TableTexts.h"

#include "Exceptions.h"
#include "SysUtils.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The unit changes once the value reaches 1800 of the smaller unit. For example, 1799999 Hz stays
// 1799.999 kHz while 1800000 becomes 1.8 MHz. Trailing zeros are dropped, GHz is the largest unit,
// and negative values stay in Hz.
TEST(FormatFrequency, ChangesUnitAt1800OfTheSmallerUnit) {
    DecimalSeparator = '.';
    const struct {
        int64_t hz;
        const char* text;
    } cases[] = {
        {0, "0 Hz"},          {1799, "1799 Hz"},         {1800, "1.8 kHz"},
        {150000, "150 kHz"},  {1799999, "1799.999 kHz"}, {1800000, "1.8 MHz"},
        {14000000, "14 MHz"}, {2147000000, "2.147 GHz"}, {1800000000000, "1800 GHz"},
        {-5, "-5 Hz"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFrequency(c.hz), c.text) << c.hz;
}

TEST(FormatFrequency, WritesTheUsersDecimalSeparator) {
    DecimalSeparator = ',';
    EXPECT_EQ(FormatFrequency(7050000), "7,05 MHz");
    // Put back because the separator is global and later tests expect '.'.
    DecimalSeparator = '.';
}

TEST(ModeName, NamesModesMinus1To7AndRejectsOthers) {
    EXPECT_EQ(ModeName(-1), "Default mode");
    EXPECT_EQ(ModeName(0), "CW - Continuous Wave");
    EXPECT_EQ(ModeName(3), "FMW - Freq. Modulation,Wide");
    EXPECT_EQ(ModeName(7), "FM6 - Freq. Mod. (6kHz BW)");
    // Both neighbours of the named range, 8 and -2, must throw Exception; ADD_FAILURE is reached
    // only when no throw happened.
    for (int32_t bad : {8, -2}) {
        try {
            ModeName(bad);
            ADD_FAILURE() << bad;
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), "Unknown mode");
        }
    }
}

TEST(LevelText, OneDecimalWithTheUsersSeparator) {
    DecimalSeparator = '.';
    EXPECT_EQ(LevelText(-73.5), "-73.5");
    EXPECT_EQ(LevelText(0.0), "0.0");
    EXPECT_EQ(LevelText(-140.0), "-140.0");
    // The half at -73.25 goes to -73.3.
    EXPECT_EQ(LevelText(-73.25), "-73.3");
    DecimalSeparator = ',';
    EXPECT_EQ(LevelText(-97.5), "-97,5");
    DecimalSeparator = '.';
}

// One character is 1 unit wide.
int Length(const std::string& text) {
    // The measure BuildCaption calls for a text's width; counting characters makes the expected
    // captions easy to check by hand.
    return static_cast<int>(text.size());
}

TEST(BuildCaption, ShortensTheFileNameFromTheLeftUntilItFits) {
    EXPECT_EQ(BuildCaption("Title", "New.cal", Length, 100), "Title [New.cal]");
    // "Title [...e/long.cal]" is 21 characters: the longest tail narrower than 22.
    EXPECT_EQ(BuildCaption("Title", "C:/some/path/here/long.cal", Length, 22),
              "Title [...e/long.cal]");
}

TEST(BuildCaption, EndsWhenTheNameIsUsedUp) {
    // Even the title alone is wider than 3, so the name shrinks to nothing and only the ellipsis
    // remains.
    EXPECT_EQ(BuildCaption("A long program title", "x.cal", Length, 3),
              "A long program title [...]");
    // An empty name gives empty brackets with no ellipsis, even at width 0.
    EXPECT_EQ(BuildCaption("T", "", Length, 0), "T []");
}

} // namespace
