// The program's reading and writing of registry values: a key that is not open reads nothing
// and writes nothing, a value of another type counts as absent, and a failed write is not an
// error (nothing the program does depends on it).
#pragma once

#include "Registry.h"

#include <cstdint>
#include <optional>
#include <string>

std::optional<int32_t> ReadStoredInteger(const TRegistry& registry, const std::string& name);
std::optional<std::string> ReadStoredString(const TRegistry& registry, const std::string& name);
void WriteStoredInteger(TRegistry& registry, const std::string& name, int32_t value);
