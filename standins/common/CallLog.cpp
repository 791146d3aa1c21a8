#include "CallLog.h"

#include <cstdarg>
#include <cstdio>
#include <windows.h>

namespace standin {

void LogCall(const char* format, ...) {
    char path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableA(kLogVariable, path, sizeof path);
    // GetEnvironmentVariableA returns 0 when the variable is unset, and the size it would need
    // when the buffer is too small, so both cases skip the line.
    if (length == 0 || length >= sizeof path) return;
    FILE* file = std::fopen(path, "a");
    if (!file) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(file, format, args);
    va_end(args);
    std::fputc('\n', file);
    std::fclose(file);
}

} // namespace standin

namespace standin {

std::string AddressText(const void* address) {
    if (!address) return "null";
    char text[32];
    // The zero padding gives at least eight digits; a 64-bit address above 4 GB prints with more.
    std::snprintf(text, sizeof text, "0x%08llX",
                  static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(address)));
    return text;
}

} // namespace standin
