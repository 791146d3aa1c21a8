#pragma once
// Reading the values of the steering file: trimmed texts, lists, whole and real numbers. A bad
// value throws BadValue with the reason; the caller adds the line and the key.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

struct BadValue {
    std::string reason;
};

std::string Trim(std::string_view s);

// Items between separators, each trimmed; an empty text gives no item.
std::vector<std::string> SplitList(const std::string& value, char separator);

// A decimal or 0x-hexadecimal whole number within low..high (hex may carry a leading '-').
int64_t WholeNumber(const std::string& text, int64_t low, int64_t high);

double RealNumber(const std::string& text);

} // namespace standin
