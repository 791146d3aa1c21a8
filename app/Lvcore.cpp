/*
 * Loads the calibration library and binds its eight entry points into the Lvcore globals. When the
 * library or any entry is missing it shows an error box saying the application will end, and
 * returns false so the caller can stop. ShowCalibrationError turns a library result code into a
 * message box.
 */
#include "Lvcore.h"

#include "Application.h"
#include "CalibrationMessages.h"
#include "MessageBoxes.h"
#include "U_MainForm.h"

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

// The FARPROC goes through void* to reach the entry's own pointer type; the result is true when
// the name was found.
template <class F> bool Bind(HMODULE module, F& entry, const char* name) {
    entry = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    return entry != nullptr;
}

void Terminating(const char* text) {
    OwnedMessageBox(nullptr, text, ProgramTitle, MB_OK | MB_ICONERROR);
}

} // namespace

// Every entry is looked up even after one fails, because &= does not short-circuit.
bool LoadCalibrationLibrary() {
    HMODULE module = LoadLibraryA("levelcore.dll");
    if (!module) {
        Terminating("Unable to load dynamic library levelcore.dll.\nApplication will be "
                    "terminated.");
        return false;
    }
    bool all = Bind(module, LoadCALFile, "LoadCALFile");
    all &= Bind(module, Unload, "Unload");
    all &= Bind(module, GetCS, "GetCS");
    all &= Bind(module, PutDBMs, "PutDBMs");
    all &= Bind(module, SaveCALFile, "SaveCALFile");
    all &= Bind(module, GetModes, "GetModes");
    all &= Bind(module, GetFrequencies, "GetFrequencies");
    all &= Bind(module, DeleteFrequency, "DeleteFrequency");
    if (!all) {
        Terminating("Bad version of dynamic library levelcore.dll or file is corrupted.\n"
                    "Application will be terminated.");
        return false;
    }
    return true;
}

// Returns true when the code has no message, and false after showing the message it has.
bool ShowCalibrationError(int32_t code) {
    const char* message = CalibrationErrorMessage(code);
    if (!message) return true;
    Application->MessageBox(message, "Error", MB_OK | MB_ICONERROR);
    return false;
}

} // namespace Lvcore
