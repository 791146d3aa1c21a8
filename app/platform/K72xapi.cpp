/*
 * Holds the radio API library's module and its twelve entry points. LoadRadioApi loads the library
 * by name and binds each entry by the name at the same index in kRadioApiEntryNames, with its
 * calls marked on the given guard. If any entry is missing, all bindings are dropped, the library
 * is freed and Module returns to null, so callers see either a full binding or none.
 */
#include "K72xapi.h"

#include "EntryPoint.h"

namespace K72xapi {

HMODULE Module = nullptr;
TForeignEntry<K7GetRadioList2Fn> K7GetRadioList2;
TForeignEntry<GetFrequencyFn> GetFrequency;
TForeignEntry<SetPowerFn> SetPower;
TForeignEntry<CloseRadioDeviceFn> CloseRadioDevice;
TForeignEntry<SetFrequencyFn> SetFrequency;
TForeignEntry<K7OpenFn> K7Open;
TForeignEntry<K7GetInfoFn> K7GetInfo;
TForeignEntry<K7GetInternalRSSIFn> K7GetInternalRSSI;
TForeignEntry<K7GetEEPFn> K7GetEEP;
TForeignEntry<GetRawSignalStrengthFn> GetRawSignalStrength;
TForeignEntry<SetAGCFn> SetAGC;
TForeignEntry<SetAttenFn> SetAtten;

namespace {

// Runs before the library is freed, so no entry is left bound to a module that is gone.
void Unbind() {
    K7GetRadioList2.Unbind(), GetFrequency.Unbind(), SetPower.Unbind();
    CloseRadioDevice.Unbind(), SetFrequency.Unbind(), K7Open.Unbind(), K7GetInfo.Unbind();
    K7GetInternalRSSI.Unbind(), K7GetEEP.Unbind(), GetRawSignalStrength.Unbind();
    SetAGC.Unbind(), SetAtten.Unbind();
}

} // namespace

bool LoadRadioApi(TCallGuard& guard) {
    Module = LoadLibraryA(kRadioApiLibraryName);
    if (!Module) return false;
    // Index i of the names must match the i-th entry bound below.
    const char* const* n = kRadioApiEntryNames;
    // Every entry is looked up, in binding order, even after one is missing.
    bool all = BindEntry(Module, K7GetRadioList2, n[0], guard);
    // The bitwise &= does not short-circuit, which is what keeps the later lookups running after a
    // miss.
    all &= BindEntry(Module, GetFrequency, n[1], guard);
    all &= BindEntry(Module, SetPower, n[2], guard);
    all &= BindEntry(Module, CloseRadioDevice, n[3], guard);
    all &= BindEntry(Module, SetFrequency, n[4], guard);
    all &= BindEntry(Module, K7Open, n[5], guard);
    all &= BindEntry(Module, K7GetInfo, n[6], guard);
    all &= BindEntry(Module, K7GetInternalRSSI, n[7], guard);
    all &= BindEntry(Module, K7GetEEP, n[8], guard);
    all &= BindEntry(Module, GetRawSignalStrength, n[9], guard);
    all &= BindEntry(Module, SetAGC, n[10], guard);
    all &= BindEntry(Module, SetAtten, n[11], guard);
    if (all) return true;
    Unbind();
    FreeLibrary(Module);
    // Reset so that a null Module again means the API is not loaded.
    Module = nullptr;
    return false;
}

} // namespace K72xapi
