// The rows of the table-information list: for each receiver model the table holds, in model
// order, each of its modes and each mode's frequencies. A receiver's name stands only on its
// first row, a mode's text only on the mode's first row. A mode without points gets a row of its
// own with an empty frequency, so no mode or receiver is hidden by the next one.
#pragma once

#include "levelcore.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct TCalInfoRow {
    std::string Receiver, Mode, Frequency;
    bool operator==(const TCalInfoRow& o) const {
        return Receiver == o.Receiver && Mode == o.Mode && Frequency == o.Frequency;
    }
};

// What the listing asks of the open table and how it writes modes and frequencies.
struct TCalInfoSource {
    // The mode ids of a receiver; empty when the table does not hold it (or on an error).
    std::function<std::vector<int32_t>(const char* receiver)> Modes;
    // The frequencies of one receiver's mode; empty when it has none (or on an error).
    std::function<std::vector<int64_t>(const char* receiver, int32_t mode)> Frequencies;
    std::function<std::string(int32_t mode)> ModeText;
    std::function<std::string(int64_t hz)> FrequencyText;
};

std::vector<TCalInfoRow> ListCalibration(const TCalInfoSource& source);

// levelcore's two-call lists of one table, for a TCalInfoSource: the first call asks the size
// in bytes, the second fills a buffer of that size. A result of 0 or below (no such receiver or
// mode, or an error) gives an empty list; `sizeResult`, when given, gets the first call's result.
std::vector<int32_t> TableModes(GetModesProc getModes, CALHandle handle, const char* receiver);
std::vector<int64_t> TableFrequencies(GetFrequenciesProc getFrequencies, CALHandle handle,
                                      const char* receiver, int32_t mode,
                                      int32_t* sizeResult = nullptr);
