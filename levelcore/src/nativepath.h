// Paths as the operating system's file functions take them: on Windows the wide form, a long
// one behind "\\?\" so that it may pass MAX_PATH.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace levelcore {

#ifdef _WIN32
using NativePath = std::wstring;
#else
using NativePath = std::string;
#endif

// The path for the file functions. On Windows a path that would leave fewer than `room`
// characters below MAX_PATH (room for a name made beside the file) is made a full path in the
// long form; other paths, and every path elsewhere, stay as they are.
NativePath nativePath(const std::string& path, std::size_t room = 0);

// Opens the file for reading bytes; null when it cannot be opened.
std::FILE* openForReading(const std::string& path);

} // namespace levelcore
