// Dates and times: encoding, decoding and FormatDateTime over given locale texts.
#include "DateUtils.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Day zero is 1899-12-30, so 1899-12-31 is 1 and 1900-01-01 is 2; dates before day zero count down
// into negative numbers, down to year 1.
TEST(DateUtils, EncodeDateCountsDaysFromTheEpoch) {
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2.0);
    EXPECT_EQ(EncodeDate(2000, 2, 29), 36585.0);
    EXPECT_EQ(EncodeDate(1, 1, 1), -693593.0);
    EXPECT_EQ(EncodeDate(9999, 12, 31), 2958465.0);
    // A sentinel value, checked after the loop to show that a failed TryEncodeDate leaves its
    // output as it was.
    TDateTime d = 7;
    // Each triple is out of range in one field: a 29 February in a year that is not a leap year
    // (1900 and 2001), a month of 0 or 13, a 31st in a 30-day month, a year of 0 or 10000, or a
    // day of 0.
    for (auto [y, m, day] : {std::tuple{1900, 2, 29},
                             {2001, 2, 29},
                             {2000, 13, 1},
                             {2000, 0, 1},
                             {2000, 4, 31},
                             {0, 1, 1},
                             {10000, 1, 1},
                             {2000, 1, 0}}) {
        EXPECT_FALSE(TryEncodeDate(y, m, day, d)) << y << "-" << m << "-" << day;
        EXPECT_THROW(EncodeDate(y, m, day), std::invalid_argument);
    }
    EXPECT_EQ(d, 7); // untouched
}

TEST(DateUtils, EncodeTimeIsAFractionOfTheDay) {
    EXPECT_EQ(EncodeTime(0, 0, 0, 0), 0.0);
    // The time is the elapsed share of the 24-hour day, so noon gives 0.5 and 06:00 gives 0.25.
    EXPECT_EQ(EncodeTime(12, 0, 0, 0), 0.5);
    EXPECT_EQ(EncodeTime(6, 0, 0, 0), 0.25);
    EXPECT_DOUBLE_EQ(EncodeTime(23, 59, 59, 999), 86399999.0 / 86400000.0);
    TDateTime t;
    EXPECT_FALSE(TryEncodeTime(24, 0, 0, 0, t));
    EXPECT_FALSE(TryEncodeTime(0, 60, 0, 0, t));
    EXPECT_FALSE(TryEncodeTime(0, 0, 60, 0, t));
    EXPECT_FALSE(TryEncodeTime(0, 0, 0, 1000, t));
    // Each field must lie in its range: hours 0–23, minutes and seconds 0–59, milliseconds 0–999;
    // negative values fail too.
    EXPECT_FALSE(TryEncodeTime(-1, 0, 0, 0, t));
    EXPECT_THROW(EncodeTime(25, 0, 0, 0), std::invalid_argument);
}

TEST(DateUtils, DecodeIsTheInverse) {
    struct Case {
        // dow is the expected DayOfWeek, counted from Sunday as 1; 1899-12-30 gives 7 and the
        // Wednesday 2026-12-16 gives 4.
        int y, m, d, h, n, s, ms, dow;
    } cases[] = {
        {1899, 12, 30, 0, 0, 0, 0, 7},     {2026, 12, 16, 15, 42, 2, 125, 4},
        {2000, 2, 29, 23, 59, 59, 999, 3}, {1, 1, 1, 12, 0, 0, 0, 2},
        {9999, 12, 31, 23, 59, 59, 0, 6},  {1899, 12, 29, 6, 0, 0, 0, 6},
    };
    for (const Case& c : cases) {
        // For dates before day zero, the time is subtracted rather than added: 1899-12-29 is −1,
        // and 06:00 makes it −1.25. The decoder reads the fraction's size as the time of day,
        // whatever the sign.
        const TDateParts p =
            DecodeDateTime(EncodeDate(c.y, c.m, c.d) + (EncodeDate(c.y, c.m, c.d) < 0 ? -1 : 1) *
                                                           EncodeTime(c.h, c.n, c.s, c.ms));
        EXPECT_EQ((std::tuple{p.Year, p.Month, p.Day, p.Hour, p.Min, p.Sec, p.MSec, p.DayOfWeek}),
                  (std::tuple{c.y, c.m, c.d, c.h, c.n, c.s, c.ms, c.dow}))
            << c.y << "-" << c.m << "-" << c.d;
    }
}

