/*
 * Drives the main form's table groups and their dialogs. Groups and buttons are found by their
 * layout rectangles and clicked at fixed offsets, each click after the pause that ClickAt inserts.
 * File dialogs are answered by typing the path into the name box and posting OK. Owner-drawn text
 * is checked by drawing the expected text here with GDI in Arial and comparing only its ink, cut
 * to its bounding box, with the ink in the captured area. OpenTable has to succeed before the
 * frequency group's Add and Edit can act, since it waits for that group to become enabled.
 */
#include "TableDriver.h"

#include <algorithm>
#include <cstdio>

namespace e2e {

HWND TableFilePanel(HWND form) {
    // The group is found by its position and size on the form, not by a name or caption.
    return FindChildAt(form, nullptr, 8, 170, 225, 51);
}

HWND FrequencyPanel(HWND form) {
    return FindChildAt(form, nullptr, 237, 32, 245, 189);
}

void ClickAt(HWND window, int x, int y) {
    // The pause comes first, so a click never lands while the previous command is still running.
    PauseForThePreviousCommand();
    Click(window, x, y);
}

bool ButtonTextIn(HWND panel, int left, int top, int width, uint32_t color) {
    const Image image = CaptureClient(panel);
    // Only the inside of the 21-pixel-high button is scanned, 2 pixels in from each edge so the
    // bevel is skipped; one pixel of `color` is enough.
    for (int y = top + 2; y < top + 19; ++y)
        for (int x = left + 2; x < left + width - 2; ++x)
            if (image.At(x, y) == color) return true;
    return false;
}

bool AnswerFileDialog(DWORD processId, const char* title, const std::string& path,
                      std::string* proposed) {
    const HWND dialog = WaitForTopLevel(processId, "#32770", title);
    if (!dialog) return false;
    HWND name = GetDlgItem(dialog, 0x47C); // the file name box of the Explorer-style dialog
    // Falls back to the older-style dialog's file name edit when the Explorer-style name box is
    // absent.
    if (!name) name = GetDlgItem(dialog, 0x480);
    if (!name) return false;
    if (proposed) *proposed = TextOf(name);
    SendMessageA(name, WM_SETTEXT, 0, LPARAM(path.c_str()));
    // Posted rather than sent, so this call does not block inside the program's modal dialog;
    // success is the dialog window being destroyed.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 LPARAM(GetDlgItem(dialog, IDOK)));
    return WaitUntil([&] { return !IsWindow(dialog); });
}

bool OpenTable(const Running& r, const std::string& file) {
    ClickOpenTable(r);
    return AnswerFileDialog(r.process->Id(), "Open S-Meter Calibration Table", file) &&
           WaitUntil([&] { return IsWindowEnabled(FrequencyPanel(r.form)) != FALSE; });
}

bool SaveTable(const Running& r, const std::string& file) {
    // Save is the file group's third button, at 114; success waits until FileWritten reports the
    // file.
    ClickAt(TableFilePanel(r.form), 114 + 25, 24 + 10);
    return AnswerFileDialog(r.process->Id(), "Save S-Meter Calibration Table", file) &&
           WaitUntil([&] { return FileWritten(file); });
}

namespace {

// A window just shown is the foreground window and on the screen, so that the keys and clicks
// given next reach it.
void WaitUntilActiveAndPainted(HWND window) {
    // WaitUntil's result is ignored, so callers go on even when the window never becomes active or
    // painted.
    WaitUntil([&] {
        return GetForegroundWindow() == window && ShowsMoreThanOneColour(CaptureClient(window));
    });
}

} // namespace

void ClickAdd(const Running& r) {
    ClickAt(FrequencyPanel(r.form), 162 + 37, 27 + 10);
}

void ClickEdit(const Running& r) {
    ClickAt(FrequencyPanel(r.form), 162 + 37, 52 + 10);
}

void ClickNew(const Running& r) {
    ClickAt(TableFilePanel(r.form), 8 + 25, 24 + 10);
}

void ClickOpenTable(const Running& r) {
    ClickAt(TableFilePanel(r.form), 61 + 25, 24 + 10);
}

HWND WaitForDialog(const Running& r, const char* title) {
    const HWND dialog = WaitForTopLevel(r.process->Id(), nullptr, title);
    if (dialog) WaitUntilActiveAndPainted(dialog);
    return dialog;
}

void ClickDialogButton(HWND dialog, int left, int top) {
    RECT client{};
    GetClientRect(dialog, &client);
    ClickAt(FindChildAt(dialog, nullptr, 0, 0, client.right, client.bottom), left + 35, top + 10);
}

bool ReplaceText(HWND edit, const std::string& text) {
    if (!WaitForFocus(edit)) return false;
    PressKey(VK_END, true);
    // One Backspace for each character present now; End has put the caret after the last one, so
    // the whole text goes.
    for (size_t i = TextOf(edit).size(); i > 0; --i)
        PressKey(VK_BACK);
    TypeText(text);
    return true;
}

HWND WaitForEditor(const Running& r) {
    const HWND editor = WaitForTopLevel(r.process->Id(), nullptr, "TableForm");
    if (editor) WaitUntilActiveAndPainted(editor);
    return editor;
}

void ClickEditorButton(HWND editor, int left) {
    // The editor's client panel is found by its 681 x 448 size; its buttons sit in a row at y 422.
    ClickAt(FindChildAt(editor, nullptr, 0, 0, 681, 448), left + 36, 422 + 10);
}

RECT LevelCell(int raw) {
    // 24 raw readings per column pair, each pair 59 pixels wide (24 + 33 + 2 lines), and the +1
    // skips the header row. For raw 200: pair 8, row 9, so left = 8 * 59 + 25 = 497, top = 135,
    // giving the cell 497, 135 to 530, 149.
    const int pair = raw / 24, row = raw % 24 + 1;
    const int left = pair * (24 + 33 + 2) + 24 + 1, top = row * 15;
    return {left, top, left + 33, top + 14};
}

bool EditorShowsLevel(HWND editor, int raw, const std::string& text) {
    const HWND grid = FindChild(editor, "TStringGrid");
    return grid && ShowsText(CaptureClient(grid), LevelCell(raw), text, 0x00FF00);
}

std::string PointLine(long long hz, const std::vector<int>& tenths) {
    // For example PointLine(7000000, 256 levels of -500) gives ".7000000 0 -500 ... -500 \r\n",
    // with a space before the line break.
    std::string line = "." + std::to_string(hz) + " 0";
    for (int t : tenths)
        line += " " + std::to_string(t);
    return line + " \r\n";
}

namespace {

COLORREF ToColorref(uint32_t rgb) {
    // 0xRRGGBB becomes a COLORREF, which stores red in the low byte.
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// `text` drawn at 2, 0 on a `width` x `height` picture of `background`.
Image DrawnText(const std::string& text, uint32_t color, uint32_t background, int width, int height,
                int fontHeight, bool bold) {
    Image image;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes row 0 the top row, matching Image.At.
    info.bmiHeader.biHeight = -height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HDC dc = CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) {
        DeleteDC(dc);
        return image;
    }
    const HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    const HBRUSH brush = CreateSolidBrush(ToColorref(background));
    const RECT all{0, 0, width, height};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    const HFONT font = CreateFontA(fontHeight, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, 0, 0, 0,
                                   DEFAULT_CHARSET, 0, 0, DEFAULT_QUALITY, 0, "Arial");
    const HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ToColorref(color));
    TextOutA(dc, 2, 0, text.c_str(), int(text.size()));
    // GDI may still hold drawing in a batch; flushing makes sure the bits are complete before they
    // are read.
    GdiFlush();
    image.width = width;
    image.height = height;
    const auto* pixels = static_cast<const uint32_t*>(bits);
    image.pixels.assign(pixels, pixels + size_t(width) * size_t(height));
    for (uint32_t& p : image.pixels)
        p &= 0xFFFFFF;
    SelectObject(dc, oldFont);
    DeleteObject(font);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return image;
}

// The pixels of `image` that differ from `background`, cut to their bounding box (empty when
// there are none).
Image Ink(const Image& image, uint32_t background) {
    // The box starts inverted, and its right edge stays -1 only when no pixel differs from the
    // background.
    RECT box{image.width, image.height, -1, -1};
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.At(x, y) != background) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    if (box.right < 0) return {};
    return Crop(image, box);
}

} // namespace

