// The value, add-frequency, table-information, copy and graph dialogs under Wine, each read from
// its form resource and driven in-process as the operator would: typed text, Enter or a click on
// the button, the standard exception box read and answered, the modal result.
#include "NumberText.h"
#include "ReceiverModels.h"
#include "SysUtils.h"
#include "TestMainWindow.h"
#include "ThreadSteps.h"
#include "U_AddFqForm.h"
#include "U_CalInfoForm.h"
#include "U_CopyForm.h"
#include "U_EditValForm.h"
#include "U_FSelectForm.h"
#include "U_FillForm.h"
#include "U_GraphForm.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace {

// Waits for the next box, notes its text and whether `form` was still shown, answers `button`.
void AnswerBox(std::string& text, TCustomForm* form, bool& formShown, int button = IDOK) {
    // Returning false leaves the step pending until the box is up; like the other steps, it is
    // queued before ShowModal and acts on the dialog while that runs.
    Then(std::function<bool()>([&text, form, &formShown, button] {
        HWND box = ShownDialogOfThisThread();
        if (!box) return false;
        char buf[512] = {};
        GetDlgItemTextA(box, 0xFFFF, buf, sizeof(buf));
        text = buf;
        // Read while the box is still up: true means the error did not close the dialog under it.
        formShown = IsWindowVisible(form->Handle());
        // Posted, not sent, so the box ends in its own message loop after this step has returned.
        PostMessageA(box, WM_COMMAND, button, 0);
        return true;
    }));
}

