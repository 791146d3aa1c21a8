#pragma once
// Steering of the simulated receiver and demodulator: a small text file of "key = value" lines
// named by the environment variable K7SIM_STEERING (see standins/README.md for the keys).

#include "HostCallScript.h"
#include "K727MakerApi.h"

#include <memory>
#include <mutex>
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

// What zpxPluginStart returns: its panel, no window, a value that names no window, or a window
// that is not the plug-in's: the host window it was given, the host window's first control (the
// first window down its first children that has none of its own), the desktop.
enum class StartWindow { Panel, Null, NotAWindow, Host, HostChild, Desktop };

struct Steering {
    std::vector<ReceiverSettings> receivers{DefaultReceiver(0), DefaultReceiver(1)};
    int listEntrySize = kRadioDescriptorSize;
    bool failOpen = false;
    bool failEeprom = false;
    bool failInfo = false;
    bool failPluginInit = false;
    std::optional<int32_t> openResult; // K7Open returns this and opens nothing
    int32_t infoResult = 1;            // what K7GetInfo returns for an open receiver
    bool infoFills = true;             // K7GetInfo fills the record (else leaves it as given)
    std::optional<uint16_t> agcWord;
    std::optional<FrequencyWord> frequencyReadback;
    double generatorDbm = -73.0;
    bool generatorOn = true;
    std::optional<uint32_t> generatorHz; // none: the generator follows the tuning
    uint32_t spectrumSpan = 12000;
    std::optional<std::vector<float>> spectrumValues;
    std::string pluginIdentity = "K727Demod 2.0 (simulated receiver)";
    StartWindow startWindow = StartWindow::Panel;
    std::vector<HostCall> sendOnce;    // after the file is read, from the panel's next tick
    std::vector<HostCall> sendAtStart; // inside every zpxPluginStart
    int answerEchoes = 0;              // echoes answered with a further report, per exchange
    int answerRadioInfo = 0; // replacement notices answered with a further replacement, likewise
    // The calls that show a message box and go on only once it is answered: "K7Open",
    // "zpxPluginInit", "zpxPluginStart", "zpxPluginNotify 0x800" (a notice of that code).
    std::vector<std::string> messageBoxIn;

    // Set by SteeringSource: the error of a file that could not be used (the values are then the
    // defaults), and the number of the load that made this steering.
    std::string error;
    unsigned generation = 0;
};

using SteeringSnapshot = std::shared_ptr<const Steering>;

// Applies the text to `out`. Returns the error "line N, key 'k': reason" for a malformed file.
std::optional<std::string> ParseSteering(std::string_view text, Steering& out);

// The steering in force, as an immutable snapshot: an entry point takes one at its start and
// passes it down, so a rewrite of the file during the call is never seen half. Reads the file
// again whenever the variable's value or the file's time or size changes; defaults when the
// variable is unset. A file that cannot be read or parsed gives the defaults with `error` set,
// which is written once to stderr and the call log. Safe to call from any thread.
class SteeringSource {
public:
    SteeringSnapshot Current();

private:
    std::mutex mutex_;
    std::string stamp_ = "\x01"; // never a real stamp: the first call loads
    SteeringSnapshot steering_;
    unsigned generation_ = 0;
};

} // namespace standin
