/*
 * Drives the levelbench program through its windows for end-to-end tests. Operator wraps one
 * running instance, and each step clicks or types and then waits for the visible effect. On
 * failure a step stores the reason through Fail and returns false. The editor's grid is read from
 * a screen capture, where the background colour of the live RAW cell gives the raw value the
 * receiver reports. RunCalibrationSession chains the steps in order (new table, frequency, editor,
 * one level per generator setting, optional interpolation, confirm, save) and reports each
 * finished step to a callback.
 */
#include "Operator.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace e2e {

namespace {

// The editor's grid: 11 pairs of a RAW column (24 pixels) and a dBm column (33 pixels), rows of
// 14 pixels, each cell followed by a grid line of 1 pixel; row 0 holds the titles.
constexpr int kRawColumnWidth = 24;
constexpr int kLevelColumnWidth = 33;
constexpr int kColumns = 22;
constexpr int kRowPitch = 15;
constexpr int kRowsPerPair = 24;
constexpr uint32_t kLiveRawBackground = 0x800000; // the RAW cell of the live reading

// Sums the widths and grid lines of all earlier columns, with even columns RAW and odd columns
// dBm; column 3 starts at 25 + 34 + 25 = 84.
int ColumnLeft(int column) {
    int left = 0;
    for (int c = 0; c < column; ++c)
        left += (c % 2 ? kLevelColumnWidth : kRawColumnWidth) + 1;
    return left;
}

// Returns the column whose span holds x, or -1 at or beyond ColumnLeft(22) = 649; x = 30 is column
// 1, since column 2 starts at 59.
int ColumnAt(int x) {
    for (int c = 0; c < kColumns; ++c)
        if (x < ColumnLeft(c + 1)) return c;
    return -1;
}

// The live reading wanders by one step from block to block; a change of the signal shows as a
// move of more than that.
constexpr int kWander = 1;
// Reads in a row (100 ms apart) that make a reading settled.
constexpr int kSettledReads = 5;

} // namespace

Operator::Operator(const Session& session)
    : session_(session), running_(StartWithDemoDevice(session)) {
    // RunCalibrationSession checks Ready before any other step, so a failed start stops the
    // session there.
    if (!Ready()) Fail("levelbench did not start with the demonstration device open");
}

// Returning false lets a step end with return Fail(...); each call replaces the reason stored
// before.
bool Operator::Fail(const std::string& what) {
    failure_ = what;
    return false;
}

bool Operator::NewTable() {
    ClickNew(running_);
    if (!WaitUntil([&] { return IsWindowEnabled(FrequencyPanel(Form())) != FALSE; }))
        return Fail("New did not enable the frequency group");
    return true;
}

bool Operator::OpenTable(const std::string& file) {
    // Fail only runs when the helper returns false, and the whole expression stays false.
    return e2e::OpenTable(running_, file) || Fail("Open did not open " + file);
}

bool Operator::SaveTable(const std::string& file) {
    return e2e::SaveTable(running_, file) || Fail("Save did not write " + file);
}

bool Operator::AddFrequency(const std::string& megahertz, long long hz) {
    ClickAdd(running_);
    const HWND dialog = WaitForTopLevel(running_.process->Id(), nullptr, "Add Frequency");
    if (!dialog) return Fail("no add-frequency dialog");
    const HWND edit = FindChild(dialog, "TmyFrequencyEdit");
    if (!edit) return Fail("no frequency edit in the add-frequency dialog:" + WindowTree(dialog));
    if (!WaitForFocus(edit)) return Fail("the add-frequency dialog's edit never took the focus");
    TypeText(megahertz + "\r");
    if (!WaitUntil([&] { return !IsShowing(dialog); }))
        return Fail("the add-frequency dialog stayed open");
    // A closed dialog is not enough: the step only counts once the session log shows the receiver
    // tuned to hz.
    if (!WaitForLog(session_, "SetFrequency(1, " + std::to_string(hz) + ")"))
        return Fail("the receiver was not tuned to " + std::to_string(hz) + " Hz");
    return true;
}