// A locale of its own, so no text comes from the defaults by chance.
TFormatSettings TestLocale() {
    TFormatSettings fs;
    // ':' in a format becomes TimeSeparator and '/' becomes DateSeparator, so "hh:nn:ss" prints as
    // "15.04.05".
    fs.TimeSeparator = '.';
    fs.DateSeparator = '-';
    // Name tables are indexed from zero, so index 11 is December and day index 3 is Wednesday
    // (Sunday is 0). Other entries keep their defaults, which is why "mmmmm" still yields "March".
    fs.ShortMonthNames[11] = "dez";
    fs.LongMonthNames[11] = "Dezember";
    fs.ShortDayNames[3] = "Mi";
    fs.LongDayNames[3] = "Mittwoch";
    fs.TimeAMString = "vorm.";
    fs.TimePMString = "nachm.";
    return fs;
}

TEST(DateUtils, FormatDateTimeTokens) {
    const TFormatSettings fs = TestLocale();
    // Wednesday 2026-12-16 15:04:05 and a morning in a single-digit month.
    const TDateTime afternoon = EncodeDate(2026, 12, 16) + EncodeTime(15, 4, 5, 0);
    const TDateTime morning = EncodeDate(2007, 3, 9) + EncodeTime(0, 7, 8, 0);
    struct Case {
        const char* format;
        TDateTime value;
        const char* text;
    } cases[] = {
        {"d dd m mm yy yyyy", morning, "9 09 3 03 07 2007"},
        {"mmm mmmm ddd dddd", afternoon, "dez Dezember Mi Mittwoch"},
        {"h hh n nn s ss", morning, "0 00 7 07 8 08"},
        {"hh:nn:ss", afternoon, "15.04.05"},
        {"dd/mm/yyyy", afternoon, "16-12-2026"},
        {"hh:nn:ss\r\ndd/mm/yyyy", afternoon, "15.04.05\r\n16-12-2026"},
        {"hh:nn:ssam/pm", afternoon, "03.04.05pm"},
        {"hh:nn:ssAM/PM", morning, "12.07.08AM"},
        {"h a/p", afternoon, "3 p"},
        {"h A/P", morning, "12 A"},
        {"h ampm", afternoon, "3 nachm."},
        {"hampm", morning, "12vorm."},
        {"DD.MM.YYYY HH", afternoon, "16.12.2026 15"}, // letters in either case; "." stays
        {"dddd hh:nn:ss dd/mm/yyyy", afternoon, "Mittwoch 15.04.05 16-12-2026"},
        {"", afternoon, ""},
        {"y", afternoon, "y"},              // a single y is no token
        {"yyy", afternoon, "26y"},          // yy, then a lone y
        {"ddddd", afternoon, "Mittwoch16"}, // dddd, then d
        {"mmmmm", morning, "March3"},
        {"x-e,t zc", afternoon, "x-e,t zc"},                 // no other letters are tokens
        {"\"hh\" 'nn' \"a/p\"hh", afternoon, "hh nn a/p15"}, // quoted text stays literal
        {"\"d", afternoon, "d"},                             // an open quote runs to the end
    };
    // The am/pm cases show three things: any am/pm token switches to a 12-hour clock, midnight
    // prints as 12, and the marker takes the letter case written in the format. Only "ampm" uses
    // the locale's TimeAMString and TimePMString.
    for (const Case& c : cases)
        EXPECT_EQ(FormatDateTime(c.format, c.value, fs), c.text) << c.format;
}

TEST(DateUtils, QuotedAmPmDoesNotSwitchTheClock) {
    const TDateTime t = EncodeDate(2026, 12, 16) + EncodeTime(15, 0, 0, 0);
    // The quoted "am/pm" is literal text, so the hour stays on the 24-hour clock and prints as 15.
    EXPECT_EQ(FormatDateTime("hh \"am/pm\"", t, TFormatSettings{}), "15 am/pm");
}

} // namespace
