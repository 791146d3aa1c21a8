// Date and time values and their text: TDateTime (days since 30 December 1899, the fraction
// the time of day), EncodeDate/EncodeTime and their inverses, and FormatDateTime over the
// locale's date-time texts, which are given as a TFormatSettings (see SystemDate.h for the
// user's).
#pragma once

#include <array>
#include <cstdint>
#include <string>

using TDateTime = double;

// The date-time texts of a locale.
struct TFormatSettings {
    char DateSeparator = '/';
    char TimeSeparator = ':';
    std::array<std::string, 12> ShortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::array<std::string, 12> LongMonthNames{"January",   "February", "March",    "April",
                                               "May",       "June",     "July",     "August",
                                               "September", "October",  "November", "December"};
    // Sunday first.
    std::array<std::string, 7> ShortDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    std::array<std::string, 7> LongDayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                            "Thursday", "Friday", "Saturday"};
    std::string TimeAMString = "AM";
    std::string TimePMString = "PM";
};

// False (and Result untouched) for a date that does not exist (year 1 to 9999).
bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Result);
// False for hours above 23, minutes or seconds above 59, milliseconds above 999.
bool TryEncodeTime(int Hour, int Min, int Sec, int MSec, TDateTime& Result);
// As the Try forms; throw std::invalid_argument for a date or time that does not exist.
TDateTime EncodeDate(int Year, int Month, int Day);
TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec);

struct TDateParts {
    int Year, Month, Day, Hour, Min, Sec, MSec;
    int DayOfWeek; // 1 Sunday to 7 Saturday
};
// The calendar date and time of day of a TDateTime (to the millisecond, rounded).
TDateParts DecodeDateTime(TDateTime Value);

// Value written by Format. Tokens (letters in either case):
//   d dd        day without, with leading zero      ddd dddd   short, long day name
//   m mm        month without, with leading zero    mmm mmmm   short, long month name
//   yy yyyy     two-, four-digit year
//   h hh        hour without, with leading zero (12-hour clock when an am/pm token is present)
//   n nn        minute                              s ss       second
//   am/pm a/p   "am"/"pm", "a"/"p" in the token's case     ampm   TimeAMString/TimePMString
//   :  /        TimeSeparator, DateSeparator
// Text in double or single quotes is copied without its quotes; every other character is copied
// as it is. An empty format gives an empty text.
std::string FormatDateTime(const std::string& Format, TDateTime Value,
                           const TFormatSettings& Settings);
