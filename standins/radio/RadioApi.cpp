// The simulated "QVK7270API.dll": a set of receivers taken from the steering (by default the
// demonstration device and one USB receiver), fed by one signal generator. Unknown handles,
// handle 0 among them, are answered with 0 and change nothing.

#include "CallLog.h"
#include "K727MakerApi.h"
#include "ReceiverModel.h"
#include "SimulatorLink.h"
#include "Steering.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <type_traits>

using namespace standin;

namespace {

struct OpenRadio {
    size_t receiver;
    FrequencyWord tuned;
};

class Simulator {
public:
    // The steering in force; a reload resets the generator to the steered one.
    const Steering& Settings() {
        const Steering& s = source_.Current();
        if (source_.Generation() != generation_) {
            generation_ = source_.Generation();
            generatorDbm = s.generatorDbm;
            generatorOn = s.generatorOn;
        }
        return s;
    }
    bool Broken() {
        Settings();
        return !source_.Error().empty();
    }

    const ReceiverSettings* Receiver(size_t index) {
        const Steering& s = Settings();
        return index < s.receivers.size() ? &s.receivers[index] : nullptr;
    }
    const ReceiverSettings* ReceiverOf(int handle) {
        OpenRadio* radio = Find(handle);
        return radio ? Receiver(radio->receiver) : nullptr;
    }
    OpenRadio* Find(int handle) {
        const auto it = open_.find(handle);
        return it == open_.end() ? nullptr : &it->second;
    }
    // The receiver with this serial; null or empty names the demonstration device.
    const ReceiverSettings* BySerial(const char* serial, size_t* index = nullptr) {
        const Steering& s = Settings();
        const std::string wanted = serial ? serial : "";
        for (size_t i = 0; i < s.receivers.size(); ++i) {
            if (s.receivers[i].serial != wanted) continue;
            if (index) *index = i;
            return &s.receivers[i];
        }
        return nullptr;
    }
    int Open(size_t receiver) {
        const int handle = nextHandle_++;
        open_[handle] = {receiver, Receiver(receiver)->lowestHz};
        return handle;
    }
    bool Close(int handle) { return open_.erase(handle) > 0; }

    uint16_t AgcWord(const ReceiverSettings& r) {
        if (r.serial.empty()) return kDemoAgcWord;
        if (Settings().agcWord) return *Settings().agcWord;
        return AgcWordFor(LevelCalibrationOf(r.eeprom), generatorDbm, generatorOn);
    }

