// The graph window under Wine: read from its form resource, loaded with a receiver's curve,
// shown and saved as a picture in rendered/ of the build folder; a drag on the curve fires the
// form's OnLevelEdited with the level the graph stored (the editor binds it: TableFormTest).
#include "ControlRendering.h"
#include "MessagePump.h"
#include "SCalGraphGeometry.h"
#include "TestMainWindow.h"
#include "U_GraphForm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A compressing receiver curve: about 0.5 dB per raw step at the bottom, flatter at the top.
std::array<double, 256> ReceiverCurve() {
    std::array<double, 256> levels{};
    for (int raw = 0; raw < 256; ++raw)
        levels[size_t(raw)] = std::round((-140 + 130 * std::pow(raw / 255.0, 0.8)) * 10) / 10;
    return levels;
}

void Pump(int ms) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < DWORD(ms)) {
        Application->ProcessMessages();
        Sleep(5);
    }
}

struct GraphWindow : ::testing::Test {
    struct Edit {
        int raw;
        double level;
    };
    std::vector<Edit> Edits;

    void SetUp() override {
        if (!GraphForm) Application->CreateForm(GraphForm);
        GraphForm->OnLevelEdited = [this](int raw, double level) { Edits.push_back({raw, level}); };
        GraphForm->SetData(ReceiverCurve(), "7.000 MHz");
        ShowWindow(GraphForm->Handle(), SW_SHOWNOACTIVATE);
        GraphForm->Show();
        Pump(100);
    }
    void TearDown() override {
        ClipCursor(nullptr);
        GraphForm->Hide();
    }
    void Mouse(UINT msg, int x, int y, WPARAM keys = 0) {
        POINT p{x, y};
        ClientToScreen(GraphForm->Graph->Handle(), &p);
        PlaceCursor(p);
        SendMessageA(GraphForm->Graph->Handle(), msg, keys, MAKELPARAM(x, y));
    }
    scalgraph::TPlotScale Scale() const {
        const TRect r = GraphForm->Graph->PlotRect();
        return scalgraph::TPlotScale({r.Left, r.Top, r.Right, r.Bottom});
    }
};

TEST_F(GraphWindow, ShowsTheCurveInLimeFillingItsPanel) {
    TSCalGraph* g = GraphForm->Graph;
    EXPECT_EQ(g->Parent(), GraphForm->P);
    EXPECT_EQ(g->Width(), GraphForm->P->Width() - 2 * GraphForm->P->BevelWidth());
    EXPECT_EQ(GraphForm->DBMSet->Name(), "7.000 MHz");
    EXPECT_EQ(GraphForm->DBMSet->GetDBM(255), -10);
    Render(GraphForm, "graph_window");
    auto picture = Render(g, "graph_window_plot");
    // The curve's point at raw 40 (left of the lens, which the cursor may hold over the
    // middle) is lime in its column, at the row of its level.
    const scalgraph::TPlotScale s = Scale();
    const int x = s.CurveX(40);
    int limeRows = 0;
    for (int y = 0; y < picture->Height(); ++y)
        if (picture->Pixel(x, y) == clLime) ++limeRows;
    EXPECT_GT(limeRows, 0);
    const int curveY = s.CurveY(ReceiverCurve()[40]);
    bool nearLevel = false;
    for (int y = curveY - 3; y <= curveY + 3; ++y)
        nearLevel = nearLevel || picture->Pixel(x, y) == clLime;
    EXPECT_TRUE(nearLevel);
}

TEST_F(GraphWindow, ADragReachesTheEditorWithTheStoredLevel) {
    const scalgraph::TPlotScale s = Scale();
    const int x = s.CurveX(128), y = s.LevelRowY(50); // -50 dBm
    Mouse(WM_MOUSEMOVE, 0, 0);
    Mouse(WM_MOUSEMOVE, x, y);
    Mouse(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, x, y - 20, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, x, y - 20);
    ASSERT_EQ(Edits.size(), 2u);
    for (const Edit& e : Edits)
        EXPECT_NEAR(e.raw, 128, 1);
    EXPECT_NEAR(Edits[0].level, -50, 1); // the level of the pixel row pressed
    EXPECT_GT(Edits[1].level, Edits[0].level);
    EXPECT_EQ(GraphForm->DBMSet->GetDBM(Edits[1].raw), Edits[1].level);
    Render(GraphForm, "graph_window_after_drag");
}

TEST_F(GraphWindow, CloseHidesTheWindowWhichKeepsItsCurve) {
    GraphForm->znSpeedButton3->Click();
    Pump(50);
    EXPECT_FALSE(IsWindowVisible(GraphForm->Handle()));
    EXPECT_EQ(GraphForm->DBMSet->GetDBM(0), -140);
}

} // namespace
