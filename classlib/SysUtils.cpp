/*
 * Converts between numbers and their texts using the user's decimal separator, and also converts
 * UTF-8 to UTF-16 and handles file names. Parsing rewrites the input into the '.'-based form that
 * std::from_chars reads. Writing splits std::to_chars scientific text into a digit string and an
 * exponent. The fixed-point writer turns either a scaled integer or a double into a TDecimal, then
 * rounds it and lays it out by a parsed TFloatPattern. DecimalSeparator is read at every call, so
 * assigning it changes all later parses and writes.
 */
#include "SysUtils.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <clocale>
#endif

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>

char LocaleDecimalSeparator() {
#ifdef _WIN32
    char buf[8] = {};
    // GetLocaleInfoA counts the terminating null, so a result above 1 means a non-empty text; only
    // its first character is used.
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buf, sizeof buf) > 1) return buf[0];
#else
    // Natively (the unit tests) the C library's current locale stands for the user's.
    const lconv* conv = std::localeconv();
    if (conv && conv->decimal_point && conv->decimal_point[0]) return conv->decimal_point[0];
#endif
    return '.';
}

// Read once during static initialisation; after that it changes only when the program assigns it.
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
    // Only spaces and tabs are trimmed, so a newline or other whitespace stays and makes the
    // parsers below refuse the text.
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

} // namespace

int32_t StrToIntDef(const std::string& s, int32_t Default) {
    std::string_view v = Trimmed(s);
    // from_chars takes a "-" but no "+".
    if (!v.empty() && v.front() == '+') {
        v.remove_prefix(1);
        // "+-5" is refused here; after the "+" is removed, from_chars would otherwise read it as
        // -5.
        if (!v.empty() && v.front() == '-') return Default;
    }
    int32_t result = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), result);
    // A value outside the int32_t range, trailing text such as "12a", and an empty or all-blank s
    // all give Default.
    if (ec != std::errc() || end != v.data() + v.size()) return Default;
    return result;
}

std::string FloatToStr(double v) {
    // Both zeros return here, so -0.0 writes "0" without a sign.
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
    // Example 1234.5: exponent 3, digits "12345", so 4 digits go before the separator, giving
    // "1234.5"; 999999999999999.9 rounds to 1.00000000000000e+15 and is written "1E15".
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
    // The separator becomes '.' because from_chars always reads '.'; with DecimalSeparator ',' the
    // input "1,5" becomes "1.5".
    if (i < in.size() && in[i] == DecimalSeparator) {
        text += '.';
        for (++i; i < in.size() && IsDigit(in[i]); ++i, ++digits)
            text += in[i];
    }
    // digits counts integer and decimal digits together, so ".5" and "5." pass but "." and "-e3"
    // do not.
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
    // A value beyond the double range fails in from_chars or in the isfinite test; on any failure
    // v is left unchanged.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(result))
        return false;
    v = result;
    return true;
}

namespace {

// A fixed-point pattern: its integer digits always written, and its decimals.
struct TFloatPattern {
    int MinInteger = 0, MinDecimals = 0, MaxDecimals = 0;
};

// Example "0.00#": the '0' before the point gives MinInteger 1, the two '0's after it give
// MinDecimals 2, and the '#' raises MaxDecimals to 3.
TFloatPattern ParsePattern(const std::string& Pattern) {
    TFloatPattern p;
    size_t i = 0;
    for (; i < Pattern.size() && (Pattern[i] == '0' || Pattern[i] == '#'); ++i)
        p.MinInteger += Pattern[i] == '0';
    if (i < Pattern.size() && Pattern[i] == '.') {
        for (++i; i < Pattern.size() && Pattern[i] == '0'; ++i)
            ++p.MinDecimals;
        p.MaxDecimals = p.MinDecimals;
        for (; i < Pattern.size() && Pattern[i] == '#'; ++i)
            ++p.MaxDecimals;
    }
    if (Pattern.empty() || i != Pattern.size())
        throw std::invalid_argument("FormatFloat: " + Pattern);
    return p;
}

// A decimal value: Digits (no leading zeros) with the decimal point after the first Point of
// them (Point may lie before the first or after the last digit).
struct TDecimal {
    bool Negative = false;
    std::string Digits;
    long Point = 0;
};

// The digit at place i, counted from the first digit; zeros outside the digits.
char DigitAt(const TDecimal& d, long i) {
    return i >= 0 && i < static_cast<long>(d.Digits.size()) ? d.Digits[i] : '0';
}

std::string WriteDecimal(const TDecimal& d, const TFloatPattern& p) {
    // Round half away from zero to MaxDecimals places: keep the digits before place `keep`.
    const long keep = d.Point + p.MaxDecimals;
    std::string kept; // the digits from the first integer place to the last decimal place
    // Starting at min(0, Point) writes the leading zeros of a value below 1, so kept has at least
    // MaxDecimals digits and the substr calls below stay in range.
    const long first = std::min(0L, d.Point);
    for (long i = first; i < keep; ++i)
        kept += DigitAt(d, i);
    // Only the first dropped digit decides, and 9s carry: 9.96 with "0.0" keeps "99", which rounds
    // to "100" and is written "10.0".
    if (DigitAt(d, keep) >= '5') {
        long i = static_cast<long>(kept.size()) - 1;
        for (; i >= 0 && kept[i] == '9'; --i)
            kept[i] = '0';
        if (i >= 0)
            ++kept[i];
        else
            kept.insert(0, "1");
    }
    std::string integer = kept.substr(0, kept.size() - p.MaxDecimals);
    std::string fraction = kept.substr(kept.size() - p.MaxDecimals);
    // For 0.005 with "0.##", kept rounds from "00" to "01" and integer is empty here; MinInteger
    // then supplies the "0" of "0.01".
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
    if (static_cast<int>(integer.size()) < p.MinInteger)
        integer.insert(0, p.MinInteger - integer.size(), '0');
    while (static_cast<int>(fraction.size()) > p.MinDecimals && fraction.back() == '0')
        fraction.pop_back();
    // When every kept digit is zero the sign is dropped, so -0.004 with "0.00" gives "0.00".
    const bool zero = kept.find_first_not_of('0') == std::string::npos;
    std::string out = d.Negative && !zero ? "-" : "";
    out += integer;
    if (!fraction.empty()) out += DecimalSeparator + fraction;
    return out;
}

} // namespace

