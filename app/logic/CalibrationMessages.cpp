/*
 * Turns levelcore result codes into the texts levelbench shows: a message table indexed from the
 * code, and the reading of a result's low byte as the outcome.
 */
#include "CalibrationMessages.h"

namespace {
// Indexed by -2 - code. Windows-1252 text: \x96 is the en dash.
const char* const kMessages[] = {
    "Was found an dBm value in array that is out of range -140 - 0",
    "dBm array is not valid.",
    "Specified frequency is not found in calibration table.",
    "Error during writing calibration table to file.",
    "Specified file name is not valid.",
    "Specified receiver is not found in calibration table.",
    "CAL file not found.",
    "Error during loading CAL file to memory.",
    "Invalid CAL handle.",
    "Calibration structure has invalid size.",
    "Calibration structure is invalid.",
    "Receiver name is invalid.",
    "Calibration table does not contains requested mode.",
    "RAW signal strength value is not within range 0 \x96 255.",
    "Buffer is not valid. Pointer to buffer is NULL.",
    "Frequency not found in table.",
};
} // namespace

const char* CalibrationErrorMessage(int32_t code) {
    // The bounds keep -2 - code within the 16 messages: -2 gives index 0, -17 gives index 15.
    if (code > -2 || code < -17) return nullptr;
    return kMessages[-2 - code];
}

int32_t CalibrationOutcome(int32_t result) {
    // Only the low byte counts: 0x1FF gives -1 (success), and 0xF0 gives -16.
    return static_cast<int8_t>(result & 0xFF);
}
