// One open registry key. A key that could not be opened reads nothing and writes nothing; a
// value of another type than asked for counts as absent.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

class RegistryKey {
public:
    RegistryKey() = default;
    ~RegistryKey() { Close(); }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    // Opens `path` under `root` for reading and writing, creating it when `create`.
    bool OpenKey(HKEY root, const std::string& path, bool create);
    bool OpenKeyReadOnly(HKEY root, const std::string& path);
    void Close();
    bool IsOpen() const { return FKey != nullptr; }

    bool ValueExists(const std::string& name) const;
    std::optional<int32_t> ReadInteger(const std::string& name) const;
    std::optional<std::string> ReadString(const std::string& name) const;
    void WriteInteger(const std::string& name, int32_t value);

private:
    HKEY FKey = nullptr;
};
