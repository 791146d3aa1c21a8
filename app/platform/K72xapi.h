// Binding of the receiver maker's radio API library "QVK7270API.dll": its module and its twelve
// entry points, null until bound. The library stays loaded until the process ends. Each call of an
// entry is marked on the guard given at binding while it runs.
#pragma once

#include "ForeignEntry.h"
#include "K727MakerApi.h"

namespace K72xapi {

extern HMODULE Module;
extern TForeignEntry<K7GetRadioList2Fn> K7GetRadioList2;
extern TForeignEntry<GetFrequencyFn> GetFrequency;
extern TForeignEntry<SetPowerFn> SetPower;
extern TForeignEntry<CloseRadioDeviceFn> CloseRadioDevice;
extern TForeignEntry<SetFrequencyFn> SetFrequency;
extern TForeignEntry<K7OpenFn> K7Open;
extern TForeignEntry<K7GetInfoFn> K7GetInfo;
extern TForeignEntry<K7GetInternalRSSIFn> K7GetInternalRSSI;
extern TForeignEntry<K7GetEEPFn> K7GetEEP;
extern TForeignEntry<GetRawSignalStrengthFn> GetRawSignalStrength;
extern TForeignEntry<SetAGCFn> SetAGC;
extern TForeignEntry<SetAttenFn> SetAtten;

// Loads the library by name and binds all twelve entries, their calls marked on `guard`; true
// only when every one was found. A library that loads without all of them is freed again.
bool LoadRadioApi(TCallGuard& guard);

} // namespace K72xapi
