#include "K72xapi.h"

namespace K72xapi {

HMODULE Module = nullptr;
K7GetRadioList2Fn K7GetRadioList2 = nullptr;
GetFrequencyFn GetFrequency = nullptr;
SetPowerFn SetPower = nullptr;
CloseRadioDeviceFn CloseRadioDevice = nullptr;
SetFrequencyFn SetFrequency = nullptr;
K7OpenFn K7Open = nullptr;
K7GetInfoFn K7GetInfo = nullptr;
K7GetInternalRSSIFn K7GetInternalRSSI = nullptr;
K7GetEEPFn K7GetEEP = nullptr;
GetRawSignalStrengthFn GetRawSignalStrength = nullptr;
SetAGCFn SetAGC = nullptr;
SetAttenFn SetAtten = nullptr;

namespace {

template <class F> bool Bind(F& entry, const char* name) {
    entry = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(Module, name)));
    return entry != nullptr;
}

void Unbind() {
    K7GetRadioList2 = nullptr, GetFrequency = nullptr, SetPower = nullptr;
    CloseRadioDevice = nullptr, SetFrequency = nullptr, K7Open = nullptr, K7GetInfo = nullptr;
    K7GetInternalRSSI = nullptr, K7GetEEP = nullptr, GetRawSignalStrength = nullptr;
    SetAGC = nullptr, SetAtten = nullptr;
}

} // namespace

bool LoadRadioApi() {
    Module = LoadLibraryA(kRadioApiLibraryName);
    if (!Module) return false;
    const char* const* n = kRadioApiEntryNames;
    // Every entry is looked up, in binding order, even after one is missing.
    bool all = Bind(K7GetRadioList2, n[0]);
    all &= Bind(GetFrequency, n[1]);
    all &= Bind(SetPower, n[2]);
    all &= Bind(CloseRadioDevice, n[3]);
    all &= Bind(SetFrequency, n[4]);
    all &= Bind(K7Open, n[5]);
    all &= Bind(K7GetInfo, n[6]);
    all &= Bind(K7GetInternalRSSI, n[7]);
    all &= Bind(K7GetEEP, n[8]);
    all &= Bind(GetRawSignalStrength, n[9]);
    all &= Bind(SetAGC, n[10]);
    all &= Bind(SetAtten, n[11]);
    if (all) return true;
    Unbind();
    FreeLibrary(Module);
    Module = nullptr;
    return false;
}

} // namespace K72xapi
