/*
 * Format walks the pattern one character at a time. It copies plain characters and takes one
 * argument for each specifier through the next lambda, which checks the argument's kind; any
 * mismatch throws EConvertError through BadFormat. Doubles are written by FormatFloat with a
 * fixed-point pattern built by DecimalsPattern. StrToInt64 reshapes the trimmed text before
 * std::from_chars reads it.
 */
#include "NumberText.h"

#include "SysUtils.h"

#include <charconv>
#include <string_view>

namespace {

[[noreturn]] void BadFormat(const std::string& pattern) {
    throw EConvertError("Format '" + pattern + "' invalid or incompatible with argument");
}

// The fixed-point pattern of FormatFloat with the given number of decimals.
std::string DecimalsPattern(int decimals) {
    // Example: 3 gives "0.000", and 0 gives "0" with no decimal point.
    return decimals == 0 ? std::string("0") : "0." + std::string(size_t(decimals), '0');
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

} // namespace

std::string Format(const std::string& Pattern, std::initializer_list<TFormatArg> Args) {
    std::string out;
    auto arg = Args.begin();
    // Throws when the arguments have run out or the next one is of another kind; otherwise it
    // returns that argument and moves past it.
    auto next = [&](TFormatArg::TKind kind) -> const TFormatArg& {
        if (arg == Args.end() || arg->Kind() != kind) BadFormat(Pattern);
        return *arg++;
    };
    for (size_t i = 0; i < Pattern.size(); ++i) {
        if (Pattern[i] != '%') {
            out += Pattern[i];
            continue;
        }
        // A lone '%' at the very end of the pattern raises.
        if (++i == Pattern.size()) BadFormat(Pattern);
        switch (Pattern[i]) {
        case '%':
            out += '%';
            break;
        case 's':
            out += next(TFormatArg::TKind::Text).Text();
            break;
        case 'd':
            out += IntToStr(next(TFormatArg::TKind::Integer).Integer());
            break;
        case 'f':
            out += FormatFloat(DecimalsPattern(2), next(TFormatArg::TKind::Float).Float());
            break;
        case '.': {
            int decimals = 0, digits = 0;
            // Reads every digit that follows, so "%.01f" gives decimals 1 with digits 2. No
            // digits, three or more digits, or no 'f' after them all raise.
            for (++i; i < Pattern.size() && Pattern[i] >= '0' && Pattern[i] <= '9'; ++i, ++digits)
                decimals = decimals * 10 + (Pattern[i] - '0');
            if (digits == 0 || digits > 2 || i == Pattern.size() || Pattern[i] != 'f')
                BadFormat(Pattern);
            out += FormatFloat(DecimalsPattern(decimals), next(TFormatArg::TKind::Float).Float());
            break;
        }
        default:
            BadFormat(Pattern);
        }
    }
    return out;
}

double StrToFloat(const std::string& s) {
    double v = 0;
    if (!TryStrToFloat(s, v))
        throw EConvertError("'" + s + "' is not a valid floating point value");
    return v;
}

int64_t StrToInt64(const std::string& s) {
    std::string_view in = Trimmed(s);
    std::string text; // the number in the form from_chars reads: an optional '-', then digits
    // from_chars takes no '+', so a leading '+' is dropped while a '-' is carried into text.
    if (!in.empty() && (in.front() == '+' || in.front() == '-')) {
        if (in.front() == '-') text += '-';
        in.remove_prefix(1);
    }
    text += in;
    int64_t v = 0;
    // Checked on the text after the sign. This rejects "", "-" and "+-5", although from_chars
    // would read "+-5" as -5 once the '+' is dropped.
    const bool digitFirst = !in.empty() && in.front() >= '0' && in.front() <= '9';
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // An out-of-range value sets ec, and trailing non-digits leave end short of the text's end.
    if (!digitFirst || ec != std::errc() || end != text.data() + text.size())
        throw EConvertError("'" + s + "' is not a valid integer value");
    return v;
}
