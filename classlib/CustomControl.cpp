// TCustomControl: a windowed control that paints itself on its canvas.
#include "Controls.h"

#include "TypInfo.h"

LB_IMPLEMENT_CLASS(TCustomControl)
void TCustomControl::Publish(TPublisher<TCustomControl>&) {}

TCustomControl::TCustomControl(TComponent* AOwner)
    : TWinControl(AOwner), FCanvas(std::make_unique<TControlCanvas>(this)) {
    FControlState.Include(csCustomPaint);
}

TCustomControl::~TCustomControl() = default;

void TCustomControl::PaintWindow(HDC dc) {
    FCanvas->SetHandle(dc);
    struct TDone {
        TCanvas* c;
        ~TDone() { c->SetHandle(nullptr); }
    } done{FCanvas.get()};
    Paint();
}

void TCustomControl::DestroyWnd() {
    FCanvas->SetHandle(nullptr);
    TWinControl::DestroyWnd();
}
