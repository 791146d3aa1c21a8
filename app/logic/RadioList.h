// The receivers the radio API library lists: the rows of the main window's device list, read
// from the library's buffer of RadioDescriptor records.
#pragma once

#include "K727MakerApi.h"

#include <cstddef>
#include <string>
#include <vector>

// One row of the device list.
struct TRadioInfo {
    std::string Model;   // always "QV-K727"
    std::string BusType; // "USB" or "PCI"
    std::string Serial;  // empty for the demonstration device
    bool Opened = false;
};

// The text of a fixed-width field: up to its first NUL, never past the field's end.
std::string FieldText(const char* field, size_t width);

// "USB" when the device text contains "USB" in any letter case, else "PCI".
std::string BusTypeOf(const std::string& deviceText);

// The rows of a list buffer of `bufferSize` bytes holding `count` records of `entrySize` bytes.
// Nothing when the entry size is not that of a RadioDescriptor; the count is limited to the
// records the buffer holds (at most 64).
std::vector<TRadioInfo> ParseRadioList(const void* buffer, size_t bufferSize, int count,
                                       int entrySize);

// Whether a record K7GetInfo filled describes the receiver opened from the list row with the
// serial `listedSerial`: a frequency range that is not empty (lowest below highest) and the row's
// serial. A record the library left as it was given (zeroed) describes none.
bool DescribesListedReceiver(const RadioDescriptor& d, const std::string& listedSerial);

// The text shown for a serial in the list: the serial, or "**DEMO**" for the demonstration device.
std::string SerialDisplayText(const std::string& serial);
