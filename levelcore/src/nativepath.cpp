/*
 * Turns an 8-bit path into the form the file functions take, and opens files for reading through
 * it. On Windows the path is widened in the file functions' code page and, when long, made a full
 * path behind "\\?\" so it may pass MAX_PATH; elsewhere it passes unchanged.
 */
#include "nativepath.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace levelcore {

#ifdef _WIN32

namespace {

// The text of an 8-bit path in the code page of the ANSI file functions.
std::wstring widened(const std::string& path) {
    const UINT codePage = AreFileApisANSI() ? CP_ACP : CP_OEMCP;
    const int size = static_cast<int>(path.size());
    // The first call only measures; a failed or empty conversion gives 0 and an empty result.
    const int length = MultiByteToWideChar(codePage, 0, path.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    if (length > 0) MultiByteToWideChar(codePage, 0, path.data(), size, wide.data(), length);
    return wide;
}

} // namespace

// The wide functions take a path behind "\\?\" up to 32,767 characters.
NativePath nativePath(const std::string& path, std::size_t room) {
    const std::wstring wide = widened(path);
    if (wide.size() + room < MAX_PATH || wide.rfind(L"\\\\?\\", 0) == 0) return wide;
    std::wstring full(wide.size() + MAX_PATH, L'\0');
    for (;;) {
        // A buffer too small returns the size needed, terminator included, so the next pass fits;
        // one that fits returns the length without it.
        const DWORD length =
            GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0) return wide;
        if (length < full.size()) {
            full.resize(length);
            break;
        }
        full.resize(length);
    }
    if (full.rfind(L"\\\\.\\", 0) == 0) return full;                          // a device
    // For example \\server\share\a becomes \\?\UNC\server\share\a: substr(2) drops the leading two
    // backslashes.
    if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2); // \\server\share
    return L"\\\\?\\" + full;
}

std::FILE* openForReading(const std::string& path) {
    return _wfopen(nativePath(path).c_str(), L"rb");
}

#else

NativePath nativePath(const std::string& path, std::size_t) {
    return path;
}

std::FILE* openForReading(const std::string& path) {
    return std::fopen(path.c_str(), "rb");
}

#endif

} // namespace levelcore
