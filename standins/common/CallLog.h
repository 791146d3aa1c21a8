#pragma once
// The stand-ins' call log: when the environment variable K7SIM_LOG names a file, every call
// appends one line to it (opened and closed per line, so both stand-ins can share the file).

#include <cstdint>
#include <string>

namespace standin {

inline constexpr const char* kLogVariable = "K7SIM_LOG";

// printf-style; the line end is added.
void LogCall(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A 32-bit parameter or answer as the log prints it in every build: the low 32 bits, unsigned or
// signed.
inline unsigned long Unsigned32(intptr_t value) {
    return static_cast<unsigned long>(static_cast<uint32_t>(value));
}
inline long Signed32(intptr_t value) {
    return static_cast<long>(static_cast<int32_t>(value));
}

// An address as the log prints it: 0x and at least eight hex digits, or "null".
std::string AddressText(const void* address);

} // namespace standin
