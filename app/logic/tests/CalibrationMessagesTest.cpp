// levelcore's result codes as levelbench shows and reads them.
#include "CalibrationMessages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each code from -17 to -2 must give exactly its text, byte for byte.
TEST(CalibrationErrorMessage, HasTheTextOfEveryErrorCodeFromMinus17ToMinus2) {
    const struct {
        int32_t code;
        const char* message;
    } cases[] = {
        {-2, "Was found an dBm value in array that is out of range -140 - 0"},
        {-3, "dBm array is not valid."},
        {-4, "Specified frequency is not found in calibration table."},
        {-5, "Error during writing calibration table to file."},
        {-6, "Specified file name is not valid."},
        {-7, "Specified receiver is not found in calibration table."},
        {-8, "CAL file not found."},
        {-9, "Error during loading CAL file to memory."},
        {-10, "Invalid CAL handle."},
        {-11, "Calibration structure has invalid size."},
        {-12, "Calibration structure is invalid."},
        {-13, "Receiver name is invalid."},
        {-14, "Calibration table does not contains requested mode."},
        {-15, "RAW signal strength value is not within range 0 \x96 255."},
        {-16, "Buffer is not valid. Pointer to buffer is NULL."},
        {-17, "Frequency not found in table."},
    };
    for (const auto& c : cases) {
        const char* message = CalibrationErrorMessage(c.code);
        // The assertion stops the case before a null pointer would be turned into a std::string.
        ASSERT_NE(message, nullptr) << c.code;
        EXPECT_EQ(std::string(message), c.message) << c.code;
    }
}

TEST(CalibrationErrorMessage, SuccessAndOtherValuesHaveNone) {
    // The neighbours -1 and -18, zero, positive values and codes further out all give null.
    for (int32_t code : {-1, -18, 0, 1, -19, -256, 255})
        EXPECT_EQ(CalibrationErrorMessage(code), nullptr) << code;
}

// Only the low byte is kept and read as signed: 0x7FFFFFFF ends in 0xFF, giving -1, and 0x100 ends
// in 0x00, giving 0.
TEST(CalibrationOutcome, IsTheLowByteAsASignedNumber) {
    EXPECT_EQ(CalibrationOutcome(-1), -1);
    EXPECT_EQ(CalibrationOutcome(-17), -17);
    EXPECT_EQ(CalibrationOutcome(0x7FFFFFFF), -1); // only the low byte counts
    EXPECT_EQ(CalibrationOutcome(0x100), 0);
}

} // namespace
