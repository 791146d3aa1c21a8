// Number texts: integers, the general floating-point text, fixed-point patterns of a decimal
// value and the parse of a typed number, all with the user's decimal separator; UTF-8 to UTF-16;
// the folder of a file name and whether a file exists.
#pragma once

#include <cstdint>
#include <string>

// The decimal separator every routine here writes and reads. Initialised from the user's locale
// (LOCALE_SDECIMAL) when the program starts; a program or a test may assign it.
extern char DecimalSeparator;

// Reads the user's decimal separator from the locale ('.' when the locale gives none).
char LocaleDecimalSeparator();

// The signed decimal text of v.
std::string IntToStr(int64_t v);

// s read as a signed 32-bit decimal integer (optional blanks around it, an optional sign,
// at least one digit); Default when s is anything else or out of range.
int32_t StrToIntDef(const std::string& s, int32_t Default);

// The general text of v: v rounded to 15 significant digits, trailing zeros dropped; fixed point
// while 0.0001 <= |v| < 1E15, otherwise scientific ("1E-5", "1.5E20").
std::string FloatToStr(double v);

// s read as a floating-point number: optional blanks around it, an optional sign, digits with at
// most one DecimalSeparator (at least one digit), an optional exponent ("E" or "e", optional
// sign, digits). False for anything else and for a value that is not finite as a double.
bool TryStrToFloat(const std::string& s, double& v);

// Fixed-point patterns: digits "0" (always written) and "#" (written only when significant),
// with at most one "." for the decimal separator, written only when a decimal follows it
// ("0.####", "###", "00", "0.0", "0.", "0.00#"). The value is rounded half away from zero to the
// pattern's last place; a result that rounds to zero has no sign ("###" then gives nothing).
// Throws std::invalid_argument for any other pattern (a "0" after a "#" among the decimals).

// The exact decimal value Mantissa / 10^Scale (Scale 0 to 18) written by Pattern.
std::string FormatFloat(const std::string& Pattern, int64_t Mantissa, int Scale);

// v written by Pattern. v is taken as the shortest decimal that reads back as v (0.15 is 0.15,
// so "0.0" gives 0.2). A value that is not finite gives "NAN", "INF" or "-INF".
std::string FormatFloat(const std::string& Pattern, double v);

// UTF-8 text as UTF-16 for the wide text functions; an invalid byte becomes U+FFFD.
std::wstring Utf8ToWide(const std::string& text);

// The folder part of a file name: up to and including its last '\\' or '/'; empty without one.
std::string ExtractFilePath(const std::string& fileName);

#ifdef _WIN32
// Whether `path` names an existing file (a folder is not one).
bool FileExists(const std::string& path);
#endif
