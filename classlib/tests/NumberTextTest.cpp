/*
 * Format, StrToFloat and StrToInt64 are checked row by row: Format's patterns and rounding, the
 * decimal separator set by SeparatorScope, and the EConvertError raised, with the text quoted, for
 * bad patterns, wrong argument kinds and unreadable numbers.
 */
#include "NumberText.h"
#include "SeparatorScope.h"
#include "SysUtils.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(NumberText, FormatWritesTheProgramsPatterns) {
    SeparatorScope dot('.');
    EXPECT_EQ(Format("%s [%s]", {"7.000 MHz", "Default mode"}), "7.000 MHz [Default mode]");
    EXPECT_EQ(Format("%d", {42}), "42");
    // The value is beyond 32 bits, so %d takes a 64-bit argument whole.
    EXPECT_EQ(Format("%d", {int64_t(-2147000005000)}), "-2147000005000");
    EXPECT_EQ(Format("100%%", {}), "100%");
    struct Row {
        double v;
        const char* text;
    };
    // -73.25 is exact in binary and rounds away from zero to -73.3. 0.15 lies just below 0.15 in
    // binary yet gives 0.2, and -0.04 rounds to 0.0 without a minus sign.
    for (const Row& r : {Row{-73.27, "-73.3"}, Row{-73.25, "-73.3"}, Row{-73.249, "-73.2"},
                         Row{0.15, "0.2"}, Row{-0.04, "0.0"}, Row{-140, "-140.0"}, Row{0, "0.0"}})
        EXPECT_EQ(Format("%.01f", {r.v}), r.text) << r.v;
    EXPECT_EQ(Format("%.2f", {1.005}), "1.01");
    // Plain %f writes two decimals.
    EXPECT_EQ(Format("%f", {2.0}), "2.00");
}

TEST(NumberText, FormatUsesTheDecimalSeparator) {
    SeparatorScope comma(',');
    EXPECT_EQ(Format("%.01f", {-50.0}), "-50,0");
}

TEST(NumberText, FormatRejectsMissingOrMismatchedArguments) {
    // A lone %, %.f without digits and a three-digit precision are rejected, as is %x.
    for (const char* pattern : {"%d", "%s", "%.1f", "%x", "%", "%.f", "%.123f"})
        EXPECT_THROW(Format(pattern, {}), EConvertError) << pattern;
    EXPECT_THROW(Format("%d", {1.5}), EConvertError);
    EXPECT_THROW(Format("%s", {3}), EConvertError);
    EXPECT_THROW(Format("%.1f", {"x"}), EConvertError);
}

TEST(NumberText, StrToFloatReadsOrRaisesWithTheText) {
    SeparatorScope comma(',');
    EXPECT_DOUBLE_EQ(StrToFloat(" -73,27 "), -73.27);
    try {
        StrToFloat("-73.27");
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'-73.27' is not a valid floating point value");
    }
    EXPECT_THROW(StrToFloat(""), EConvertError);
}

TEST(NumberText, StrToInt64) {
    struct Row {
        const char* text;
        int64_t v;
    };
    for (const Row& r :
         {Row{"7000000", 7000000}, Row{" +12 ", 12}, Row{"-5", -5},
          Row{"9223372036854775807", INT64_MAX}, Row{"-9223372036854775808", INT64_MIN}})
        EXPECT_EQ(StrToInt64(r.text), r.v) << r.text;
    for (const char* bad :
         {"", " ", "-", "+-5", "--5", "12a", "1 2", "9223372036854775808", "0x10"})
        EXPECT_THROW(StrToInt64(bad), EConvertError) << bad;
    try {
        StrToInt64("abc");
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "'abc' is not a valid integer value");
    }
}

} // namespace
