// The translation-table editor in its own window: the grid of raw readings and levels, the live
// reading's highlight and the editor's commands, seen in the cells' texts and the drawn pixels.
// Pictures are saved in rendered/ of the build folder.
#include "U_EditValForm.h"
#include "U_FSelectForm.h"
#include "U_FillForm.h"
#include "U_GraphForm.h"
#include "U_TableForm.h"

#include "MessagePump.h"
#include "NumberText.h"
#include "SCalGraphGeometry.h"
#include "SysUtils.h"

#include "ControlRendering.h"

#include <gtest/gtest.h>

namespace {

// The pixel at the middle of a cell's left part (clear of the right-aligned text), as 0x00BBGGRR.
COLORREF CellBackground(TBitmap* picture, TStringGrid* grid, int col, int row) {
    // The pixel read is the one just inside the cell's top-left corner. GetPixel gives 0x00BBGGRR,
    // which is why the tests compare it with RGB().
    const TRect r = grid->CellRect(col, row);
    return GetPixel(picture->Canvas()->Handle(), r.Left + 1, r.Top + 1);
}

struct TableFormTest : ::testing::Test {
    void SetUp() override {
        // The decimal separator is fixed to a point, so cell texts such as "-140.0" and the
        // StrToFloat read-back do not depend on the machine's locale.
        DecimalSeparator = '.';
        GraphForm = CreateForm<TGraphForm>(Application);
        TableForm = CreateForm<TTableForm>(Application);
        Form = TableForm;
        // The window is shown without taking activation, and the pending messages are processed so
        // the form has been laid out and painted before a test starts.
        ShowWindow(Form->Handle(), SW_SHOWNOACTIVATE);
        Form->Show();
        Application->ProcessMessages();
    }
    void TearDown() override {
        // The global TableForm is cleared once its form is freed, so nothing later reaches the
        // freed editor through it.
        Form->Free();
        TableForm = nullptr;
        if (GraphForm) GraphForm->Free();
    }
    std::unique_ptr<TBitmap> Picture(const std::string& name) {
        // Messages are processed first so that changes a test has just made are painted before the
        // grid is captured.
        Application->ProcessMessages();
        return Render(Form->T, name);
    }
    TTableForm* Form = nullptr;
};

TEST_F(TableFormTest, ShowsEachLevelBesideItsRawReadingInElevenPairsOf24) {
    LevelArray levels{};
    for (int raw = 0; raw < 256; ++raw)
        levels[size_t(raw)] = -140.0 + raw * 0.5;
    Form->SetValues(levels, "7 MHz");
    TStringGrid* grid = Form->T;
    EXPECT_EQ(grid->ColCount(), 22);
    EXPECT_EQ(grid->RowCount(), 25);
    EXPECT_EQ(grid->ColWidths(0), 24);
    EXPECT_EQ(grid->ColWidths(1), 33);
    // Raw r sits in pair r / 24, row r % 24 + 1, with its level in column pair * 2 + 1. For
    // example, raw 255 gives pair 10, column 21, row 16, and level -140 + 255 * 0.5 = -12.5.
    const struct {
        int raw, col, row;
        const char* text;
    } cells[] = {
        {0, 1, 1, "-140.0"}, {23, 1, 24, "-128.5"}, {24, 3, 1, "-128.0"}, {255, 21, 16, "-12.5"}};
    for (const auto& c : cells)
        EXPECT_EQ(grid->Cells(c.col, c.row), c.text) << c.raw;
    EXPECT_EQ(grid->Cells(21, 17), "") << "raw places beyond 255 stay empty";
    EXPECT_EQ(Form->FrequencyText, "7 MHz");
}

TEST_F(TableFormTest, TheLiveReadingsRawCellIsHighlighted) {
    TStringGrid* grid = Form->T;
    auto before = Picture("table-form-live-0");
    EXPECT_EQ(CellBackground(before.get(), grid, 0, 1), RGB(0x80, 0, 0)) << "raw 0 at first";
    Form->SetCurrentRaw(37); // pair 1, row 14
    auto after = Picture("table-form-live-37");
    EXPECT_EQ(CellBackground(after.get(), grid, 2, 14), RGB(0x80, 0, 0));
    // After the move, raw 0's cell takes the plain raw background and the live raw's level keeps
    // the level background.
    EXPECT_EQ(CellBackground(after.get(), grid, 0, 1), RGB(0x42, 0x42, 0x42));
    EXPECT_EQ(CellBackground(after.get(), grid, 3, 14), RGB(0x63, 0x63, 0x63)) << "its level";
}

TEST_F(TableFormTest, RawCellsAndInertPlacesCannotBeSelected) {
    TStringGrid* grid = Form->T;
    // Level cells can be chosen. Raw cells (even columns, as at 20, 5) cannot, nor can places past
    // raw 255, such as 21, 17.
    const struct {
        int col, row;
        bool selectable;
    } cases[] = {{1, 1, true}, {0, 1, false}, {21, 16, true}, {21, 17, false}, {20, 5, false}};
    for (const auto& c : cases) {
        bool can = true;
        Form->TSelectCell(grid, c.col, c.row, can);
        EXPECT_EQ(can, c.selectable) << c.col << ", " << c.row;
    }
}

TEST_F(TableFormTest, InterpolateFillsTheCellsAndMarksModified) {
    LevelArray levels{};
    levels[10] = -100.0;
    levels[14] = -90.0;
    Form->SetValues(levels, "7 MHz");
    Form->Modified = false;
    // Between raw 10 and 14 the 10 dB rise is spread 2.5 dB per step, giving raw 11, 12 and 13 in
    // rows 12 to 14. The zero levels at raw 0 and raw 255 end up with the nearest given levels,
    // -100 and -90.
    Form->znSpeedButton6Click(Form->znSpeedButton6);
    TStringGrid* grid = Form->T;
    EXPECT_EQ(grid->Cells(1, 1), "-100.0");
    EXPECT_EQ(grid->Cells(1, 12), "-97.5");
    EXPECT_EQ(grid->Cells(1, 13), "-95.0");
    EXPECT_EQ(grid->Cells(1, 14), "-92.5");
    EXPECT_EQ(grid->Cells(21, 16), "-90.0");
    EXPECT_EQ(Form->Values[12], -95.0);
    EXPECT_TRUE(Form->Modified);
    Picture("table-form-interpolated");
    Render(Form, "table-editor");
}

// The editor binds the graph window itself: a drag on the curve writes the editor's level, the
// level's cell and its modified flag.
TEST_F(TableFormTest, ADragInTheGraphWindowEditsTheLevelItsCellAndModified) {
    Form->SetValues(LevelArray{}, "7 MHz");
    Form->Modified = false;
    ShowWindow(GraphForm->Handle(), SW_SHOWNOACTIVATE);
    GraphForm->Show();
    Application->ProcessMessages();
    const HWND graph = GraphForm->Graph->Handle();
    const TRect plot = GraphForm->Graph->PlotRect();
    const scalgraph::TPlotScale scale({plot.Left, plot.Top, plot.Right, plot.Bottom});
    const auto mouse = [&](UINT msg, int x, int y, WPARAM keys) {
        POINT p{x, y};
        ClientToScreen(graph, &p);
        PlaceCursor(p);
        SendMessageA(graph, msg, keys, MAKELPARAM(x, y));
    };
    const int x = scale.CurveX(128), y = scale.LevelRowY(50);
    mouse(WM_MOUSEMOVE, x, y, 0);
    mouse(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    mouse(WM_MOUSEMOVE, x, y - 20, MK_LBUTTON);
    mouse(WM_LBUTTONUP, x, y - 20, 0);
    // Any clip a drag leaves on the cursor is lifted here, because this fixture's teardown does
    // not do it.
    ClipCursor(nullptr);

    std::vector<int> edited;
    for (int raw = 0; raw < 256; ++raw)
        if (Form->Values[size_t(raw)] != 0.0) edited.push_back(raw);
    ASSERT_EQ(edited.size(), 1u);
    const int raw = edited.front();
    EXPECT_NEAR(raw, 128, 1);
    const double level = GraphForm->DBMSet->GetDBM(raw);
    EXPECT_NEAR(level, -50, 10);
    EXPECT_EQ(Form->Values[size_t(raw)], level);
    // The cell is found as pair raw / 24, level column pair * 2 + 1, row raw % 24 + 1. The
    // tolerance allows for the cell's one decimal place.
    EXPECT_NEAR(StrToFloat(Form->T->Cells(raw / 24 * 2 + 1, raw % 24 + 1)), level, 0.05);
    EXPECT_TRUE(Form->Modified);
    GraphForm->Hide();
}

} // namespace
