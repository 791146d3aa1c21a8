/*
 * Wraps TRegistry so that no registry failure reaches the caller: each function first requires an
 * open key, reads only values stored with the matching type, and turns an ERegistryException into
 * an empty result or a skipped write.
 */
#include "RegistryValues.h"

std::optional<int32_t> ReadStoredInteger(const TRegistry& registry, const std::string& name) {
    if (!registry.CurrentKey() || registry.GetDataType(name) != rdInteger) return std::nullopt;
    try {
        return registry.ReadInteger(name);
    } catch (const ERegistryException&) {
        return std::nullopt;
    }
}

std::optional<std::string> ReadStoredString(const TRegistry& registry, const std::string& name) {
    const TRegDataType type = registry.GetDataType(name);
    // Plain and expandable strings are both accepted; any other stored type reads as absent.
    if (!registry.CurrentKey() || (type != rdString && type != rdExpandString)) return std::nullopt;
    try {
        return registry.ReadString(name);
    } catch (const ERegistryException&) {
        return std::nullopt;
    }
}

void WriteStoredInteger(TRegistry& registry, const std::string& name, int32_t value) {
    if (!registry.CurrentKey()) return;
    try {
        registry.WriteInteger(name, value);
    } catch (const ERegistryException&) {
        // A key that refuses the value keeps its old one.
    }
}
