// The mouse cursor: its screen position, confining it to a rectangle, and the cursor shapes
// (TCursor) that controls name in their Cursor property.
#pragma once

#include "Classes.h"

#include <windows.h>

// A cursor shape: crDefault, one of the system's shapes below, or a positive number under which
// the program installs a cursor of its own (TScreen::SetCursors).
enum TCursor : int16_t {
    crDefault = 0,
    crNone = -1,
    crArrow = -2,
    crCross = -3,
    crIBeam = -4,
    crSizeNS = -7,
    crSizeWE = -9,
    crUpArrow = -10,
    crHourGlass = -11,
    crNo = -12,
    crHSplit = -14,
    crVSplit = -15,
    crHandPoint = -21,
};

// The cursor handle of a shape; nullptr for crDefault and crNone (no cursor of its own).
HCURSOR CursorHandle(TCursor cursor);

// The cursor's position in screen coordinates, and moving it there.
TPoint CursorPos();
void MoveCursorTo(TPoint p);
// Confines the cursor to `screenRect` (screen coordinates), or frees it.
void ClipCursorTo(const TRect& screenRect);
void FreeCursorClip();
// How far the shown cursor's shape reaches below its hot spot, in pixels (what lies below that
// is not covered by the cursor).
int CursorShapeBelowHotSpot();
// Height of the primary screen in pixels.
int ScreenHeight();
