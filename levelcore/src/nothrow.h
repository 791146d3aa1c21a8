// The exported functions are C functions: no exception may leave them.
#pragma once

#include <cstdint>

namespace levelcore {

// The result of `body`, or `onFailure` when it throws (out of memory, a length beyond what a
// string can hold). The body must leave everything as it was when it throws.
template <typename Body> int32_t withoutExceptions(int32_t onFailure, Body body) noexcept {
    try {
        return body();
    } catch (...) {
        return onFailure;
    }
}

} // namespace levelcore
