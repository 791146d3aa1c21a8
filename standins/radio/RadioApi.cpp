// The simulated "QVK7270API.dll": a set of receivers taken from the steering (by default the
// demonstration device and one USB receiver), fed by one signal generator. Unknown handles,
// handle 0 among them, are answered with 0 and change nothing. Every entry takes one snapshot of
// the steering at its start and works on that alone.

#include "CallLog.h"
#include "K727MakerApi.h"
#include "MessageBoxCall.h"
#include "ReceiverModel.h"
#include "SimulatorLink.h"
#include "Steering.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <type_traits>

using namespace standin;

namespace {

constexpr int kMaxAttenuationDb = 60;

struct OpenRadio {
    size_t receiver;
    FrequencyWord tuned;
    bool powered = false;
    int attenuationDb = 0;
};

class Simulator {
public:
    // The steering in force; a new file resets the generator to the steered one.
    SteeringSnapshot Settings() {
        SteeringSnapshot s = source_.Current();
        if (s->generation != generation_) {
            generation_ = s->generation;
            generatorDbm = s->generatorDbm;
            generatorOn = s->generatorOn;
        }
        return s;
    }

    OpenRadio* Find(int handle) {
        const auto it = open_.find(handle);
        return it == open_.end() ? nullptr : &it->second;
    }
    // The receiver with this serial; null or empty names the demonstration device.
    static std::optional<size_t> BySerial(const Steering& s, const char* serial) {
        const std::string wanted = serial ? serial : "";
        for (size_t i = 0; i < s.receivers.size(); ++i)
            if (s.receivers[i].serial == wanted) return i;
        return std::nullopt;
    }
    int Open(const Steering& s, size_t receiver) {
        const int handle = nextHandle_++;
        open_[handle] = {receiver, s.receivers[receiver].lowestHz};
        lastOpened_ = handle;
        return handle;
    }
    bool Close(int handle) { return open_.erase(handle) > 0; }
    int LastOpened() { return Find(lastOpened_) ? lastOpened_ : 0; }

    Reception ReceptionAt(const Steering& s, const OpenRadio& radio) const {
        const Generator g{generatorDbm, generatorOn, !s.generatorHz.has_value(),
                          double(s.generatorHz.value_or(0))};
        return ReceptionOf(g, radio.powered, double(DecodeFrequencyWord(radio.tuned)),
                           radio.attenuationDb);
    }
    uint16_t AgcWord(const Steering& s, const ReceiverSettings& r, const Reception& reception) {
        if (r.serial.empty()) return kDemoAgcWord;
        if (s.agcWord) return *s.agcWord;
        return AgcWordFor(LevelCalibrationOf(r.eeprom), reception);
    }

