// The shaded edits, the integer edit and the frequency edit on a live form under Wine: commit,
// restore, the key filter, clamping, the events, the wheel forward and the painted value.
#include "EditTestForm.h"
#include "Myfrequencyedit.h"
#include "Myintedit.h"
#include "SysUtils.h"
#include "TypInfo.h"
#include "Znedit.h"

#include <gtest/gtest.h>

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
    Edit->SetOnKeyDown([&](TObject*, WORD& key, TShiftState) { downs.push_back(key); });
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

TEST_F(FrequencyEdit, FormattingRectangleFollowsTheFocus) {
    Edit->SetFocus();
    RECT r{};
    SendMessageA(Edit->Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
    // The typed text ends left of the unit column (the edit keeps its margins inside).
    EXPECT_LE(r.right, Edit->UnitX());
    EXPECT_GT(r.right, Edit->UnitX() - 8);
    EXPECT_GT(Edit->UnitX(), 0);
    EXPECT_LT(Edit->UnitX(), Edit->ClientWidth());
    Other->SetFocus();
    SendMessageA(Edit->Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
    EXPECT_LE(r.right, 0); // the edit's own text is out of sight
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
