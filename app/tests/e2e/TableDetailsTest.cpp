// The table dialogs of levelbench as its operator meets them: the table information listing every
// receiver, mode and frequency of the open file, the editor's copy from another frequency, and a
// store that fails after the editor's OK, which keeps the operator's levels.
#include "TableDriver.h"

#include <gtest/gtest.h>

using namespace e2e;

namespace {

constexpr uint32_t kSelectedRow = 0x909090;

void ClickDetails(const Running& r) {
    ClickAt(TableFilePanel(r.form), 167 + 25, 24 + 10);
}

// Types `level` into the edit-value dialog of raw reading `raw`: the cell is clicked, Enter opens
// the dialog, the text is set and OK clicked.
bool EditLevel(const Running& r, HWND editor, int raw, const std::string& level) {
    const HWND grid = FindChild(editor, "TStringGrid");
    if (!grid) return false;
    const RECT cell = LevelCell(raw);
    RealClick(grid, (cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    if (!WaitForFocus(grid)) return false;
    PressKey(VK_RETURN);
    const HWND dialog = WaitForTopLevel(r.process->Id(), nullptr, "Edit ");
    if (!dialog) return false;
    const HWND value = FindChild(dialog, "TznAlignEdit");
    if (!value) return false;
    SendMessageA(value, WM_SETTEXT, 0, LPARAM(level.c_str()));
    ClickAt(FindChildAt(dialog, nullptr, 0, 0, 189, 102), 112 + 35, 29 + 10); // OK
    return WaitUntil([&] { return !IsShowing(dialog); });
}

std::vector<int> Levels(int tenths) {
    return std::vector<int>(256, tenths);
}

TEST(TableDialogs, DetailsListsEveryReceiverModeAndFrequencyOfTheFile) {
    Session session("table-details");
    const std::string file = session.Folder().File("several.cal");
    // Receivers in the file out of the listing's order, one unknown to it, and a mode without
    // points between two that have points.
    WriteFileBytes(file, "{QV-K727 receiver}\r\n[DEFAULT]\r\n" + PointLine(7000000, Levels(-500)) +
                             PointLine(14000000, Levels(-600)) +
                             "{XX-9999 receiver}\r\n[DEFAULT]\r\n" +
                             PointLine(3000000, Levels(-700)) +
                             "{QV-K100 receiver}\r\n[CW - Continuous Wave]\r\n" +
                             PointLine(3500000, Levels(-800)) +
                             "[AM - Amplitude Modulation]\r\n[USB - Upper Side Band]\r\n" +
                             PointLine(150000, Levels(-900)));
    Running r = StartWithDemoDevice(session);
    ASSERT_TRUE(r.form);
    ASSERT_TRUE(OpenTable(r, file));

    ClickDetails(r);
    const HWND dialog = WaitForTopLevel(r.process->Id(), nullptr, "Calibration table information");
    ASSERT_TRUE(dialog);
    const HWND grid = FindChild(dialog, "TStringGrid");
    ASSERT_TRUE(grid) << WindowTree(dialog);
    const Image shot = PaintedCapture(grid);
    SaveBmp(CaptureClient(dialog), ExeFolder() + "\\levelbench-table-details.bmp");

    const char* const expected[][3] = {
        {"QV-K100", "CW - Continuous Wave", "3.5 MHz"},
        {"", "AM - Amplitude Modulation", ""},
        {"", "USB - Upper Side Band", "150 kHz"},
        {"QV-K727", "Default mode", "7 MHz"},
        {"", "", "14 MHz"},
        {"", "", ""}, // nothing below the listing
    };
    const int widths[] = {60, 170, 100};
    for (int row = 1; row <= 6; ++row) {
        int left = 0;
        for (int col = 0; col < 3; ++col) {
            // Inside the cell's dividing lines (top, left and right edges).
            const RECT area{left + 1, row * 15 + 1, left + widths[col] - 1, row * 15 + 14};
            const uint32_t background = shot.At(area.left, area.top);
            const uint32_t color = background == kSelectedRow ? 0x202020 : 0xC0C0C0;
            EXPECT_TRUE(ShowsText(shot, area, expected[row - 1][col], color))
                << "row " << row << ", column " << col << ": '" << expected[row - 1][col] << "'";
            left += widths[col] + 1;
        }
    }
    PostMessageA(dialog, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsShowing(dialog); }));
    EXPECT_EQ(r.Exit(), 0u);
}

TEST(TableDialogs, CopyListsTheTablesFrequenciesAndCopiesTheChosenPointsLevels) {
    Session session("table-copy-from");
    const std::string file = session.Folder().File("two.cal");
    std::vector<int> ramp(256);
    for (int raw = 0; raw < 256; ++raw)
        ramp[size_t(raw)] = -1400 + raw * 5;
    WriteFileBytes(file, "{QV-K727 receiver}\r\n[DEFAULT]\r\n" + PointLine(7000000, Levels(-500)) +
                             PointLine(14000000, ramp));
    Running r = StartWithDemoDevice(session);
    ASSERT_TRUE(r.form);
    ASSERT_TRUE(OpenTable(r, file));
    ClickEdit(r); // the first point, 7 MHz
    const HWND editor = WaitForEditor(r);
    ASSERT_TRUE(editor);

    ClickEditorButton(editor, kEditorCopy);
    const HWND dialog = WaitForTopLevel(r.process->Id(), nullptr, "Copy");
    ASSERT_TRUE(dialog);
    const HWND list = FindChild(dialog, "TStringGrid");
    ASSERT_TRUE(list) << WindowTree(dialog);
    const Image shot = PaintedCapture(list);
    SaveBmp(CaptureClient(dialog), ExeFolder() + "\\levelbench-table-copy-from.bmp");
    // Column 0 (120 pixels): the row number ending at "0000." and the frequency right-aligned.
    const int numbers = TextWidth("0000.", "Arial", -11);
    const char* const rows[][2] = {{"1.", "7 MHz"}, {"2.", "14 MHz"}, {"", ""}};
    for (int row = 0; row < 3; ++row) {
        const RECT label{0, row * 15, numbers + 1, row * 15 + 14};
        const RECT frequency{numbers + 1, row * 15, 120, row * 15 + 14};
        const uint32_t color = shot.At(0, row * 15) == kSelectedRow ? 0x000000 : 0xC0C0C0;
        EXPECT_TRUE(ShowsText(shot, label, rows[row][0], color)) << "row " << row;
        EXPECT_TRUE(ShowsText(shot, frequency, rows[row][1], color)) << "row " << row;
    }

    ClickAt(list, 60, 15 + 7);                                                // 14 MHz
    ClickAt(FindChildAt(dialog, nullptr, 0, 0, 247, 230), 170 + 35, 32 + 10); // Copy
    ASSERT_TRUE(WaitUntil([&] { return !IsShowing(dialog); }));
    EXPECT_TRUE(WaitUntil([&] { return EditorShowsLevel(editor, 100, "-90.0"); }))
        << "the editor shows the copied levels";
    ClickEditorButton(editor, kEditorOk);
    ASSERT_TRUE(WaitUntil([&] { return !IsShowing(editor); }));

    const std::string saved = session.Folder().File("copied.cal");
    ASSERT_TRUE(SaveTable(r, saved));
    EXPECT_EQ(ReadFileBytes(saved), "{QV-K727 receiver}\r\n[DEFAULT]\r\n" +
                                        PointLine(7000000, ramp) + PointLine(14000000, ramp));
    EXPECT_EQ(r.Exit(), 0u) << "the saved table does not hold the close";
}

TEST(TableDialogs, AFailedStoreAfterOkShowsTheErrorAndKeepsTheEditedLevels) {
    Session session("table-store-fails");
    // A point at a negative frequency, as a damaged file or another program may hold it:
    // levelcore reads it and gives its levels, but refuses to store levels there.
    const std::string table = "{QV-K727 receiver}\r\n[DEFAULT]\r\n" +
                              PointLine(-7000000, Levels(-500)) + PointLine(7000000, Levels(-600));
    const std::string file = session.Folder().File("negative.cal");
    WriteFileBytes(file, table);
    Running r = StartWithDemoDevice(session);
    ASSERT_TRUE(r.form);
    ASSERT_TRUE(OpenTable(r, file));
    ClickEdit(r); // the first point, -7,000,000 Hz
    HWND editor = WaitForEditor(r);
    ASSERT_TRUE(editor);
    ASSERT_TRUE(EditLevel(r, editor, 10, "-60"));
    EXPECT_TRUE(WaitUntil([&] { return EditorShowsLevel(editor, 10, "-60.0"); }));

    ClickEditorButton(editor, kEditorOk);
    std::optional<MessageBoxView> box = WaitForMessageBox(r.process->Id());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, "Error");
    EXPECT_EQ(box->text, "Specified frequency is not found in calibration table.");
    EXPECT_EQ(box->icon, BoxIcon::Error);
    Answer(*box, IDOK);

