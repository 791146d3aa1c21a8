/*
 * Reads date-times from the system clock and date-time texts from the user's locale. Each text
 * passes through LocaleText, which falls back to a given default, so LocaleFormatSettings starts
 * from the TFormatSettings defaults and replaces each one the locale gives.
 */
#include "SystemDate.h"

namespace {

// The locale's text for `type`, or `fallback` when it gives none.
std::string LocaleText(LCTYPE type, const std::string& fallback) {
    char buf[128] = {};
    // A result above 1 means a non-empty text, because the count includes the terminating null.
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, type, buf, sizeof buf) > 1) return buf;
    return fallback;
}

char LocaleChar(LCTYPE type, char fallback) {
    const std::string s = LocaleText(type, std::string(1, fallback));
    return s.empty() ? fallback : s[0];
}

} // namespace

TDateTime SystemTimeToDateTime(const SYSTEMTIME& t) {
    return EncodeDate(t.wYear, t.wMonth, t.wDay) +
           EncodeTime(t.wHour, t.wMinute, t.wSecond, t.wMilliseconds);
}

TDateTime NowUTC() {
    SYSTEMTIME t;
    GetSystemTime(&t);
    return SystemTimeToDateTime(t);
}

TDateTime NowLocal() {
    SYSTEMTIME t;
    GetLocalTime(&t);
    return SystemTimeToDateTime(t);
}

char LocaleTimeSeparator() {
    return LocaleChar(LOCALE_STIME, ':');
}

char LocaleDateSeparator() {
    return LocaleChar(LOCALE_SDATE, '/');
}

TFormatSettings LocaleFormatSettings() {
    TFormatSettings fs;
    fs.TimeSeparator = LocaleTimeSeparator();
    fs.DateSeparator = LocaleDateSeparator();
    for (int i = 0; i < 12; ++i) {
        // Adding i relies on the twelve month-name constants following one another.
        fs.ShortMonthNames[i] = LocaleText(LOCALE_SABBREVMONTHNAME1 + i, fs.ShortMonthNames[i]);
        fs.LongMonthNames[i] = LocaleText(LOCALE_SMONTHNAME1 + i, fs.LongMonthNames[i]);
    }
    // The locale counts the days from Monday (1) to Sunday (7); the settings from Sunday.
    for (int i = 0; i < 7; ++i) {
        // Example: i 0 (Sunday) reads the seventh locale day, and i 1 (Monday) reads the first.
        const int fromMonday = (i + 6) % 7;
        fs.ShortDayNames[i] = LocaleText(LOCALE_SABBREVDAYNAME1 + fromMonday, fs.ShortDayNames[i]);
        fs.LongDayNames[i] = LocaleText(LOCALE_SDAYNAME1 + fromMonday, fs.LongDayNames[i]);
    }
    fs.TimeAMString = LocaleText(LOCALE_S1159, fs.TimeAMString);
    fs.TimePMString = LocaleText(LOCALE_S2359, fs.TimePMString);
    return fs;
}