// A click on a windowless button, through its parent window as the mouse gives it.
void ClickOn(TControl* button) {
    // Left and Top are relative to the parent, so this is the button's centre in the coordinates
    // of the window that receives the press and release.
    const LPARAM at =
        MAKELPARAM(button->Left() + button->Width() / 2, button->Top() + button->Height() / 2);
    HWND parent = button->Parent()->Handle();
    PostMessageA(parent, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageA(parent, WM_LBUTTONUP, 0, at);
}

// Cancels the dialog once no box is left over it; a box still shown (a second one for the same
// input) is counted in `extraBoxes` and answered first, so the case fails instead of hanging.
void CancelAfterTheBox(TControl* cancel, int& extraBoxes) {
    Then(std::function<bool()>([cancel, &extraBoxes] {
        // A box here means the same input raised a second error; it is answered and the step is
        // left pending so that it runs again, and the count makes the case fail.
        if (HWND box = ShownDialogOfThisThread()) {
            ++extraBoxes;
            PostMessageA(box, WM_COMMAND, IDOK, 0);
            return false;
        }
        // The cancel button gets its click only once no box is left, and this ends ShowModal.
        ClickOn(cancel);
        return true;
    }));
}

// Enter as the keyboard gives it to a focused edit or list: the key going down and up. The
// message loop's TranslateMessage makes the character of the key-down, as for a real key; a
// character posted as well would be a second Enter.
void PressEnter(TWinControl* control) {
    PostMessageA(control->Handle(), WM_KEYDOWN, VK_RETURN, 1);
    PostMessageA(control->Handle(), WM_KEYUP, VK_RETURN, 0xC0000001);
}

// Cases are written with '.', so on a system whose separator is ',' the text -73.27 becomes -73,27
// before it is typed or parsed.
std::string Decimal(const std::string& text) {
    std::string s = text;
    for (char& c : s)
        if (c == '.') c = DecimalSeparator;
    return s;
}

// Reuses the application's global form, so whatever one test leaves in it, such as FillForm's mode
// or FSelectForm's rows, is there for the next test that uses it.
template <class F> F* Created(F*& form) {
    if (!form) Application->CreateForm(form);
    return form;
}

// A fresh instance of a dialog for one case, freed when the case ends.
template <class F> struct TFresh {
    F* Form = nullptr;
    // Each case gets a new instance created as the application creates its forms, so no state from
    // an earlier case is left in it.
    TFresh() { Application->CreateForm(Form); }
    ~TFresh() { Form->Free(); }
    F* operator->() const { return Form; }
};

// ---- edit-value dialog ----

struct TValueCase {
    std::string text; // with '.' for the user's separator
    bool enter;       // Enter in V instead of a click on OK
    std::string box;  // the exception box's text, "" when accepted
};

// Queued steps run in order during ShowModal: first Enter or the OK click, then, for a rejected
// value, the box answer, the focus check and the cancel. An accepted value needs no further step,
// because OK ends the run.
void RunEditValCases(const std::vector<TValueCase>& cases) {
    for (const TValueCase& c : cases) {
        TFresh<TEditValForm> fresh;
        TEditValForm* f = fresh.Form;
        std::string box;
        bool shownDuringBox = false;
        int extraBoxes = 0;
        bool focusedAfterBox = false;
        f->V->SetText(Decimal(c.text));
        Then([&] { c.enter ? PressEnter(f->V) : ClickOn(f->BOK); });
        if (!c.box.empty()) {
            AnswerBox(box, f, shownDuringBox);
            Then([&] { focusedAfterBox = f->V->Focused(); });
            // BSelect is the button that cancels these dialogs, as the expected mrCancel shows.
            CancelAfterTheBox(f->BSelect, extraBoxes);
        }
        const TModalResult result = f->ShowModal();
        if (c.box.empty()) {
            EXPECT_EQ(result, mrOk) << c.text;
            // Parsing the same localised text gives the value the dialog should have stored.
            EXPECT_DOUBLE_EQ(f->Value, StrToFloat(Decimal(c.text))) << c.text;
        } else {
            EXPECT_EQ(box, c.box) << c.text;
            EXPECT_TRUE(shownDuringBox) << c.text;
            EXPECT_EQ(result, mrCancel) << c.text;
            EXPECT_EQ(f->V->Text(), Decimal(c.text)) << "the typed text stays";
            EXPECT_EQ(extraBoxes, 0) << c.text << ": one input, one box";
            EXPECT_TRUE(focusedAfterBox) << c.text << ": typing goes on in V after the box";
        }
    }
}

TEST(EditValForm, AcceptsLevelsFromMinus140To0ByOkOrEnter) {
    RunEditValCases({{"0", false, ""}, {"-140", true, ""}, {"-73.27", false, ""}});
}

TEST(EditValForm, RejectsOtherLevelsWithTheBoxAndStaysOpen) {
    const std::string out = "dBm value is out of range -140 - 0.";
    // Values 0.01 past each end, empty text and a non-number; for the last two the box shows the
    // conversion message instead of the range.
    RunEditValCases({{"0.01", false, out},
                     {"-140.01", true, out},
                     {"", false, "'' is not a valid floating point value."},
                     {"-7x", true, "'-7x' is not a valid floating point value."}});
}

// ---- fill dialog ----

struct TFillCase {
    bool fill;
    TValueCase value;
};

void RunFillCases(const std::vector<TFillCase>& cases) {
    for (const TFillCase& c : cases) {
        TFresh<TFillForm> fresh;
        TFillForm* f = fresh.Form;
        std::string box;
        bool shownDuringBox = false;
        int extraBoxes = 0;
        bool focusedAfterBox = false;
        // Set before ShowModal, so the range checked on OK is the one under test.
        f->FillMode = c.fill;
        f->V->SetText(Decimal(c.value.text));
        Then([&] { c.value.enter ? PressEnter(f->V) : ClickOn(f->BOK); });
        if (!c.value.box.empty()) {
            AnswerBox(box, f, shownDuringBox);
            Then([&] { focusedAfterBox = f->V->Focused(); });
            CancelAfterTheBox(f->BSelect, extraBoxes);
        }
        const TModalResult result = f->ShowModal();
        // Accepted and rejected cases share these two checks; an accepted case closes with mrOk
        // and leaves the box text empty.
        EXPECT_EQ(result, c.value.box.empty() ? mrOk : mrCancel) << c.value.text;
        EXPECT_EQ(box, c.value.box) << c.value.text;
        if (!c.value.box.empty()) {
            EXPECT_TRUE(shownDuringBox);
            EXPECT_EQ(extraBoxes, 0) << c.value.text << ": one input, one box";
            EXPECT_TRUE(focusedAfterBox) << c.value.text << ": typing goes on in V after the box";
        }
    }
}

TEST(FillForm, AcceptsLevelsAndOffsetsInTheirRanges) {
    RunFillCases(
        {{true, {"-50", false, ""}}, {false, {"140", true, ""}}, {false, {"-140", false, ""}}});
}

TEST(FillForm, RejectsByModeWithTheBoxAndStaysOpen) {
    RunFillCases({{true, {"5", true, "Value out of range -140 - 0."}},
                  {false, {"140.5", false, "Value out of range -140 - 140."}},
                  {false, {"x", false, "'x' is not a valid floating point value."}}});
}

TEST(FillForm, FromAndToTakeWhatIsTypedInThemWhenOkIsClicked) {
    TFillForm* f = Created(FillForm);
    f->FillMode = true;
    f->V->SetText("-50");
    Then([&] {
        f->From->SetFocus();
        SetWindowTextA(f->From->Handle(), "10");
        f->To->SetFocus(); // leaving From commits it
        SetWindowTextA(f->To->Handle(), "20");
        ClickOn(f->BOK); // To still has the focus with uncommitted text
    });
    ASSERT_EQ(f->ShowModal(), mrOk);
    EXPECT_EQ(f->From->Value(), 10);
    EXPECT_EQ(f->To->Value(), 20);
}

// ---- frequency-select dialog ----

void FillList(TFSelectForm* f, int rows) {
    // Column 0 holds the shown text and column 1 the frequency in Hz: row r gets r + 1 MHz, so row
    // 1 is 2000000.
    f->F->SetRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        f->F->SetCells(0, r, IntToStr(r + 1) + " MHz");
        f->F->SetCells(1, r, IntToStr(int64_t(r + 1) * 1000000));
    }
}

