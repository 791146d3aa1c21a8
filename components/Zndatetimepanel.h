// TznDateTimePanel: a bevelled panel showing a clock, the local time or UTC, written by a
// format string built from nine format properties and two separators, on one line or on up to
// three lines (weekday, time, date); a window timer redraws it every second while the window
// exists.
#pragma once

#include "DateUtils.h"
#include "Zncustompanel.h"
#include "Zndatetimeformat.h"

#include <functional>

class TznDateTimePanel : public TznCustomPanel {
    LB_CLASS(TznDateTimePanel, TznCustomPanel)
    explicit TznDateTimePanel(TComponent* AOwner);

    // The format in use; rebuilt by every format setter.
    const std::string& FormatStr() const { return FFormatStr; }
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    int Indent() const { return FIndent; }
    void SetIndent(int value);
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout value);
    TTimeSource TimeSource() const { return FTimeSource; }
    void SetTimeSource(TTimeSource value);
    TDayFormat DayFormat() const { return FFormats.Day; }
    void SetDayFormat(TDayFormat value);
    TMonthFormat MonthFormat() const { return FFormats.Month; }
    void SetMonthFormat(TMonthFormat value);
    TYearFormat YearFormat() const { return FFormats.Year; }
    void SetYearFormat(TYearFormat value);
    THourFormat HourFormat() const { return FFormats.Hour; }
    void SetHourFormat(THourFormat value);
    TMinuteFormat MinuteFormat() const { return FFormats.Minute; }
    void SetMinuteFormat(TMinuteFormat value);
    TSecondFormat SecondFormat() const { return FFormats.Second; }
    void SetSecondFormat(TSecondFormat value);
    TAMPMFormat AMPMFormat() const { return FFormats.AMPM; }
    void SetAMPMFormat(TAMPMFormat value);
    TDayOfWeekFormat DayOfWeekFormat() const { return FFormats.DayOfWeek; }
    void SetDayOfWeekFormat(TDayOfWeekFormat value);
    bool Multiline() const { return FFormats.Multiline; }
    void SetMultiline(bool value);
    const std::string& SeparatorTime() const { return FFormats.SeparatorTime; }
    void SetTimeSeparator(const std::string& value);
    const std::string& SeparatorDate() const { return FFormats.SeparatorDate; }
    void SetDateSeparator(const std::string& value);

    // The current date and time written with FormatStr.
    std::string GetDateTimeString() const;

    // The clock (UTC or local time now) and the locale's date-time texts; tests set their own.
    void SetClock(std::function<TDateTime(TTimeSource)> clock) { FClock = std::move(clock); }
    void SetFormatSettings(const TFormatSettings& settings) { FSettings = settings; }

    void Dispatch(TMessage& m) override;

protected:
    void CreateWnd() override;
    void DestroyWnd() override;
    void Paint() override;
    // Rebuilds FormatStr, then redraws.
    void UpdateFormat();
    // Draws the text on the canvas at once (only on a window that is showing, or in Paint).
    void DrawDateTime();

private:
    void Redraw();
    template <class T> void SetFormat(T& field, T value);

    std::string FFormatStr;
    int FTimerInterval = 1000;
    TAlignment FAlignment = taCenter;
    int FIndent = 0;
    TTextLayout FLayout = tlCenter;
    TTimeSource FTimeSource = tsLocal;
    TDateTimeFormats FFormats;
    TFormatSettings FSettings;
    std::function<TDateTime(TTimeSource)> FClock;
};

namespace Zndatetimepanel {
void Register();
}
