// The plug-in's identity query (sub-code 0x300 of its query callback).
#pragma once

#include <cstdint>
#include <string>

// Query 0x300: the `length` bytes at `text` are exactly the identity text (same length, same
// bytes, letter case counting). A null text or a negative length never matches.
bool IdentityQueryMatches(const char* text, intptr_t length, const std::string& identity);