TEST(FSelectForm, EnterOrCopyChoosesTheSelectedRowsFrequency) {
    TFSelectForm* f = Created(FSelectForm);
    FillList(f, 3);
    // Row 1 is chosen with Enter on the list and row 2 with the copy button, both on the same
    // instance.
    f->F->SetRow(1);
    Then([&] { PressEnter(f->F); });
    ASSERT_EQ(f->ShowModal(), mrOk);
    EXPECT_EQ(f->SelectedFrequency, 2000000);
    f->F->SetRow(2);
    Then([&] { ClickOn(f->BCopy); });
    ASSERT_EQ(f->ShowModal(), mrOk);
    EXPECT_EQ(f->SelectedFrequency, 3000000);
}

TEST(FSelectForm, AnEmptyListRaisesTheConversionErrorAndStaysOpen) {
    TFSelectForm* f = Created(FSelectForm);
    // One row of empty cells: the copy button converts '' to an integer and raises the box, and
    // the dialog stays open until BSelect cancels it.
    f->F->SetRowCount(1);
    for (int c = 0; c < 3; ++c)
        f->F->SetCells(c, 0, "");
    std::string box;
    bool shown = false;
    Then([&] { ClickOn(f->BCopy); });
    AnswerBox(box, f, shown);
    Then([&] { ClickOn(f->BSelect); });
    EXPECT_EQ(f->ShowModal(), mrCancel);
    EXPECT_EQ(box, "'' is not a valid integer value.");
    EXPECT_TRUE(shown);
}

