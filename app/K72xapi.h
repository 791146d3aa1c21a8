// Binding of the receiver maker's radio API library "QVK7270API.dll": its module and its twelve
// entry points, null until bound. The library stays loaded until the process ends.
#pragma once

#include "K727MakerApi.h"

namespace K72xapi {

extern HMODULE Module;
extern K7GetRadioList2Fn K7GetRadioList2;
extern GetFrequencyFn GetFrequency;
extern SetPowerFn SetPower;
extern CloseRadioDeviceFn CloseRadioDevice;
extern SetFrequencyFn SetFrequency;
extern K7OpenFn K7Open;
extern K7GetInfoFn K7GetInfo;
extern K7GetInternalRSSIFn K7GetInternalRSSI;
extern K7GetEEPFn K7GetEEP;
extern GetRawSignalStrengthFn GetRawSignalStrength;
extern SetAGCFn SetAGC;
extern SetAttenFn SetAtten;

// Loads the library by name and binds all twelve entries; true only when every one was found.
// A library that loads without all of them is freed again.
bool LoadRadioApi();

} // namespace K72xapi
