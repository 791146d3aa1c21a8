/*
 * Holds the bound entry points of the radio API library and binds them. LoadRadioApi loads the
 * library and looks up each entry with BindEntry; on any missing entry it clears every pointer and
 * frees the library, so callers see either all twelve entries or none. The pointers are global and
 * stay null until LoadRadioApi succeeds.
 */
#include "K72xapi.h"

#include "EntryPoint.h"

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

// Used after a partial bind, so that no entry is left pointing into a library about to be freed.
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
    // The names are indexed in the same order as the pointers below; reordering one list without
    // the other binds the wrong entry.
    const char* const* n = kRadioApiEntryNames;
    // Every entry is looked up, in binding order, even after one is missing.
    bool all = BindEntry(Module, K7GetRadioList2, n[0]);
    all &= BindEntry(Module, GetFrequency, n[1]);
    all &= BindEntry(Module, SetPower, n[2]);
    all &= BindEntry(Module, CloseRadioDevice, n[3]);
    all &= BindEntry(Module, SetFrequency, n[4]);
    all &= BindEntry(Module, K7Open, n[5]);
    all &= BindEntry(Module, K7GetInfo, n[6]);
    all &= BindEntry(Module, K7GetInternalRSSI, n[7]);
    all &= BindEntry(Module, K7GetEEP, n[8]);
    all &= BindEntry(Module, GetRawSignalStrength, n[9]);
    all &= BindEntry(Module, SetAGC, n[10]);
    all &= BindEntry(Module, SetAtten, n[11]);
    if (all) return true;
    Unbind();
    FreeLibrary(Module);
    Module = nullptr;
    return false;
}

} // namespace K72xapi
