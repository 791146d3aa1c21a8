// What levelbench remembers per receiver in its registry key, and the tuning rules of an open
// and a close.
#pragma once

#include "K727MakerApi.h"

#include <cstdint>
#include <optional>
#include <string>

// "Mode (" + serial + ")": the plug-in mode stored at close.
std::string ModeValueName(const std::string& serial);
// "Frequency (" + serial + ")": the frequency word stored at close.
std::string FrequencyValueName(const std::string& serial);

// The mode sent to the plug-in at open when none is stored.
inline constexpr int32_t kDefaultPluginMode = 1;

// The frequency an open tunes to: the stored word (the lowest frequency when none), limited to
// the receiver's range as unsigned numbers.
FrequencyWord OpeningFrequency(std::optional<int32_t> stored, uint32_t lowestHz,
                               uint32_t highestHz);

// The value stored at close for the word the receiver reports: only a word that, read as a signed
// 32-bit number, lies within the edit's range (so a 10 Hz word is never stored).
std::optional<int32_t> FrequencyToStore(FrequencyWord reported, int64_t minHz, int64_t maxHz);

// The Hz column of the frequency list read as a whole number (optional sign, digits only).
std::optional<int64_t> HzCellValue(const std::string& text);
