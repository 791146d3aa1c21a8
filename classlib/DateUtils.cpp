/*
 * Converts between calendar dates, times of day and TDateTime values, and writes them as text.
 * DayNumber counts days from 1 January of year 1, and subtracting DateDelta, that count for 30
 * December 1899, makes that day 0; the time is the fraction of a day, in milliseconds.
 * DecodeDateTime reverses this by searching forward for the year and month. FormatDateTime decodes
 * once, then scans its format left to right, trying quotes, separators, am/pm tokens and letter
 * runs in that order.
 */
#include "DateUtils.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

namespace {

bool IsLeapYear(int y) {
    return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
}

// Month must be 1 to 12, since the table is indexed from 0; only February depends on the year.
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeapYear(y) ? 29 : days[m - 1];
}

// Day number of a date counted from 1 January of year 1 (that day is 1).
int64_t DayNumber(int y, int m, int d) {
    int64_t n = d;
    for (int i = 1; i < m; ++i)
        n += DaysInMonth(y, i);
    // Adds 365 days per earlier year plus one per leap year among them: every fourth, less
    // centuries not divisible by 400. DayNumber(2, 1, 1) is 1 + 365 = 366.
    const int64_t py = y - 1;
    return n + py * 365 + py / 4 - py / 100 + py / 400;
}

// TDateTime 0 is 30 December 1899.
const int64_t DateDelta = DayNumber(1899, 12, 30);

std::string TwoDigits(int v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}

// Only s is lowered, so token must be written in lowercase; running past the end of s is no match.
bool StartsWithNoCase(const std::string& s, size_t at, const char* token) {
    for (size_t i = 0; token[i]; ++i)
        if (at + i >= s.size() || std::tolower(static_cast<unsigned char>(s[at + i])) != token[i])
            return false;
    return true;
}

// Length of the run of letter c (either case) at `at`.
size_t RunLength(const std::string& s, size_t at, char c) {
    size_t n = 0;
    while (at + n < s.size() && std::tolower(static_cast<unsigned char>(s[at + n])) == c)
        ++n;
    return n;
}

// An am/pm token at `at`: its length, or 0.
size_t AmPmToken(const std::string& s, size_t at) {
    if (StartsWithNoCase(s, at, "am/pm")) return 5;
    if (StartsWithNoCase(s, at, "a/p")) return 3;
    if (StartsWithNoCase(s, at, "ampm")) return 4;
    return 0;
}

// Whether Format holds an am/pm token outside quotes (then hours are on the 12-hour clock).
bool UsesTwelveHours(const std::string& f) {
    for (size_t i = 0; i < f.size(); ++i) {
        if (f[i] == '"' || f[i] == '\'') {
            const size_t close = f.find(f[i], i + 1);
            // An unclosed quote takes the rest of the format as literal text, as FormatDateTime
            // copies it, so no token can follow.
            if (close == std::string::npos) return false;
            i = close;
        } else if (AmPmToken(f, i)) {
            return true;
        }
    }
    return false;
}

// "am"/"pm" or "a"/"p" with each letter in the case of the token's letter at that place.
std::string CasedMarker(const std::string& f, size_t at, size_t length, bool pm) {
    // The letters of the token: "am" at 0..1, "pm" at 3..4 (am/pm); "a" at 0, "p" at 2 (a/p).
    std::string out;
    // For "AM/pm" the am form is "AM" and the pm form "pm"; for "A/P" at 14:00 the result is "P".
    if (length == 5)
        out = pm ? f.substr(at + 3, 2) : f.substr(at, 2);
    else
        out = pm ? f.substr(at + 2, 1) : f.substr(at, 1);
    return out;
}

} // namespace

bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Result) {
    if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1 ||
        Day > DaysInMonth(Year, Month))
        return false;
    // 1 January 1900 is day number 693596 and DateDelta 693594, so it encodes as 2.
    Result = static_cast<TDateTime>(DayNumber(Year, Month, Day) - DateDelta);
    return true;
}

bool TryEncodeTime(int Hour, int Min, int Sec, int MSec, TDateTime& Result) {
    if (Hour < 0 || Hour > 23 || Min < 0 || Min > 59 || Sec < 0 || Sec > 59 || MSec < 0 ||
        MSec > 999)
        return false;
    // 12:30:00.000 is 45,000,000 ms; divided by a day's 86,400,000 ms it gives about 0.5208.
    Result = ((Hour * 60 + Min) * 60 + Sec) * 1000.0 + MSec;
    Result /= 86400000.0;
    return true;
}

TDateTime EncodeDate(int Year, int Month, int Day) {
    TDateTime r;
    if (!TryEncodeDate(Year, Month, Day, r))
        throw std::invalid_argument("Invalid argument to date encode");
    return r;
}

TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec) {
    TDateTime r;
    if (!TryEncodeTime(Hour, Min, Sec, MSec, r))
        throw std::invalid_argument("Invalid argument to time encode");
    return r;
}

TDateParts DecodeDateTime(TDateTime Value) {
    // The whole part is the date; the fraction, taken without its sign, the time of day
    // (-1.25 is 29 December 1899, 06:00).
    int64_t day = static_cast<int64_t>(std::trunc(Value));
    int64_t ms = std::llround(std::fabs(Value - static_cast<double>(day)) * 86400000.0);
    // A fraction just under a whole day rounds up to 86,400,000 ms; it becomes midnight of the
    // next day, away from zero for negative values.
    if (ms >= 86400000) {
        ms -= 86400000;
        day += Value < 0 ? -1 : 1;
    }
    TDateParts p{};
    int64_t n = day + DateDelta; // day number from 1 January of year 1
    // No year has more than 366 days, so this first guess never lies past the real year, and the
    // loop only steps forward. For day number 693594 it guesses 1896 and stops at 1899.
    int y = static_cast<int>((n - 1) / 366) + 1;
    while (DayNumber(y + 1, 1, 1) <= n)
        ++y;
    int m = 1;
    while (m < 12 && DayNumber(y, m + 1, 1) <= n)
        ++m;
    p.Year = y;
    p.Month = m;
    p.Day = static_cast<int>(n - DayNumber(y, m, 1) + 1);
    // 1 January of year 1 was a Monday.
    p.DayOfWeek = static_cast<int>(n % 7) + 1;
    p.MSec = static_cast<int>(ms % 1000);
    p.Sec = static_cast<int>(ms / 1000 % 60);
    p.Min = static_cast<int>(ms / 60000 % 60);
    p.Hour = static_cast<int>(ms / 3600000);
    return p;
}

std::string FormatDateTime(const std::string& f, TDateTime Value, const TFormatSettings& fs) {
    const TDateParts p = DecodeDateTime(Value);
    // Decided once for the whole format, so an am/pm token anywhere, even after the hour, switches
    // every hour to the 12-hour clock.
    const bool twelve = UsesTwelveHours(f);
    const bool pm = p.Hour >= 12;
    std::string out;
    for (size_t i = 0; i < f.size();) {
        const char c = f[i];
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (c == '"' || c == '\'') {
            const size_t close = f.find(c, i + 1);
            const size_t end = close == std::string::npos ? f.size() : close;
            out += f.substr(i + 1, end - i - 1);
            i = end + 1;
        } else if (c == ':') {
            out += fs.TimeSeparator;
            ++i;
        } else if (c == '/') {
            out += fs.DateSeparator;
            ++i;
        } else if (const size_t ampm = AmPmToken(f, i)) {
            out +=
                ampm == 4 ? (pm ? fs.TimePMString : fs.TimeAMString) : CasedMarker(f, i, ampm, pm);
            i += ampm;
        } else if (lower == 'd') {
            // Runs longer than four split: "ddddd" is the long day name, then the day number.
            const size_t n = std::min<size_t>(RunLength(f, i, 'd'), 4);
            if (n == 1) out += std::to_string(p.Day);
            if (n == 2) out += TwoDigits(p.Day);
            if (n == 3) out += fs.ShortDayNames[p.DayOfWeek - 1];
            if (n == 4) out += fs.LongDayNames[p.DayOfWeek - 1];
            i += n;
        } else if (lower == 'm') {
            const size_t n = std::min<size_t>(RunLength(f, i, 'm'), 4);
            if (n == 1) out += std::to_string(p.Month);
            if (n == 2) out += TwoDigits(p.Month);
            if (n == 3) out += fs.ShortMonthNames[p.Month - 1];
            if (n == 4) out += fs.LongMonthNames[p.Month - 1];
            i += n;
        } else if (lower == 'y' && RunLength(f, i, 'y') >= 4) {
            const std::string year = std::to_string(p.Year);
            // Pads to four digits: year 5 gives "0005".
            out += std::string(year.size() < 4 ? 4 - year.size() : 0, '0') + year;
            i += 4;
        } else if (lower == 'y' && RunLength(f, i, 'y') >= 2) {
            out += TwoDigits(p.Year % 100);
            i += 2;
        } else if (lower == 'h' || lower == 'n' || lower == 's') {
            const size_t n = std::min<size_t>(RunLength(f, i, lower), 2);
            int v = lower == 'n' ? p.Min : lower == 's' ? p.Sec : p.Hour;
            // 0 and 12 both show as 12, and 13 shows as 1.
            if (lower == 'h' && twelve) v = v % 12 == 0 ? 12 : v % 12;
            out += n == 2 ? TwoDigits(v) : std::to_string(v);
            i += n;
        } else {
            // Every other character, a single "y" included, is copied as it is.
            out += c;
            ++i;
        }
    }
    return out;
}
