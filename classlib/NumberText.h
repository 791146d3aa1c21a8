// Numbers as the forms show and read them: Format for the few patterns the program writes, and
// the conversions of typed text that raise EConvertError with a clear message. Decimals use
// the user's separator (DecimalSeparator of SysUtils).
//
// Rounding rule, the one rule for every decimal the program shows: a double is taken as the
// shortest decimal that reads back as it, then rounded half away from zero to the places shown
// (-73.25 with one decimal is "-73.3", 0.15 is "0.2"); a result that rounds to zero has no sign.
#pragma once

#include "Exceptions.h"

#include <cstdint>
#include <initializer_list>
#include <string>

// One argument of Format: an integer, a double or a text.
class TFormatArg {
public:
    enum class TKind { Integer, Float, Text };
    TFormatArg(int v) : FKind(TKind::Integer), FInteger(v) {}
    TFormatArg(int64_t v) : FKind(TKind::Integer), FInteger(v) {}
    TFormatArg(double v) : FKind(TKind::Float), FFloat(v) {}
    TFormatArg(const char* v) : FKind(TKind::Text), FText(v) {}
    TFormatArg(std::string v) : FKind(TKind::Text), FText(std::move(v)) {}

    TKind Kind() const { return FKind; }
    int64_t Integer() const { return FInteger; }
    double Float() const { return FFloat; }
    const std::string& Text() const { return FText; }

private:
    TKind FKind;
    int64_t FInteger = 0;
    double FFloat = 0;
    std::string FText;
};

// Pattern with its specifiers replaced by the arguments in order: "%s" a text, "%d" an integer,
// "%.Nf" a double with N decimals (N of one or two digits, "%.01f" is one decimal; "%f" is two),
// "%%" a percent sign. A specifier without a fitting argument, of another kind, or one not
// listed here raises EConvertError.
std::string Format(const std::string& Pattern, std::initializer_list<TFormatArg> Args);

// s read as a floating-point number (TryStrToFloat); otherwise EConvertError
// "'<s>' is not a valid floating point value".
double StrToFloat(const std::string& s);

// s read as a signed 64-bit decimal integer (optional blanks around it, an optional sign, at
// least one digit); otherwise, also when out of range, EConvertError
// "'<s>' is not a valid integer value".
int64_t StrToInt64(const std::string& s);
