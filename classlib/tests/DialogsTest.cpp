// The file dialogs: options and filters in the system's form, the published properties, and
// a save dialog answered as a user would.
#include "Dialogs.h"
#include "Forms.h"
#include "ThreadSteps.h"
#include "TypInfo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FileDialogs, OptionsBecomeTheSystemsFlags) {
    // OFN_EXPLORER is always set, even for an empty option set; each option adds its own flag.
    EXPECT_EQ(OpenFileFlags({}), DWORD(OFN_EXPLORER));
    EXPECT_EQ(OpenFileFlags({ofHideReadOnly, ofEnableSizing, ofPathMustExist, ofFileMustExist}),
              DWORD(OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_PATHMUSTEXIST |
                    OFN_FILEMUSTEXIST));
    EXPECT_EQ(OpenFileFlags({ofOverwritePrompt}), DWORD(OFN_EXPLORER | OFN_OVERWRITEPROMPT));
}

TEST(FileDialogs, FiltersAreSplitAtTheBarsAndEndWithTwoNuls) {
    using namespace std::string_literals;
    // Each '|' becomes a NUL, and the list ends with one more NUL, so an empty filter is two NULs.
    EXPECT_EQ(SystemFilter("Tables (*.cal)|*.cal|All files|*.*"),
              "Tables (*.cal)\0*.cal\0All files\0*.*\0\0"s);
    EXPECT_EQ(SystemFilter(""), "\0\0"s);
}

// These are shared between the timer callback and the test, because a timer procedure takes no
// context of its own.
std::string SeenTitle;
HWND OtherForm = nullptr;
bool OwnerDisabled = false;
// Runs from the thread timer inside the dialog's own message loop. Until a dialog is shown it
// returns and waits for the next tick. Then it kills its timer so it answers only once, records
// what it saw, and posts IDCANCEL so the dialog ends as if cancelled.
void CALLBACK AnswerDialog(HWND, UINT, UINT_PTR id, DWORD) {
    HWND dialog = ShownDialogOfThisThread();
    if (!dialog) return;
    KillTimer(nullptr, id);
    char title[128] = {};
    GetWindowTextA(dialog, title, sizeof(title));
    SeenTitle = title;
    OwnerDisabled = !IsWindowEnabled(OtherForm);
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
}

// Cancelled: no file, the name unchanged; the program's windows are disabled meanwhile.
TEST(FileDialogs, SaveDialogShowsItsTitleOverTheDisabledProgram) {
    auto* owner = new TForm(Application);
    owner->SetBorderStyle(TFormBorderStyle::bsNone);
    owner->Show();
    OtherForm = owner->Handle();
    auto* sd = new TSaveDialog(owner);
    sd->SetTitle("Save calibration table");
    sd->SetFilter("Tables (*.cal)|*.cal");
    sd->SetDefaultExt("cal");
    sd->SetFileName("table.cal");
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, AnswerDialog);
    const bool chosen = sd->Execute();
    // Needed only when the callback never found a dialog, because then the timer was never killed.
    KillTimer(nullptr, timer);
    EXPECT_FALSE(chosen);
    EXPECT_EQ(SeenTitle, "Save calibration table");
    EXPECT_TRUE(OwnerDisabled);
    // The owner was disabled while the dialog ran and is enabled again once Execute returns.
    EXPECT_TRUE(IsWindowEnabled(owner->Handle()));
    EXPECT_EQ(sd->FileName(), "table.cal");
    owner->Free();
}

} // namespace