    double generatorDbm = 0;
    bool generatorOn = false;

private:
    SteeringSource source_;
    unsigned generation_ = 0;
    std::map<int, OpenRadio> open_;
    int nextHandle_ = 1;
    int lastOpened_ = 0;
};

Simulator& Sim() {
    static Simulator simulator;
    return simulator;
}

// The receiver behind an open handle, in this snapshot; null for an unknown or closed handle,
// or one whose receiver the steering no longer lists.
const ReceiverSettings* ReceiverOf(const Steering& s, const OpenRadio* radio) {
    return radio && radio->receiver < s.receivers.size() ? &s.receivers[radio->receiver] : nullptr;
}

const char* Quoted(const char* text, std::string& buffer) {
    buffer = text ? "\"" + std::string(text) + "\"" : "null";
    return buffer.c_str();
}

// The whole field is written, so the text ends with a NUL even in a record the caller did not
// clear.
template <size_t N> void CopyText(char (&field)[N], const std::string& text) {
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

void FillDescriptor(const ReceiverSettings& r, RadioDescriptor& d) {
    CopyText(d.serial, r.serial);
    CopyText(d.device, r.device);
    d.lowestHz = r.lowestHz;
    d.highestHz = r.highestHz;
}

// Writes whole descriptors at the steered stride while they fit the buffer.
void FillList(const Steering& s, char* buffer, int bufferSize) {
    const size_t stride = size_t(s.listEntrySize);
    for (size_t i = 0; i < s.receivers.size(); ++i) {
        if (i * stride + sizeof(RadioDescriptor) > size_t(bufferSize)) break;
        RadioDescriptor d{};
        d.size = kRadioDescriptorSize;
        FillDescriptor(s.receivers[i], d);
        std::memcpy(buffer + i * stride, &d, sizeof d);
    }
}

// A setting on a handle: applied and answered 1 for an open handle, 0 otherwise.
template <typename Apply> int Setting(const char* name, int handle, int value, Apply apply) {
    Sim().Settings();
    OpenRadio* radio = Sim().Find(handle);
    const bool ok = radio && apply(*radio);
    LogCall("%s(%d, %d) = %d", name, handle, value, ok ? 1 : 0);
    return ok ? 1 : 0;
}

} // namespace

extern "C" {

int __stdcall K7GetRadioList2(void* buffer, int bufferSize, int* entrySize) {
    const SteeringSnapshot s = Sim().Settings();
    const int presetSize = entrySize ? *entrySize : 0;
    int count = 0;
    if (s->error.empty()) {
        count = int(s->receivers.size());
        if (buffer && bufferSize > 0) FillList(*s, static_cast<char*>(buffer), bufferSize);
        if (entrySize) *entrySize = s->listEntrySize;
    }
    LogCall("K7GetRadioList2(buffer, %d, %d) = %d, entry size %d", bufferSize, presetSize, count,
            entrySize ? *entrySize : 0);
    return count;
}

FrequencyWord __stdcall GetFrequency(int handle) {
    const SteeringSnapshot s = Sim().Settings();
    const OpenRadio* radio = Sim().Find(handle);
    FrequencyWord word = 0;
    if (radio) word = s->frequencyReadback.value_or(radio->tuned);
    LogCall("GetFrequency(%d) = %lu", handle, static_cast<unsigned long>(word));
    return word;
}

int __stdcall SetPower(int handle, int on) {
    return Setting("SetPower", handle, on,
                   [on](OpenRadio& r) { return r.powered = on != 0, true; });
}

int __stdcall CloseRadioDevice(int handle) {
    Sim().Settings();
    const int result = Sim().Close(handle) ? 1 : 0;
    LogCall("CloseRadioDevice(%d) = %d", handle, result);
    return result;
}

int __stdcall SetFrequency(int handle, FrequencyWord frequency) {
    Sim().Settings();
    OpenRadio* radio = Sim().Find(handle);
    if (radio) radio->tuned = frequency;
    LogCall("SetFrequency(%d, %lu) = %d", handle, static_cast<unsigned long>(frequency),
            radio ? 1 : 0);
    return radio ? 1 : 0;
}

int __stdcall K7Open(const char* serial) {
    const SteeringSnapshot s = Sim().Settings();
    MessageBoxIfSteered(*s, "K7Open");
    int handle = 0;
    if (s->openResult) {
        handle = *s->openResult;
    } else if (s->error.empty() && !s->failOpen) {
        if (const auto index = Simulator::BySerial(*s, serial)) handle = Sim().Open(*s, *index);
    }
    std::string quoted;
    LogCall("K7Open(%s) = %d", Quoted(serial, quoted), handle);
    return handle;
}

// An open receiver and a whole record get the steered result (1 by default) and, unless steered
// otherwise, the record filled; anything else, or a steered failure, gets 0 and the record as
// given.
int __stdcall K7GetInfo(int handle, RadioDescriptor* descriptor) {
    const SteeringSnapshot s = Sim().Settings();
    const ReceiverSettings* r = ReceiverOf(*s, Sim().Find(handle));
    const bool answered =
        r && descriptor && descriptor->size >= sizeof(RadioDescriptor) && !s->failInfo;
    if (answered && s->infoFills) FillDescriptor(*r, *descriptor);
    const int result = answered ? s->infoResult : 0;
    LogCall("K7GetInfo(%d, size %lu) = %d", handle,
            descriptor ? static_cast<unsigned long>(descriptor->size) : 0ul, result);
    return result;
}

uint32_t __stdcall K7GetInternalRSSI(int handle) {
    const SteeringSnapshot s = Sim().Settings();
    const OpenRadio* radio = Sim().Find(handle);
    const ReceiverSettings* r = ReceiverOf(*s, radio);
    uint32_t rssi = 0; // a powered-off receiver reports full gain and no strength
    if (r) {
        const Reception reception = Sim().ReceptionAt(*s, *radio);
        rssi = uint32_t(Sim().AgcWord(*s, *r, reception)) << 16 |
               uint32_t(RawSignalStrength(reception));
    }
    LogCall("K7GetInternalRSSI(%d) = 0x%08lx", handle, static_cast<unsigned long>(rssi));
    return rssi;
}

int __stdcall K7GetEEP(int handle, void* buffer) {
    const SteeringSnapshot s = Sim().Settings();
    const ReceiverSettings* r = ReceiverOf(*s, Sim().Find(handle));
    const bool ok = r && buffer && !s->failEeprom;
    if (ok) std::memcpy(buffer, &r->eeprom, sizeof r->eeprom);
    LogCall("K7GetEEP(%d, buffer) = %d", handle, ok ? 1 : 0);
    return ok ? 1 : 0;
}

int __stdcall GetRawSignalStrength(int handle) {
    const SteeringSnapshot s = Sim().Settings();
    const OpenRadio* radio = Sim().Find(handle);
    const int raw = ReceiverOf(*s, radio) ? RawSignalStrength(Sim().ReceptionAt(*s, *radio)) : 0;
    LogCall("GetRawSignalStrength(%d) = %d", handle, raw);
    return raw;
}

int __stdcall SetAGC(int handle, int mode) {
    return Setting("SetAGC", handle, mode, [](OpenRadio&) { return true; });
}

// The attenuation in dB, 0 (none, as levelbench sets it) to 60; other values are refused.
int __stdcall SetAtten(int handle, int attenuation) {
    return Setting("SetAtten", handle, attenuation, [attenuation](OpenRadio& r) {
        if (attenuation < 0 || attenuation > kMaxAttenuationDb) return false;
        r.attenuationDb = attenuation;
        return true;
    });
}

// --- Private entries of the stand-ins -----------------------------------------------------

void __stdcall K7SimSetGenerator(double levelDbm, int carrierOn) {
    Sim().Settings();
    Sim().generatorDbm = levelDbm;
    Sim().generatorOn = carrierOn != 0;
    LogCall("K7SimSetGenerator(%.1f, %d)", levelDbm, carrierOn);
}

void __stdcall K7SimGetGenerator(double* levelDbm, int* carrierOn) {
    Sim().Settings();
    if (levelDbm) *levelDbm = Sim().generatorDbm;
    if (carrierOn) *carrierOn = Sim().generatorOn ? 1 : 0;
}

int __stdcall K7SimOpenReceiver(RadioDescriptor* descriptor) {
    const SteeringSnapshot s = Sim().Settings();
    const ReceiverSettings* r = ReceiverOf(*s, Sim().Find(Sim().LastOpened()));
    if (!r || !descriptor) return 0;
    *descriptor = RadioDescriptor{};
    descriptor->size = kRadioDescriptorSize;
    FillDescriptor(*r, *descriptor);
    return 1;
}

int __stdcall K7SimSpectrum(const SpectrumRequest* request) {
    const SteeringSnapshot s = Sim().Settings();
    const OpenRadio* radio = Sim().Find(Sim().LastOpened());
    const ReceiverSettings* r = ReceiverOf(*s, radio);
    if (!r || !request || !request->samples || request->count <= 0) return 0;
    const Reception reception = Sim().ReceptionAt(*s, *radio);
    const SpectrumScene scene{
        LevelCalibrationOf(r->eeprom),
        Sim().AgcWord(*s, *r, reception),
        reception,
        int(radio->receiver),
        CarrierBin(reception, request->spanHz, request->passbandBin, request->count),
        request->blockNumber};
    RenderSpectrum(scene, request->samples, request->count);
    return 1;
}

} // extern "C"

// The exports keep the types levelbench binds them with.
static_assert(std::is_same_v<decltype(&K7GetRadioList2), K7GetRadioList2Fn>);
static_assert(std::is_same_v<decltype(&GetFrequency), GetFrequencyFn>);
static_assert(std::is_same_v<decltype(&SetPower), SetPowerFn>);
static_assert(std::is_same_v<decltype(&CloseRadioDevice), CloseRadioDeviceFn>);
static_assert(std::is_same_v<decltype(&SetFrequency), SetFrequencyFn>);
static_assert(std::is_same_v<decltype(&K7Open), K7OpenFn>);
static_assert(std::is_same_v<decltype(&K7GetInfo), K7GetInfoFn>);
static_assert(std::is_same_v<decltype(&K7GetInternalRSSI), K7GetInternalRSSIFn>);
static_assert(std::is_same_v<decltype(&K7GetEEP), K7GetEEPFn>);
static_assert(std::is_same_v<decltype(&GetRawSignalStrength), GetRawSignalStrengthFn>);
static_assert(std::is_same_v<decltype(&SetAGC), SetAGCFn>);
static_assert(std::is_same_v<decltype(&SetAtten), SetAttenFn>);
static_assert(std::is_same_v<decltype(&K7SimSetGenerator), SetGeneratorFn>);
static_assert(std::is_same_v<decltype(&K7SimGetGenerator), GetGeneratorFn>);
static_assert(std::is_same_v<decltype(&K7SimOpenReceiver), OpenReceiverFn>);
static_assert(std::is_same_v<decltype(&K7SimSpectrum), SpectrumFn>);
