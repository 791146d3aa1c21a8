// The CAL text format: one "{name receiver}" line per receiver, one "[mode name]" line per mode,
// one ".frequency 0 level ... level " line per calibration point, CR LF line ends.
#pragma once

#include "model.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace levelcore {

// Names of the modes in CAL files, by mode id + 1 (MODE_DEFAULT first).
inline constexpr std::array<std::string_view, 9> CALModeNames = {
    "DEFAULT",
    "CW - Continuous Wave",
    "AM - Amplitude Modulation",
    "FMN - Frequency Modulation,Narrow",
    "FMW - Frequency Modulation,Wide",
    "LSB - Lower Side Band",
    "USB - Upper Side Band",
    "FMM - Frequency Modulation,Medium",
    "FM6 - Frequency Modulation (6kHz BW)",
};

// Reads up to `size` bytes of the file into `buffer`; fewer only at its end or on an error.
using ReadBytes = std::function<std::size_t(char* buffer, std::size_t size)>;

// Reads a CAL file into a table; null when it holds no receiver line.
std::unique_ptr<CalTable> parseCAL(const ReadBytes& read);

// The bytes of the CAL file of a table.
std::string formatCAL(const CalTable& table);

} // namespace levelcore