bool Operator::OpenEditor() {
    ClickEdit(running_);
    editor_ = WaitForTopLevel(running_.process->Id(), nullptr, "TableForm");
    if (!editor_) return Fail("no editor");
    // The editor window can appear before its grid, so the grid gets its own wait.
    if (!WaitForWindow([&] { return Grid(); })) return Fail("no grid in the editor");
    return true;
}

HWND Operator::Grid() const {
    return editor_ ? FindChild(editor_, "TStringGrid") : nullptr;
}

int Operator::HighlightedRaw() const {
    const HWND grid = Grid();
    if (!grid) return -1;
    const Image image = CaptureClient(grid);
    // Starting at y = kRowPitch skips the title row. The first pixel with the live colour decides,
    // and a match in a dBm column gives -1. A match at x = 10, y = 50 is column 0, row 3, raw 2;
    // in column 2 it would be raw 24 + 3 - 1 = 26.
    for (int y = kRowPitch; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            if (image.At(x, y) != kLiveRawBackground) continue;
            const int column = ColumnAt(x);
            if (column < 0 || column % 2) return -1;
            return kRowsPerPair * (column / 2) + y / kRowPitch - 1;
        }
    return -1;
}

int Operator::SettledHighlightedRaw(int other) {
    int settled = -1, last = -1, same = 0;
    WaitUntil([&] {
        Sleep(100);
        const int raw = HighlightedRaw();
        // same counts how many reads in a row gave this value.
        same = raw == last ? same + 1 : 1;
        last = raw;
        // Rejects a missing highlight, a reading within kWander of other (the signal has not moved
        // yet), or fewer than five equal reads in a row. With other = 10, 11 is rejected and 12 is
        // taken after five equal reads.
        if (raw < 0 || (other >= 0 && std::abs(raw - other) <= kWander) || same < kSettledReads)
            return false;
        settled = raw;
        return true;
    });
    // WaitUntil gave up, so settled is still -1 and the caller gets -1 with the reason stored.
    if (settled < 0)
        Fail("the highlighted raw reading did not settle (last " + std::to_string(last) + ")");
    return settled;
}

