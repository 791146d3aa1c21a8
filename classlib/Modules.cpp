/*
 * Reads a module's file name into a buffer that starts at MAX_PATH and doubles until the whole
 * name fits.
 */
#include "Modules.h"

#include <vector>

std::string ModuleFileName(HMODULE module) {
    std::vector<char> name(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameA(module, name.data(), DWORD(name.size()));
        // Zero means the call failed, and the caller gets an empty string.
        if (length == 0) return {};
        if (length < name.size()) return std::string(name.data(), length);
        name.resize(name.size() * 2); // cut short: try a larger buffer
    }
}
