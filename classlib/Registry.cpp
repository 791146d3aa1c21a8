/*
 * Opening a key always replaces the current one. Open closes the previous key first, then opens or
 * creates the named key under FRootKey with the requested access and keeps the handle in
 * FCurrentKey until CloseKey. When no key is open, ValueExists, GetDataType and ReadString report
 * absence, while ReadInteger throws. Every write goes through Write, which throws
 * ERegistryException on any failure.
 */
#include "Registry.h"

#include <algorithm>
#include <vector>

void TRegistry::SetRootKey(HKEY value) {
    // The open key belongs to the old root, so it is closed before the root changes.
    CloseKey();
    FRootKey = value;
}

bool TRegistry::Open(const std::string& key, bool canCreate, REGSAM access) {
    CloseKey();
    HKEY opened = nullptr;
    LONG result = canCreate
                      ? RegCreateKeyExA(FRootKey, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                        access, nullptr, &opened, nullptr)
                      : RegOpenKeyExA(FRootKey, key.c_str(), 0, access, &opened);
    if (result != ERROR_SUCCESS) return false;
    FCurrentKey = opened;
    return true;
}

bool TRegistry::OpenKey(const std::string& key, bool canCreate) {
    return Open(key, canCreate, KEY_READ | KEY_WRITE);
}

bool TRegistry::OpenKeyReadOnly(const std::string& key) {
    return Open(key, false, KEY_READ);
}

void TRegistry::CloseKey() {
    if (FCurrentKey) RegCloseKey(FCurrentKey);
    FCurrentKey = nullptr;
}

bool TRegistry::ValueExists(const std::string& name) const {
    // The query asks for neither type nor data, so success alone means the value exists.
    return FCurrentKey && RegQueryValueExA(FCurrentKey, name.c_str(), nullptr, nullptr, nullptr,
                                           nullptr) == ERROR_SUCCESS;
}

TRegDataType TRegistry::GetDataType(const std::string& name) const {
    DWORD type = REG_NONE;
    if (!FCurrentKey || RegQueryValueExA(FCurrentKey, name.c_str(), nullptr, &type, nullptr,
                                         nullptr) != ERROR_SUCCESS)
        return rdUnknown;
    switch (type) {
    case REG_SZ:
        return rdString;
    case REG_EXPAND_SZ:
        return rdExpandString;
    case REG_DWORD:
        return rdInteger;
    case REG_BINARY:
        return rdBinary;
    }
    return rdUnknown;
}

int TRegistry::ReadInteger(const std::string& name) const {
    DWORD type = REG_NONE, value = 0, size = sizeof(value);
    // The size must come back as exactly four bytes. No open key, a missing value or a type other
    // than REG_DWORD all throw.
    if (!FCurrentKey ||
        RegQueryValueExA(FCurrentKey, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value),
                         &size) != ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof(value))
        throw ERegistryException("Invalid data type for '" + name + "'");
    return int(value);
}

std::string TRegistry::ReadString(const std::string& name) const {
    DWORD type = REG_NONE, size = 0;
    // The first query learns only the type and byte size. A missing value returns "" before the
    // type is checked.
    if (!FCurrentKey || RegQueryValueExA(FCurrentKey, name.c_str(), nullptr, &type, nullptr,
                                         &size) != ERROR_SUCCESS)
        return {};
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        throw ERegistryException("Invalid data type for '" + name + "'");
    // The extra byte keeps room for a terminator even when the stored text has none.
    std::vector<char> data(size + 1, '\0');
    if (RegQueryValueExA(FCurrentKey, name.c_str(), nullptr, &type,
                         reinterpret_cast<BYTE*>(data.data()), &size) != ERROR_SUCCESS)
        return {};
    // Clamped so the index stays inside the buffer whatever size the second query reports.
    data[std::min<size_t>(size, data.size() - 1)] = '\0';
    return data.data(); // up to the first NUL, whether the stored text ends with one or not
}

void TRegistry::Write(const std::string& name, DWORD type, const void* data, DWORD size) {
    if (!FCurrentKey || RegSetValueExA(FCurrentKey, name.c_str(), 0, type,
                                       static_cast<const BYTE*>(data), size) != ERROR_SUCCESS)
        throw ERegistryException("Failed to set data for '" + name + "'");
}

void TRegistry::WriteInteger(const std::string& name, int value) {
    // A negative int is stored by its bit pattern: -1 becomes 0xFFFFFFFF, and ReadInteger's int
    // cast turns it back into -1.
    const DWORD v = DWORD(value);
    Write(name, REG_DWORD, &v, sizeof(v));
}

void TRegistry::WriteString(const std::string& name, const std::string& value) {
    // The size counts the terminating NUL; for "ab" it is 3.
    Write(name, REG_SZ, value.c_str(), DWORD(value.size() + 1));
}
