// Where the demodulator plug-in is looked for, and which of its files are taken.
#pragma once

#include <cstdint>
#include <string>

// True for a folder given as an absolute path ("C:\...", "\\server\share\...", or rooted at
// the current drive, "\..." or "/..."); a relative folder would be resolved against the working
// folder, which must never decide which code is loaded.
bool PluginFolderAcceptable(const std::string& folder);

// The plug-in's file in `folder`, a "\" put between them unless the folder ends with one;
// empty for an empty or unacceptable folder.
std::string PluginFilePath(const std::string& folder);

// File version (major in the high word, minor in the low word) that the program accepts: 1.5
// and later.
bool PluginVersionAccepted(uint32_t fileVersionMS);
