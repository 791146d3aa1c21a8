// Helpers shared by the control units; not part of the class library's interface.
#pragma once

#include "Controls.h"

#include <windowsx.h>

namespace ControlsPrivate {

inline TPoint MessagePoint(const TMessage& m) {
    return {GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
}

inline bool IsWindowed(const TControl* c) {
    return dynamic_cast<const TWinControl*>(c) != nullptr;
}

// Restores a device context's state on scope exit.
class TSavedDC {
public:
    explicit TSavedDC(HDC dc) : FDC(dc), FSaved(SaveDC(dc)) {}
    ~TSavedDC() { RestoreDC(FDC, FSaved); }
    TSavedDC(const TSavedDC&) = delete;

private:
    HDC FDC;
    int FSaved;
};

// Moves the origin of `dc` to (x, y) and clips to a width x height area there.
inline void EnterArea(HDC dc, int x, int y, int width, int height) {
    OffsetViewportOrgEx(dc, x, y, nullptr);
    IntersectClipRect(dc, 0, 0, width, height);
}

// The control holding the mouse capture (a windowless one captures through its parent).
extern TControl* CaptureControl;
// The innermost control under the mouse, for CM_MOUSEENTER and CM_MOUSELEAVE.
extern TControl* MouseControl;
// Forgets a control that leaves its parent or goes away: it no longer holds the capture
// and is no longer the control under the mouse.
void ForgetMouseControl(TControl* c);

} // namespace ControlsPrivate
