// Work that must happen when a scope ends, however it ends: a return, or an exception.
#pragma once

#include <utility>

// Runs `onExit` when it goes out of scope: `const ScopeExit restore([&] { ... });`.
template <class F> class ScopeExit {
public:
    explicit ScopeExit(F onExit) : FOnExit(std::move(onExit)) {}
    ~ScopeExit() { FOnExit(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    F FOnExit;
};

// Sets a flag for the length of a scope and clears it when the scope ends.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : FFlag(flag) { FFlag = true; }
    ~FlagScope() { FFlag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& FFlag;
};
