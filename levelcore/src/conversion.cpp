// GetCS: a raw reading at any frequency into dBm, microvolts and an S-unit index.
#include "model.h"

#include <algorithm>
#include <cmath>

using namespace levelcore;

namespace {

// dBm thresholds of S1 to S9 (6 dB apart) and S9 +10dB to S9 +70dB (10 dB apart).
constexpr double SUnitThresholds[] = {-120, -114, -108, -102, -96, -90, -84, -78,
                                      -72,  -62,  -52,  -42,  -32, -22, -12, -2};

// Level in tenths of a dBm at the frequency: a stored point's own level, the nearest stored
// point's outside the stored range, linear between the two points around it inside.
double tenthsAt(const ModeEntry& mode, Frequency frequency, uint8_t raw) {
    const auto& entries = mode.entries();
    const ModeEntry::Span span = mode.around(frequency);
    const double v0 = entries[span.below]->dbmTenths[raw];
    if (span.below == span.above) return v0;
    // The frequencies from the mode's own array, which a lookup has just read: only the two
    // levels are read from the entries.
    const Frequency f0 = mode.frequencies()[span.below];
    const Frequency f1 = mode.frequencies()[span.above];
    // Unsigned differences cannot overflow: 0 < dx < df.
    const uint64_t df = static_cast<uint64_t>(f1) - static_cast<uint64_t>(f0);
    const uint64_t dx = static_cast<uint64_t>(frequency) - static_cast<uint64_t>(f0);
    const double v1 = entries[span.above]->dbmTenths[raw];
    return v0 + ((v1 - v0) / static_cast<double>(df)) * static_cast<double>(dx);
}

// The number of thresholds at or below the level; they ascend, so it is also the position of
// the first one above it. Counted without branches: levels between points vary from call to call.
int32_t sUnitIndex(double dbm) {
    int32_t count = 0;
    for (double threshold : SUnitThresholds)
        count += threshold <= dbm ? 1 : 0;
    return count;
}

// RMS voltage in microvolts of a power of `dbm` across 50 ohms.
double microvoltsRms(double dbm) {
    return std::sqrt(std::pow(10.0, dbm / 10.0) * 0.05) * 1e6;
}

} // namespace

extern "C" CALResult LEVELCORE_CALL GetCS(CALHandle handle, const char* receiverName, int32_t mode,
                                          Frequency frequency, CalibrationStructure* cs) {
    if (!cs) return CAL_ERR_CS_INVALID;
    if (cs->structSize != sizeof(CalibrationStructure)) return CAL_ERR_CS_SIZE;
    CalTable* table = tableList().find(handle);
    if (!table) return CAL_ERR_HANDLE;
    // rawLevel is one byte, so it is always within 0 to 255.
    if (!receiverName) return CAL_ERR_RECEIVER_NAME;
    ReceiverEntry* receiver = findReceiver(*table, receiverName);
    if (!receiver) return CAL_ERR_RECEIVER_NOT_FOUND;
    ModeEntry* chosen = findMode(*receiver, modeKey(mode));
    if (!chosen) chosen = findMode(*receiver, MODE_DEFAULT);
    if (!chosen) return CAL_ERR_MODE_NOT_FOUND;
    if (chosen->entries().empty()) return CAL_ERR_NO_FREQUENCIES;

    const double level = std::clamp(tenthsAt(*chosen, frequency, cs->rawLevel) / 10.0, -140.0, 0.0);
    const double rms = microvoltsRms(level);
    cs->dbmLevel = level;
    cs->microvoltsRms = rms;
    cs->microvoltsPeakToPeak = 2.0 * std::sqrt(2.0) * rms;
    cs->sUnitIndex = sUnitIndex(level);
    return CAL_OK;
}
