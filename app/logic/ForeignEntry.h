// An entry point of a library the program did not write (the radio API library, the demodulator
// plug-in), called like the bare function: each call is marked on a TCallGuard while it runs.
#pragma once

#include "CallGuard.h"

#include <utility>

template <class Fn> class TForeignEntry {
public:
    // Null (unbound) when `fn` is.
    void Bind(Fn fn, TCallGuard& guard) {
        fn_ = fn;
        guard_ = &guard;
    }
    void Unbind() { fn_ = nullptr; }
    explicit operator bool() const { return fn_ != nullptr; }

    template <class... Args> auto operator()(Args&&... args) const {
        TCallGuard::Scope running(*guard_, TCallKind::Foreign);
        return fn_(std::forward<Args>(args)...);
    }

private:
    Fn fn_ = nullptr;
    TCallGuard* guard_ = nullptr;
};
