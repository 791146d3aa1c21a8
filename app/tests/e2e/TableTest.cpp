// The calibration-table workflow of levelbench as its operator meets it, on the demonstration
// device: the table commands, the frequency list and the translation-table editor.
#include "TableDriver.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace e2e;

namespace {

// The width of the caption's ink on the title bar (LCaption at 5, 3 on Panel at 4, 4).
int CaptionInkWidth(HWND form) {
    const Image image = CaptureClient(form);
    const RECT label{4 + 5, 4 + 3, 4 + 5 + 388, 4 + 3 + 14};
    const auto [first, last] = InkColumns(image, label, image.At(4 + 2, 4 + 9));
    return first < 0 ? 0 : last - first + 1;
}

TEST(TableWorkflow, NewOpensAnEmptyTableNamedNewCal) {
    Session session("table-new");
    Running r = StartWithDemoDevice(session);
    ASSERT_TRUE(r.form);
    const HWND fileGroup = TableFilePanel(r.form);
    const HWND pointGroup = FrequencyPanel(r.form);
    ASSERT_TRUE(fileGroup && pointGroup) << WindowTree(r.form);
    // The open enables the table commands after it has told the plug-in the frequency.
    EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(fileGroup) != FALSE; }));
    EXPECT_FALSE(IsWindowEnabled(pointGroup));
    EXPECT_TRUE(WaitUntil([&] { return ButtonTextIn(fileGroup, 8, 24, 50, kLime); }))
        << "New is enabled";
    EXPECT_TRUE(ButtonTextIn(fileGroup, 114, 24, 50, kGrey)) << "Save is disabled";
    const int titleOnly = CaptionInkWidth(r.form);

    ClickAt(fileGroup, 8 + 25, 24 + 10); // New
    EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(pointGroup) != FALSE; }));
    EXPECT_TRUE(WaitUntil([&] { return ButtonTextIn(fileGroup, 114, 24, 50, kLime); }))
        << "Save is enabled";
    EXPECT_TRUE(ButtonTextIn(fileGroup, 167, 24, 50, kLime)) << "Details is enabled";
    // The point group is a window of its own, drawn apart from the file group.
    EXPECT_TRUE(WaitUntil([&] { return ButtonTextIn(pointGroup, 162, 27, 75, kLime); }))
        << "Add is enabled";
    EXPECT_TRUE(ButtonTextIn(pointGroup, 162, 52, 75, kGrey)) << "Edit is disabled";
    EXPECT_TRUE(ButtonTextIn(pointGroup, 162, 77, 75, kGrey)) << "Delete is disabled";
    // The caption grows by " [New.cal]" in the label's bold font.
    const int expected = TextWidth(std::string(kProgramTitle) + " [New.cal]", "Arial", -11, true) -
                         TextWidth(kProgramTitle, "Arial", -11, true);
    EXPECT_TRUE(WaitUntil([&] { return CaptionInkWidth(r.form) > titleOnly; }));
    EXPECT_NEAR(CaptionInkWidth(r.form) - titleOnly, expected, 2);
    SaveBmp(CaptureClient(r.form), ExeFolder() + "\\levelbench-table-new.bmp");
    EXPECT_TRUE(MessageBoxWindows(r.process->Id()).empty()) << "New of an unmodified table asks";

    EXPECT_EQ(r.Exit(), 0u) << "an unmodified new table does not hold the close";
}

