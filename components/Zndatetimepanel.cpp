/*
 * Draws a clock on a bevelled panel: the current local time or UTC, written with a format string
 * that BuildFormatStr makes from the FFormats fields. Each format setter stores one field and
 * rebuilds that string. Every visible change then goes through Redraw, which draws at once only
 * when the window exists and is showing, and otherwise leaves it to the next Paint. CreateWnd
 * starts a window timer whose ticks redraw, and DestroyWnd stops it while the handle is still
 * valid. DrawDateTime fills its inner rectangle with the panel colour before writing, because each
 * tick draws over the last text without a full repaint.
 */
#include "Zndatetimepanel.h"

#include "SystemDate.h"
#include "TextFlags.h"
#include "TypInfo.h"

LB_ENUM_NAMES(TTimeSource, "tsUTC", "tsLocal")
LB_ENUM_NAMES(TDayFormat, "dfNone", "dfD", "dfDD")
LB_ENUM_NAMES(TMonthFormat, "mfNone", "mfM", "mfMM", "mfMMM", "mfMMMM")
LB_ENUM_NAMES(TYearFormat, "yfNone", "yfYY", "yfYYYY")
LB_ENUM_NAMES(THourFormat, "hfNone", "hfH", "hfHH")
LB_ENUM_NAMES(TMinuteFormat, "nfNone", "nfN", "nfNN")
LB_ENUM_NAMES(TSecondFormat, "sfNone", "sfS", "sfSS")
LB_ENUM_NAMES(TAMPMFormat, "ampmfNone", "ampmfAMPM", "ampmfAP", "ampmfDefault")
LB_ENUM_NAMES(TDayOfWeekFormat, "dowfNone", "dowfDDD", "dowfDDDD")

namespace {
// Timer id given to SetTimer and KillTimer and matched against WParam in Dispatch, so other timers
// on this window only reach the base class.
constexpr UINT_PTR RedrawTimer = 1;
}

LB_IMPLEMENT_CLASS(TznDateTimePanel)
void TznDateTimePanel::Publish(TPublisher<TznDateTimePanel>& p) {
    p.Prop("Alignment", &TznDateTimePanel::SetAlignment);
    p.Prop("Indent", &TznDateTimePanel::SetIndent);
    p.Prop("Layout", &TznDateTimePanel::SetLayout);
    p.Prop("TimeSource", &TznDateTimePanel::SetTimeSource);
    p.Prop("DayFormat", &TznDateTimePanel::SetDayFormat);
    p.Prop("MonthFormat", &TznDateTimePanel::SetMonthFormat);
    p.Prop("YearFormat", &TznDateTimePanel::SetYearFormat);
    p.Prop("HourFormat", &TznDateTimePanel::SetHourFormat);
    p.Prop("MinuteFormat", &TznDateTimePanel::SetMinuteFormat);
    p.Prop("SecondFormat", &TznDateTimePanel::SetSecondFormat);
    p.Prop("AMPMFormat", &TznDateTimePanel::SetAMPMFormat);
    p.Prop("DayOfWeekFormat", &TznDateTimePanel::SetDayOfWeekFormat);
    p.Prop("Multiline", &TznDateTimePanel::SetMultiline);
    // The published names and the setters differ here: SeparatorTime and SeparatorDate go to
    // SetTimeSeparator and SetDateSeparator.
    p.Prop("SeparatorTime", &TznDateTimePanel::SetTimeSeparator);
    p.Prop("SeparatorDate", &TznDateTimePanel::SetDateSeparator);
}

// FSettings is set from the locale in the initialiser list, so the body can read its separators;
// the default clock returns NowUTC for tsUTC and NowLocal for any other source.
TznDateTimePanel::TznDateTimePanel(TComponent* AOwner)
    : TznCustomPanel(AOwner), FSettings(LocaleFormatSettings()),
      FClock([](TTimeSource s) { return s == tsUTC ? NowUTC() : NowLocal(); }) {
    FFormats.SeparatorTime = std::string(1, FSettings.TimeSeparator);
    FFormats.SeparatorDate = std::string(1, FSettings.DateSeparator);
    // Built now too, so that FormatStr reads right before the window exists.
    FFormatStr = BuildFormatStr(FFormats);
}

// Assigns without comparing, so every setter call rebuilds the format string and redraws, even
// when the value is unchanged.
template <class T> void TznDateTimePanel::SetFormat(T& field, T value) {
    field = value;
    UpdateFormat();
}

