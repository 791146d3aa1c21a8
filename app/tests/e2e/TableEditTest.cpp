// The translation-table editor of levelbench as its operator uses it: single levels typed into
// the edit-value dialog (opened by a double click or by Enter), Fill and Offset through the fill
// dialog, and every input those dialogs refuse: the standard exception box with its message,
// the dialog still open and usable behind it. Results are read from the editor's grid and from
// the saved CAL file.
#include "TableDriver.h"

#include <gtest/gtest.h>

using namespace e2e;

namespace {

const std::string kHeader = "{QV-K727 receiver}\r\n[DEFAULT]\r\n";

// levelbench with `file` (one point at 7 MHz of `tenths` everywhere) open and its editor shown.
struct EditorRun {
    Running program;
    HWND editor = nullptr;
};
EditorRun OpenEditorOn(const Session& session, int tenths) {
    EditorRun run;
    const std::string file = session.Folder().File("seven.cal");
    WriteFileBytes(file, kHeader + PointLine(7000000, std::vector<int>(256, tenths)));
    run.program = StartWithDemoDevice(session);
    if (!run.program.form || !OpenTable(run.program, file)) return run;
    ClickEdit(run.program);
    run.editor = WaitForEditor(run.program);
    return run;
}

POINT CellCentre(int raw) {
    const RECT cell = LevelCell(raw);
    return {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
}

enum class Open { DoubleClick, Enter };

// The edit-value dialog of `raw`'s level cell, opened as `how` says; null when it does not show.
HWND OpenEditValue(const EditorRun& run, int raw, Open how) {
    const HWND grid = FindChild(run.editor, "TStringGrid");
    if (!grid) return nullptr;
    const POINT at = CellCentre(raw);
    if (how == Open::DoubleClick) {
        RealDoubleClick(grid, at.x, at.y);
    } else {
        RealClick(grid, at.x, at.y);
        if (!WaitForFocus(grid)) return nullptr;
        PressKey(VK_RETURN);
    }
    return WaitForDialog(run.program, "Edit ");
}

HWND ValueEdit(HWND dialog) {
    return FindChild(dialog, "TznAlignEdit");
}

// The edit-value dialog's OK button and the fill dialog's.
void ClickEditValueOk(HWND dialog) {
    ClickDialogButton(dialog, 112, 29);
}
void ClickFillOk(HWND dialog) {
    ClickDialogButton(dialog, 180, 30);
}

bool Closed(HWND dialog) {
    return WaitUntil([&] { return !IsShowing(dialog); });
}

constexpr uint32_t kYellow = 0xFFFF00, kWhite = 0xFFFFFF;

// Whether the caption bar of `form` (the panel 18 pixels high across the top of its client,
// inside the form's bevel of 3) shows `caption` whole: bold, white while the form is active, from
// 5, 3 to the caption-bar buttons.
bool CaptionBarShows(HWND form, const std::string& caption) {
    RECT client{};
    GetClientRect(form, &client);
    const HWND bar = FindChildAt(form, "TznPanel", 3, 3, client.right - 6, 18);
    const HWND buttons = bar ? FindChild(bar, "TznPanel") : nullptr;
    if (!buttons) return false;
    const RECT area{5, 3, RectIn(buttons, bar).left, 17};
    return ShowsText(PaintedCapture(bar), area, caption, kWhite, -11, true);
}

void SaveAndExit(const EditorRun& run, const Session& session, const std::string& expected) {
    ClickEditorButton(run.editor, kEditorOk);
    ASSERT_TRUE(WaitUntil([&] { return !IsShowing(run.editor); }));
    const std::string saved = session.Folder().File("saved.cal");
    ASSERT_TRUE(SaveTable(run.program, saved));
    EXPECT_EQ(ReadFileBytes(saved), expected);
    EXPECT_EQ(run.program.Exit(), 0u);
}

TEST(TableEdit, TwoLevelsTypedIntoTheirCellsAreShownAndSaved) {
    Session session("table-edit-values");
    const EditorRun run = OpenEditorOn(session, -500);
    ASSERT_TRUE(run.editor);

    // A double click on raw 10's level: the dialog offers the level, selected, and takes the
    // typed one with Enter.
    HWND dialog = OpenEditValue(run, 10, Open::DoubleClick);
    ASSERT_TRUE(dialog);
    HWND value = ValueEdit(dialog);
    ASSERT_TRUE(value) << WindowTree(dialog);
    EXPECT_EQ(TextOf(value), "-50.0");
    ASSERT_TRUE(WaitForFocus(value)) << "the level's edit has the focus";
    TypeText("-73.27\r");
    ASSERT_TRUE(Closed(dialog));
    // Shown with one decimal, stored as typed.
    EXPECT_TRUE(WaitUntil([&] { return EditorShowsLevel(run.editor, 10, "-73.3"); }));

    // Enter on raw 200's level, then OK.
    dialog = OpenEditValue(run, 200, Open::Enter);
    ASSERT_TRUE(dialog);
    value = ValueEdit(dialog);
    ASSERT_TRUE(ReplaceText(value, "-20"));
    ClickEditValueOk(dialog);
    ASSERT_TRUE(Closed(dialog));
    EXPECT_TRUE(WaitUntil([&] { return EditorShowsLevel(run.editor, 200, "-20.0"); }));
    EXPECT_TRUE(EditorShowsLevel(run.editor, 11, "-50.0")) << "the others stay";
    SaveBmp(CaptureClient(run.editor), ExeFolder() + "\\levelbench-table-edited.bmp");

    std::vector<int> expected(256, -500);
    expected[10] = -733;
    expected[200] = -200;
    SaveAndExit(run, session, kHeader + PointLine(7000000, expected));
}

TEST(TableEdit, FillThenOffsetOverTheTypedRangesAreSaved) {
    Session session("table-fill-offset");
    const EditorRun run = OpenEditorOn(session, 0);
    ASSERT_TRUE(run.editor);

    // Fill -50 over the whole range the dialog offers (0 to 255).
    ClickEditorButton(run.editor, kEditorFill);
    HWND dialog = WaitForDialog(run.program, "Fill values");
    ASSERT_TRUE(dialog);
    HWND value = ValueEdit(dialog);
    ASSERT_TRUE(ReplaceText(value, "-50"));
    ClickFillOk(dialog);
    ASSERT_TRUE(Closed(dialog));
    EXPECT_TRUE(WaitUntil([&] { return EditorShowsLevel(run.editor, 0, "-50.0"); }));
    EXPECT_TRUE(EditorShowsLevel(run.editor, 255, "-50.0"));

    // Offset -100 over 128 to 250, typed into From and To; OK is clicked while To still holds
    // its typed text. The levels clamp at -140.
    ClickEditorButton(run.editor, kEditorOffset);
    dialog = WaitForDialog(run.program, "Add offset");
    ASSERT_TRUE(dialog);
    value = ValueEdit(dialog);
    EXPECT_EQ(TextOf(value), "-50") << "the dialog offers the last value";
    ASSERT_TRUE(ReplaceText(value, "-100"));
    PressKey(VK_TAB);
    const HWND from = FocusOf(dialog);
    ASSERT_TRUE(from && from != value) << "Tab moves to From";
    ASSERT_TRUE(ReplaceText(from, "128"));
    PressKey(VK_TAB);
    const HWND to = FocusOf(dialog);
    ASSERT_TRUE(to && to != from) << "Tab moves to To";
    ASSERT_TRUE(ReplaceText(to, "250"));
    ClickFillOk(dialog);
    ASSERT_TRUE(Closed(dialog));
    EXPECT_TRUE(WaitUntil([&] { return EditorShowsLevel(run.editor, 128, "-140.0"); }));
    EXPECT_TRUE(EditorShowsLevel(run.editor, 127, "-50.0"));
    EXPECT_TRUE(EditorShowsLevel(run.editor, 251, "-50.0"));
    SaveBmp(CaptureClient(run.editor), ExeFolder() + "\\levelbench-table-fill-offset.bmp");

    std::vector<int> expected(256, -500);
    for (int raw = 128; raw <= 250; ++raw)
        expected[size_t(raw)] = -1400;
    SaveAndExit(run, session, kHeader + PointLine(7000000, expected));
}

// One refused input: the dialog, what is typed, how it is confirmed, the box's message, and the
// input that is then accepted.
enum class Dialog { EditValue, Fill, Offset };
struct RefusedCase {
    Dialog dialog;
    int raw; // the edited level (edit-value dialog)
    std::string refused;
    bool enter; // Enter in the value's edit, else the OK button
    std::string message;
    std::string accepted;
};

TEST(TableEdit, RefusedInputsShowTheBoxAndTheDialogStaysUsable) {
    const std::string outOfLevels = "dBm value is out of range -140 - 0.";
    const RefusedCase cases[] = {
        {Dialog::Fill, 0, "5", true, "Value out of range -140 - 0.", "-60"},
        {Dialog::Fill, 0, "-140.5", false, "Value out of range -140 - 0.", "-60"},
        {Dialog::Offset, 0, "140.5", false, "Value out of range -140 - 140.", "-10"},
        {Dialog::Offset, 0, "x", true, "'x' is not a valid floating point value.", "-5"},
        {Dialog::EditValue, 20, "0.01", true, outOfLevels, "-1"},
        {Dialog::EditValue, 21, "-140.01", false, outOfLevels, "-140"},
        {Dialog::EditValue, 22, "", true, "'' is not a valid floating point value.", "0"},
        {Dialog::EditValue, 23, "-7x", false, "'-7x' is not a valid floating point value.", "-7"},
    };
    Session session("table-refused-input");
    const EditorRun run = OpenEditorOn(session, 0);
    ASSERT_TRUE(run.editor);
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE("'" + c.refused + "'");
        HWND dialog = nullptr;
        if (c.dialog == Dialog::EditValue) {
            dialog = OpenEditValue(run, c.raw, Open::Enter);
        } else {
            const bool fill = c.dialog == Dialog::Fill;
            ClickEditorButton(run.editor, fill ? kEditorFill : kEditorOffset);
            dialog = WaitForDialog(run.program, fill ? "Fill values" : "Add offset");
        }
        ASSERT_TRUE(dialog);
        const HWND value = ValueEdit(dialog);
        ASSERT_TRUE(ReplaceText(value, c.refused));
        const auto confirm = [&] {
            if (c.enter)
                PressKey(VK_RETURN);
            else if (c.dialog == Dialog::EditValue)
                ClickEditValueOk(dialog);
            else
                ClickFillOk(dialog);
        };
        confirm();

        const std::optional<MessageBoxView> box = WaitForMessageBox(run.program.process->Id());
        ASSERT_TRUE(box);
        EXPECT_EQ(box->title, kProgramTitle);
        EXPECT_EQ(box->text, c.message);
        EXPECT_EQ(box->icon, BoxIcon::Error);
        EXPECT_EQ(box->ButtonTexts(), std::vector<std::string>{"OK"});
        EXPECT_EQ(box->owner, dialog) << "the box stands over the dialog";
        EXPECT_TRUE(IsShowing(dialog));
        Answer(*box, IDOK);

        // The dialog is still open with the refused text, and takes the corrected input.
        EXPECT_TRUE(IsShowing(dialog));
        EXPECT_EQ(TextOf(value), c.refused);
        ASSERT_TRUE(ReplaceText(value, c.accepted)) << "the value's edit has the focus again";
        confirm();
        ASSERT_TRUE(Closed(dialog));
        EXPECT_TRUE(MessageBoxWindows(run.program.process->Id()).empty());
    }
    // Fill -60, offsets -10 and -5 over 0 to 255, then four single levels.
    EXPECT_TRUE(WaitUntil([&] { return EditorShowsLevel(run.editor, 21, "-140.0"); }));
    EXPECT_TRUE(EditorShowsLevel(run.editor, 24, "-75.0"));
    std::vector<int> expected(256, -750);
    expected[20] = -10;
    expected[21] = -1400;
    expected[22] = 0;
    expected[23] = -70;
    SaveAndExit(run, session, kHeader + PointLine(7000000, expected));
}

// The texts the editor writes into its dialogs' labels before it shows them, and its own caption:
// each is shown whole, up to the last stroke of its last letter. "Add offset for RAW" is drawn
// wider than it measures, so a label fitted to its measure cuts off the end of the W.
TEST(TableEdit, TextsWrittenIntoLabelsShowWhole) {
    Session session("table-label-texts");
    const EditorRun run = OpenEditorOn(session, -500);
    ASSERT_TRUE(run.editor);
    EXPECT_TRUE(CaptionBarShows(run.editor, "Translation table for frequency 7 MHz (tuned)"));

    // The fill dialog in both modes: its caption, and the mode text at 8, 40 of its inner panel.
    struct Mode {
        int button;
        std::string caption, text;
    } const modes[] = {
        {kEditorFill, "Fill values", "Fill values for RAW"},
        {kEditorOffset, "Add offset", "Add offset for RAW"},
        {kEditorFill, "Fill values", "Fill values for RAW"},
    };
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.text);
        ClickEditorButton(run.editor, mode.button);
        const HWND dialog = WaitForDialog(run.program, mode.caption.c_str());
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(CaptionBarShows(dialog, mode.caption));
        const HWND panel = FindChildAt(dialog, "TznPanel", 6, 30, 169, 93);
        ASSERT_TRUE(panel) << WindowTree(dialog);
        EXPECT_TRUE(ShowsText(PaintedCapture(panel), {8, 40, 167, 54}, mode.text, kYellow));
        ClickDialogButton(dialog, 180, 55); // Cancel
        ASSERT_TRUE(Closed(dialog));
    }

    // The edit-value dialog's raw reading, bold at 63, 12 of its inner panel.
    for (int raw : {255, 1, 111, 0}) {
        SCOPED_TRACE(raw);
        const HWND dialog = OpenEditValue(run, raw, Open::DoubleClick);
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(CaptionBarShows(dialog, "Edit "));
        const HWND panel = FindChildAt(dialog, "TznPanel", 6, 29, 99, 65);
        ASSERT_TRUE(panel) << WindowTree(dialog);
        EXPECT_TRUE(ShowsText(PaintedCapture(panel), {63, 12, 97, 26}, std::to_string(raw), kYellow,
                              -11, true));
        ClickDialogButton(dialog, 112, 51); // Cancel
        ASSERT_TRUE(Closed(dialog));
    }

    ClickEditorButton(run.editor, kEditorCancel);
    ASSERT_TRUE(WaitUntil([&] { return !IsShowing(run.editor); }));
    EXPECT_EQ(run.program.Exit(), 0u);
}

} // namespace
