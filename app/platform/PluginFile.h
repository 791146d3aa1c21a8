// The demodulator plug-in's file on disk: where it is found and which version it carries.
#pragma once

#include <cstdint>
#include <string>

// The plug-in's file from HKLM "Software\ZPX" value "SearchPath", else from the environment
// variable "ZPX_PLUGIN_PATH"; empty when neither names an absolute folder holding the file.
std::string FindPluginFile();

// The upper 32 bits of the file version of `fileName` (major high, minor low); false when the
// file carries no readable version information.
bool FileVersionMS(const std::string& fileName, uint32_t& versionMS);
