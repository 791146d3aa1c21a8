// The graph window beside the translation-table editor as its operator uses it: the curve dragged
// with the mouse edits the editor's level, which OK stores and Save writes, also for the last raw
// readings, which the magnifying lens shows only beyond the plot's right edge; and the Graph button
// brings the window back in front of the editor after one of the editor's dialogs covered it.
// Judged from outside: the screen's pixels, the window under a point, the saved CAL file.
#include "Operator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>

using namespace e2e;

namespace {

constexpr long long kPoint = 7000000;
constexpr uint32_t kYellow = 0xFFFF00;     // the graph's axes
constexpr uint32_t kLime = 0x00FF00;       // the curve, and the levels in the editor's grid
constexpr uint32_t kBlack = 0x000000;      // the graph's background
constexpr uint32_t kCursorBox = 0x005000;  // the box of the value under the magnifying lens
constexpr uint32_t kCursorText = 0x00C000; // its text

// The plot of the graph control as its pixels show it: the yellow axes run one pixel left of it
// and one below it.
struct Plot {
    int left = -1, top = -1, right = -1, bottom = -1;
    bool Found() const { return left >= 0 && right > left && bottom > top; }
    // The curve's point of a raw reading lies in the middle of its step.
    int RawX(int raw) const { return left + int((right - left) * (raw + 0.5) / 255); }
    // The row of a level `dbDown` dB below 0 dBm.
    int LevelY(int dbDown) const { return top + (bottom - top) * dbDown / 140; }
};

Plot FindPlot(const Image& graph) {
    // The vertical axis: the column with the longest run of yellow; its foot meets the
    // horizontal axis, which runs right from there.
    int axisX = -1, runTop = 0, runEnd = 0, longest = 0;
    for (int x = 0; x < graph.width; ++x)
        for (int y = 0, run = 0; y < graph.height; ++y) {
            run = graph.At(x, y) == kYellow ? run + 1 : 0;
            if (run > longest) longest = run, axisX = x, runTop = y - run + 1, runEnd = y;
        }
    Plot plot;
    if (longest < 50) return plot;
    int axisEnd = axisX;
    while (axisEnd + 1 < graph.width && graph.At(axisEnd + 1, runEnd) == kYellow)
        ++axisEnd;
    plot.left = axisX + 1;
    plot.top = runTop;
    plot.right = axisEnd + 1;
    plot.bottom = runEnd - 1;
    return plot;
}

// The lowest lime pixel in columns x - 2 .. x + 2 of the plot, -1 when there is none.
int LowestLime(const Image& graph, const Plot& plot, int x) {
    for (int y = plot.bottom; y >= plot.top; --y)
        for (int dx = -2; dx <= 2; ++dx)
            if (graph.At(x + dx, y) == kLime) return y;
    return -1;
}

// The mouse moved to a point of `window`'s client area.
void MoveMouseWithin(HWND window, POINT client) {
    ClientToScreen(window, &client);
    MoveMouseTo(client);
}

// The second line of the magnifying lens's cursor box ("N RAW") in `graph`'s picture, when the
// box stands beside the mouse at `mouse` (below right of it, or above or left of it near the
// control's edges). The box's fill, inside its rounded frame, holds two lines of equal height;
// the area leaves out the fill's last row, where the frame's corners cut into it and the text
// has no ink.
std::optional<RECT> RawLineOfCursorBox(const Image& graph, POINT mouse) {
    RECT fill{graph.width, graph.height, -1, -1}; // inclusive bounds
    for (int y = 0; y < graph.height; ++y)
        for (int x = 0; x < graph.width; ++x)
            if (graph.At(x, y) == kCursorBox) {
                fill.left = std::min<LONG>(fill.left, x);
                fill.top = std::min<LONG>(fill.top, y);
                fill.right = std::max<LONG>(fill.right, x);
                fill.bottom = std::max<LONG>(fill.bottom, y);
            }
    const auto edgeBeside = [](LONG from, LONG to, LONG v) {
        return std::min(std::abs(from - v), std::abs(to - v)) <= 8;
    };
    if (fill.right < 0 || !edgeBeside(fill.left, fill.right, mouse.x) ||
        !edgeBeside(fill.top, fill.bottom, mouse.y))
        return std::nullopt;
    const int lineHeight = (fill.bottom - fill.top + 1) / 2;
    return RECT{fill.left, fill.top + lineHeight, fill.right, fill.bottom};
}

// The raw reading that the cursor box beside the mouse reads out, once it stands there; -1 when
// it reads none of 0..255.
int RawReadOutAt(HWND graph, POINT mouse) {
    int raw = -1;
    WaitUntil(
        [&] {
            const Image shown = CaptureClient(graph);
            const std::optional<RECT> line = RawLineOfCursorBox(shown, mouse);
            for (int r = 0; line && r < 256 && raw < 0; ++r)
                if (ShowsText(shown, *line, std::to_string(r) + " RAW", kCursorText)) raw = r;
            return raw >= 0;
        },
        3000);
    return raw;
}

// Moves the mouse off the graph until the graph shows no magnifying lens (no cursor box). The
// graph window's activation may report the mouse late, where the Graph button was clicked, and
// open the lens there; a press inside that lens would take the reading it magnifies, not the
// one under the mouse.
bool MoveMouseOffGraph(HWND graph) {
    int moves = 0;
    return WaitUntil([&] {
        MoveMouseTo({++moves % 2, 0});
        const Image shown = SettledCapture(graph);
        return std::find(shown.pixels.begin(), shown.pixels.end(), kCursorBox) ==
               shown.pixels.end();
    });
}

// The share of the screen's pixels over `window`'s client area that are `color`.
double ShareOf(HWND window, uint32_t color) {
    const Image shown = CaptureClient(window);
    size_t count = 0;
    for (uint32_t p : shown.pixels)
        count += p == color;
    return shown.pixels.empty() ? 0 : double(count) / double(shown.pixels.size());
}

// `topLevel` raised over the program's other windows, as a window manager raises a clicked
// window.
void RaiseWithoutActivating(HWND topLevel) {
    SetWindowPos(topLevel, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Whether `topLevel` is the window that a click in the middle of its graph would reach.
bool InFront(HWND topLevel, HWND graph) {
    const RECT r = ClientRectOnScreen(graph);
    const POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    return GetAncestor(WindowFromPoint(middle), GA_ROOT) == topLevel;
}

// The editor raised over the graph window, as the operator looks at it: its grid, or null when
// it does not come in front.
HWND EditorGridInFront(const Operator& op, HWND graph) {
    RaiseWithoutActivating(op.Editor());
    const HWND grid = FindChild(op.Editor(), "TStringGrid");
    return grid && WaitUntil([&] { return InFront(op.Editor(), graph); }) ? grid : nullptr;
}

// The raw readings from..to whose level cells in a picture of the editor's grid no longer show
// the new point's 0.0.
std::vector<int> CellsChangedFromZero(const Image& cells, int from, int to) {
    std::vector<int> changed;
    for (int raw = from; raw <= to; ++raw)
        if (!ShowsText(cells, LevelCell(raw), "0.0", kLime)) changed.push_back(raw);
    return changed;
}

// The raw readings from..to whose cells no longer show 0.0, once one of them has taken a drag
// (or the wait has ended); `cells` is the picture they were read from.
std::vector<int> CellsChangedByOneDrag(HWND grid, int from, int to, Image& cells) {
    std::vector<int> changed;
    WaitUntil([&] {
        cells = CaptureClient(grid);
        changed = CellsChangedFromZero(cells, from, to);
        return changed.size() == 1;
    });
    return changed;
}

// The levels of `hz` in a saved CAL file, in tenths of a dB; empty when the point is missing.
std::vector<int> SavedTenths(const std::string& file, long long hz) {
    std::istringstream lines(ReadFileBytes(file));
    const std::string prefix = "." + std::to_string(hz) + " ";
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(prefix, 0) != 0) continue;
        std::istringstream fields(line.substr(prefix.size()));
        int mode = 0;
        fields >> mode;
        std::vector<int> tenths;
        for (int t; fields >> t;)
            tenths.push_back(t);
        return tenths;
    }
    return {};
}

// A level in tenths of a dB as the editor shows it.
std::string LevelText(int tenths) {
    const int a = std::abs(tenths);
    return (tenths < 0 ? "-" : "") + std::to_string(a / 10) + "." + std::to_string(a % 10);
}

// How many raw readings other than `raw` have a level other than 0.0.
int OthersSet(const std::vector<int>& tenths, int raw) {
    int others = 0;
    for (int r = 0; r < 256; ++r)
        others += r != raw && tenths[size_t(r)] != 0;
    return others;
}

// levelbench with the demonstration device open, a new table with one point at 7 MHz, its
// editor shown and the graph window shown beside it by the Graph button.
bool OpenGraph(Operator& op, const std::string& savedFirst = "") {
    return op.Ready() && op.NewTable() && op.AddFrequency("7", kPoint) &&
           (savedFirst.empty() || op.SaveTable(savedFirst)) && op.OpenEditor() && op.ShowGraph();
}

// The graph control of the shown graph window and its plot, once a drag can start there: a
// press on a window that is not yet active may only activate it, so the window is the active one,
// as the operator sees it, and the mouse is off the graph with no lens shown. Without a graph,
// `why` says what was missing.
struct DragReady {
    HWND graph = nullptr;
    Plot plot;
    std::string why;
};

DragReady GraphReadyForADrag(const Operator& op) {
    DragReady ready;
    const HWND graph = WaitForWindow([&] { return FindChild(op.Graph(), "TSCalGraph"); });
    if (!graph)
        ready.why = "no graph control in the graph window: " + WindowTree(op.Graph());
    else if (!WaitUntil([&] { return GetForegroundWindow() == op.Graph(); }))
        ready.why = "the graph window did not become active";
    else if (!MoveMouseOffGraph(graph))
        ready.why = "the magnifying lens stays on the graph";
    else if (!(ready.plot = FindPlot(SettledCapture(graph))).Found())
        ready.why = "no plot in the graph's picture";
    else
        ready.graph = graph;
    return ready;
}

TEST(GraphWindow, DraggingTheCurveEditsTheEditorsLevelWhichIsSaved) {
    Session session("graph-drag");
    Operator op(session);
    // Saved once, so that only the drag can mark the table modified again.
    ASSERT_TRUE(OpenGraph(op, session.Folder().File("before.cal"))) << op.Failure();
    const DragReady ready = GraphReadyForADrag(op);
    ASSERT_TRUE(ready.graph) << ready.why;
    const HWND graph = ready.graph;
    const Plot& plot = ready.plot;

    // The new point's levels are all 0.0: the curve runs along the plot's top. It is pulled
    // down at raw 105 towards -60 dBm. The mouse comes from outside the graph, so the lens
    // opens around the press and the press takes the raw reading under it.
    const int x = plot.RawX(105);
    RealDrag(graph, {x, plot.top}, {x, plot.LevelY(60)});
    MoveMouseTo({0, 0}); // the lens goes with the mouse
    ASSERT_TRUE(WaitUntil([&] {
        return LowestLime(CaptureClient(graph), plot, x) > plot.LevelY(20);
    })) << "the curve did not follow the drag";
    SaveBmp(SettledCapture(op.Graph()), ExeFolder() + "\\levelbench-graph-dragged.bmp");

    // The operator looks at the editor, over the graph window: the cell of the dragged raw
    // reading shows the new level, its neighbours 0.0.
    const HWND grid = EditorGridInFront(op, graph);
    ASSERT_TRUE(grid);
    Image cells;
    const std::vector<int> changed = CellsChangedByOneDrag(grid, 95, 115, cells);
    ASSERT_EQ(changed.size(), 1u) << "the editor's cells did not take the drag";
    const int raw = changed.front();
    EXPECT_NEAR(raw, 105, 2);
    SaveBmp(cells, ExeFolder() + "\\levelbench-graph-dragged-editor.bmp");

    // OK stores the levels and marks the table modified: closing asks.
    ASSERT_TRUE(op.ConfirmEditor()) << op.Failure();
    op.Main().ClickExit();
    const std::optional<MessageBoxView> box = WaitForMessageBox(op.Program().process->Id());
    ASSERT_TRUE(box) << "closing asked nothing: the table was not modified";
    EXPECT_EQ(box->text, "Calibration table is modified and not saved.\nClose anyway?");
    ASSERT_TRUE(Answer(*box, IDNO));

    const std::string file = session.Folder().File("dragged.cal");
    ASSERT_TRUE(op.SaveTable(file)) << op.Failure();
    const std::vector<int> tenths = SavedTenths(file, kPoint);
    ASSERT_EQ(tenths.size(), 256u) << ReadFileBytes(file);
    EXPECT_EQ(OthersSet(tenths, raw), 0) << "levels of other raw readings changed";
    const int level = tenths[size_t(raw)];
    EXPECT_LT(level, -200) << "pulled well down from 0.0";
    EXPECT_GE(level, -1400);
    EXPECT_TRUE(ShowsText(cells, LevelCell(raw), LevelText(level), kLime))
        << "the editor showed the level that was saved, " << LevelText(level);
    EXPECT_TRUE(op.Exit()) << op.Failure();
}

TEST(GraphWindow, TheLastRawReadingsAreDraggedWhereTheLensOverhangsThePlot) {
    Session session("graph-drag-overhang");
    Operator op(session);
    ASSERT_TRUE(OpenGraph(op)) << op.Failure();
    const DragReady ready = GraphReadyForADrag(op);
    ASSERT_TRUE(ready.graph) << ready.why;
    const HWND graph = ready.graph;
    const Plot& plot = ready.plot;

    // The lens opens against the plot's right edge and overhangs it; the operator moves right
    // beyond the edge, within the lens, until the cursor box reads 253 RAW.
    const int y = plot.LevelY(70);
    MoveMouseWithin(graph, {plot.right - 5, y});
    int x = plot.right + 1;
    for (; x < plot.right + 30; ++x) {
        MoveMouseWithin(graph, {x, y});
        const int raw = RawReadOutAt(graph, {x, y});
        ASSERT_GE(raw, 0) << "no cursor box reads the raw reading at " << x;
        if (raw == 253) break;
    }
    ASSERT_LT(x, plot.right + 30) << "the lens beyond the plot's right edge never read 253 RAW";

    // Pressed there at about -70 dBm and dragged down the column; the curve at 253 follows.
    RealDrag(graph, {x, y}, {x, plot.LevelY(110)});
    MoveMouseTo({0, 0}); // the lens goes with the mouse
    Image curve;
    EXPECT_TRUE(WaitUntil([&] {
        curve = CaptureClient(graph);
        return LowestLime(curve, plot, plot.RawX(253)) > plot.LevelY(75);
    })) << "the curve at 253 did not follow the drag";
    SaveBmp(curve, ExeFolder() + "\\levelbench-graph-dragged-overhang.bmp");

    // The editor's cell of 253, and no other, took the drag.
    const HWND grid = EditorGridInFront(op, graph);
    ASSERT_TRUE(grid);
    Image cells;
    const std::vector<int> changed = CellsChangedByOneDrag(grid, 240, 255, cells);
    EXPECT_EQ(changed, std::vector<int>{253}) << "the editor's cells that took the drag";

    // OK and Save: the level saved at 253 is the one the curve and the editor showed.
    ASSERT_TRUE(op.ConfirmEditor()) << op.Failure();
    const std::string file = session.Folder().File("dragged.cal");
    ASSERT_TRUE(op.SaveTable(file)) << op.Failure();
    const std::vector<int> tenths = SavedTenths(file, kPoint);
    ASSERT_EQ(tenths.size(), 256u) << ReadFileBytes(file);
    const int level = tenths[253];
    EXPECT_LT(level, -800) << "dragged down from about -70 dBm";
    EXPECT_GE(level, -1400);
    // The curve is drawn in whole dB, cut toward 0 dBm.
    EXPECT_NEAR(LowestLime(curve, plot, plot.RawX(253)), plot.LevelY(-level / 10), 1)
        << "the curve showed another level than the saved " << LevelText(level);
    EXPECT_TRUE(ShowsText(cells, LevelCell(253), LevelText(level), kLime))
        << "the editor showed another level than the saved " << LevelText(level);
    EXPECT_EQ(OthersSet(tenths, 253), 0) << "levels of other raw readings changed";
    EXPECT_TRUE(op.Exit()) << op.Failure();
}

TEST(GraphWindow, TheGraphButtonBringsTheWindowBackInFrontAfterADialog) {
    Session session("graph-front");
    Operator op(session);
    ASSERT_TRUE(OpenGraph(op)) << op.Failure();
    const HWND graph = WaitForWindow([&] { return FindChild(op.Graph(), "TSCalGraph"); });
    ASSERT_TRUE(graph);
    MoveMouseTo({0, 0});
    ASSERT_TRUE(WaitUntil([&] { return InFront(op.Graph(), graph); }));
    // In front as soon as it is shown; its plot reaches the screen once it is drawn.
    WaitUntil([&] { return ShareOf(graph, kBlack) > 0.5; });
    EXPECT_GT(ShareOf(graph, kBlack), 0.5) << "the graph's black plot shows";

    // The Fill dialog, cancelled.
    ClickEditorButton(op.Editor(), kEditorFill);
    const HWND fill = WaitForDialog(op.Program(), "Fill values");
    ASSERT_TRUE(fill);
    ClickDialogButton(fill, 180, 55); // Cancel
    ASSERT_TRUE(WaitUntil([&] { return !IsShowing(fill); }));
    // The operator clicks the editor, which comes over the graph window. (Wine's desktop here
    // raises no window on activation, as a window manager does: the test raises it.)
    RaiseWithoutActivating(op.Editor());
    ASSERT_TRUE(WaitUntil([&] { return InFront(op.Editor(), graph); }))
        << "the editor did not cover the graph window";
    EXPECT_TRUE(WaitUntil([&] { return ShareOf(graph, kBlack) < 0.1; })) << "the plot still shows";

    // The Graph button again: the graph window is in front, its plot seen on the screen.
    ClickEditorButton(op.Editor(), kEditorGraph);
    EXPECT_TRUE(WaitUntil([&] { return InFront(op.Graph(), graph); }))
        << "the graph window stayed behind the editor";
    EXPECT_TRUE(WaitUntil([&] { return ShareOf(graph, kBlack) > 0.5; }));
    EXPECT_EQ(GetForegroundWindow(), op.Graph()) << "brought to the front activated";
    SaveBmp(CaptureScreen(RectIn(op.Editor(), nullptr)),
            ExeFolder() + "\\levelbench-graph-in-front.bmp");

    ASSERT_TRUE(op.ConfirmEditor()) << op.Failure();
    EXPECT_TRUE(WaitUntil([&] { return !IsShowing(op.Graph()); })) << "hidden with the editor";
    op.Main().ClickExit();
    const std::optional<MessageBoxView> box = WaitForMessageBox(op.Program().process->Id());
    ASSERT_TRUE(box);
    Answer(*box, IDYES);
    EXPECT_EQ(op.Program().process->WaitForExit(), 0u);
}

} // namespace