bool Operator::EditLevel(int raw, const std::string& level, EditBy by) {
    const HWND grid = Grid();
    if (!grid) return Fail("no editor");
    const RECT area = LevelCell(raw);
    // The centre of the level cell for raw, in grid client coordinates.
    const POINT cell{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
    PauseForThePreviousCommand();
    // The editor finds the cell of a double click at the cursor: the clicks are real ones.
    if (by == EditBy::DoubleClick) {
        RealDoubleClick(grid, cell.x, cell.y);
    } else {
        RealClick(grid, cell.x, cell.y);
        PressKey(VK_RETURN);
    }
    const HWND dialog = WaitForTopLevel(running_.process->Id(), nullptr, "Edit ");
    if (!dialog) return Fail("no edit-value dialog for raw " + std::to_string(raw));
    const HWND edit = FindChild(dialog, "TznAlignEdit");
    if (!edit) return Fail("no value edit in the edit-value dialog:" + WindowTree(dialog));
    // Keys typed before the edit has the focus would reach whatever window has it then.
    if (!WaitForFocus(edit)) return Fail("the edit-value dialog's edit never took the focus");
    TypeText(level + "\r");
    // A message box means the editor rejected the typed value; it is read before the dialog can be
    // closed.
    std::optional<MessageBoxView> box;
    WaitUntil([&] {
        if (const auto boxes = MessageBoxWindows(running_.process->Id()); !boxes.empty())
            box = ReadMessageBox(boxes.front());
        return box || !IsShowing(dialog);
    });
    if (box)
        return Fail("typing " + level + " for raw " + std::to_string(raw) + " showed \"" +
                    box->text + "\" with \"" + TextOf(edit) + "\" in the edit");
    if (IsShowing(dialog)) return Fail("the edit-value dialog stayed open");
    return true;
}

bool Operator::Interpolate(const std::string& lowestLevel) {
    ClickEditorButton(editor_, kEditorInterpolate);
    // The editor writes levels with one decimal.
    char shown[32];
    // "-40" becomes "-40.0", the text that raw 0 must show once the editor has filled it.
    std::snprintf(shown, sizeof shown, "%.1f", std::strtod(lowestLevel.c_str(), nullptr));
    if (!WaitUntil([&] { return EditorShowsLevel(editor_, 0, shown); }))
        return Fail(std::string("Interpolate did not fill raw 0 with ") + shown);
    return true;
}

bool Operator::ConfirmEditor() {
    ClickEditorButton(editor_, kEditorOk);
    if (!WaitUntil([&] { return !IsShowing(editor_); })) return Fail("the editor stayed open");
    // With editor_ cleared, Grid returns null, so later HighlightedRaw and EditLevel calls fail
    // until the editor is opened again.
    editor_ = nullptr;
    return true;
}

bool Operator::ShowGraph() {
    ClickEditorButton(editor_, kEditorGraph);
    graph_ = WaitForTopLevel(running_.process->Id(), nullptr, "Graph");
    if (!graph_) return Fail("the Graph button showed no graph window");
    return true;
}

bool Operator::Exit() {
    const std::optional<DWORD> code = running_.Exit();
    if (!code) return Fail("levelbench did not end");
    if (*code != 0) return Fail("levelbench ended with " + std::to_string(*code));
    return true;
}

std::string GeneratorSteering(const std::string& level) {
    return "generator.level = " + level + "\n";
}

bool RunCalibrationSession(Operator& op, const Session& session, const SessionPlan& plan,
                           std::vector<StoredLevel>& stored,
                           const std::function<void(const std::string& step)>& afterStep) {
    // done always returns true so it can sit inside the && and || chains while forwarding the step
    // name.
    const auto done = [&](const std::string& step) {
        if (afterStep) afterStep(step);
        return true;
    };
    if (!op.Ready() || !done("opened") || !op.NewTable() || !done("new") ||
        !op.AddFrequency(plan.megahertz, plan.hz) || !done("added") || !op.OpenEditor() ||
        !done("editor"))
        return false;
    // The reading of the generator as it stands, before the first level is set.
    int previous = op.SettledHighlightedRaw();
    if (previous < 0) return false;
    for (size_t i = 0; i < plan.generatorLevels.size(); ++i) {
        const std::string& level = plan.generatorLevels[i];
        session.Steer(GeneratorSteering(level));
        // Waits for a reading that has moved more than kWander from the previous one, so the same
        // raw is not taken for two levels.
        const int raw = op.SettledHighlightedRaw(previous);
        if (raw < 0) return false;
        done("generator " + level);
        // Even indexes open the cell by double click and odd ones by Enter, so both ways are
        // exercised in one session.
        const EditBy by = i % 2 ? EditBy::Enter : EditBy::DoubleClick;
        if (!op.EditLevel(raw, level, by)) return false;
        stored.push_back({level, raw});
        previous = raw;
        done("typed " + level);
    }
    if (plan.interpolate && !stored.empty()) {
        // Picks the level typed for the smallest raw reading, not the numerically smallest level
        // text.
        const auto lowest = std::min_element(
            stored.begin(), stored.end(),
            [](const StoredLevel& a, const StoredLevel& b) { return a.raw < b.raw; });
        if (!op.Interpolate(lowest->level)) return false;
        done("interpolated");
    }
    // The editor must be confirmed before saving, so that the table on disk holds the typed
    // levels.
    return op.ConfirmEditor() && done("stored") && op.SaveTable(plan.file) && done("saved");
}

} // namespace e2e