// Five rows fit without scrolling, but thirty do not, so the bar appears. With, say, 10 visible
// rows its maximum is 30 - 10 + 1 = 21, and moving it to 5 sets the list's top row to 5.
TEST(FSelectForm, ScrollBarFollowsItsOwnListsVisibleRows) {
    TFSelectForm* f = Created(FSelectForm);
    int visible = 0;
    bool shownFew = true, shownMany = false;
    int64_t max = 0;
    FillList(f, 5);
    Then([&] {
        shownFew = f->FSB->Visible();
        ClickOn(f->BSelect);
    });
    f->ShowModal();
    FillList(f, 30);
    Then([&] {
        visible = f->F->VisibleRowCount();
        shownMany = f->FSB->Visible();
        max = f->FSB->Max();
        f->FSB->SetPos(5);
        ClickOn(f->BSelect);
    });
    f->ShowModal();
    EXPECT_FALSE(shownFew);
    EXPECT_GT(visible, 5);
    EXPECT_TRUE(shownMany);
    // Its range covers every top row of this list: the last one shows the last row at the bottom.
    EXPECT_EQ(max, 30 - visible + 1);
    EXPECT_EQ(f->F->TopRow(), 5);
}

// ---- add-frequency dialog ----

struct TAddCase {
    const char* name;
    int64_t tuned;
    std::vector<int64_t> listed;
    std::vector<int> answers; // to the duplicate questions, in order
    std::string question;     // the question's text, "" when none is asked
    TModalResult result;
    int64_t value;
};

TEST(AddFqForm, AsksAboutTheFrequencyThatWillBeWritten) {
    TAddFqForm* f = Created(AddFqForm);
    // Built with Decimal because the question shows the frequency with the user's separator.
    const std::string seven =
        "Frequency " + Decimal("7.000000") + " MHz already exist in calibration table.\nOverwite?";
    // The tuned frequency is rounded before it is checked against the list: 2500000005 matches the
    // listed 2500000000, and Fq ends with the rounded value.
    const TAddCase cases[] = {
        {"no points, no question", 7000000, {}, {}, "", mrOk, 7000000},
        {"duplicate, Yes", 7000000, {7000000, 14000000}, {IDYES}, seven, mrOk, 7000000},
        {"duplicate, No keeps the dialog", 7000000, {7000000}, {IDNO}, seven, mrCancel, 7000000},
        {"rounded before the check",
         2500000005,
         {2500000000},
         {IDYES},
         "Frequency " + Decimal("2500.000000") +
             " MHz already exist in calibration table.\nOverwite?",
         mrOk,
         2500000000},
        {"rounded, no duplicate", 2147000005, {7000000}, {}, "", mrOk, 2147000000},
    };
    for (const TAddCase& c : cases) {
        // Both lambdas capture c by reference; it lives for the whole iteration, which covers
        // ShowModal.
        f->TunedFrequency = [&] { return c.tuned; };
        f->ListedFrequencies = [&] { return c.listed; };
        std::string question;
        bool shown = false;
        Then([&] { ClickOn(f->BOK); });
        // One queued answer for each expected question, given in order; question ends with the
        // text of the last one.
        for (int answer : c.answers)
            AnswerBox(question, f, shown, answer);
        // No leaves the dialog open, so BSelect then cancels it.
        if (c.result == mrCancel) Then([&] { ClickOn(f->BSelect); });
        EXPECT_EQ(f->ShowModal(), c.result) << c.name;
        EXPECT_EQ(question, c.question) << c.name;
        EXPECT_EQ(f->Fq->Value(), c.value) << c.name;
    }
}

// ---- table-information dialog ----

TCalInfoSource FakeTable(int pointsOfOwnReceiver) {
    TCalInfoSource s;
    // Only QV-K727 has modes (-1 and 2), and only mode -1 has points, so the list shows one
    // receiver whose second mode has no frequency.
    s.Modes = [](const char* r) {
        return std::string(r) == "QV-K727" ? std::vector<int32_t>{-1, 2} : std::vector<int32_t>{};
    };
    s.Frequencies = [pointsOfOwnReceiver](const char*, int32_t mode) {
        std::vector<int64_t> f;
        if (mode == -1)
            for (int i = 0; i < pointsOfOwnReceiver; ++i)
                f.push_back(int64_t(i + 1) * 1000000);
        return f; // mode 2 holds no point
    };
    s.ModeText = [](int32_t mode) {
        return mode == -1 ? std::string("Default mode") : "Mode " + IntToStr(mode);
    };
    s.FrequencyText = [](int64_t hz) { return IntToStr(hz / 1000000) + " MHz"; };
    return s;
}

