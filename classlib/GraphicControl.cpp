// TGraphicControl: a windowless control drawn on its parent's window.
#include "Controls.h"

#include "ScopeExit.h"
#include "TypInfo.h"

LB_IMPLEMENT_CLASS(TGraphicControl)
void TGraphicControl::Publish(TPublisher<TGraphicControl>&) {}

TGraphicControl::TGraphicControl(TComponent* AOwner)
    : TControl(AOwner), FCanvas(std::make_unique<TControlCanvas>(this)) {}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::Dispatch(TMessage& m) {
    // Here WParam carries the device context to draw on. The canvas borrows it only for Paint, and
    // ScopeExit detaches it even when Paint throws, so the canvas never keeps a DC past the
    // message.
    if (m.Msg == WM_PAINT && m.WParam) {
        FCanvas->SetHandle(reinterpret_cast<HDC>(m.WParam));
        const ScopeExit done([this] { FCanvas->SetHandle(nullptr); });
        Paint();
        return;
    }
    TControl::Dispatch(m);
}
