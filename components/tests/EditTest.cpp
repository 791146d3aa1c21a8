// The shaded edits, the integer edit and the frequency edit on a live form under Wine: commit,
// restore, the key filter, clamping, the events, the wheel forward and the painted value.
#include "ControlRendering.h"
#include "EditTestForm.h"
#include "Myfrequencyedit.h"
#include "Myintedit.h"
#include "SysUtils.h"
#include "TypInfo.h"
#include "Znedit.h"
#include "Znglobal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace {

// A control standing in for an up/down control: each wheel message steps the linked edit.
class TWheelTarget : public TCustomControl {
    LB_CLASS(TWheelTarget, TCustomControl)
    explicit TWheelTarget(TComponent* owner) : TCustomControl(owner) { SetBounds(0, 0, 10, 10); }
    std::function<void()> OnWheel;
    int Wheels = 0;
    void Dispatch(TMessage& m) override {
        if (m.Msg == WM_MOUSEWHEEL) {
            ++Wheels;
            if (OnWheel) OnWheel();
            return;
        }
        TCustomControl::Dispatch(m);
    }
};
LB_IMPLEMENT_CLASS(TWheelTarget)
void TWheelTarget::Publish(TPublisher<TWheelTarget>&) {}

class IntEdit : public EditFixture {
protected:
    TmyIntEdit* Edit = nullptr;
    void SetUp() override {
        EditFixture::SetUp();
        Edit = Place(new TmyIntEdit(Form), 10);
    }
    void TearDown() override {
        Edit->Free();
        EditFixture::TearDown();
    }
};

TEST_F(IntEdit, EnterCommitsTheTypedTextWithinTheLimits) {
    Edit->SetMax(255);
    Edit->SetMin(0);
    Edit->SetValue(17);
    struct Case {
        const char* typed;
        int32_t value;
        const char* text;
    } cases[] = {{"300", 255, "255"}, {"-5", 0, "0"},     {"42", 42, "42"},
                 {"", 42, "42"},      {"12-3", 42, "42"}, {"-", 42, "42"}};
    for (const Case& c : cases) {
        Retype(Edit, c.typed);
        Key(Edit, VK_RETURN);
        EXPECT_EQ(Edit->Value(), c.value) << c.typed;
        EXPECT_EQ(Edit->Text(), c.text) << c.typed;
        EXPECT_EQ(Edit->SelStart(), int(Edit->Text().size())) << c.typed;
    }
}

TEST_F(IntEdit, EscapeRestoresAndReadOnlyKeepsEverything) {
    Edit->SetValue(5);
    Retype(Edit, "77");
    Key(Edit, VK_ESCAPE);
    EXPECT_EQ(Edit->Text(), "5");
    Edit->SetReadOnly(true);
    Edit->SetText("77");
    Key(Edit, VK_RETURN);
    EXPECT_EQ(Edit->Value(), 5);
    Other->SetFocus();
    EXPECT_EQ(Edit->Text(), "77");
    EXPECT_EQ(Edit->Value(), 5);
}

TEST_F(IntEdit, LimitsAndTheUndefinedValue) {
    struct Case {
        int32_t min, max, value, expected;
    } cases[] = {
        {10, 0, 5, 10}, {10, 0, 50, 10}, {20, 10, 15, 20}, {0, 0, -7, -7}, {0, 255, 256, 255}};
    for (const Case& c : cases) {
        Edit->SetMin(0);
        Edit->SetMax(0);
        Edit->SetMax(c.max);
        Edit->SetMin(c.min);
        Edit->SetValue(c.value);
        EXPECT_EQ(Edit->Value(), c.expected) << c.min << ".." << c.max << " " << c.value;
    }
    Edit->SetUndefValueText("---");
    Edit->SetUndefValue(-1);
    Edit->SetDisplayUndefValueText(true);
    Edit->SetValue(-1);
    EXPECT_EQ(Edit->Value(), -1); // not clamped to 0..255
    EXPECT_EQ(Edit->Text(), "---");
}

TEST_F(IntEdit, RefusedChangeKeepsValueAndShowsIt) {
    int changes = 0;
    Edit->SetValue(3);
    Edit->SetOnValueChange([&](TObject*) { ++changes; });
    Edit->SetOnValueChanging([](TObject*, int32_t v, bool& allow) { allow = v < 100; });
    Edit->SetExitControl(Other);
    Retype(Edit, "150");
    Key(Edit, VK_RETURN);
    EXPECT_EQ(Edit->Value(), 3);
    EXPECT_EQ(Edit->Text(), "3");
    EXPECT_EQ(Edit->SelStart(), 1);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(Edit->Focused()); // a refused change does not move the focus
    Retype(Edit, "50");
    Key(Edit, VK_RETURN);
    EXPECT_EQ(Edit->Value(), 50);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(Other->Focused());
}