    // The editor is back with the operator's levels, the edited one and the others.
    editor = WaitForEditor(r);
    ASSERT_TRUE(editor);
    EXPECT_TRUE(WaitUntil([&] { return EditorShowsLevel(editor, 10, "-60.0"); }));
    EXPECT_TRUE(EditorShowsLevel(editor, 11, "-50.0"));
    SaveBmp(CaptureClient(editor), ExeFolder() + "\\levelbench-table-store-failed.bmp");
    // Each OK tries again; Cancel gives the levels up, and the table stays as it was.
    ClickEditorButton(editor, kEditorOk);
    box = WaitForMessageBox(r.process->Id());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "Specified frequency is not found in calibration table.");
    Answer(*box, IDOK);
    editor = WaitForEditor(r);
    ASSERT_TRUE(editor);
    EXPECT_TRUE(WaitUntil([&] { return EditorShowsLevel(editor, 10, "-60.0"); }));
    ClickEditorButton(editor, kEditorCancel);
    ASSERT_TRUE(WaitUntil([&] { return !IsShowing(editor); }));
    EXPECT_TRUE(StaysTrueFor([&] { return MessageBoxWindows(r.process->Id()).empty(); }, 300));

    const std::string saved = session.Folder().File("unchanged.cal");
    ASSERT_TRUE(SaveTable(r, saved));
    EXPECT_EQ(ReadFileBytes(saved), table);
    EXPECT_EQ(r.Exit(), 0u) << "a failed store does not mark the table modified";
}

} // namespace