void TznDateTimePanel::SetDayFormat(TDayFormat value) {
    SetFormat(FFormats.Day, value);
}
void TznDateTimePanel::SetMonthFormat(TMonthFormat value) {
    SetFormat(FFormats.Month, value);
}
void TznDateTimePanel::SetYearFormat(TYearFormat value) {
    SetFormat(FFormats.Year, value);
}
void TznDateTimePanel::SetHourFormat(THourFormat value) {
    SetFormat(FFormats.Hour, value);
}
void TznDateTimePanel::SetMinuteFormat(TMinuteFormat value) {
    SetFormat(FFormats.Minute, value);
}
void TznDateTimePanel::SetSecondFormat(TSecondFormat value) {
    SetFormat(FFormats.Second, value);
}
void TznDateTimePanel::SetAMPMFormat(TAMPMFormat value) {
    SetFormat(FFormats.AMPM, value);
}
void TznDateTimePanel::SetDayOfWeekFormat(TDayOfWeekFormat value) {
    SetFormat(FFormats.DayOfWeek, value);
}
void TznDateTimePanel::SetMultiline(bool value) {
    SetFormat(FFormats.Multiline, value);
}

// An empty string falls back to the locale's one-character separator, so this setter never stores
// an empty separator.
void TznDateTimePanel::SetTimeSeparator(const std::string& value) {
    SetFormat(FFormats.SeparatorTime,
              value.empty() ? std::string(1, FSettings.TimeSeparator) : value);
}

void TznDateTimePanel::SetDateSeparator(const std::string& value) {
    SetFormat(FFormats.SeparatorDate,
              value.empty() ? std::string(1, FSettings.DateSeparator) : value);
}

void TznDateTimePanel::SetTimeSource(TTimeSource value) {
    FTimeSource = value;
    Redraw();
}

void TznDateTimePanel::SetAlignment(TAlignment value) {
    if (value == FAlignment) return;
    FAlignment = value;
    Redraw();
}

void TznDateTimePanel::SetLayout(TTextLayout value) {
    if (value == FLayout) return;
    FLayout = value;
    Redraw();
}

// Invalidate repaints the whole panel through Paint; Redraw would fill only the new inner
// rectangle, so after a larger indent the old text outside it would stay.
void TznDateTimePanel::SetIndent(int value) {
    if (value == FIndent) return;
    FIndent = value;
    Invalidate();
}

void TznDateTimePanel::UpdateFormat() {
    FFormatStr = BuildFormatStr(FFormats);
    Redraw();
}

void TznDateTimePanel::Redraw() {
    // A setter never creates the window; without one the next paint shows the change.
    if (HandleAllocated() && Showing()) DrawDateTime();
}

std::string TznDateTimePanel::GetDateTimeString() const {
    return FormatDateTime(FFormatStr, FClock(FTimeSource), FSettings);
}

// UpdateFormat runs after the base class has made the handle, so its Redraw draws at once; the
// timer also needs the handle and fires every FTimerInterval (1000) milliseconds.
void TznDateTimePanel::CreateWnd() {
    inherited::CreateWnd();
    UpdateFormat();
    SetTimer(Handle(), RedrawTimer, FTimerInterval, nullptr);
}

void TznDateTimePanel::DestroyWnd() {
    KillTimer(Handle(), RedrawTimer);
    inherited::DestroyWnd();
}

// A redraw tick still reaches the base class first; the text is then drawn directly, without
// invalidating the panel.
void TznDateTimePanel::Dispatch(TMessage& m) {
    if (m.Msg == WM_TIMER && m.WParam == RedrawTimer) {
        inherited::Dispatch(m);
        return Redraw();
    }
    inherited::Dispatch(m);
}

void TznDateTimePanel::Paint() {
    inherited::Paint();
    DrawDateTime();
}

void TznDateTimePanel::DrawDateTime() {
    // Inner rectangle: the bevel comes off all sides, the indent only off left and right. For
    // example, a 100x30 client with bevel 2 and indent 4 gives {6, 2, 94, 28}. An indent wider
    // than half the width empties it, and nothing is drawn.
    const int b = AdjustBevel();
    TRect r = ClientRect();
    r = {r.Left + b + FIndent, r.Top + b, r.Right - b - FIndent, r.Bottom - b};
    if (r.IsEmpty()) return;
    const std::string text = GetDateTimeString();
    TCanvas* c = Canvas();
    c->Brush()->SetStyle(TBrushStyle::bsSolid);
    c->Brush()->SetColor(Color());
    c->FillRect(r);
    c->Font()->Assign(*Font());
    UINT flags = AlignmentFlag(FAlignment);
    // Several lines: DT_SINGLELINE is left out and the vertical place is computed instead, as a
    // top from MultilineTextTop using the layout, DateTimeLineCount and the font's height and
    // external leading; a single line takes its vertical place from LayoutFlag.
    if (FFormats.Multiline) {
        TEXTMETRICA tm{};
        GetTextMetricsA(c->Handle(), &tm);
        r.Top = MultilineTextTop(r.Top, r.Bottom, static_cast<TLinesPlace>(FLayout),
                                 DateTimeLineCount(FFormats), tm.tmHeight, tm.tmExternalLeading);
    } else {
        flags |= DT_SINGLELINE | LayoutFlag(FLayout);
    }
    RECT rr = r.ToRECT();
    DrawTextA(c->Handle(), text.c_str(), int(text.size()), &rr, DrawTextBiDiModeFlags(flags));
}

void Zndatetimepanel::Register() {
    RegisterComponents("ZNComponents", {&TznDateTimePanel::StaticClass()});
}
