// The date-time panel's format: its format enumerations, the format string built from them and
// two separators, and the height and place of its lines of text.
#pragma once

#include <cstdint>
#include <string>

enum TTimeSource : uint8_t { tsUTC, tsLocal };
enum TDayFormat : uint8_t { dfNone, dfD, dfDD };
enum TMonthFormat : uint8_t { mfNone, mfM, mfMM, mfMMM, mfMMMM };
enum TYearFormat : uint8_t { yfNone, yfYY, yfYYYY };
enum THourFormat : uint8_t { hfNone, hfH, hfHH };
enum TMinuteFormat : uint8_t { nfNone, nfN, nfNN };
enum TSecondFormat : uint8_t { sfNone, sfS, sfSS };
enum TAMPMFormat : uint8_t { ampmfNone, ampmfAMPM, ampmfAP, ampmfDefault };
enum TDayOfWeekFormat : uint8_t { dowfNone, dowfDDD, dowfDDDD };

struct TDateTimeFormats {
    TDayFormat Day = dfDD;
    TMonthFormat Month = mfMM;
    TYearFormat Year = yfYYYY;
    THourFormat Hour = hfHH;
    TMinuteFormat Minute = nfNN;
    TSecondFormat Second = sfSS;
    TAMPMFormat AMPM = ampmfNone;
    TDayOfWeekFormat DayOfWeek = dowfNone;
    bool Multiline = true;
    std::string SeparatorTime = ":";
    std::string SeparatorDate = "/";
};

// A separator as it goes into a format string: ":" and "/" stay (they stand for the locale's
// separators), every other character is quoted, so that no separator becomes a token.
std::string QuoteSeparator(const std::string& Separator);

// The format string: weekday, time and date, each present part on its own line (Multiline) or
// after a space; the pieces of the time and the date joined by their separators.
std::string BuildFormatStr(const TDateTimeFormats& f);

// The lines of a multi-line text: one each for the weekday, the date and the time when shown.
int DateTimeLineCount(const TDateTimeFormats& f);

// Layout as ordinals of the class library's TTextLayout (top, centre, bottom).
enum class TLinesPlace : uint8_t { Top, Center, Bottom };

// The top of a multi-line text of Lines lines (each CharHeight high, ExternalLeading between
// them) in the rectangle rows Top..Bottom: centred or at the bottom when it is shorter than the
// rectangle, else at Top.
int MultilineTextTop(int Top, int Bottom, TLinesPlace Place, int Lines, int CharHeight,
                     int ExternalLeading);
