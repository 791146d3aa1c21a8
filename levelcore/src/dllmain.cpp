// Entry function of levelcore.dll: the tables still loaded are destroyed when the process
// detaches the library.
#include "model.h"

#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_DETACH) levelcore::tableList().releaseAll();
    return TRUE;
}