TEST(CalInfoForm, ListsReceiverModesAndFrequencies) {
    TCalInfoForm* f = Created(CalInfoForm);
    f->Source = FakeTable(2);
    std::vector<std::vector<std::string>> cells;
    bool scrollShown = true;
    Then([&] {
        for (int r = 0; r < f->G->RowCount(); ++r)
            cells.push_back({f->G->Cells(0, r), f->G->Cells(1, r), f->G->Cells(2, r)});
        scrollShown = f->SB->Visible();
        ClickOn(f->BClose);
    });
    f->ShowModal();
    // The receiver name appears only on its first row and each mode name on its first row; a mode
    // without points still gets a row with an empty frequency cell.
    const std::vector<std::vector<std::string>> expected = {
        {"Receiver", "Mode", "Frequency"},
        {"QV-K727", "Default mode", "1 MHz"},
        {"", "", "2 MHz"},
        {"", "Mode 2", ""},
    };
    EXPECT_EQ(cells, expected);
    EXPECT_FALSE(scrollShown);
    EXPECT_EQ(f->Width(), 60 + 170 + 100 + 2 * f->P->BevelWidth() + 12);
}

TEST(CalInfoForm, ALongListShowsTheScrollBarAndAnEmptyTableOneEmptyRow) {
    TCalInfoForm* f = Created(CalInfoForm);
    f->Source = FakeTable(60);
    bool shown = false;
    int64_t min = -1, max = -1, visible = 0, rows = 0;
    Then([&] {
        shown = f->SB->Visible();
        min = f->SB->Min();
        max = f->SB->Max();
        visible = f->G->VisibleRowCount();
        rows = f->G->RowCount();
        ClickOn(f->BClose);
    });
    f->ShowModal();
    // One header row, 60 points of the default mode, and one row for the empty mode 2.
    EXPECT_EQ(rows, 1 + 61);
    EXPECT_TRUE(shown);
    EXPECT_EQ(min, 1);
    // As in the frequency list, the bar's last position shows the last row at the bottom.
    EXPECT_EQ(max, rows - visible + 1);
    // A table without receivers: the grid keeps its header and one empty row, and shows no bar.
    f->Source = TCalInfoSource{};
    f->Source.Modes = [](const char*) { return std::vector<int32_t>{}; };
    Then([&] {
        rows = f->G->RowCount();
        shown = f->SB->Visible();
        ClickOn(f->BClose);
    });
    f->ShowModal();
    EXPECT_EQ(rows, 2);
    EXPECT_FALSE(shown);
    EXPECT_EQ(f->G->Cells(0, 1), "");
}

// ---- copy dialog ----

// A table of receivers and their mode ids, as the copy dialog asks for them.
std::function<std::vector<int32_t>(const char*)>
FakeModes(std::map<std::string, std::vector<int32_t>> table) {
    // The map is copied into the lambda, so the returned function outlives its argument; a
    // receiver not in the map has no modes.
    return [table](const char* receiver) {
        const auto it = table.find(receiver);
        return it == table.end() ? std::vector<int32_t>{} : it->second;
    };
}

std::vector<std::string> Column0(TStringGrid* list) {
    std::vector<std::string> cells;
    for (int r = 0; r < list->RowCount(); ++r)
        cells.push_back(list->Cells(0, r));
    return cells;
}