TEST(TableWorkflow, AnEmptyFileDoesNotOpenAndTheOpenTableStays) {
    Session session("table-open-empty");
    const std::string empty = session.Folder().File("empty.cal");
    WriteFileBytes(empty, "");
    Running r = StartWithDemoDevice(session);
    ASSERT_TRUE(r.form);
    const HWND fileGroup = TableFilePanel(r.form);
    const HWND pointGroup = FrequencyPanel(r.form);
    const int titleOnly = CaptionInkWidth(r.form);
    ClickAt(fileGroup, 8 + 25, 24 + 10); // New
    ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(pointGroup) != FALSE; }));
    // The group is enabled at once; the caption names the new table once it is drawn again.
    WaitUntil([&] { return CaptionInkWidth(r.form) > titleOnly; });
    const int captionWidth = CaptionInkWidth(r.form);

    ClickAt(fileGroup, 61 + 25, 24 + 10); // Open
    ASSERT_TRUE(AnswerFileDialog(r.process->Id(), "Open S-Meter Calibration Table", empty));
    const std::optional<MessageBoxView> box = WaitForMessageBox(r.process->Id());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, "Error");
    EXPECT_EQ(box->text, "Error during loading CAL file to memory.");
    EXPECT_EQ(box->icon, BoxIcon::Error);
    EXPECT_EQ(box->ButtonTexts(), std::vector<std::string>{"OK"});
    Answer(*box, IDOK);

    // The new table is still open and still named New.cal: saving it writes a file.
    EXPECT_TRUE(IsWindowEnabled(pointGroup));
    EXPECT_EQ(CaptionInkWidth(r.form), captionWidth);
    const std::string saved = session.Folder().File("saved.cal");
    ClickAt(fileGroup, 114 + 25, 24 + 10); // Save
    std::string proposed;
    ASSERT_TRUE(
        AnswerFileDialog(r.process->Id(), "Save S-Meter Calibration Table", saved, &proposed));
    EXPECT_EQ(proposed, "New.cal");
    EXPECT_TRUE(WaitUntil([&] { return FileWritten(saved); }));
    EXPECT_TRUE(MessageBoxWindows(r.process->Id()).empty()) << "the save reported an error";

    EXPECT_EQ(r.Exit(), 0u);
}

TEST(TableWorkflow, EditInterpolateAndOkStoreTheCompletedLevels) {
    Session session("table-interpolate");
    std::vector<int> levels(256, 0);
    levels[10] = -1000;
    levels[14] = -900;
    const std::string file = session.Folder().File("gaps.cal");
    WriteFileBytes(file, "{QV-K727 receiver}\r\n[DEFAULT]\r\n" + PointLine(7000000, levels));
    Running r = StartWithDemoDevice(session);
    ASSERT_TRUE(r.form);
    ASSERT_TRUE(OpenTable(r, file));
    const HWND pointGroup = FrequencyPanel(r.form);
    ASSERT_TRUE(WaitUntil([&] { return ButtonTextIn(pointGroup, 162, 52, 75, kLime); }))
        << "Edit is enabled with a point";

    ClickAt(pointGroup, 162 + 37, 52 + 10); // Edit
    const HWND editor = WaitForEditor(r);
    ASSERT_TRUE(editor);
    SaveBmp(CaptureClient(editor), ExeFolder() + "\\levelbench-table-editor.bmp");
    const HWND buttons = FindChildAt(editor, nullptr, 0, 0, 681, 448); // ClientPanel
    ASSERT_TRUE(buttons) << WindowTree(editor);
    ClickAt(buttons, 6 + 36, 422 + 10);   // Interpolate
    ClickAt(buttons, 524 + 36, 422 + 10); // OK
    ASSERT_TRUE(WaitUntil([&] { return !IsShowing(editor); }));

    const std::string saved = session.Folder().File("interpolated.cal");
    ASSERT_TRUE(SaveTable(r, saved));
    std::vector<int> expected(256, -900);
    for (int raw = 0; raw <= 10; ++raw)
        expected[size_t(raw)] = -1000;
    expected[11] = -975;
    expected[12] = -950;
    expected[13] = -925;
    EXPECT_EQ(ReadFileBytes(saved),
              "{QV-K727 receiver}\r\n[DEFAULT]\r\n" + PointLine(7000000, expected));
    EXPECT_EQ(r.Exit(), 0u);
}