TEST_F(IntEdit, SameValueFiresNothingButMovesTheFocus) {
    int changing = 0, changes = 0;
    Edit->SetValue(8);
    Edit->SetOnValueChanging([&](TObject*, int32_t, bool&) { ++changing; });
    Edit->SetOnValueChange([&](TObject*) { ++changes; });
    Edit->SetExitControl(Other);
    Edit->SetFocus();
    Edit->SetText("x");
    Edit->SetValue(8);
    EXPECT_EQ(Edit->Text(), "8");
    EXPECT_EQ(changing + changes, 0);
    EXPECT_TRUE(Other->Focused());
}

TEST_F(IntEdit, KeyFilterHandsRefusedKeysOnAsZero) {
    std::vector<int> seen;
    Edit->SetOnKeyPress([&](TObject*, char& key) { seen.push_back(key); });
    Retype(Edit, "1a-2-.3\r");
    EXPECT_EQ(seen, (std::vector<int>{'1', 0, '-', '2', 0, 0, '3', 0}));
    EXPECT_EQ(Edit->Text(), "1-23");
}

TEST_F(IntEdit, LeavingCommitsOrRestores) {
    Edit->SetValue(1);
    Retype(Edit, "64");
    Other->SetFocus();
    EXPECT_EQ(Edit->Value(), 64);
    Edit->SetUpdateOnExit(false);
    Retype(Edit, "99");
    Other->SetFocus();
    EXPECT_EQ(Edit->Value(), 64);
    EXPECT_EQ(Edit->Text(), "64");
}

TEST_F(IntEdit, PastedTextIsCheckedLikeTypedText) {
    Edit->SetValue(12);
    Edit->SetFocus();
    SendMessageA(Edit->Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("abc"));
    Key(Edit, VK_RETURN);
    EXPECT_EQ(Edit->Value(), 12);
    EXPECT_EQ(Edit->Text(), "12");
}

TEST_F(IntEdit, ExitControlIsClearedWhenItIsFreed) {
    auto* exit = Place(new TznEdit(Form), 60);
    Edit->SetExitControl(exit);
    exit->Free();
    EXPECT_EQ(Edit->ExitControl(), nullptr);
    Edit->SetFocus();
    Edit->SetValue(4); // no dangling focus step
    EXPECT_TRUE(Edit->Focused());
}

