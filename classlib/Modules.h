// The program's loaded modules: their file names and the entry points of libraries loaded at
// run time.
#pragma once

#include <windows.h>

#include <string>

// The full file name of a loaded module (nullptr: the program's own file), however long; empty
// when the system gives none.
std::string ModuleFileName(HMODULE module = nullptr);

// The entry `name` of `module` as a function pointer of type F, or nullptr when it is missing.
template <class F> F EntryPoint(HMODULE module, const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}
