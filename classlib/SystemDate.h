// The system's date-time services: the clock, as UTC (the system time) or local time, and the
// user's locale's date-time texts for FormatDateTime.
#pragma once

#include "DateUtils.h"

#include <windows.h>

// A SYSTEMTIME as a TDateTime (date plus time of day).
TDateTime SystemTimeToDateTime(const SYSTEMTIME& t);
// The system time (UTC) and the local time now.
TDateTime NowUTC();
TDateTime NowLocal();

// The user's locale's separators, month and day names and morning/afternoon strings; a text
// the locale does not give keeps the TFormatSettings default.
TFormatSettings LocaleFormatSettings();
// The locale's time and date separators alone.
char LocaleTimeSeparator();
char LocaleDateSeparator();
