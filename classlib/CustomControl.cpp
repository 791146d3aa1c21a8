// TCustomControl: a windowed control that paints itself on its canvas.
#include "Controls.h"

#include "ScopeExit.h"
#include "TypInfo.h"

LB_IMPLEMENT_CLASS(TCustomControl)
void TCustomControl::Publish(TPublisher<TCustomControl>&) {}

TCustomControl::TCustomControl(TComponent* AOwner)
    : TWinControl(AOwner), FCanvas(std::make_unique<TControlCanvas>(this)) {
    FControlState.Include(csCustomPaint);
}

TCustomControl::~TCustomControl() = default;

// Lends the paint DC to the canvas only while Paint runs; the ScopeExit takes it back even when
// Paint throws.
void TCustomControl::PaintWindow(HDC dc) {
    FCanvas->SetHandle(dc);
    const ScopeExit done([this] { FCanvas->SetHandle(nullptr); });
    Paint();
}

// Detaches the canvas first, so it holds no DC of the window being destroyed.
void TCustomControl::DestroyWnd() {
    FCanvas->SetHandle(nullptr);
    TWinControl::DestroyWnd();
}
