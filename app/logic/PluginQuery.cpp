#include "PluginQuery.h"

#include <cstring>

bool IdentityQueryMatches(const char* text, intptr_t length, const std::string& identity) {
    // The length is checked first, so memcmp reads exactly identity.size() bytes from each side.
    if (!text || length < 0 || static_cast<size_t>(length) != identity.size()) return false;
    return std::memcmp(text, identity.data(), identity.size()) == 0;
}
