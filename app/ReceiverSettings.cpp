/*
 * Names the per-serial registry values for mode and frequency, and decides which stored frequency
 * is used on open and which reported one is saved on close.
 */
#include "ReceiverSettings.h"

std::string ModeValueName(const std::string& serial) {
    return "Mode (" + serial + ")";
}

std::string FrequencyValueName(const std::string& serial) {
    return "Frequency (" + serial + ")";
}

FrequencyWord OpeningFrequency(std::optional<int32_t> stored, uint32_t lowestHz,
                               uint32_t highestHz) {
    // A negative stored value becomes a large unsigned one and is clamped to highestHz; for
    // example -1 becomes 4294967295.
    const uint32_t f = stored ? static_cast<uint32_t>(*stored) : lowestHz;
    if (f < lowestHz) return lowestHz;
    if (f > highestHz) return highestHz;
    return f;
}

std::optional<int32_t> FrequencyToStore(FrequencyWord reported, int64_t minHz, int64_t maxHz) {
    // The reported word is read as signed and kept only inside minHz to maxHz inclusive.
    const int32_t w = static_cast<int32_t>(reported);
    if (w < minHz || w > maxHz) return std::nullopt;
    return w;
}
