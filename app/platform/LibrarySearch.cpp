#include "LibrarySearch.h"

#include "Modules.h"

namespace {

// Whether the system offers the restricted search (older systems without the update lack it,
// and then also refuse its flags in LoadLibraryEx).
bool restricted = false;

} // namespace

void RestrictLibrarySearch() {
    SetDllDirectoryA("");
    using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);
    const auto setDefault = EntryPoint<SetDefaultDllDirectoriesFn>(GetModuleHandleA("kernel32.dll"),
                                                                   "SetDefaultDllDirectories");
    restricted = setDefault && setDefault(LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
}

HMODULE LoadLibraryFromPath(const std::string& path) {
    const DWORD flags =
        restricted ? LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS : 0;
    return LoadLibraryExA(path.c_str(), nullptr, flags);
}
