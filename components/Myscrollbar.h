// TmyScrollBar: the library's scroll bar, made of a TznPanel track that fills the control, two
// TznSpeedButton arrows at its ends and a TznSpeedButton thumb. Range, position and visible
// span are signed 64-bit (Min, Max, Position, Length); every new layout of the thumb is
// reported through OnPositionChange.
#pragma once

#include "Controls.h"
#include "Myscrollrange.h"

class TznPanel;
class TznSpeedButton;

enum TScrollBarKind : uint8_t { sbHorizontal, sbVertical };

class TmyScrollBar : public TWinControl {
    LB_CLASS(TmyScrollBar, TWinControl)
    explicit TmyScrollBar(TComponent* AOwner);
    ~TmyScrollBar() override;

    TznPanel* Track() const { return FTrack; }
    TznSpeedButton* BackArrow() const { return FBackArrow; }
    TznSpeedButton* ForwardArrow() const { return FForwardArrow; }
    TznSpeedButton* Thumb() const { return FThumb; }

    int64_t Min() const { return FRange.Min(); }
    void SetMin(int64_t v);
    int64_t Max() const { return FRange.Max(); }
    void SetMax(int64_t v);
    int64_t Position() const { return FRange.Position(); }
    // The Position property's setter: ignored while the thumb is dragged.
    void SetPosX(int64_t v);
    int64_t Length() const { return FRange.Length(); }
    void SetLength(int64_t v);
    // Moves the position (clamped), also while dragging.
    void SetPos(int64_t v);
    void SetDelta(int64_t d);
    // The whole range min..max visible; False (and nothing changes) when max < min.
    bool SetRange(int64_t min, int64_t max);

    int32_t Bevel() const { return FBevel; }
    void SetBevel(int32_t v);
    TScrollBarKind Kind() const { return FKind; }
    void SetKind(TScrollBarKind k);
    bool Dragging() const { return FDragging; }
    void SetOnPositionChange(TNotifyEvent e) { FOnPositionChange = std::move(e); }

    // The colours and the shading live in the parts; the scroll bar's own Color stays that of
    // the windowed control, covered by the track.
    TColor Color() const;
    void SetColor(TColor c);
    TColor DownColor() const;
    void SetDownColor(TColor c);
    TColor DownColorArrow() const;
    void SetDownColorArrow(TColor c);
    TColor ColorArrow() const;
    void SetArrowColor(TColor c);
    TColor ColorDisabled() const;
    void SetDisColor(TColor c);
    TColor ColorDisabledArrow() const;
    void SetDisArrowColor(TColor c);
    int32_t ShadowOffset() const;
    void SetShadowOffset(int32_t v);

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

private:
    // Lays out the arrows and the thumb's cross-axis for Kind and Bevel, then SetPosition.
    void StandUp();
    // Lays out the thumb along the axis, or hides it, and reports the new layout. (The
    // Position property's setter is SetPosX.)
    void SetPosition();
    bool Vertical() const { return FKind == sbVertical; }
    // The arrows' OnAutoRepeat: a step back or forward.
    void FOnClick(TObject* Sender);
    // A click on the track: a page back or forward.
    void FOnMouseDownPanel(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    // The thumb's mouse events: dragging.
    void FOnMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void FOnMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void FOnMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);

    TznPanel* FTrack = nullptr;
    TznSpeedButton* FBackArrow = nullptr;
    TznSpeedButton* FForwardArrow = nullptr;
    TznSpeedButton* FThumb = nullptr;
    TScrollRange FRange;
    int32_t FBevel = 3;
    TScrollBarKind FKind = sbHorizontal;
    bool FDragging = false;
    int FGrabX = 0, FGrabY = 0;
    TNotifyEvent FOnPositionChange;
};

namespace Myscrollbar {
void Register();
}
