/*
 * Turns steering-file texts into trimmed strings, lists and numbers, throwing BadValue with a
 * reason that quotes the offending text.
 */
#include "SteeringValues.h"

#include <charconv>
#include <cstdlib>
#include <sstream>

namespace standin {

std::string Trim(std::string_view s) {
    // Spaces, tabs and carriage returns are stripped, so CRLF files parse like LF files; all-blank
    // text becomes empty.
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return std::string(s.substr(first, s.find_last_not_of(" \t\r") - first + 1));
}

std::vector<std::string> SplitList(const std::string& value, char separator) {
    std::vector<std::string> items;
    if (value.empty()) return items;
    std::string item;
    std::istringstream in(value);
    while (std::getline(in, item, separator))
        items.push_back(Trim(item));
    return items;
}

int64_t WholeNumber(const std::string& text, int64_t low, int64_t high) {
    const bool negative = !text.empty() && text[0] == '-';
    const std::string_view digits = std::string_view(text).substr(negative ? 1 : 0);
    // Hex needs at least one digit after 0x, and the '-' is removed first, so -0x10 gives -16.
    const bool hex =
        digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
    const char* begin = digits.data() + (hex ? 2 : 0);
    const char* end = digits.data() + digits.size();
    uint64_t magnitude = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, magnitude, hex ? 16 : 10);
    // from_chars must consume every character, so '12a', '+5' and '0x' alone are refused.
    if (digits.empty() || begin == end || ec != std::errc() || ptr != end ||
        magnitude > uint64_t(INT64_MAX))
        throw BadValue{"'" + text + "' is not a whole number"};
    const int64_t value = negative ? -int64_t(magnitude) : int64_t(magnitude);
    if (value < low || value > high)
        throw BadValue{"'" + text + "' is outside " + std::to_string(low) + ".." +
                       std::to_string(high)};
    return value;
}

double RealNumber(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod must consume the whole text: leading whitespace is accepted, but anything trailing is
    // refused.
    if (text.empty() || *end != '\0') throw BadValue{"'" + text + "' is not a number"};
    return value;
}

} // namespace standin