std::string FormatFloat(const std::string& Pattern, int64_t Mantissa, int Scale) {
    if (Scale < 0 || Scale > 18) throw std::invalid_argument("FormatFloat: scale out of range");
    const TFloatPattern p = ParsePattern(Pattern);
    TDecimal d;
    d.Negative = Mantissa < 0;
    // Negating in unsigned arithmetic also handles INT64_MIN, whose magnitude does not fit in
    // int64_t.
    const uint64_t magnitude = d.Negative ? 0 - static_cast<uint64_t>(Mantissa) : Mantissa;
    d.Digits = std::to_string(magnitude);
    d.Point = static_cast<long>(d.Digits.size()) - Scale;
    return WriteDecimal(d, p);
}

std::string FormatFloat(const std::string& Pattern, double v) {
    const TFloatPattern p = ParsePattern(Pattern);
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
    TDecimal d;
    d.Negative = std::signbit(v);
    // Zero leaves Digits empty, so only zeros are written, and -0.0 gets no sign.
    if (v == 0) return WriteDecimal(d, p);
    // d.ddde+x: the shortest digits that read back as v.
    std::array<char, 40> buf;
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(v),
                             std::chars_format::scientific);
    std::string_view text(buf.data(), res.ptr - buf.data());
    const size_t e = text.find('e');
    d.Digits = std::string(1, text[0]);
    if (e > 1) d.Digits += text.substr(2, e - 2);
    // Point is the exponent plus 1: "1.5e-01" for 0.15 gives Digits "15" and Point 0.
    d.Point = std::stol(std::string(text.substr(e + 1))) + 1;
    return WriteDecimal(d, p);
}

std::wstring Utf8ToWide(const std::string& text) {
    std::wstring out;
    size_t i = 0;
    auto continuation = [&](size_t at) {
        return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
    };
    while (i < text.size()) {
        const unsigned char c = text[i];
        // The default for a bad lead byte or a missing continuation byte: that one byte becomes
        // U+FFFD and decoding resumes at the next byte.
        uint32_t code = 0xFFFD;
        size_t length = 1;
        if (c < 0x80) {
            code = c;
        } else if (c >= 0xC2 && c < 0xE0 && continuation(i + 1)) {
            code = ((c & 0x1Fu) << 6) | (text[i + 1] & 0x3F);
            length = 2;
        } else if (c >= 0xE0 && c < 0xF0 && continuation(i + 1) && continuation(i + 2)) {
            code = ((c & 0x0Fu) << 12) | ((text[i + 1] & 0x3Fu) << 6) | (text[i + 2] & 0x3F);
            length = 3;
            // Overlong forms below U+0800 and surrogate values become U+FFFD, and all three bytes
            // are consumed.
            if (code < 0x800 || (code >= 0xD800 && code < 0xE000)) code = 0xFFFD;
        } else if (c >= 0xF0 && c < 0xF5 && continuation(i + 1) && continuation(i + 2) &&
                   continuation(i + 3)) {
            code = ((c & 0x07u) << 18) | ((text[i + 1] & 0x3Fu) << 12) |
                   ((text[i + 2] & 0x3Fu) << 6) | (text[i + 3] & 0x3F);
            length = 4;
            if (code < 0x10000 || code > 0x10FFFF) code = 0xFFFD;
        }
        // Example U+1F600: minus 0x10000 gives 0xF600, which splits into the pair 0xD83D, 0xDE00.
        if (code >= 0x10000) {
            out += static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10));
            out += static_cast<wchar_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            out += static_cast<wchar_t>(code);
        }
        i += length;
    }
    return out;
}

std::string ExtractFilePath(const std::string& fileName) {
    const size_t separator = fileName.find_last_of("\\/");
    return separator == std::string::npos ? std::string() : fileName.substr(0, separator + 1);
}

#ifdef _WIN32
bool FileExists(const std::string& path) {
    if (path.empty()) return false;
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}
#endif
