// TmyImage: a windowed control that owns an off-screen bitmap and shows it through a child
// paint box. Its owner draws on GetCanvas() whenever it likes: the first change of the bitmap
// posts one WM_USER to the control, and handling it copies the bitmap to the screen, so a burst
// of drawing costs one copy. DisableRedraw/EnableRedraw hold the copies off (the count is not
// clamped). The paint box's mouse events are passed on as the image's own, and the mouse
// entering and leaving the image are reported.
#pragma once

#include "Controls.h"

#include <memory>

class TPaintBox;

class TmyImage : public TWinControl {
    LB_CLASS(TmyImage, TWinControl)
    explicit TmyImage(TComponent* AOwner);
    ~TmyImage() override;

    // The bitmap's canvas: owners draw only there.
    TCanvas* GetCanvas() const;
    TBitmap* Bitmap() const { return FBitmap.get(); }
    // The on-screen surface the bitmap is copied to; it covers the whole control.
    TPaintBox* PaintBox() const { return FPaintBox; }
    // The area of a full copy: (0, 0, width, height) as last requested through SetBounds.
    const TRect& CopyRect() const { return FCopyRect; }
    int DisableRedraw() { return ++FLockCount; }
    int EnableRedraw() { return --FLockCount; }

    void SetOnEnterOver(TNotifyEvent e) { FOnEnterOver = std::move(e); }
    void SetOnLeaveOver(TNotifyEvent e) { FOnLeaveOver = std::move(e); }
    void SetOnMouseDown(TMouseEvent e) { FOnMouseDown = std::move(e); }
    void SetOnMouseUp(TMouseEvent e) { FOnMouseUp = std::move(e); }
    void SetOnMouseMove(TMouseMoveEvent e) { FOnMouseMove = std::move(e); }

    void WndProc(TMessage& m) override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

private:
    // The bitmap changed: post one copy request unless hidden, locked or one is pending.
    void FOnCanvasChange();
    void FDoOnMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void FDoOnMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void FDoOnMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    // Copies rectangle r of the bitmap to the same place on the paint box.
    void CopyToScreen(const TRect& r);

    std::unique_ptr<TBitmap> FBitmap;
    TPaintBox* FPaintBox = nullptr;
    TRect FCopyRect;
    bool FCopyPermitted = true;
    int FLockCount = 0;
    TNotifyEvent FOnEnterOver, FOnLeaveOver;
    TMouseEvent FOnMouseDown, FOnMouseUp;
    TMouseMoveEvent FOnMouseMove;
};

namespace Myimage {
void Register();
}
