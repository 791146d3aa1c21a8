// Binding the entry points of a library loaded at run time, looked up by name (EntryPoint).
#pragma once

#include "ForeignEntry.h"
#include "Modules.h"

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
