/*
 * Binds eight levelcore functions by name into the namespace's pointers and reports levelcore
 * result codes. Load failures are shown in an ownerless box, because no program window exists yet
 * at start-up. ShowCalibrationError turns a code into a message through CalibrationErrorMessage
 * and shows it in a box owned by the application's window.
 */
#include "Lvcore.h"

#include "Application.h"
#include "CalibrationMessages.h"
#include "EntryPoint.h"
#include "MessageBoxes.h"
#include "ProgramTitle.h"

namespace Lvcore {

LoadCALFileProc LoadCALFile = nullptr;
UnloadProc Unload = nullptr;
GetCSProc GetCS = nullptr;
PutDBMsProc PutDBMs = nullptr;
SaveCALFileProc SaveCALFile = nullptr;
GetModesProc GetModes = nullptr;
GetFrequenciesProc GetFrequencies = nullptr;
DeleteFrequencyProc DeleteFrequency = nullptr;

namespace {

// Only shows the box and waits for OK; ending the program is left to the caller of
// LoadCalibrationLibrary.
void Terminating(const char* text) {
    OwnedMessageBox(nullptr, text, ProgramTitle, MB_OK | MB_ICONERROR);
}

} // namespace

bool LoadCalibrationLibrary() {
    HMODULE module = LoadLibraryA("levelcore.dll");
    if (!module) {
        Terminating("Unable to load dynamic library levelcore.dll.\nApplication will be "
                    "terminated.");
        return false;
    }
    // Each lookup runs even after a miss, since &= does not short-circuit.
    bool all = BindEntry(module, LoadCALFile, "LoadCALFile");
    all &= BindEntry(module, Unload, "Unload");
    all &= BindEntry(module, GetCS, "GetCS");
    all &= BindEntry(module, PutDBMs, "PutDBMs");
    all &= BindEntry(module, SaveCALFile, "SaveCALFile");
    all &= BindEntry(module, GetModes, "GetModes");
    all &= BindEntry(module, GetFrequencies, "GetFrequencies");
    all &= BindEntry(module, DeleteFrequency, "DeleteFrequency");
    // The library stays loaded here, and the functions already found keep their addresses.
    if (!all) {
        Terminating("Bad version of dynamic library levelcore.dll or file is corrupted.\n"
                    "Application will be terminated.");
        return false;
    }
    return true;
}

bool ShowCalibrationError(int32_t code) {
    const char* message = CalibrationErrorMessage(code);
    // No message means the code is not an error, so the caller may go on.
    if (!message) return true;
    Application->MessageBox(message, "Error", MB_OK | MB_ICONERROR);
    return false;
}

} // namespace Lvcore