    double generatorDbm = 0;
    bool generatorOn = false;

private:
    SteeringSource source_;
    unsigned generation_ = 0;
    std::map<int, OpenRadio> open_;
    int nextHandle_ = 1;
};

Simulator& Sim() {
    static Simulator simulator;
    return simulator;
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

// A simple call on a handle: logged, answered 1 for an open handle and 0 otherwise.
int HandleCall(const char* name, int handle, const char* argument = nullptr) {
    const int result = Sim().Find(handle) ? 1 : 0;
    if (argument)
        LogCall("%s(%d, %s) = %d", name, handle, argument, result);
    else
        LogCall("%s(%d) = %d", name, handle, result);
    return result;
}

} // namespace

extern "C" {

int __stdcall K7GetRadioList2(void* buffer, int bufferSize, int* entrySize) {
    const int presetSize = entrySize ? *entrySize : 0;
    int count = 0;
    if (!Sim().Broken()) {
        const Steering& s = Sim().Settings();
        count = int(s.receivers.size());
        if (buffer && bufferSize > 0) FillList(s, static_cast<char*>(buffer), bufferSize);
        if (entrySize) *entrySize = s.listEntrySize;
    }
    LogCall("K7GetRadioList2(buffer, %d, %d) = %d, entry size %d", bufferSize, presetSize, count,
            entrySize ? *entrySize : 0);
    return count;
}

FrequencyWord __stdcall GetFrequency(int handle) {
    const OpenRadio* radio = Sim().Find(handle);
    FrequencyWord word = 0;
    if (radio) word = Sim().Settings().frequencyReadback.value_or(radio->tuned);
    LogCall("GetFrequency(%d) = %lu", handle, static_cast<unsigned long>(word));
    return word;
}

int __stdcall SetPower(int handle, int on) {
    return HandleCall("SetPower", handle, std::to_string(on).c_str());
}

int __stdcall CloseRadioDevice(int handle) {
    const int result = Sim().Close(handle) ? 1 : 0;
    LogCall("CloseRadioDevice(%d) = %d", handle, result);
    return result;
}

int __stdcall SetFrequency(int handle, FrequencyWord frequency) {
    OpenRadio* radio = Sim().Find(handle);
    if (radio) radio->tuned = frequency;
    LogCall("SetFrequency(%d, %lu) = %d", handle, static_cast<unsigned long>(frequency),
            radio ? 1 : 0);
    return radio ? 1 : 0;
}

int __stdcall K7Open(const char* serial) {
    size_t index = 0;
    int handle = 0;
    if (!Sim().Broken() && !Sim().Settings().failOpen && Sim().BySerial(serial, &index))
        handle = Sim().Open(index);
    std::string quoted;
    LogCall("K7Open(%s) = %d", Quoted(serial, quoted), handle);
    return handle;
}

int __stdcall K7GetInfo(int handle, RadioDescriptor* descriptor) {
    const ReceiverSettings* r = Sim().ReceiverOf(handle);
    const bool fits = descriptor && descriptor->size >= sizeof(RadioDescriptor);
    if (r && fits) FillDescriptor(*r, *descriptor);
    LogCall("K7GetInfo(%d, size %lu) = %d", handle,
            descriptor ? static_cast<unsigned long>(descriptor->size) : 0ul, r && fits ? 1 : 0);
    return r && fits ? 1 : 0;
}

uint32_t __stdcall K7GetInternalRSSI(int handle) {
    const ReceiverSettings* r = Sim().ReceiverOf(handle);
    uint32_t rssi = 0;
    if (r)
        rssi = uint32_t(Sim().AgcWord(*r)) << 16 |
               uint32_t(RawSignalStrength(Sim().generatorDbm, Sim().generatorOn));
    LogCall("K7GetInternalRSSI(%d) = 0x%08lx", handle, static_cast<unsigned long>(rssi));
    return rssi;
}

int __stdcall K7GetEEP(int handle, void* buffer) {
    const ReceiverSettings* r = Sim().ReceiverOf(handle);
    const bool ok = r && buffer && !Sim().Settings().failEeprom;
    if (ok) std::memcpy(buffer, &r->eeprom, sizeof r->eeprom);
    LogCall("K7GetEEP(%d, buffer) = %d", handle, ok ? 1 : 0);
    return ok ? 1 : 0;
}

int __stdcall GetRawSignalStrength(int handle) {
    const int raw =
        Sim().Find(handle) ? RawSignalStrength(Sim().generatorDbm, Sim().generatorOn) : 0;
    LogCall("GetRawSignalStrength(%d) = %d", handle, raw);
    return raw;
}

int __stdcall SetAGC(int handle, int mode) {
    return HandleCall("SetAGC", handle, std::to_string(mode).c_str());
}

int __stdcall SetAtten(int handle, int attenuation) {
    return HandleCall("SetAtten", handle, std::to_string(attenuation).c_str());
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

int __stdcall K7SimSpectrum(const char* serial, FrequencyWord tuned, int carrierBin,
                            uint32_t blockNumber, float* samples, int count) {
    const ReceiverSettings* r = Sim().BySerial(serial);
    if (!r || !samples || count <= 0) return 0;
    const SpectrumScene scene{LevelCalibrationOf(r->eeprom),
                              Sim().AgcWord(*r),
                              double(DecodeFrequencyWord(tuned)),
                              Sim().generatorDbm,
                              Sim().generatorOn,
                              carrierBin,
                              blockNumber};
    RenderSpectrum(scene, samples, count);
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
static_assert(std::is_same_v<decltype(&K7SimSpectrum), SpectrumFn>);
