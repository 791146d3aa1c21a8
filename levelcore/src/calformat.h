// The CAL text format: one "{name receiver}" line per receiver, one "[mode name]" line per mode,
// one ".frequency 0 level ... level " line per calibration point, CR LF line ends.
#pragma once

#include "model.h"

#include <array>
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

// Reads the bytes of a CAL file into a table; null when they hold no receiver line.
std::unique_ptr<CalTable> parseCAL(std::string_view bytes);

// The bytes of the CAL file of a table.
std::string formatCAL(const CalTable& table);

} // namespace levelcore
