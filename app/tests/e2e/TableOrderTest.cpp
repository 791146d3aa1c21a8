// A CAL file from another program may list its points out of order: levelbench edits each point
// as the file holds it. Read from the editor's grid and from the saved file.
#include "TableDriver.h"

#include <gtest/gtest.h>

using namespace e2e;

namespace {

constexpr uint32_t kSelectedRow = 0x909090;

TEST(TableOrder, EditingAPointOfAFileOutOfOrderKeepsItsLevelsAndAddsNoPoint) {
    Session session("table-out-of-order");
    // 9 MHz listed before 7 MHz; 7 MHz's levels rise with the raw reading.
    std::vector<int> seven(256);
    for (int raw = 0; raw < 256; ++raw)
        seven[size_t(raw)] = -1000 + raw;
    const std::string contents = "{QV-K727 receiver}\r\n[DEFAULT]\r\n" +
                                 PointLine(9000000, std::vector<int>(256, -500)) +
                                 PointLine(7000000, seven);
    const std::string file = session.Folder().File("out-of-order.cal");
    WriteFileBytes(file, contents);
    Running r = StartWithDemoDevice(session);
    ASSERT_TRUE(r.form);
    ASSERT_TRUE(OpenTable(r, file));
    ASSERT_TRUE(WaitUntil([&] { return FrequencyListShowsRow(r, 1, "7 MHz"); }))
        << "listed as in the file";
    EXPECT_TRUE(FrequencyListShowsRow(r, 0, "9 MHz"));

    const HWND list = FindChild(FrequencyPanel(r.form), "TStringGrid");
    ASSERT_TRUE(list);
    ClickAt(list, 60, 15 + 7); // the 7 MHz row
    ASSERT_TRUE(WaitUntil([&] { return CaptureClient(list).At(0, 15) == kSelectedRow; }))
        << "the 7 MHz row is selected";
    ClickEdit(r);
    const HWND editor = WaitForEditor(r);
    ASSERT_TRUE(editor);
    EXPECT_TRUE(WaitUntil([&] { return EditorShowsLevel(editor, 0, "-100.0"); }))
        << "the editor shows 7 MHz's own levels";
    EXPECT_TRUE(EditorShowsLevel(editor, 200, "-80.0"));

    // OK without a change, then Save: the file comes back as it was.
    ClickEditorButton(editor, kEditorOk);
    ASSERT_TRUE(WaitUntil([&] { return !IsShowing(editor); }));
    const std::string saved = session.Folder().File("saved.cal");
    ASSERT_TRUE(SaveTable(r, saved));
    EXPECT_EQ(ReadFileBytes(saved), contents);
    EXPECT_EQ(r.Exit(), 0u);
}

} // namespace
