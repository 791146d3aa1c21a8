/*
 * Implements the buffered image control. A drawing change on the off-screen bitmap fires its
 * OnChange, which posts a single WM_USER while no copy is pending. The window procedure answers
 * that message by copying the copy rectangle to the paint box and reopening posting. Paint
 * messages copy only the clipped area, or the whole bitmap into a supplied device context. Mouse
 * events from the child paint box are rebound so the image is the sender.
 */
#include "Myimage.h"

#include "ExtCtrls.h"
#include "TypInfo.h"

LB_IMPLEMENT_CLASS(TmyImage)
void TmyImage::Publish(TPublisher<TmyImage>& p) {
    p.Prop("OnEnterOver", &TmyImage::SetOnEnterOver);
    p.Prop("OnLeaveOver", &TmyImage::SetOnLeaveOver);
    p.Prop("OnMouseDown", &TmyImage::SetOnMouseDown);
    p.Prop("OnMouseUp", &TmyImage::SetOnMouseUp);
    p.Prop("OnMouseMove", &TmyImage::SetOnMouseMove);
}

TmyImage::TmyImage(TComponent* AOwner) : TWinControl(AOwner), FBitmap(std::make_unique<TBitmap>()) {
    using namespace std::placeholders;
    // Every change to the bitmap funnels into FOnCanvasChange. The bitmap is owned by this
    // control, so the captured this cannot outlive it.
    FBitmap->OnChange = [this](TObject*) { FOnCanvasChange(); };
    FPaintBox = new TPaintBox(this);
    FPaintBox->SetParent(this);
    FPaintBox->SetBounds(0, 0, FPaintBox->Width(), FPaintBox->Height());
    FPaintBox->SetOnMouseDown(std::bind(&TmyImage::FDoOnMouseDown, this, _1, _2, _3, _4, _5));
    FPaintBox->SetOnMouseUp(std::bind(&TmyImage::FDoOnMouseUp, this, _1, _2, _3, _4, _5));
    FPaintBox->SetOnMouseMove(std::bind(&TmyImage::FDoOnMouseMove, this, _1, _2, _3, _4));
}

TmyImage::~TmyImage() = default;

TCanvas* TmyImage::GetCanvas() const {
    return FBitmap->Canvas();
}

void TmyImage::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
    // Zero sizes, and calls made before the paint box exists, leave the parts untouched.
    if (Width() == 0 || Height() == 0 || !FPaintBox) return;
    FCopyRect = {0, 0, AWidth, AHeight};
    FPaintBox->SetBounds(FPaintBox->Left(), FPaintBox->Top(), Width(), Height());
    FBitmap->SetSize(Width(), Height());
}

void TmyImage::FOnCanvasChange() {
    // Posting is skipped when the image is hidden, locked or already has a copy pending. With
    // FCopyPermitted false, every further change until WM_USER arrives is covered by that one
    // copy.
    if (!Showing() || FLockCount != 0 || !FCopyPermitted) return;
    PostMessageA(Handle(), WM_USER, 0, 0);
    FCopyPermitted = false;
}

void TmyImage::CopyToScreen(const TRect& r) {
    if (FBitmap && FPaintBox) FPaintBox->Canvas()->CopyRect(r, *FBitmap->Canvas(), r);
}

void TmyImage::WndProc(TMessage& m) {
    // Never erased: the copy covers everything, and erasing first would flicker.
    if (m.Msg == WM_ERASEBKGND) {
        m.Result = 0;
        return;
    }
    // A press whose capture the paint box holds (an owner took it) ends as a release outside
    // when the capture goes elsewhere (a message box, a window switch).
    const bool pressHeld = m.Msg == WM_CAPTURECHANGED && FPaintBox && FPaintBox->MouseCapture();
    // pressHeld was read before this call because the base handler is where the capture change
    // takes effect.
    inherited::WndProc(m);
    if (pressHeld && !FPaintBox->MouseCapture() && FOnMouseUp)
        FOnMouseUp(this, mbLeft, TShiftState{}, -1, -1);
    switch (m.Msg) {
    case WM_PAINT:
        if (m.WParam) {
            // Painting into a given device context (PaintTo): the picture goes there.
            if (FBitmap)
                BitBlt(reinterpret_cast<HDC>(m.WParam), 0, 0, FBitmap->Width(), FBitmap->Height(),
                       FBitmap->Canvas()->Handle(), 0, 0, SRCCOPY);
        } else if (FPaintBox) {
            RECT clip{};
            GetClipBox(FPaintBox->Canvas()->Handle(), &clip);
            // Only the invalid region, given by the paint box's clip box, is copied.
            CopyToScreen(TRect::From(clip));
        }
        break;
    case CM_MOUSEENTER:
        if (FOnEnterOver) FOnEnterOver(this);
        break;
    case CM_MOUSELEAVE:
        if (FOnLeaveOver) FOnLeaveOver(this);
        break;
    case WM_USER:
        CopyToScreen(FCopyRect);
        // Reopens posting, so the next bitmap change requests a new copy.
        FCopyPermitted = true;
        break;
    }
}

void TmyImage::FDoOnMouseDown(TObject*, TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (FOnMouseDown) FOnMouseDown(this, Button, Shift, X, Y);
}

void TmyImage::FDoOnMouseUp(TObject*, TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (FOnMouseUp) FOnMouseUp(this, Button, Shift, X, Y);
}

void TmyImage::FDoOnMouseMove(TObject*, TShiftState Shift, int X, int Y) {
    if (FOnMouseMove) FOnMouseMove(this, Shift, X, Y);
}

void Myimage::Register() {
    RegisterComponents("ZNComponents", {&TmyImage::StaticClass()});
}
