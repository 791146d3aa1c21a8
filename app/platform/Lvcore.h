// Binding of levelcore ("levelcore.dll", loaded by name at start-up and never freed): eight of
// its nine functions, null until bound, and the messages of its result codes.
#pragma once

#include "levelcore.h"

#include <cstdint>

namespace Lvcore {

extern LoadCALFileProc LoadCALFile;
extern UnloadProc Unload;
extern GetCSProc GetCS;
extern PutDBMsProc PutDBMs;
extern SaveCALFileProc SaveCALFile;
extern GetModesProc GetModes;
extern GetFrequenciesProc GetFrequencies;
extern DeleteFrequencyProc DeleteFrequency;

// Loads the library and binds the eight functions; on failure shows the box that ends the
// program and returns false.
bool LoadCalibrationLibrary();

// Shows the message of an error code (-17 to -2) in a box owned by the application's window and
// returns false; for any other code shows nothing and returns true.
bool ShowCalibrationError(int32_t code);

} // namespace Lvcore
