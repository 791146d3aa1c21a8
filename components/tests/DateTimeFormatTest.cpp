// The date-time panel's format string and the place of its lines.
#include "DateUtils.h"
#include "Zndatetimeformat.h"

#include <gtest/gtest.h>

namespace {

// Each case gives a TDateTimeFormats and the exact string BuildFormatStr must return for it; by
// default the time and the date are two lines joined by "\r\n".
TEST(DateTimeFormat, FormatStrOfTheSettings) {
    struct Case {
        const char* what;
        TDateTimeFormats f;
        const char* format;
    };
    // Starts from a default TDateTimeFormats, applies the case's change and returns the result, so
    // a case states only what it changes.
    auto with = [](auto change) {
        TDateTimeFormats f;
        change(f);
        return f;
    };
    const Case cases[] = {
        {"defaults", {}, "hh:nn:ss\r\ndd/mm/yyyy"},
        {"weekday, one line", with([](auto& f) {
             f.DayOfWeek = dowfDDDD;
             f.Multiline = false;
         }),
         "dddd hh:nn:ss dd/mm/yyyy"},
        {"a/p", with([](auto& f) { f.AMPM = ampmfAP; }), "hh:nn:ssa/p\r\ndd/mm/yyyy"},
        {"am/pm and ampm", with([](auto& f) { f.AMPM = ampmfAMPM; }),
         "hh:nn:ssam/pm\r\ndd/mm/yyyy"},
        {"no hour", with([](auto& f) { f.Hour = hfNone; }), "nn:ss\r\ndd/mm/yyyy"},
        {"minutes only", with([](auto& f) {
             f.Hour = hfNone;
             f.Second = sfNone;
         }),
         "nn\r\ndd/mm/yyyy"},
        {"date only", with([](auto& f) {
             f.Hour = hfNone;
             f.Minute = nfNone;
             f.Second = sfNone;
         }),
         "dd/mm/yyyy"},
        {"short tokens", with([](auto& f) {
             f.Day = dfD;
             f.Month = mfMMM;
             f.Year = yfYY;
             f.Hour = hfH;
             f.Minute = nfN;
             f.Second = sfS;
             f.DayOfWeek = dowfDDD;
         }),
         "ddd\r\nh:n:s\r\nd/mmm/yy"},
        {"nothing", with([](auto& f) {
             f = {};
             f.Day = dfNone;
             f.Month = mfNone;
             f.Year = yfNone;
             f.Hour = hfNone;
             f.Minute = nfNone;
             f.Second = sfNone;
         }),
         ""},
        // Separators other than ":" and "/" are quoted: no separator turns into a token.
        {"letter separators", with([](auto& f) {
             f.SeparatorTime = "h";
             f.SeparatorDate = ". ";
         }),
         "hh\"h\"nn\"h\"ss\r\ndd\". \"mm\". \"yyyy"},
        {"quote separator", with([](auto& f) { f.SeparatorDate = "\""; }),
         "hh:nn:ss\r\ndd'\"'mm'\"'yyyy"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuildFormatStr(c.f), c.format) << c.what;
}

// The built string is passed through FormatDateTime: the quoted separators come out unchanged,
// even the quote characters inside them. After the settings are reset, ":" in the format is
// replaced by fs.TimeSeparator and gives "15.04.05", while "/" gives "/".
TEST(DateTimeFormat, QuotedSeparatorsAreWrittenAsThemselves) {
    TDateTimeFormats f;
    f.SeparatorTime = "h";
    f.SeparatorDate = "-d'\"";
    TFormatSettings fs;
    fs.TimeSeparator = '.';
    // 15:04:05 on 16/12/2026.
    const TDateTime t = EncodeDate(2026, 12, 16) + EncodeTime(15, 4, 5, 0);
    EXPECT_EQ(FormatDateTime(BuildFormatStr(f), t, fs), "15h04h05\r\n16-d'\"12-d'\"2026");
    f = {};
    EXPECT_EQ(FormatDateTime(BuildFormatStr(f), t, fs), "15.04.05\r\n16/12/2026");
}

// The default has two lines, a time line and a date line; a day-of-week format adds a third. The
// date line stays as long as any of day, month or year is shown, and goes once all three are none.
TEST(DateTimeFormat, LineCount) {
    TDateTimeFormats f;
    EXPECT_EQ(DateTimeLineCount(f), 2);
    f.DayOfWeek = dowfDDD;
    EXPECT_EQ(DateTimeLineCount(f), 3);
    f.Day = dfNone;
    f.Month = mfNone;
    EXPECT_EQ(DateTimeLineCount(f), 3); // the year still shows
    f.Year = yfNone;
    EXPECT_EQ(DateTimeLineCount(f), 2);
}

TEST(DateTimeFormat, MultilineTextTop) {
    using P = TLinesPlace;
    struct Case {
        int top, bottom;
        P place;
        int lines, charHeight, leading, expected;
    } cases[] = {
        {5, 105, P::Top, 3, 16, 2, 5},     {5, 105, P::Center, 3, 16, 2, 5 + 50 - 26},
        {5, 105, P::Bottom, 3, 16, 2, 53}, // the last line on the bottom edge: 105 - 52
        {5, 40, P::Bottom, 3, 16, 2, 5},   // taller than the rectangle: from the top
        {5, 40, P::Center, 3, 16, 2, 5},   {5, 105, P::Center, 0, 16, 2, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MultilineTextTop(c.top, c.bottom, c.place, c.lines, c.charHeight, c.leading),
                  c.expected)
            << c.top << " " << c.bottom << " " << int(c.place);
}

} // namespace