// A click on a list's row, as the mouse gives it.
void ClickRow(TStringGrid* list, int row) {
    // Rows are DefaultRowHeight plus a one-pixel line apart; a point 20 px from the left and 7 px
    // below a row's top lands inside it. With a height of 16, row 1 is clicked at y = 1 x 17 + 7 =
    // 24.
    const LPARAM at = MAKELPARAM(20, row * (list->DefaultRowHeight() + 1) + 7);
    PostMessageA(list->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageA(list->Handle(), WM_LBUTTONUP, 0, at);
}

TEST(CopyForm, ListsTheModelsOfTheTableAndReturnsTheChosenSource) {
    TFresh<TCopyForm> f;
    // Row 0 of the receiver list is QV-K100, whose only mode, 4, is listed by its text.
    f->ReceiverModes = FakeModes({{"QV-R300", {0}}, {"QV-K727", {-1, 5}}, {"QV-K100", {4}}});
    std::vector<std::string> receivers, modesOfFirst;
    bool scrollShown = true, copyEnabled = false;
    Then([&] {
        receivers = Column0(f->D);
        modesOfFirst = Column0(f->M);
        scrollShown = f->DSB->Visible();
        copyEnabled = f->BCopy->Enabled();
        ClickRow(f->D, 1);
    });
    // Waits until the click has changed the receiver row before the mode list is clicked, because
    // that list is filled for the chosen receiver.
    Then(std::function<bool()>([&] { return f->D->Row() == 1; }));
    Then([&] { ClickRow(f->M, 1); });
    Then(std::function<bool()>([&] { return f->M->Row() == 1; }));
    Then([&] { ClickOn(f->BCopy); });
    EXPECT_EQ(f->ShowModal(), mrOk);
    EXPECT_EQ(receivers, (std::vector<std::string>{"QV-K100", "QV-K727", "QV-R300"}));
    EXPECT_EQ(modesOfFirst, std::vector<std::string>{"LSB - Lower Side Band"});
    EXPECT_FALSE(scrollShown);
    EXPECT_TRUE(copyEnabled);
    EXPECT_EQ(f->SelectedReceiver, "QV-K727");
    EXPECT_EQ(f->SelectedMode, 5);

    // The next show keeps both selections; a table of every model shows the scroll bar.
    std::map<std::string, std::vector<int32_t>> every;
    // Every model gets modes -1 and 5, so the list overflows and the kept rows 1 give
    // ReceiverModels[1] and mode 5.
    for (const char* name : ReceiverModels)
        every[name] = {-1, 5};
    f->ReceiverModes = FakeModes(every);
    int64_t max = 0, visible = 0;
    Then([&] {
        scrollShown = f->DSB->Visible();
        max = f->DSB->Max();
        visible = f->D->VisibleRowCount();
        ClickOn(f->BCopy);
    });
    EXPECT_EQ(f->ShowModal(), mrOk);
    EXPECT_TRUE(scrollShown);
    EXPECT_EQ(max, kReceiverModelCount - visible + 1);
    EXPECT_EQ(f->SelectedReceiver, ReceiverModels[1]);
    EXPECT_EQ(f->SelectedMode, 5);
}

TEST(CopyForm, AnUnknownModeIsReportedAndTheModesBeforeItCanBeChosen) {
    TFresh<TCopyForm> f;
    // Mode 300 is unknown: clicking QV-K727 raises the box, and the mode list stops before 300, so
    // mode 5 is not offered and the default mode -1 is copied.
    f->ReceiverModes = FakeModes({{"QV-K100", {4}}, {"QV-K727", {-1, 300, 5}}});
    std::string box;
    bool shown = false;
    Then([&] { ClickRow(f->D, 1); });
    AnswerBox(box, f.Form, shown);
    std::vector<std::string> modes;
    bool copyEnabled = false;
    Then([&] {
        modes = Column0(f->M);
        copyEnabled = f->BCopy->Enabled();
        ClickOn(f->BCopy);
    });
    EXPECT_EQ(f->ShowModal(), mrOk);
    EXPECT_EQ(box, "Unknown mode."); // the standard box ends the message with a full stop
    EXPECT_TRUE(shown) << "the dialog stays open";
    EXPECT_EQ(modes, std::vector<std::string>{"Default mode"});
    EXPECT_TRUE(copyEnabled);
    EXPECT_EQ(f->SelectedReceiver, "QV-K727");
    EXPECT_EQ(f->SelectedMode, -1);
}

} // namespace
