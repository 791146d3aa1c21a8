#pragma once
// Steering of the simulated receiver and demodulator: a small text file of "key = value" lines
// named by the environment variable K7SIM_STEERING (see standins/README.md for the keys).

#include "K727MakerApi.h"
#include "ReceiverModel.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

inline constexpr const char* kSteeringVariable = "K7SIM_STEERING";

struct ReceiverSettings {
    std::string serial; // empty: the demonstration device
    std::string device;
    uint32_t lowestHz;
    uint32_t highestHz;
    EepromBlock eeprom; // its level-calibration words set, every other byte 0
};

// An EEPROM image holding these level-calibration words.
EepromBlock EepromWith(uint16_t agcUpper, uint16_t agcKnee, uint16_t agcLower, int16_t lowerGain,
                       uint16_t upperGain);

// Receiver i of the default list: 0 the demonstration device, 1 and above USB receivers.
ReceiverSettings DefaultReceiver(int index);

struct Steering {
    std::vector<ReceiverSettings> receivers{DefaultReceiver(0), DefaultReceiver(1)};
    int listEntrySize = kRadioDescriptorSize;
    bool failOpen = false;
    bool failEeprom = false;
    bool failPluginInit = false;
    std::optional<uint16_t> agcWord;
    std::optional<FrequencyWord> frequencyReadback;
    double generatorDbm = -73.0;
    bool generatorOn = true;
    uint32_t spectrumSpan = 12000;
    std::optional<std::vector<float>> spectrumValues;
    std::string pluginIdentity = "K727Demod 2.0 (simulated receiver)";
};

// Applies the text to `out`. Returns the error "line N, key 'k': reason" for a malformed file.
std::optional<std::string> ParseSteering(std::string_view text, Steering& out);

// The steering in force. Reads the file again whenever the variable's value or the file's time
// or size changes; defaults when the variable is unset. A file that cannot be read or parsed
// leaves the defaults in place and sets Error(), which is written once to stderr and the log.
class SteeringSource {
public:
    const Steering& Current();
    const std::string& Error() const { return error_; }
    // Counts the loads, so that users can reset what depends on the steering.
    unsigned Generation() const { return generation_; }

private:
    std::string stamp_ = "\x01"; // never a real stamp: the first call loads
    Steering steering_;
    std::string error_;
    unsigned generation_ = 0;
};

} // namespace standin
