// What is remembered per receiver, and how an open and a close tune with it.
#include "ReceiverSettings.h"

#include <gtest/gtest.h>

namespace {

// The serial is placed between parentheses after the value's name. An empty serial leaves "()".
TEST(ReceiverValueNames, PutTheSerialBetweenParentheses) {
    EXPECT_EQ(ModeValueName("K7A01234"), "Mode (K7A01234)");
    EXPECT_EQ(FrequencyValueName("K7A01234"), "Frequency (K7A01234)");
    EXPECT_EQ(ModeValueName(""), "Mode ()");
    EXPECT_EQ(FrequencyValueName(""), "Frequency ()");
}

// With nothing stored, the lowest frequency (100000) is tuned. A stored value is clamped into
// [100000, 30000000]. -1 is read as the unsigned word 0xFFFFFFFF, which lies above the range, so
// the highest frequency is tuned.
TEST(OpeningFrequency, IsTheStoredWordWithinTheReceiversRange) {
    const struct {
        std::optional<int32_t> stored;
        FrequencyWord tuned;
    } cases[] = {
        {std::nullopt, 100000}, {7100000, 7100000},   {100000, 100000}, {99999, 100000},
        {30000000, 30000000},   {30000001, 30000000}, {-1, 30000000}, // 0xFFFFFFFF as an unsigned
                                                                      // word lies above the range
    };
    for (const auto& c : cases)
        EXPECT_EQ(OpeningFrequency(c.stored, 100000, 30000000), c.tuned)
            << (c.stored ? *c.stored : -2);
}

// Out-of-range values are not clamped but dropped (nullopt). Both bounds count as in range.
TEST(FrequencyToStore, KeepsOnlyWordsWithinTheEditsRange) {
    EXPECT_EQ(FrequencyToStore(7100000, 100000, 30000000), 7100000);
    EXPECT_EQ(FrequencyToStore(100000, 100000, 30000000), 100000);
    EXPECT_EQ(FrequencyToStore(30000000, 100000, 30000000), 30000000);
    EXPECT_EQ(FrequencyToStore(30000001, 100000, 30000000), std::nullopt);
    EXPECT_EQ(FrequencyToStore(99999, 100000, 30000000), std::nullopt);
    // A word in units of 10 Hz is negative as a signed number and never stored.
    EXPECT_EQ(FrequencyToStore(EncodeFrequencyWord(3000000000LL), 0, 4000000000LL), std::nullopt);
}

// Up to 2147000000 the word is the plain Hz value. Above that, the top bit is set and the
// remaining bits hold tens of Hz. So 2147000001 encodes as 214700000 | 0x80000000, which decodes
// back to 2147000000 and loses the last hertz.
TEST(FrequencyWord, IsPlainUpTo2147000000HzAndTensAbove) {
    EXPECT_EQ(EncodeFrequencyWord(2147000000), 2147000000u);
    EXPECT_EQ(EncodeFrequencyWord(2147000001), 0x80000000u | 214700000u);
    EXPECT_EQ(DecodeFrequencyWord(0x80000000u | 214700000u), 2147000000);
    EXPECT_EQ(EncodeFrequencyWord(7100000), 7100000u);
}

// Only an optional single sign followed by digits is read. Spaces, decimals, units, a lone sign
// and values beyond the 64-bit range give nullopt, while 3000000000 fits.
TEST(HzCellValue, ReadsOnlyWholeNumbers) {
    EXPECT_EQ(HzCellValue("7100000"), 7100000);
    EXPECT_EQ(HzCellValue("-5"), -5);
    EXPECT_EQ(HzCellValue("+12"), 12);
    EXPECT_EQ(HzCellValue("3000000000"), 3000000000LL);
    for (const char* bad : {"", "7.1", "7 MHz", " 7", "+", "-", "99999999999999999999", "+-1"})
        EXPECT_EQ(HzCellValue(bad), std::nullopt) << bad;
}

} // namespace