// The ink of the level's text where it crosses the white value bar (over the black back bar it
// is not seen), left of the value's own text at the gauge's right edge.
struct Ink {
    int pixels = 0, first = -1, last = -1;
};
Ink LevelTextInk(const Image& gauge) {
    constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000;
    Ink ink;
    const int right = gauge.width * 2 / 3;
    for (int y = 0; y < gauge.height; ++y) {
        int firstWhite = -1, lastWhite = -1;
        for (int x = 0; x < right; ++x)
            if (gauge.At(x, y) == kWhite) {
                firstWhite = firstWhite < 0 ? x : firstWhite;
                lastWhite = x;
            }
        for (int x = firstWhite + 1; firstWhite >= 0 && x < lastWhite; ++x) {
            if (gauge.At(x, y) != kBlack) continue;
            ++ink.pixels;
            ink.first = ink.first < 0 ? x : std::min(ink.first, x);
            ink.last = std::max(ink.last, x);
        }
    }
    return ink;
}

// Whether the white value bar crosses the gauge's middle row, left of the value's own text.
bool ShowsValueBar(const Image& gauge) {
    for (int x = 0; x < gauge.width * 2 / 3; ++x)
        if (gauge.At(x, gauge.height / 2) == 0xFFFFFF) return true;
    return false;
}

// The level's text, within the 60-pixel box it is drawn in (a window passing over the gauge
// would leave more).
bool ShowsLevelText(const Image& gauge) {
    const Ink ink = LevelTextInk(gauge);
    return ink.pixels > 10 && ink.last - ink.first < 60;
}

TEST(TableWorkflow, TheGaugeShowsTheOpenTablesLevelAndDropsItWithNew) {
    Session session("table-gauge-dbm");
    const std::string file = session.Folder().File("flat.cal");
    // -55.5 dBm for every reading at any frequency the demo device may be tuned to.
    const std::vector<int> flat(256, -555);
    WriteFileBytes(file, "{QV-K727 receiver}\r\n[DEFAULT]\r\n" + PointLine(100000, flat) +
                             PointLine(2000000000, flat));
    Running r = StartWithDemoDevice(session);
    ASSERT_TRUE(r.form);
    const HWND gauge = r.Main().Gauge();
    ASSERT_TRUE(gauge);
    // The live reading shows: its white value bar, where the level's text would cross it.
    ASSERT_TRUE(WaitUntil([&] { return ShowsValueBar(CaptureClient(gauge)); }))
        << "the live reading never showed";
    EXPECT_EQ(LevelTextInk(CaptureClient(gauge)).pixels, 0) << "a level shown without a table";

    OpenTable(r, file);
    Image withLevel;
    EXPECT_TRUE(WaitUntil([&] {
        withLevel = CaptureClient(gauge);
        return ShowsLevelText(withLevel);
    })) << "the gauge never showed the table's level";
    SaveBmp(withLevel, ExeFolder() + "\\levelbench-gauge-dbm.bmp");

    // A new table has no point: no calibrated level. (Edit turns grey when New is done; a click
    // lost while the program was busy is given again.)
    const HWND pointGroup = FrequencyPanel(r.form);
    for (int attempt = 0; attempt < 3 && ButtonTextIn(pointGroup, 162, 52, 75, kLime); ++attempt) {
        ClickAt(TableFilePanel(r.form), 8 + 25, 24 + 10); // New
        WaitUntil([&] { return ButtonTextIn(pointGroup, 162, 52, 75, kGrey); }, 3000);
    }
    ASSERT_TRUE(ButtonTextIn(pointGroup, 162, 52, 75, kGrey)) << "New did not take";
    EXPECT_TRUE(WaitUntil([&] { return LevelTextInk(CaptureClient(gauge)).pixels == 0; }))
        << "the level's text stays after New";
    EXPECT_EQ(r.Exit(), 0u);
}

