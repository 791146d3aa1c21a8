#pragma once
// The stand-ins' call log: when the environment variable K7SIM_LOG names a file, every call
// appends one line to it (opened and closed per line, so both stand-ins can share the file).

namespace standin {

inline constexpr const char* kLogVariable = "K7SIM_LOG";

// printf-style; the line end is added.
void LogCall(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace standin
