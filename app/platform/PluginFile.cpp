/*
 * Finds the plugin file by trying, in order, the search path stored under HKEY_LOCAL_MACHINE and
 * then the ZPX_PLUGIN_PATH environment variable. The first path that names an existing file is
 * used, and an empty string is returned when neither does. FileVersionMS reads the high 32 bits of
 * a file's fixed version.
 */
#include "PluginFile.h"

#include "PluginSearch.h"
#include "RegistryValues.h"
#include "SysUtils.h"

#include <vector>

namespace {

std::string RegistrySearchPath() {
    TRegistry reader;
    reader.SetRootKey(HKEY_LOCAL_MACHINE);
    // A missing key yields an empty search path, which is still passed to PluginFilePath.
    if (!reader.OpenKeyReadOnly("Software\\ZPX")) return {};
    return ReadStoredString(reader, "SearchPath").value_or(std::string());
}

std::string EnvironmentSearchPath() {
    char buffer[2048];
    const DWORD length = GetEnvironmentVariableA("ZPX_PLUGIN_PATH", buffer, sizeof buffer);
    if (length == 0 || length >= sizeof buffer) return {}; // unset, or too long for the buffer
    return std::string(buffer, length);
}

} // namespace

std::string FindPluginFile() {
    std::string path = PluginFilePath(RegistrySearchPath());
    // The environment variable is consulted only when the registry path gives no existing file.
    if (FileExists(path)) return path;
    path = PluginFilePath(EnvironmentSearchPath());
    return FileExists(path) ? path : std::string();
}

bool FileVersionMS(const std::string& fileName, uint32_t& versionMS) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(fileName.c_str(), &ignored);
    // Zero means the file has no version resource or could not be read.
    if (size == 0) return false;
    std::vector<char> info(size);
    if (!GetFileVersionInfoA(fileName.c_str(), 0, size, info.data())) return false;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedSize = 0;
    // The root block "\\" yields the VS_FIXEDFILEINFO; a shorter block is refused.
    if (!VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &fixedSize) ||
        !fixed || fixedSize < sizeof *fixed)
        return false;
    // The major version sits in the high 16 bits and the minor in the low 16, so 2.5.x.x gives
    // 0x00020005; on any false return versionMS is left untouched.
    versionMS = fixed->dwFileVersionMS;
    return true;
}
