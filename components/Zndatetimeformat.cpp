/*
 * Builds the format string by indexing the token tables with enumeration ordinals, so each table
 * must follow the order of its enumeration. The separators are quoted before the pieces are
 * joined. The line count and the text top place the lines inside a rectangle.
 */
#include "Zndatetimeformat.h"

namespace {

const char* const DayTokens[] = {"", "d", "dd"};
const char* const MonthTokens[] = {"", "m", "mm", "mmm", "mmmm"};
const char* const YearTokens[] = {"", "yy", "yyyy"};
const char* const HourTokens[] = {"", "h", "hh"};
const char* const MinuteTokens[] = {"", "n", "nn"};
const char* const SecondTokens[] = {"", "s", "ss"};
const char* const AMPMTokens[] = {"", "am/pm", "a/p", "ampm"};
const char* const DayOfWeekTokens[] = {"", "ddd", "dddd"};

// Three pieces, each the separator and its token when the token is not empty, joined; the
// first separator dropped.
std::string Part(const std::string& separator, const char* a, const char* b, const char* c) {
    std::string s;
    for (const char* token : {a, b, c})
        if (*token) s += separator + token;
    // Example: with only minutes and seconds, s is ":nn:ss", and cutting the leading ":" leaves
    // "nn:ss".
    if (!separator.empty() && s.compare(0, separator.size(), separator) == 0)
        s.erase(0, separator.size());
    return s;
}

} // namespace

std::string QuoteSeparator(const std::string& Separator) {
    std::string out;
    for (char c : Separator) {
        if (c == ':' || c == '/')
            out += c;
        else if (c == '"')
            out += "'\"'";
        else
            out += std::string("\"") + c + "\"";
    }
    // Adjacent quoted characters read the same as one quoted run.
    for (size_t i; (i = out.find("\"\"")) != std::string::npos;)
        out.erase(i, 2);
    return out;
}

std::string BuildFormatStr(const TDateTimeFormats& f) {
    const std::string time = Part(QuoteSeparator(f.SeparatorTime), HourTokens[f.Hour],
                                  MinuteTokens[f.Minute], SecondTokens[f.Second]) +
                             AMPMTokens[f.AMPM];
    const std::string date = Part(QuoteSeparator(f.SeparatorDate), DayTokens[f.Day],
                                  MonthTokens[f.Month], YearTokens[f.Year]);
    const std::string line = f.Multiline ? "\r\n" : " ";
    std::string s;
    if (f.DayOfWeek != dowfNone) s += line + DayOfWeekTokens[f.DayOfWeek];
    if (!time.empty()) s += line + time;
    if (!date.empty()) s += line + date;
    if (s.compare(0, line.size(), line) == 0) s.erase(0, line.size());
    return s;
}

int DateTimeLineCount(const TDateTimeFormats& f) {
    return (f.DayOfWeek != dowfNone) + (f.Day != dfNone || f.Month != mfNone || f.Year != yfNone) +
           (f.Hour != hfNone || f.Minute != nfNone || f.Second != sfNone);
}

int MultilineTextTop(int Top, int Bottom, TLinesPlace Place, int Lines, int CharHeight,
                     int ExternalLeading) {
    if (Lines <= 0) return Top;
    const int h = Lines * CharHeight + (Lines - 1) * ExternalLeading;
    const int height = Bottom - Top;
    if (h >= height) return Top;
    // Example: rows 0..100 with 3 lines of 16 and leading 2 give h = 52, so the centred top is 50
    // - 26 = 24 and the bottom top is 48.
    if (Place == TLinesPlace::Center) return Top + height / 2 - h / 2;
    if (Place == TLinesPlace::Bottom) return Bottom - h;
    return Top;
}
