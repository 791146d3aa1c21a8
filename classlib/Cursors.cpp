#include "Cursors.h"

HCURSOR CursorHandle(TCursor cursor) {
    struct Shape {
        TCursor Cursor;
        LPCSTR Id;
    };
    // The system has no split cursors of its own: the sizing arrows of the same axis stand in.
    static const Shape shapes[] = {
        {crArrow, IDC_ARROW},    {crCross, IDC_CROSS},    {crIBeam, IDC_IBEAM},
        {crSizeNS, IDC_SIZENS},  {crSizeWE, IDC_SIZEWE},  {crUpArrow, IDC_UPARROW},
        {crHourGlass, IDC_WAIT}, {crNo, IDC_NO},          {crHSplit, IDC_SIZEWE},
        {crVSplit, IDC_SIZENS},  {crHandPoint, IDC_HAND},
    };
    for (const Shape& s : shapes)
        if (s.Cursor == cursor) return LoadCursorA(nullptr, s.Id);
    return nullptr;
}

TPoint CursorPos() {
    POINT p{};
    GetCursorPos(&p);
    return {int(p.x), int(p.y)};
}

void MoveCursorTo(TPoint p) {
    SetCursorPos(p.X, p.Y);
}

void ClipCursorTo(const TRect& screenRect) {
    const RECT r = screenRect.ToRECT();
    ClipCursor(&r);
}

void FreeCursorClip() {
    ClipCursor(nullptr);
}

int ScreenHeight() {
    return GetSystemMetrics(SM_CYSCREEN);
}
