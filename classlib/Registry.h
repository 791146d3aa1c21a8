// TRegistry: one open key of the registry under a root key (HKEY_CURRENT_USER by default),
// its values read and written by name.
#pragma once

#include "Classes.h"

#include <string>

enum TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

class ERegistryException : public Exception {
public:
    using Exception::Exception;
};

class TRegistry : public TObject {
public:
    TRegistry() = default;
    ~TRegistry() override { CloseKey(); }
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    HKEY RootKey() const { return FRootKey; }
    // Closes the open key first.
    void SetRootKey(HKEY value);
    HKEY CurrentKey() const { return FCurrentKey; }

    // Opens `key` under the root key for reading and writing, creating it when `canCreate`;
    // False when that fails (the previous key stays closed).
    bool OpenKey(const std::string& key, bool canCreate);
    // Opens an existing key for reading only.
    bool OpenKeyReadOnly(const std::string& key);
    void CloseKey();

    // Whether the open key has a value of that name, whatever its type.
    bool ValueExists(const std::string& name) const;
    // The type of a value; rdUnknown when it is absent (or no key is open).
    TRegDataType GetDataType(const std::string& name) const;
    // A 32-bit integer value. A value that is absent or of another type (test first with
    // GetDataType(name) == rdInteger) raises ERegistryException.
    int ReadInteger(const std::string& name) const;
    void WriteInteger(const std::string& name, int value);
    // A text value; "" when absent. A value of another type raises ERegistryException.
    std::string ReadString(const std::string& name) const;
    void WriteString(const std::string& name, const std::string& value);

private:
    bool Open(const std::string& key, bool canCreate, REGSAM access);
    void Write(const std::string& name, DWORD type, const void* data, DWORD size);
    HKEY FRootKey = HKEY_CURRENT_USER;
    HKEY FCurrentKey = nullptr;
};