TEST(TableWorkflow, DeletingTheLastPointLeavesTheEmptyModeAndCloseAsks) {
    Session session("table-delete");
    const std::string file = session.Folder().File("one.cal");
    WriteFileBytes(file, "{QV-K727 receiver}\r\n[DEFAULT]\r\n" +
                             PointLine(7000000, std::vector<int>(256, -500)));
    Running r = StartWithDemoDevice(session);
    ASSERT_TRUE(r.form);
    ASSERT_TRUE(OpenTable(r, file));
    const HWND pointGroup = FrequencyPanel(r.form);
    ASSERT_TRUE(WaitUntil([&] { return ButtonTextIn(pointGroup, 162, 77, 75, kLime); }));

    ClickAt(pointGroup, 162 + 37, 77 + 10); // Delete
    std::optional<MessageBoxView> box = WaitForMessageBox(r.process->Id());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, "Confirmation");
    EXPECT_EQ(box->text, "Are you sure you want to remove frequency?");
    EXPECT_EQ(box->icon, BoxIcon::Question);
    EXPECT_EQ(box->defaultButton, IDYES);
    Answer(*box, IDYES);
    EXPECT_TRUE(WaitUntil([&] { return ButtonTextIn(pointGroup, 162, 52, 75, kGrey); }))
        << "Edit is disabled without points";

    // Closing asks about the modified table; No keeps the program running.
    r.Main().ClickExit();
    box = WaitForMessageBox(r.process->Id());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, "Confirmation");
    EXPECT_EQ(box->text, "Calibration table is modified and not saved.\nClose anyway?");
    EXPECT_EQ(box->defaultButton, IDNO);
    Answer(*box, IDNO);
    EXPECT_TRUE(StaysTrueFor([&] { return r.process->Running(); }, 500));

    const std::string saved = session.Folder().File("empty-mode.cal");
    ASSERT_TRUE(SaveTable(r, saved));
    EXPECT_EQ(ReadFileBytes(saved), "{QV-K727 receiver}\r\n[DEFAULT]\r\n");
    EXPECT_EQ(r.Exit(), 0u) << "a saved table does not hold the close";
}

// Beside the scroll bar or without it, the list's rows show their number and their whole
// frequency, however wide.
TEST(TableWorkflow, TheListsScrollBarShowsOnlyWhenThePointsDoNotFit) {
    Session session("table-scroll");
    const auto tableOf = [](int points) {
        std::string text = "{QV-K727 receiver}\r\n[DEFAULT]\r\n";
        for (int i = 1; i <= points; ++i)
            text += PointLine(1000000LL * i + 123456, std::vector<int>(256, -500));
        return text;
    };
    const std::string few = session.Folder().File("few.cal");
    const std::string many = session.Folder().File("many.cal");
    WriteFileBytes(few, tableOf(3));
    WriteFileBytes(many, tableOf(20));
    Running r = StartWithDemoDevice(session);
    ASSERT_TRUE(r.form);
    const HWND pointGroup = FrequencyPanel(r.form);
    ASSERT_TRUE(OpenTable(r, many));
    // FSB right-aligned beside the list inside FTP's bevel, 15 pixels wide.
    const auto scrollBar = [&] {
        return FindChildAt(pointGroup, "TmyScrollBar", 134, 29, 15, 148);
    };
    ASSERT_TRUE(WaitForWindow(scrollBar)) << WindowTree(pointGroup);
    EXPECT_TRUE(WaitUntil([&] { return IsShowing(scrollBar()); })) << "20 points do not fit";
    EXPECT_TRUE(WaitUntil([&] { return FrequencyListShowsRow(r, 0, "1123.456 kHz"); }));
    EXPECT_TRUE(WaitUntil([&] { return FrequencyListShowsRow(r, 8, "9.123456 MHz"); }));
    ASSERT_TRUE(OpenTable(r, few));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(scrollBar()); })) << "3 points fit";
    EXPECT_TRUE(WaitUntil([&] { return FrequencyListShowsRow(r, 2, "3.123456 MHz"); }));
    EXPECT_EQ(r.Exit(), 0u);
}

} // namespace