bool FrequencyListShowsRow(const Running& r, int row, const std::string& frequency) {
    const HWND list = FindChild(FrequencyPanel(r.form), "TStringGrid");
    if (!list) return false;
    const Image shot = CaptureClient(list);
    // The number column is as wide as "0000." plus one grid line; row 1 must show "2.".
    const int numbers = TextWidth("0000.", "Arial", -11) + 1;
    const RECT number{0, row * 15, numbers, row * 15 + 14};
    const RECT text{numbers, row * 15, shot.width, row * 15 + 14};
    // A row on the 0x909090 selection background is drawn in black, any other row in grey.
    const uint32_t color = shot.At(0, row * 15) == 0x909090 ? 0x000000 : 0xC0C0C0;
    return ShowsText(shot, number, std::to_string(row + 1) + ".", color) &&
           ShowsText(shot, text, frequency, color);
}

bool ShowsText(const Image& shot, const RECT& area, const std::string& text, uint32_t color,
               int fontHeight, bool bold) {
    const Image shown = Crop(shot, area);
    if (shown.Empty()) return false;
    // The background is the crop's top-left pixel, so the area must begin on background and not on
    // ink.
    const uint32_t background = shown.At(0, 0);
    const Image drawn =
        DrawnText(text, color, background, shown.width + 4, shown.height, fontHeight, bold);
    const Image a = Ink(shown, background), b = Ink(drawn, background);
    // An empty text matches an area without ink, because both Ink results are then empty.
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

bool FrequencyEditShowsNumber(HWND edit, const std::string& number) {
    const Image shot = CaptureClient(edit);
    // The unit column: as wide as the widest unit text, inside the edit's border.
    int widest = 0;
    for (const char* unit : {" Hz ", " kHz", " MHz", " GHz"})
        widest = std::max(widest, TextWidth(unit, "Arial", -19));
    // The number must end one pixel left of the widest unit's width, measured from the right edge
    // of the edit.
    const RECT numberArea{0, 0, shot.width - widest - 1, shot.height};
    // Heights are tried from 19 down to 8, and the first one that matches wins.
    for (int height = 19; height >= 8; --height)
        if (ShowsText(shot, numberArea, number, kLime, -height)) return true;
    return false;
}

} // namespace e2e
