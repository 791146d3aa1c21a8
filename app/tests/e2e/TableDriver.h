#pragma once
// levelbench's calibration-table workflow as its tests drive it: the table groups, the file
// dialogs, CAL files written and read back, and the texts that the owner-drawn lists and grids
// show.

#include "Fixture.h"

#include <string>
#include <vector>

namespace e2e {

// Button caption colours: enabled and disabled.
inline constexpr uint32_t kLime = 0x00FF00;
inline constexpr uint32_t kGrey = 0x808080;

// The main form's table groups by their layout.
HWND TableFilePanel(HWND form); // FiP: New, Open, Save, Details
HWND FrequencyPanel(HWND form); // FsP: the list, Add, Edit, Delete

// A click after the pause in which the command before it ends (posted, as Click).
void ClickAt(HWND window, int x, int y);

// Whether the button at left, top (75 x 21 in the frequency group, 50 x 21 in the file group)
// shows its caption in `color`.
bool ButtonTextIn(HWND panel, int left, int top, int width, uint32_t color);

// Types `path` into the program's file dialog of this title and confirms it; `proposed` gets the
// name the dialog offered.
bool AnswerFileDialog(DWORD processId, const char* title, const std::string& path,
                      std::string* proposed = nullptr);
// Open and Save through their buttons and dialogs; false when a step did not happen.
bool OpenTable(const Running& r, const std::string& file);
bool SaveTable(const Running& r, const std::string& file);

// The commands of the frequency group.
void ClickAdd(const Running& r);
void ClickEdit(const Running& r);
void ClickNew(const Running& r);
void ClickOpenTable(const Running& r); // Open of the file group, which shows its file dialog

// A dialog of the program, shown, by its title ("Add Frequency", "Edit ", "Fill values", ...).
HWND WaitForDialog(const Running& r, const char* title);
// A click on a 70 x 21 button at left, top of a dialog's client panel (ClientPanel, the whole
// client area, on which the buttons are drawn).
void ClickDialogButton(HWND dialog, int left, int top);
// The keys of a user replacing an edit's text: once the edit has the focus, End, Backspace over
// the whole text, then `text` (see TypeText); false when the edit never gets the focus.
bool ReplaceText(HWND edit, const std::string& text);

// The translation-table editor, shown; its command buttons lie on ClientPanel at these lefts.
HWND WaitForEditor(const Running& r);
void ClickEditorButton(HWND editor, int left);
constexpr int kEditorInterpolate = 6, kEditorCopy = 82, kEditorOffset = 158, kEditorFill = 234,
              kEditorGraph = 310, kEditorOk = 524, kEditorCancel = 600;
// The editor's grid: the dBm cell of raw reading `raw` (columns of 24 and 33 pixels, rows of 14,
// grid lines of 1).
RECT LevelCell(int raw);
// Whether the editor's grid shows `text` in the dBm cell of `raw`.
bool EditorShowsLevel(HWND editor, int raw, const std::string& text);

// Whether the main window's frequency list shows, in row `row`, its number `row` + 1 ending at
// "0000." and `frequency` right-aligned beside it in column 0, the list's only visible column.
bool FrequencyListShowsRow(const Running& r, int row, const std::string& frequency);

// One CAL point line: frequency, then the 256 levels in tenths of a dB.
std::string PointLine(long long hz, const std::vector<int>& tenths);

// Whether `area` of `shot` shows exactly `text` as the program draws it ("Arial" of
// `fontHeight`, bold when `bold`, in `color` on the area's background, taken from its top-left
// pixel): the drawn pixels, cut to their bounding box, equal those of the text drawn here. An
// empty text: nothing is drawn.
bool ShowsText(const Image& shot, const RECT& area, const std::string& text, uint32_t color,
               int fontHeight = -11, bool bold = false);

// Whether a frequency edit of the program ("Arial" of height -19 in lime on black, unselected)
// shows `number` whole left of its unit column: in its font, or in a smaller one down to height
// -8 when the number is too wide for that.
bool FrequencyEditShowsNumber(HWND edit, const std::string& number);

} // namespace e2e
