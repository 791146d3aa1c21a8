// The messages levelbench shows for levelcore's result codes, and how it reads a result.
#pragma once

#include <cstdint>

// The message of an error code from -17 to -2; null for every other value (success, -18, ...).
const char* CalibrationErrorMessage(int32_t code);

// The outcome of GetCS, PutDBMs, SaveCALFile and DeleteFrequency: the result's low byte read as
// a signed 8-bit number (-1 is success, anything else the error code).
int32_t CalibrationOutcome(int32_t result);
