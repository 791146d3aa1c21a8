// TTimer on its hidden window and the system's date-time services.
#include "Timer.h"
#include "FormReader.h"
#include "Forms.h"
#include "MessagePump.h"
#include "SystemDate.h"
#include "TypInfo.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Running needs Enabled, an Interval above 0 and an OnTimer handler; a new timer is enabled with
// 1000 ms. The handler counts a tick only when the sender is the timer itself.
TEST(Timer, RunsOnlyEnabledWithAPositiveIntervalAndAHandler) {
    auto* t = new TTimer(nullptr);
    EXPECT_TRUE(t->Enabled());
    EXPECT_EQ(t->Interval(), 1000);
    EXPECT_FALSE(t->Running()); // no handler yet
    int ticks = 0;
    t->SetOnTimer([&](TObject* sender) { ticks += sender == t; });
    EXPECT_TRUE(t->Running());
    t->SetInterval(0);
    EXPECT_FALSE(t->Running());
    t->SetInterval(-5);
    EXPECT_FALSE(t->Running());
    // With a negative interval, no tick arrives within 100 ms of pumping.
    EXPECT_FALSE(PumpUntil([&] { return ticks > 0; }, 100));
    t->SetInterval(10);
    EXPECT_TRUE(PumpUntil([&] { return ticks >= 3; }, 2000));
    t->SetEnabled(false);
    EXPECT_FALSE(t->Running());
    // Ticks already queued are drained before the count is taken, so any tick after this point
    // would have to come from a running timer.
    Application->ProcessMessages();
    const int stopped = ticks;
    EXPECT_FALSE(PumpUntil([&] { return ticks > stopped; }, 100));
    // A tick delivered after the stop (one that was queued) is dropped.
    SendMessageA(t->Handle(), WM_TIMER, 1, 0);
    EXPECT_EQ(ticks, stopped);
    t->Free();
}

TEST(Timer, ANewIntervalRearmsARunningTimer) {
    auto* t = new TTimer(nullptr);
    int ticks = 0;
    t->SetInterval(60000);
    t->SetOnTimer([&](TObject*) { ++ticks; });
    EXPECT_FALSE(PumpUntil([&] { return ticks > 0; }, 100));
    // 60000 ms means no tick within 100 ms; after the change, two ticks must arrive within 2 s.
    t->SetInterval(10); // without re-arming, the next tick would come after a minute
    EXPECT_TRUE(PumpUntil([&] { return ticks >= 2; }, 2000));
    t->Free();
}

TEST(Timer, FreedWithItsOwner) {
    auto* owner = new TComponent(nullptr);
    auto* t = new TTimer(owner);
    t->SetOnTimer([](TObject*) {});
    // Handle() gives the timer's hidden window, which must be gone once the owner frees the timer
    // with itself.
    const HWND window = t->Handle();
    EXPECT_TRUE(IsWindow(window));
    owner->Free();
    EXPECT_FALSE(IsWindow(window));
}

// The form reader binds the Timer1 field and the Timer1Timer method of this form by the names in
// the resource text; Publish exposes the method under that name.
class TTimerForm : public TForm {
    LB_CLASS(TTimerForm, TForm)
    using TForm::TForm;
    TTimer* Timer1 = nullptr;
    int Ticks = 0;
    void Timer1Timer(TObject*) { ++Ticks; }
};
LB_IMPLEMENT_CLASS(TTimerForm)
void TTimerForm::Publish(TPublisher<TTimerForm>& p) {
    p.Method("Timer1Timer", &TTimerForm::Timer1Timer);
}

TEST(Timer, IsReadFromAFormResource) {
    auto* f = new TTimerForm(nullptr);
    ReadComponentText(f,
                      "object F: TTimerForm\n object Timer1: TTimer\n  Interval = 300\n"
                      "  OnTimer = Timer1Timer\n end\nend",
                      "t");
    auto* timer = dynamic_cast<TTimer*>(f->FindComponent("Timer1"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->Interval(), 300);
    EXPECT_TRUE(timer->Running());
    // SendMessageA delivers WM_TIMER synchronously, so the handler has already run by the next
    // check.
    SendMessageA(timer->Handle(), WM_TIMER, 1, 0);
    EXPECT_EQ(f->Ticks, 1);
    f->Free();
}

TEST(SystemDate, ClockReadsTheSystemTime) {
    SYSTEMTIME local, utc;
    GetLocalTime(&local);
    GetSystemTime(&utc);
    const double day = 1.0 / 24 / 60; // a minute, in days
    EXPECT_NEAR(NowLocal(), SystemTimeToDateTime(local), day);
    EXPECT_NEAR(NowUTC(), SystemTimeToDateTime(utc), day);
    // The fields are year, month, day of week, day, hour, minute, second and milliseconds; the day
    // of week plays no part in the expected value.
    SYSTEMTIME t{2026, 12, 3, 16, 15, 4, 5, 250};
    EXPECT_DOUBLE_EQ(SystemTimeToDateTime(t), EncodeDate(2026, 12, 16) + EncodeTime(15, 4, 5, 250));
}

TEST(SystemDate, LocaleTextsComeFromTheLocale) {
    const TFormatSettings fs = LocaleFormatSettings();
    char buf[64];
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STIME, buf, sizeof buf);
    EXPECT_EQ(fs.TimeSeparator, buf[0]);
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SMONTHNAME12, buf, sizeof buf);
    EXPECT_EQ(fs.LongMonthNames[11], buf);
    // LongDayNames starts at Sunday, while the locale numbers Sunday as day 7 and Monday as day 1.
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDAYNAME7, buf, sizeof buf); // Sunday
    EXPECT_EQ(fs.LongDayNames[0], buf);
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SABBREVDAYNAME1, buf, sizeof buf); // Monday
    EXPECT_EQ(fs.ShortDayNames[1], buf);
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_S2359, buf, sizeof buf);
    EXPECT_EQ(fs.TimePMString, buf);
    EXPECT_EQ(LocaleDateSeparator(), fs.DateSeparator);
}

} // namespace
