/*
 * Wraps one HKEY. Each open closes the previous key first, and FKey is null after a failed open,
 * which makes every read return nothing and every write do nothing. Reads check the stored type
 * and size, so a value of another type reads as absent.
 */
#include "RegistryKey.h"

#include <vector>

bool RegistryKey::OpenKey(HKEY root, const std::string& path, bool create) {
    Close();
    const REGSAM access = KEY_READ | KEY_WRITE;
    LONG result =
        create ? RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, access, nullptr, &FKey, nullptr)
               : RegOpenKeyExA(root, path.c_str(), 0, access, &FKey);
    // The out handle is not relied on after a failure, so it is reset to keep IsOpen false.
    if (result != ERROR_SUCCESS) FKey = nullptr;
    return FKey != nullptr;
}

bool RegistryKey::OpenKeyReadOnly(HKEY root, const std::string& path) {
    Close();
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &FKey) != ERROR_SUCCESS) FKey = nullptr;
    return FKey != nullptr;
}

void RegistryKey::Close() {
    if (FKey) RegCloseKey(FKey);
    FKey = nullptr;
}

bool RegistryKey::ValueExists(const std::string& name) const {
    return FKey && RegQueryValueExA(FKey, name.c_str(), nullptr, nullptr, nullptr, nullptr) ==
                       ERROR_SUCCESS;
}

std::optional<int32_t> RegistryKey::ReadInteger(const std::string& name) const {
    if (!FKey) return std::nullopt;
    // A value that is not exactly a four-byte REG_DWORD counts as absent.
    DWORD type = 0, value = 0, size = sizeof value;
    if (RegQueryValueExA(FKey, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value),
                         &size) != ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof value)
        return std::nullopt;
    // The DWORD bits are reinterpreted, so 0xFFFFFFFF reads as -1.
    return static_cast<int32_t>(value);
}

std::optional<std::string> RegistryKey::ReadString(const std::string& name) const {
    if (!FKey) return std::nullopt;
    DWORD type = 0, size = 0;
    // This first query only asks for the type and the size in bytes.
    if (RegQueryValueExA(FKey, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return std::nullopt;
    // One extra zeroed byte keeps the text terminated when the stored string lacks its own NUL.
    std::vector<char> text(size + 1, '\0');
    // If the value grew between the two queries, this call fails for lack of room and nothing is
    // returned.
    if (RegQueryValueExA(FKey, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text.data()),
                         &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::string(text.data()); // up to the first NUL
}

void RegistryKey::WriteInteger(const std::string& name, int32_t value) {
    if (!FKey) return;
    // A negative value is stored as its two's-complement DWORD, which ReadInteger turns back into
    // the same number.
    const DWORD word = static_cast<DWORD>(value);
    RegSetValueExA(FKey, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&word),
                   sizeof word);
}
