// Where the program's libraries are looked for: libraries loaded by name come from the program's
// folder and the system's, never from the working folder or the PATH.
#pragma once

#include <windows.h>

#include <string>

// Called once at start-up, before any library is loaded by name.
void RestrictLibrarySearch();

// Loads a library by its full path; the libraries it needs are also looked for in its own folder.
HMODULE LoadLibraryFromPath(const std::string& path);
