/*
 * Builds the per-serial value names, picks the frequency an open tunes to, decides which reported
 * word is stored at close, and parses an Hz cell's text.
 */
#include "ReceiverSettings.h"

#include <charconv>

std::string ModeValueName(const std::string& serial) {
    return "Mode (" + serial + ")";
}

std::string FrequencyValueName(const std::string& serial) {
    return "Frequency (" + serial + ")";
}

FrequencyWord OpeningFrequency(std::optional<int32_t> stored, uint32_t lowestHz,
                               uint32_t highestHz) {
    // A missing word starts at lowestHz; a stored negative word turns into a large unsigned number
    // and ends up at highestHz (-1 becomes 4294967295, so highestHz).
    const uint32_t f = stored ? static_cast<uint32_t>(*stored) : lowestHz;
    if (f < lowestHz) return lowestHz;
    if (f > highestHz) return highestHz;
    return f;
}

std::optional<int32_t> FrequencyToStore(FrequencyWord reported, int64_t minHz, int64_t maxHz) {
    // A word above 2147483647 reads as negative here, so it falls below any non-negative minHz.
    const int32_t w = static_cast<int32_t>(reported);
    if (w < minHz || w > maxHz) return std::nullopt;
    return w;
}

std::optional<int64_t> HzCellValue(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars takes no '+', so one leading '+' is skipped; "+-5" is refused so that it cannot
    // parse as -5.
    if (first != last && *first == '+' && ++first != last && *first == '-') return std::nullopt;
    int64_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // Trailing characters ("12 ", "12.5"), empty text and a lone "+" all give no value.
    if (error != std::errc() || end != last || first == last) return std::nullopt;
    return value;
}
