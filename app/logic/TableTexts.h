// Texts of the table workflow: a frequency with its unit, the display name of a mode, a level
// with one decimal, and the main window's caption with the table's file name.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// hz with the largest of Hz, kHz, MHz whose value stays below 1800 (GHz however large):
// 1799 Hz, 1.8 kHz, 14 MHz. The number is the general text with up to 15 significant digits and
// the user's decimal separator.
std::string FormatFrequency(int64_t hz);

// The display text of a mode id (-1 is "Default mode"); throws Exception "Unknown mode"
// for an id outside -1..7.
std::string ModeName(int32_t mode);

// A level in dBm with one decimal and the user's decimal separator ("-73.5").
std::string LevelText(double dbm);

// "title [fileName]", the file name shortened from the left to "..." and its tail until
// `textWidth` of the caption is below `labelWidth`. When even the shortest tail does not fit,
// the caption with "..." alone is the result.
std::string BuildCaption(const std::string& title, const std::string& fileName,
                         const std::function<int(const std::string&)>& textWidth, int labelWidth);
