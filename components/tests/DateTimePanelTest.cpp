// The date-time panel: its format properties, the text of a given clock and locale, where the
// lines go, the redraw timer that lives with the window, and its picture.
#include "ControlRendering.h"
#include "SystemDate.h"
#include "Zndatetimepanel.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Every clock call returns this moment, so the expected texts do not depend on the real time.
const TDateTime Afternoon = EncodeDate(2026, 12, 16) + EncodeTime(15, 4, 5, 0);
// A panel colour different from the lime text, so that the text rows can be found by colour.
const TColor Face = static_cast<TColor>(0x303030);

// Each test gets a panel with no owner and a stub clock that counts its calls and records the
// source asked for. The format settings are local to the test, and the separators are set to ":"
// and "/", so the expected strings do not depend on the system locale.
struct DateTimePanel : ::testing::Test {
    TznDateTimePanel* Panel = nullptr;
    // Counts clock reads, which the tests use to tell whether the panel built its text, for
    // example during a paint.
    int ClockCalls = 0;
    TTimeSource LastSource = tsLocal;
    void SetUp() override {
        Panel = new TznDateTimePanel(nullptr);
        Panel->SetClock([this](TTimeSource s) {
            ++ClockCalls;
            LastSource = s;
            return Afternoon;
        });
        TFormatSettings fs;
        // The test expects the weekday of Afternoon to be written as "Mittwoch", and the afternoon
        // marker as "nachm.".
        fs.LongDayNames[3] = "Mittwoch";
        fs.TimeAMString = "vorm.";
        fs.TimePMString = "nachm.";
        Panel->SetFormatSettings(fs);
        Panel->SetTimeSeparator(":");
        Panel->SetDateSeparator("/");
    }
    // The panel has no owner, so the fixture frees it itself.
    void TearDown() override { Panel->Free(); }
};

// Built without the fixture's settings: its separators must be the single characters that
// LocaleFormatSettings gives.
TEST_F(DateTimePanel, StartsWithTheLocaleSeparatorsAndTheDefaultFormat) {
    auto* fresh = new TznDateTimePanel(nullptr);
    const TFormatSettings locale = LocaleFormatSettings();
    EXPECT_EQ(fresh->SeparatorTime(), std::string(1, locale.TimeSeparator));
    EXPECT_EQ(fresh->SeparatorDate(), std::string(1, locale.DateSeparator));
    EXPECT_EQ(fresh->Width(), 185);
    EXPECT_EQ(fresh->Height(), 41);
    EXPECT_TRUE(fresh->Multiline());
    EXPECT_EQ(fresh->TimeSource(), tsLocal);
    fresh->Free();
}

// Each case gets a new panel (Free, then SetUp again), so settings made by one case do not carry
// over into the next; TearDown frees the last one. FormatStr and the text built from Afternoon are
// checked together.
TEST_F(DateTimePanel, FormatTable) {
    struct Case {
        const char* what;
        std::function<void(TznDateTimePanel*)> set;
        const char* format;
        const char* text;
    } cases[] = {
        {"defaults", [](auto*) {}, "hh:nn:ss\r\ndd/mm/yyyy", "15:04:05\r\n16/12/2026"},
        {"weekday on one line",
         [](auto* p) {
             p->SetDayOfWeekFormat(dowfDDDD);
             p->SetMultiline(false);
         },
         "dddd hh:nn:ss dd/mm/yyyy", "Mittwoch 15:04:05 16/12/2026"},
        {"a/p", [](auto* p) { p->SetAMPMFormat(ampmfAP); }, "hh:nn:ssa/p\r\ndd/mm/yyyy",
         "03:04:05p\r\n16/12/2026"},
        {"locale's afternoon", [](auto* p) { p->SetAMPMFormat(ampmfDefault); },
         "hh:nn:ssampm\r\ndd/mm/yyyy", "03:04:05nachm.\r\n16/12/2026"},
        {"no hour", [](auto* p) { p->SetHourFormat(hfNone); }, "nn:ss\r\ndd/mm/yyyy",
         "04:05\r\n16/12/2026"},
        {"date only",
         [](auto* p) {
             p->SetHourFormat(hfNone);
             p->SetMinuteFormat(nfNone);
             p->SetSecondFormat(sfNone);
         },
         "dd/mm/yyyy", "16/12/2026"},
        {"own separators",
         [](auto* p) {
             p->SetTimeSeparator("h");
             p->SetDateSeparator("-");
             p->SetMonthFormat(mfMMM);
         },
         "hh\"h\"nn\"h\"ss\r\ndd\"-\"mmm\"-\"yyyy", "15h04h05\r\n16-Dec-2026"},
    };
    for (const Case& c : cases) {
        Panel->Free();
        SetUp();
        c.set(Panel);
        EXPECT_EQ(Panel->FormatStr(), c.format) << c.what;
        EXPECT_EQ(Panel->GetDateTimeString(), c.text) << c.what;
    }
}

// An empty separator makes the panel fall back to the separator in its format settings, here "."
// and "-", both for the separator it reports and for the text it builds.
TEST_F(DateTimePanel, EmptySeparatorRestoresTheLocales) {
    TFormatSettings fs;
    fs.TimeSeparator = '.';
    fs.DateSeparator = '-';
    Panel->SetFormatSettings(fs);
    Panel->SetTimeSeparator("");
    Panel->SetDateSeparator("");
    EXPECT_EQ(Panel->SeparatorTime(), ".");
    EXPECT_EQ(Panel->SeparatorDate(), "-");
    EXPECT_EQ(Panel->GetDateTimeString(), "15.04.05\r\n16-12-2026");
}

