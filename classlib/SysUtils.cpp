#include "SysUtils.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <clocale>
#endif

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>

char LocaleDecimalSeparator() {
#ifdef _WIN32
    char buf[8] = {};
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buf, sizeof buf) > 1) return buf[0];
#else
    // Natively (the unit tests) the C library's current locale stands for the user's.
    const lconv* conv = std::localeconv();
    if (conv && conv->decimal_point && conv->decimal_point[0]) return conv->decimal_point[0];
#endif
    return '.';
}

char DecimalSeparator = LocaleDecimalSeparator();

std::string IntToStr(int64_t v) {
    return std::to_string(v);
}

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// s without the blanks at both ends.
std::string_view Trimmed(const std::string& s) {
    std::string_view v(s);
    while (!v.empty() && IsBlank(v.front()))
        v.remove_prefix(1);
    while (!v.empty() && IsBlank(v.back()))
        v.remove_suffix(1);
    return v;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

uint64_t PowerOfTen(int n) {
    uint64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Digits of v, zero-padded on the left to Width.
std::string Digits(uint64_t v, int Width) {
    std::string s = std::to_string(v);
    if (static_cast<int>(s.size()) < Width) s.insert(0, Width - s.size(), '0');
    return s;
}

} // namespace

int32_t StrToIntDef(const std::string& s, int32_t Default) {
    std::string_view v = Trimmed(s);
    // from_chars takes a "-" but no "+".
    if (!v.empty() && v.front() == '+') {
        v.remove_prefix(1);
        if (!v.empty() && v.front() == '-') return Default;
    }
    int32_t result = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), result);
    if (ec != std::errc() || end != v.data() + v.size()) return Default;
    return result;
}

std::string FloatToStr(double v) {
    if (v == 0) return "0";
    // d.dddddddddddddde+x: 15 significant digits, correctly rounded.
    std::array<char, 32> buf;
    auto res =
        std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::scientific, 14);
    std::string_view text(buf.data(), res.ptr - buf.data());
    const bool negative = text.front() == '-';
    if (negative) text.remove_prefix(1);
    const size_t e = text.find('e');
    int exponent = std::stoi(std::string(text.substr(e + 1)));
    std::string digits(1, text[0]);
    digits += text.substr(2, e - 2);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = negative ? "-" : "";
    if (exponent < -4 || exponent > 14) {
        out += digits[0];
        if (digits.size() > 1) out += DecimalSeparator + digits.substr(1);
        return out + "E" + std::to_string(exponent);
    }
    if (exponent < 0)
        return out + "0" + DecimalSeparator + std::string(-exponent - 1, '0') + digits;
    const size_t integerDigits = exponent + 1;
    if (digits.size() <= integerDigits)
        return out + digits + std::string(integerDigits - digits.size(), '0');
    return out + digits.substr(0, integerDigits) + DecimalSeparator + digits.substr(integerDigits);
}

bool TryStrToFloat(const std::string& s, double& v) {
    std::string_view in = Trimmed(s);
    std::string text; // the number in the form from_chars reads
    size_t i = 0;
    if (i < in.size() && (in[i] == '+' || in[i] == '-')) {
        if (in[i] == '-') text += '-';
        ++i;
    }
    int digits = 0;
    for (; i < in.size() && IsDigit(in[i]); ++i, ++digits)
        text += in[i];
    if (i < in.size() && in[i] == DecimalSeparator) {
        text += '.';
        for (++i; i < in.size() && IsDigit(in[i]); ++i, ++digits)
            text += in[i];
    }
    if (digits == 0) return false;
    if (i < in.size() && (in[i] == 'e' || in[i] == 'E')) {
        text += 'e';
        ++i;
        if (i < in.size() && (in[i] == '+' || in[i] == '-')) text += in[i++];
        const size_t first = i;
        for (; i < in.size() && IsDigit(in[i]); ++i)
            text += in[i];
        if (i == first) return false;
    }
    if (i != in.size()) return false;
    double result = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), result);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(result))
        return false;
    v = result;
    return true;
}

std::string FormatFloat(const std::string& Pattern, int64_t Mantissa, int Scale) {
    if (Scale < 0 || Scale > 18) throw std::invalid_argument("FormatFloat: scale out of range");
    // "0" or "0." followed by zeros and then hashes.
    size_t i = 0;
    if (Pattern.empty() || Pattern[i++] != '0')
        throw std::invalid_argument("FormatFloat: " + Pattern);
    int minDecimals = 0, maxDecimals = 0;
    if (i < Pattern.size()) {
        if (Pattern[i++] != '.') throw std::invalid_argument("FormatFloat: " + Pattern);
        for (; i < Pattern.size() && Pattern[i] == '0'; ++i)
            ++minDecimals;
        maxDecimals = minDecimals;
        for (; i < Pattern.size() && Pattern[i] == '#'; ++i)
            ++maxDecimals;
        if (i != Pattern.size() || maxDecimals == 0 || maxDecimals > 18)
            throw std::invalid_argument("FormatFloat: " + Pattern);
    }

    const bool negative = Mantissa < 0;
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(Mantissa) : Mantissa;
    // magnitude / 10^Scale as a count of units of the pattern's last place.
    if (Scale > maxDecimals) {
        const uint64_t divisor = PowerOfTen(Scale - maxDecimals);
        const uint64_t rest = magnitude % divisor;
        magnitude = magnitude / divisor + (rest >= divisor - rest ? 1 : 0);
    }
    const int places = Scale > maxDecimals ? maxDecimals : Scale;
    const uint64_t unit = PowerOfTen(places);
    std::string fraction =
        Digits(magnitude % unit, places) + std::string(maxDecimals - places, '0');
    while (static_cast<int>(fraction.size()) > minDecimals && fraction.back() == '0')
        fraction.pop_back();

    std::string out = negative && magnitude != 0 ? "-" : "";
    out += std::to_string(magnitude / unit);
    if (!fraction.empty()) out += DecimalSeparator + fraction;
    return out;
}
