// TControlCanvas: a canvas on a control's window (or its parent's, for a windowless control),
// its device context released when the application is idle.
#include "Controls.h"

#include <algorithm>
#include <vector>

namespace {

// Control canvases that hold a device context of their own.
std::vector<TControlCanvas*> CanvasesWithDC;

} // namespace

TControlCanvas::~TControlCanvas() {
    SetHandle(nullptr);
}

void TControlCanvas::CreateHandle() {
    HWND window = nullptr;
    HDC dc = nullptr;
    if (auto* w = dynamic_cast<TWinControl*>(FControl)) {
        if (w->HandleAllocated()) window = w->Handle(), dc = GetDC(window);
    } else if (TWinControl* p = FControl->Parent(); p && p->HandleAllocated()) {
        window = p->Handle();
        dc = GetDC(window);
        SetViewportOrgEx(dc, FControl->Left(), FControl->Top(), nullptr);
        IntersectClipRect(dc, 0, 0, FControl->Width(), FControl->Height());
    }
    if (!dc) window = nullptr, dc = CreateCompatibleDC(nullptr);
    FWindow = window;
    FOwnDC = dc;
    AdoptHandle(dc);
    CanvasesWithDC.push_back(this);
}

void TControlCanvas::FreeHandle() {
    if (!FOwnDC) return;
    if (FWindow)
        ReleaseDC(FWindow, FOwnDC);
    else
        DeleteDC(FOwnDC);
    FOwnDC = nullptr;
    FWindow = nullptr;
    CanvasesWithDC.erase(std::remove(CanvasesWithDC.begin(), CanvasesWithDC.end(), this),
                         CanvasesWithDC.end());
}

// Done at every idle moment, so without allocating: each release takes its canvas off the list.
void FreeDeviceContexts() {
    while (!CanvasesWithDC.empty()) {
        TControlCanvas* c = CanvasesWithDC.back();
        c->SetHandle(nullptr);
        if (!CanvasesWithDC.empty() && CanvasesWithDC.back() == c) CanvasesWithDC.pop_back();
    }
}