// The panel hands its TimeSource to the clock on each read, and LastSource records what it was
// given.
TEST_F(DateTimePanel, TimeSourceChoosesTheClock) {
    Panel->SetTimeSource(tsUTC);
    Panel->GetDateTimeString();
    EXPECT_EQ(LastSource, tsUTC);
    Panel->SetTimeSource(tsLocal);
    Panel->GetDateTimeString();
    EXPECT_EQ(LastSource, tsLocal);
}

// Rows of `bmp` holding a pixel of `color` within columns 0..width.
std::set<int> RowsWith(const TBitmap& bmp, TColor color) {
    std::set<int> rows;
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = 0; x < bmp.Width(); ++x)
            if (bmp.Pixel(x, y) == color) rows.insert(y);
    return rows;
}

// The text is expected between the bevels: three lines of tmHeight rows each, with
// tmExternalLeading between lines, inside rows 3..87 of a 90-row panel with a bevel 3 wide. The
// lime rows must stay within the block, and the first and last of them must fall in the first and
// last line.
TEST_F(DateTimePanel, LinesSitWhereTheLayoutPutsThem) {
    Panel->SetBounds(0, 0, 185, 90);
    Panel->SetBevelStyle(bsGradientInner);
    Panel->SetBevelWidth(3);
    Panel->SetColor(Face);
    Panel->SetParentFont(false);
    Panel->Font()->SetColor(clLime);
    Panel->SetDayOfWeekFormat(dowfDDDD); // three lines
    // The line height as the panel's own canvas measures it.
    TBitmap probe(1, 1);
    probe.Canvas()->Font()->Assign(*Panel->Font());
    TEXTMETRICA tm{};
    GetTextMetricsA(probe.Canvas()->Handle(), &tm);
    const int h = 3 * tm.tmHeight + 2 * tm.tmExternalLeading;
    const int top = 3, bottom = 90 - 3;
    // The block must fit; a block taller than its rectangle starts at the top, and then the three
    // layouts could not be told apart.
    ASSERT_LT(h, bottom - top);
    struct Case {
        TTextLayout layout;
        int from;
    } cases[] = {
        {tlTop, top}, {tlCenter, top + (bottom - top) / 2 - h / 2}, {tlBottom, bottom - h}};
    for (const Case& c : cases) {
        Panel->SetLayout(c.layout);
        const std::set<int> rows = RowsWith(*Render(Panel, "datetimepanel"), clLime);
        ASSERT_FALSE(rows.empty());
        EXPECT_GE(*rows.begin(), c.from) << int(c.layout);
        EXPECT_LT(*rows.rbegin(), c.from + h) << int(c.layout);
        EXPECT_LT(*rows.begin(), c.from + tm.tmHeight) << int(c.layout);      // the first line
        EXPECT_GE(*rows.rbegin(), c.from + h - tm.tmHeight) << int(c.layout); // the last
    }
}

// With an indent of 20 on a 40-by-40 panel, painting must not read the clock at all. With the
// indent back at 0, one render reads it exactly once.
TEST_F(DateTimePanel, NoRoomDrawsNoText) {
    Panel->SetBounds(0, 0, 40, 40);
    Panel->SetIndent(20);
    ClockCalls = 0;
    Render(Panel, "datetimepanel_noroom");
    EXPECT_EQ(ClockCalls, 0);
    Panel->SetIndent(0);
    Render(Panel, "datetimepanel_small");
    EXPECT_EQ(ClockCalls, 1);
}

// The redraw timer belongs to the panel's window: it must tick while the window exists, and a
// window made again must get its own timer.
TEST_F(DateTimePanel, TheWindowTimerRedrawsEverySecond) {
    auto* form = new TForm(Application);
    form->SetBorderStyle(TFormBorderStyle::bsNone);
    form->SetBounds(40, 40, 200, 60);
    Panel->SetParent(form);
    Panel->SetBounds(0, 0, 185, 41);
    ClockCalls = 0;
    Panel->SetMultiline(true); // no window yet: draws nothing
    EXPECT_EQ(ClockCalls, 0);
    EXPECT_FALSE(Panel->HandleAllocated());
    ShowWindow(form->Handle(), SW_SHOWNOACTIVATE); // shown without activation
    form->Show();
    Application->ProcessMessages();
    const int shown = ClockCalls;
    EXPECT_GE(shown, 1);
    const DWORD start = GetTickCount();
    // Messages are pumped for up to 2.5 s so a WM_TIMER can be dispatched and cause a redraw; the
    // loop ends as soon as one clock read has arrived.
    while (ClockCalls == shown && GetTickCount() - start < 2500) {
        Application->ProcessMessages();
        Sleep(20);
    }
    EXPECT_GT(ClockCalls, shown); // a tick redrew it
    // A re-created window gets a timer of its own.
    Panel->RecreateWnd();
    Application->ProcessMessages();
    const int recreated = ClockCalls;
    // A WM_TIMER sent straight to the new window, with 1 as its wParam, must cause exactly one
    // more clock read.
    SendMessageA(Panel->Handle(), WM_TIMER, 1, 0);
    EXPECT_EQ(ClockCalls, recreated + 1);
    // The panel is taken off the form before the form is freed, because TearDown frees the panel.
    Panel->SetParent(nullptr);
    form->Free();
}

} // namespace
