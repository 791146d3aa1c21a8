// What the value dialogs and the add-frequency dialog accept, as pure rules: a rejected value
// raises the class library's exception with the message the standard box shows.
#pragma once

#include <cstdint>

// A level typed into the edit-value dialog: -140 to 0 dBm, else
// "dBm value is out of range -140 - 0". NaN is out of range.
void CheckEditedLevel(double level);

// A value typed into the fill dialog: a level of -140 to 0 dBm when filling ("Value out of range
// -140 - 0"), an offset of -140 to 140 dB otherwise ("Value out of range -140 - 140").
void CheckFillValue(double value, bool fillMode);

// Above 2,147,000,000 Hz the radio counts in steps of 10 Hz: such a frequency is cut down to a
// multiple of 10 Hz; lower ones stay as they are.
int64_t AddedFrequency(int64_t hz);
