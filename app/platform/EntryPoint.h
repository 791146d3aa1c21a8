// Entry points of a library loaded at run time, looked up by name.
#pragma once

#include "ForeignEntry.h"

#include <windows.h>

// The entry `name` of `module` as a function pointer of type F, or nullptr when it is missing.
template <class F> F EntryPoint(HMODULE module, const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// Stores the entry `name` of `module` in `entry`; true when it exists.
template <class F> bool BindEntry(HMODULE module, F& entry, const char* name) {
    entry = EntryPoint<F>(module, name);
    return entry != nullptr;
}

// Binds the entry `name` of `module` to `entry`, its calls marked on `guard`; true when it exists.
template <class F>
bool BindEntry(HMODULE module, TForeignEntry<F>& entry, const char* name, TCallGuard& guard) {
    entry.Bind(EntryPoint<F>(module, name), guard);
    return bool(entry);
}
