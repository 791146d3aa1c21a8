#include "PluginFile.h"

#include "PluginSearch.h"
#include "RegistryValues.h"

#include <vector>

namespace {

bool FileExists(const std::string& path) {
    if (path.empty()) return false;
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string RegistrySearchPath() {
    TRegistry reader;
    reader.SetRootKey(HKEY_LOCAL_MACHINE);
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
    if (FileExists(path)) return path;
    path = PluginFilePath(EnvironmentSearchPath());
    return FileExists(path) ? path : std::string();
}

std::string ModuleFileName(HMODULE module) {
    std::vector<char> name(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameA(module, name.data(), DWORD(name.size()));
        if (length == 0) return {};
        if (length < name.size()) return std::string(name.data(), length);
        name.resize(name.size() * 2);
    }
}

bool FileVersionMS(const std::string& fileName, uint32_t& versionMS) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(fileName.c_str(), &ignored);
    if (size == 0) return false;
    std::vector<char> info(size);
    if (!GetFileVersionInfoA(fileName.c_str(), 0, size, info.data())) return false;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedSize = 0;
    if (!VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &fixedSize) ||
        !fixed || fixedSize < sizeof *fixed)
        return false;
    versionMS = fixed->dwFileVersionMS;
    return true;
}