TEST_F(IntEdit, WheelStepsTheUpDownControlAndKeepsTheFocus) {
    auto* updown = new TWheelTarget(Form);
    updown->SetParent(Form);
    updown->OnWheel = [&] { Edit->SetValue(Edit->Value() + 1); };
    Edit->SetExitControl(Other);
    Edit->SetFocus();
    SendMessageA(Edit->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(updown->Wheels, 0); // not linked yet
    Edit->SetUpDownControl(updown);
    SendMessageA(Edit->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(updown->Wheels, 1);
    EXPECT_EQ(Edit->Value(), 1);
    EXPECT_TRUE(Edit->Focused());
    EXPECT_EQ(Edit->ExitControl(), Other);

    // A handler that throws: the exception goes to the application, the focus step comes back.
    updown->OnWheel = [] { throw std::runtime_error("wheel"); };
    int handled = 0;
    Application->SetOnException([&](TObject*, const Exception&) { ++handled; });
    SendMessageA(Edit->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(handled, 1);
    Edit->SetValue(9);
    EXPECT_TRUE(Other->Focused());
    updown->Free();
    EXPECT_EQ(Edit->UpDownControl(), nullptr);
}

// --- frequency edit ---------------------------------------------------------------------

class FrequencyEdit : public EditFixture {
protected:
    TmyFrequencyEdit* Edit = nullptr;
    void SetUp() override {
        EditFixture::SetUp();
        Edit = Place(new TmyFrequencyEdit(Form), 10);
        Edit->SetBounds(10, 10, 177, 30);
    }
    void TearDown() override {
        Edit->Free();
        EditFixture::TearDown();
    }
};

TEST_F(FrequencyEdit, AutomaticUnitAndText) {
    struct Case {
        int64_t value;
        const char* text;
        TFrequencyUnit unit;
    } cases[] = {{1999, "1999", fuHz},
                 {2000, "2", fukHz},
                 {1999999, "1999.999", fukHz},
                 {2000000, "2", fuMHz},
                 {-2500, "-2.5", fukHz}};
    for (const Case& c : cases) {
        Edit->SetValue(c.value);
        EXPECT_EQ(Edit->Text(), c.text) << c.value;
        EXPECT_EQ(Edit->CurrentUnit(), c.unit) << c.value;
    }
    Edit->SetShowUnit(fuMHz);
    Edit->SetFixedPoint(fp1Hz);
    Edit->SetValue(14200125);
    EXPECT_EQ(Edit->Text(), "14.200125");
    Edit->SetFixedPoint(fp1kHz);
    EXPECT_EQ(Edit->Text(), "14.200125");
}

TEST_F(FrequencyEdit, TypingCommitsInTheShownOrTypedUnit) {
    Edit->SetValue(3000); // 3 kHz
    Retype(Edit, "7.5");
    Key(Edit, VK_RETURN);
    EXPECT_EQ(Edit->Value(), 7500);
    Retype(Edit, "1,25m"); // "," is the separator too; "m" switches to MHz, inserting nothing
    EXPECT_EQ(Edit->Text(), "1.25");
    EXPECT_EQ(Edit->CurrentUnit(), fuMHz);
    Key(Edit, VK_RETURN);
    EXPECT_EQ(Edit->Value(), 1250000);
    EXPECT_EQ(Edit->Text(), "1250"); // shown in the automatic unit again
    EXPECT_EQ(Edit->CurrentUnit(), fukHz);
    Retype(Edit, "33m");
    Key(Edit, VK_ESCAPE);
    EXPECT_EQ(Edit->Text(), "1250");
    EXPECT_EQ(Edit->CurrentUnit(), fukHz);
    EXPECT_EQ(Edit->Value(), 1250000);
}

TEST_F(FrequencyEdit, KeyFilterAndTheEnterProtocol) {
    std::vector<int> pressed, downs;
    std::vector<int64_t> valuesAtKeyDown; // Enter commits before OnKeyDown fires
    Edit->SetOnKeyDown([&](TObject*, WORD& key, TShiftState) {
        downs.push_back(key);
        valuesAtKeyDown.push_back(Edit->Value());
    });
    Edit->SetOnKeyPress([&](TObject*, char& key) { pressed.push_back(key); });
    Edit->SetValue(1000);
    Retype(Edit, "-1.2-.x5");
    EXPECT_EQ(Edit->Text(), "-1.25");
    EXPECT_EQ(pressed, (std::vector<int>{'-', '1', '.', '2', 0, 0, 0, '5'}));
    pressed.clear();
    Key(Edit, VK_RETURN);
    Char(Edit, '\r');
    EXPECT_EQ(downs.back(), VK_RETURN);
    EXPECT_EQ(pressed, (std::vector<int>{0}));
    EXPECT_EQ(Edit->Text().find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(Edit->Value(), -1);
    EXPECT_EQ(valuesAtKeyDown.back(), -1);
}

TEST_F(FrequencyEdit, EnterMovesTheFocusToTheExitControl) {
    Edit->SetExitControl(Other);
    Edit->SetValue(3000); // 3 kHz
    Retype(Edit, "2");
    ASSERT_TRUE(Edit->Focused());
    Key(Edit, VK_RETURN);
    EXPECT_EQ(Edit->Value(), 2000);
    EXPECT_TRUE(Other->Focused());
    Edit->SetFocus();
    Key(Edit, VK_RETURN); // the same value moves it too
    EXPECT_TRUE(Other->Focused());
}

TEST_F(FrequencyEdit, TextSetByCodeFiresOnChangeAndChecksTheUnit) {
    std::vector<std::string> changes;
    Edit->SetOnChange([&](TObject*) { changes.push_back(Edit->Text()); });
    Edit->SetValue(5000);
    EXPECT_EQ(changes, (std::vector<std::string>{"5"}));
    Edit->SetValue(5000); // the same text: no change
    EXPECT_EQ(changes.size(), 1u);
    Edit->SetShowUnit(fuMHz);
    Edit->SetMax(30000000);
    changes.clear();
    Edit->SetText("45"); // 45 MHz is above Max: read in kHz
    EXPECT_EQ(changes, (std::vector<std::string>{"45"}));
    EXPECT_EQ(Edit->CurrentUnit(), fukHz);
}

TEST_F(FrequencyEdit, DecimalSeparatorOfTheLocale) {
    DecimalSeparator = ',';
    Edit->SetValue(2500);
    EXPECT_EQ(Edit->Text(), "2,5");
    Retype(Edit, "7.25");
    EXPECT_EQ(Edit->Text(), "7,25");
    Key(Edit, VK_RETURN);
    EXPECT_EQ(Edit->Value(), 7250);
}

TEST_F(FrequencyEdit, TooLargeTypedNumberStepsTheUnitDown) {
    Edit->SetShowUnit(fuMHz);
    Edit->SetMax(30000000);
    Edit->SetValue(14000000);
    Retype(Edit, "4");
    EXPECT_EQ(Edit->CurrentUnit(), fuMHz);
    Char(Edit, '5');
    EXPECT_EQ(Edit->CurrentUnit(), fukHz);
    Key(Edit, VK_RETURN);
    EXPECT_EQ(Edit->Value(), 45000);
    Edit->SetMax(0);
    Retype(Edit, "45");
    EXPECT_EQ(Edit->CurrentUnit(), fuMHz); // no limits: no step
}

TEST_F(FrequencyEdit, UndefinedValueIsReadAsHertzWithoutAStep) {
    Edit->SetMax(1000);
    Edit->SetUndefValue(5000);
    Edit->SetUndefValueText("none");
    Edit->SetDisplayUndefValueText(true);
    Edit->SetValue(5000);
    EXPECT_EQ(Edit->Value(), 5000); // taken outside the limits
    EXPECT_EQ(Edit->Text(), "none");
    EXPECT_EQ(Edit->CurrentUnit(), fuUndef);
    Retype(Edit, "2000");
    EXPECT_EQ(Edit->CurrentUnit(), fuUndef);
    Key(Edit, VK_RETURN);
    EXPECT_EQ(Edit->Value(), 1000);
}

TEST_F(FrequencyEdit, ClampsAndEvents) {
    int changes = 0;
    Edit->SetOnValueChange([&](TObject*) { ++changes; });
    Edit->SetMax(30000000);
    Edit->SetValue(35000000);
    EXPECT_EQ(Edit->Value(), 30000000);
    EXPECT_EQ(changes, 1);
    Edit->SetMax(30000000);
    Edit->SetValue(30000000);
    EXPECT_EQ(changes, 1);
    Edit->SetMax(20000000);
    EXPECT_EQ(Edit->Value(), 20000000);
    EXPECT_EQ(changes, 2);
    Edit->SetMax(0);
    Edit->SetMin(100);
    EXPECT_EQ(Edit->Value(), 100);
    Edit->SetHzLimit(-3);
    EXPECT_EQ(Edit->HzLimit(), 1);
    Edit->SetSmallFontSizePercent(150);
    EXPECT_EQ(Edit->SmallFontSizePercent(), 100);
    Edit->SetSmallFontSizePercent(-5);
    EXPECT_EQ(Edit->SmallFontSizePercent(), 0);
}

TEST_F(FrequencyEdit, NumbersOutsideTheHertzRangeCommitNothing) {
    Edit->SetShowUnit(fuGHz);
    Edit->SetValue(7000000000);
    Retype(Edit, "99999999999");
    Key(Edit, VK_RETURN);
    EXPECT_EQ(Edit->Value(), 7000000000);
    EXPECT_EQ(Edit->Text(), "7");
}

TEST_F(FrequencyEdit, LeavingCommitsOrRestoresAndReadOnlyKeeps) {
    Edit->SetValue(5000); // kHz
    Retype(Edit, "3");
    Other->SetFocus();
    EXPECT_EQ(Edit->Value(), 3000);
    Edit->SetUpdateOnExit(false);
    Retype(Edit, "4");
    Other->SetFocus();
    EXPECT_EQ(Edit->Value(), 3000);
    EXPECT_EQ(Edit->Text(), "3");
    Edit->SetReadOnly(true);
    Edit->SetText("9");
    Key(Edit, VK_RETURN);
    Key(Edit, VK_ESCAPE);
    EXPECT_EQ(Edit->Value(), 3000);
    EXPECT_EQ(Edit->Text(), "9");
}

TEST_F(FrequencyEdit, TypedTextEndsLeftOfTheUnitColumn) {
    const auto expectTextEndsAtTheUnitColumn = [&](const char* when) {
        RECT r{};
        SendMessageA(Edit->Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
        // The edit keeps its own inset inside the margin.
        EXPECT_LE(r.right, Edit->UnitX()) << when;
        EXPECT_GT(r.right, Edit->UnitX() - 8) << when;
        EXPECT_GT(Edit->UnitX(), 0) << when;
        EXPECT_LT(Edit->UnitX(), Edit->ClientWidth()) << when;
    };
    Edit->SetFocus();
    expectTextEndsAtTheUnitColumn("focused");
    Other->SetFocus();
    expectTextEndsAtTheUnitColumn("not focused");
    // A new font gives the edit window default margins; the unit column is kept clear again.
    Edit->Font()->SetHeight(-19);
    expectTextEndsAtTheUnitColumn("after a font change");
    Edit->SetBounds(10, 10, 135, 30);
    expectTextEndsAtTheUnitColumn("after a change of size");
}

TEST_F(FrequencyEdit, BorderInsetsFollowBorderStyleAndCtl3D) {
    Edit->HandleNeeded();
    EXPECT_EQ(Edit->BorderX(), GetSystemMetrics(SM_CXBORDER));
    EXPECT_EQ(Edit->BorderY(), GetSystemMetrics(SM_CYBORDER));
    Edit->SetCtl3D(false);
    EXPECT_EQ(Edit->BorderX(), GetSystemMetrics(SM_CXEDGE));
    EXPECT_EQ(Edit->BorderY(), GetSystemMetrics(SM_CYEDGE));
    Edit->SetBorderStyle(bsNone);
    EXPECT_EQ(Edit->BorderX(), 0);
    EXPECT_EQ(Edit->BorderY(), 0);
    EXPECT_FALSE(GetWindowLongA(Edit->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    // A single-line edit that scrolls sideways.
    EXPECT_FALSE(GetWindowLongA(Edit->Handle(), GWL_STYLE) & ES_MULTILINE);
    EXPECT_TRUE(GetWindowLongA(Edit->Handle(), GWL_STYLE) & ES_AUTOHSCROLL);
}

TEST_F(FrequencyEdit, PastedTextIsCheckedLikeTypedText) {
    Edit->SetValue(5000);
    Edit->SetFocus();
    Edit->SelectAll();
    SendMessageA(Edit->Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("1\r\n2"));
    Key(Edit, VK_RETURN);
    EXPECT_EQ(Edit->Value(), 5000);
    EXPECT_EQ(Edit->Text(), "5");
    SendMessageA(Edit->Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("7e2"));
    EXPECT_EQ(Edit->Text(), "57e2");
    Key(Edit, VK_RETURN); // a number in the locale's format, even if no key could type it
    EXPECT_EQ(Edit->Value(), 5700000);
}

TEST_F(FrequencyEdit, WheelKeepsTheFocusInTheEdit) {
    auto* updown = new TWheelTarget(Form);
    updown->SetParent(Form);
    updown->OnWheel = [&] { Edit->SetValue(Edit->Value() + 100); };
    Edit->SetUpDownControl(updown);
    Edit->SetExitControl(Other);
    Edit->SetFocus();
    SendMessageA(Edit->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(Edit->Value(), 100);
    EXPECT_TRUE(Edit->Focused());
    updown->Free();
}

} // namespace

namespace {

// The columns of `bmp` that hold a pixel of `colour` in rows top..bottom.
std::vector<int> ColumnsOf(const TBitmap& bmp, TColor colour, int top = 0, int bottom = -1) {
    if (bottom < 0) bottom = bmp.Height();
    std::vector<int> columns;
    for (int x = 0; x < bmp.Width(); ++x)
        for (int y = top; y < bottom; ++y)
            if (bmp.Pixel(x, y) == colour) {
                columns.push_back(x);
                break;
            }
    return columns;
}

int TopRowOf(const TBitmap& bmp, TColor colour, int left, int right) {
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = left; x < right; ++x)
            if (bmp.Pixel(x, y) == colour) return y;
    return -1;
}

class PaintedFrequency : public FrequencyEdit {
protected:
    void SetUp() override {
        FrequencyEdit::SetUp();
        Edit->SetColor(clBlack);
        Edit->Font()->SetName("Arial");
        Edit->Font()->SetHeight(-19);
        Edit->Font()->SetColor(clLime);
        Edit->SetSmallColor(clYellow);
        Edit->SetShowUnit(fuMHz);
        Edit->SetFixedPoint(fp1Hz);
        Edit->SetValue(14200125);
        Other->SetFocus();
    }
};

TEST_F(PaintedFrequency, ValueRightAlignedBesideTheUnit) {
    auto b = Render(Edit, "frequencyedit");
    const std::vector<int> lime = ColumnsOf(*b, clLime);
    ASSERT_FALSE(lime.empty());
    // Digits left of the unit column and ending close to it; the unit text right of it.
    const auto firstUnit =
        std::find_if(lime.begin(), lime.end(), [&](int x) { return x >= Edit->UnitX(); });
    ASSERT_NE(firstUnit, lime.begin());
    ASSERT_NE(firstUnit, lime.end());
    EXPECT_GE(*(firstUnit - 1), Edit->UnitX() - 4);
    EXPECT_LT(lime.back(), Edit->ClientWidth());
    EXPECT_TRUE(ColumnsOf(*b, clYellow).empty());
}

TEST_F(PaintedFrequency, FinestDigitsSmallOnTheSameBaseline) {
    auto whole = Render(Edit, "frequencyedit_whole");
    Edit->SetSmallFixedPoint(fp1kHz); // "14.200" large, "125" small
    auto split = Render(Edit, "frequencyedit_small");
    const std::vector<int> yellow = ColumnsOf(*split, clYellow);
    ASSERT_FALSE(yellow.empty());
    const std::vector<int> digits = ColumnsOf(*split, clLime, 0, split->Height());
    // The small digits end at the unit column and follow the large ones.
    EXPECT_LT(yellow.back(), Edit->UnitX());
    EXPECT_GE(yellow.back(), Edit->UnitX() - 4);
    int lastLarge = -1;
    for (int x : digits)
        if (x < Edit->UnitX()) lastLarge = x;
    EXPECT_LT(lastLarge, yellow.front());
    // Smaller: their tops lie lower than those of the large digits; the bottoms (baseline) agree.
    const int largeTop = TopRowOf(*whole, clLime, 0, Edit->UnitX());
    const int smallTop = TopRowOf(*split, clYellow, 0, Edit->UnitX());
    EXPECT_GT(smallTop, largeTop);
    Edit->SetSmallFontSizePercent(100); // full size: the same rows as the whole text
    auto same = Render(Edit, "frequencyedit_small100");
    EXPECT_EQ(TopRowOf(*same, clYellow, 0, Edit->UnitX()), largeTop);
}

// How many rows lie from the first to the last row above `bottom` that holds a pixel `isInk`
// accepts in columns left..right - 1: the height of the ink drawn there (0: none).
int InkHeight(const TBitmap& bmp, int left, int right, int bottom,
              const std::function<bool(TColor)>& isInk) {
    int top = -1, last = -1;
    for (int y = 0; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (isInk(bmp.Pixel(x, y))) {
                if (top < 0) top = y;
                last = y;
                break;
            }
    return top < 0 ? 0 : last - top + 1;
}

// A percentage that makes the small font's size 0 points (any below 13 of an 8-point font: a
// size of 0 asks for the system's default font), and a full-size small font whose size taken back
// to a height rounds up: the small digits are drawn, and never taller than the large ones.
TEST_F(PaintedFrequency, SmallDigitsAreNeverTallerThanTheLargeOnes) {
    struct Case {
        int height, percent;
    } const cases[] = {{-11, 0}, {-11, 5}, {-11, 12}, {-10, 100}};
    // Ink is any pixel off the black background, also one that a digit blends with it (a 1-point
    // digit is a single such pixel): with red in it, the yellow small digits'; without, the lime
    // large ones'.
    const auto largeInk = [](TColor c) { return c != clBlack && GetRValue(c) == 0; };
    const auto smallInk = [](TColor c) { return GetRValue(c) != 0; };
    Edit->SetSmallFixedPoint(fp1kHz); // "14.200" large, "125" small
    for (const Case& c : cases) {
        const std::string name = "frequencyedit_small_" + std::to_string(-c.height) + "px_" +
                                 std::to_string(c.percent) + "percent";
        Edit->Font()->SetHeight(c.height);
        Edit->SetSmallFontSizePercent(c.percent);
        auto b = Render(Edit, name);
        // The bitmap's rows below the client area are not painted.
        const int large = InkHeight(*b, 0, Edit->UnitX(), Edit->ClientHeight(), largeInk);
        const int small = InkHeight(*b, 0, Edit->UnitX(), Edit->ClientHeight(), smallInk);
        ASSERT_GT(large, 0) << name;
        EXPECT_GT(small, 0) << name;
        EXPECT_LE(small, large) << name;
    }
}

TEST_F(PaintedFrequency, DisabledValueIsGrey) {
    Edit->SetEnabled(false);
    auto b = Render(Edit, "frequencyedit_disabled");
    EXPECT_TRUE(ColumnsOf(*b, clLime).empty());
    EXPECT_FALSE(ColumnsOf(*b, static_cast<TColor>(ColorToRGB(clGrayText))).empty());
    Edit->SetEnabled(true);
}

TEST_F(PaintedFrequency, FocusedEditShowsTheUnitColumn) {
    Edit->SetFocus();
    Edit->SetSelStart(0); // no selection: the text in the edit's colours
    auto b = Render(Edit, "frequencyedit_focused");
    const std::vector<int> lime = ColumnsOf(*b, clLime);
    ASSERT_FALSE(lime.empty());
    EXPECT_GE(lime.back(), Edit->UnitX());  // the unit
    EXPECT_LT(lime.front(), Edit->UnitX()); // the edit's own text
    // ... in the control's font, given to the window when it changed.
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(Edit->Handle(), WM_GETFONT, 0, 0)),
              Edit->Font()->Handle());
    EXPECT_EQ(TopRowOf(*b, clLime, 0, Edit->UnitX()),
              TopRowOf(*b, clLime, Edit->UnitX(), b->Width()));
}

// The columns from the first to the last pixel of `colour` left of `right`: how wide the number
// drawn there is.
int InkWidth(const TBitmap& bmp, TColor colour, int right) {
    std::vector<int> columns = ColumnsOf(bmp, colour);
    columns.erase(std::remove_if(columns.begin(), columns.end(), [&](int x) { return x >= right; }),
                  columns.end());
    return columns.empty() ? 0 : columns.back() - columns.front() + 1;
}

// The same for `text` drawn whole, lime on black, in `font`.
int InkWidthOf(HFONT font, const std::string& text) {
    TBitmap bmp(400, 60);
    HDC dc = bmp.Canvas()->Handle();
    PatBlt(dc, 0, 0, 400, 60, BLACKNESS);
    HGDIOBJ old = SelectObject(dc, font);
    SetTextColor(dc, RGB(0, 255, 0));
    SetBkMode(dc, TRANSPARENT);
    TextOutA(dc, 10, 5, text.c_str(), int(text.size()));
    SelectObject(dc, old);
    return InkWidth(bmp, clLime, 400);
}

HFONT WindowFont(TWinControl* c) {
    return reinterpret_cast<HFONT>(SendMessageA(c->Handle(), WM_GETFONT, 0, 0));
}

int FontHeight(HFONT font) {
    LOGFONTA lf{};
    GetObjectA(font, sizeof lf, &lf);
    return lf.lfHeight;
}

// The edit as wide as the add-frequency dialog's: 14.200125 does not fit left of the unit
// column in the control's font.
class NarrowFrequency : public PaintedFrequency {
protected:
    void SetUp() override {
        PaintedFrequency::SetUp();
        Edit->SetBounds(10, 10, 135, 30);
    }
    // The number, focused and not: drawn whole (as wide as the text in the edit window's font,
    // nothing cut at the left edge) in a font smaller than the control's but legible.
    void ExpectWholeNumber(const std::string& text, const std::string& name) {
        Edit->SetFocus();
        Edit->SetSelStart(int(Edit->Text().size())); // no selection: the text in lime
        auto focused = Render(Edit, name + "_focused");
        Other->SetFocus();
        auto unfocused = Render(Edit, name);
        const HFONT font = WindowFont(Edit);
        EXPECT_LT(-FontHeight(font), 19) << name;
        EXPECT_GE(-FontHeight(font), 8) << name;
        const int whole = InkWidthOf(font, text);
        EXPECT_EQ(InkWidth(*focused, clLime, Edit->UnitX()), whole) << name << ", focused";
        EXPECT_EQ(InkWidth(*unfocused, clLime, Edit->UnitX()), whole) << name;
        EXPECT_GT(ColumnsOf(*focused, clLime).front(), Edit->BorderX()) << name << ", focused";
        EXPECT_GT(ColumnsOf(*unfocused, clLime).front(), Edit->BorderX()) << name;
    }
};

TEST_F(NarrowFrequency, ValueWiderThanItsRoomIsShownWholeInASmallerFont) {
    ExpectWholeNumber("14.200125", "frequencyedit_narrow");
    // A value that fits is shown in the control's font again.
    Edit->SetValue(7000000);
    Edit->SetFocus();
    EXPECT_EQ(WindowFont(Edit), Edit->Font()->Handle());
    Other->SetFocus();
}

TEST_F(NarrowFrequency, TwelveCharactersAreTypedAndShownWhole) {
    Retype(Edit, "12345.678901");
    EXPECT_EQ(Edit->Text(), "12345.678901");
    Key(Edit, VK_RETURN);
    EXPECT_EQ(Edit->Value(), 12345678901);
    ExpectWholeNumber("12345.678901", "frequencyedit_twelve");
    EXPECT_EQ(Edit->MaxLength(), 12);
}

// --- frame, alignment, the plain edit and Tab ----------------------------------------------

class Frame : public EditFixture {
protected:
    TznAlignEdit* Edit = nullptr;
    void SetUp() override {
        EditFixture::SetUp();
        Edit = Place(new TznAlignEdit(Form), 100);
        Edit->SetText("abc");
        Application->ProcessMessages();
    }
    void TearDown() override {
        Edit->Free();
        Form->SetColor(clBtnFace);
        EditFixture::TearDown();
    }
    // The outermost left and right border pixels, read from the window's own DC.
    std::pair<TColor, TColor> Border() {
        Application->ProcessMessages();
        HDC dc = GetWindowDC(Edit->Handle());
        RECT w;
        GetWindowRect(Edit->Handle(), &w);
        const TColor left = static_cast<TColor>(GetPixel(dc, 0, 10));
        const TColor right = static_cast<TColor>(GetPixel(dc, w.right - w.left - 1, 10));
        ReleaseDC(Edit->Handle(), dc);
        return {left, right};
    }
};

TEST_F(Frame, ShadedFrameInTheParentsColour) {
    const TColor surface = static_cast<TColor>(0x4080C0);
    Form->SetColor(surface);
    Edit->SetDefaultShadow(false);
    // WS_EX_CLIENTEDGE: two border pixels a side; the outer line is one step of two.
    EXPECT_EQ(Border(), std::make_pair(GetColorShadow(surface, 50, -2, 1),
                                       GetColorShadow(surface, 50, 2, 1)));
    Edit->SetShadowOffset(500);
    EXPECT_EQ(Edit->ShadowOffset(), 360);
    EXPECT_EQ(Border().first, GetColorShadow(surface, 360, -2, 1));
    Edit->SetShadowOffset(-1);
    EXPECT_EQ(Edit->ShadowOffset(), 0);
    EXPECT_EQ(Border().first, GetColorShadow(surface, 0, -2, 1));
    Edit->SetShadowOffset(50);
    const TColor other = static_cast<TColor>(0x208020);
    Form->SetColor(other); // the parent's colour change repaints the frame at once
    EXPECT_EQ(Border().first, GetColorShadow(other, 50, -2, 1));
    Edit->SetDefaultShadow(true);
    EXPECT_NE(Border().first, GetColorShadow(other, 50, -2, 1));
}

TEST_F(Frame, AlignmentRecreatesTheWindowKeepingTheText) {
    EXPECT_EQ(Edit->Alignment(), taRightJustify);
    EXPECT_TRUE(GetWindowLongA(Edit->Handle(), GWL_STYLE) & ES_RIGHT);
    SendMessageA(Edit->Handle(), EM_SETSEL, 1, 2);
    Edit->SetAlignment(taCenter);
    EXPECT_TRUE(GetWindowLongA(Edit->Handle(), GWL_STYLE) & ES_CENTER);
    EXPECT_EQ(Edit->Text(), "abc");
    EXPECT_EQ(Edit->SelStart(), 1);
    EXPECT_EQ(Edit->SelLength(), 1);
    EXPECT_EQ(Edit->BoundsRect(), (TRect{10, 100, 160, 124}));
}

TEST_F(Frame, EditPropertiesReachTheWindow) {
    int changes = 0;
    Edit->SetOnChange([&](TObject*) { ++changes; });
    Edit->SetMaxLength(4);
    Retype(Edit, "123456");
    EXPECT_EQ(Edit->Text(), "1234");
    EXPECT_GE(changes, 4);
    Edit->SetReadOnly(true);
    Char(Edit, '9');
    EXPECT_EQ(Edit->Text(), "1234");
    EXPECT_TRUE(GetWindowLongA(Edit->Handle(), GWL_STYLE) & ES_READONLY);
    Edit->SetReadOnly(false);
    Other->SetFocus();
    Edit->SetFocus(); // entering selects the whole text (AutoSelect)
    EXPECT_EQ(Edit->SelLength(), 4);
    Edit->SelectAll();
    Edit->SetSelStart(2);
    EXPECT_EQ(Edit->SelStart(), 2);
    Edit->SetSelLength(1);
    EXPECT_EQ(Edit->SelLength(), 1);
}

TEST_F(Frame, ColoursComeFromTheEdit) {
    Edit->SetColor(clBlack);
    Edit->Font()->SetColor(clLime);
    Edit->SetText("8888");
    Other->SetFocus();
    Application->ProcessMessages();
    auto b = Render(Edit, "alignedit_colours");
    EXPECT_EQ(b->Pixel(b->Width() / 2, 3), clBlack);
    EXPECT_FALSE(ColumnsOf(*b, clLime).empty());
}

TEST_F(Frame, TabMovesTheFocusInTabOrder) {
    auto* second = Place(new TznEdit(Form), 130);
    auto* third = Place(new TznEdit(Form), 160);
    Other->SetTabOrder(9);
    Edit->SetTabOrder(2);
    second->SetTabOrder(0);
    third->SetTabOrder(1);
    second->SetFocus();
    Key(second, VK_TAB);
    EXPECT_TRUE(third->Focused());
    Char(third, '\t'); // the tab character is never typed
    EXPECT_EQ(third->Text(), "");
    Key(third, VK_TAB);
    EXPECT_TRUE(Edit->Focused());
    Key(Edit, VK_TAB);
    EXPECT_TRUE(Other->Focused());
    Key(Other, VK_TAB); // round to the start
    EXPECT_TRUE(second->Focused());
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    Key(second, VK_TAB); // Shift+Tab goes back
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
    EXPECT_TRUE(Other->Focused());
    second->Free();
    third->Free();
}

} // namespace
