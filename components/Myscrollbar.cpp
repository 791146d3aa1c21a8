/*
 * Implements the scroll bar control. It builds its track, arrows and thumb as children and
 * delegates all range arithmetic to TScrollRange. When a setter reports a change, SetPosition
 * re-lays the thumb and fires OnPositionChange. StandUp lays out the arrows for Kind and Bevel and
 * must run first, because SetPosition reads the arrows' sizes and places. Arrow repeats, track
 * clicks and thumb drags all end in SetDelta. Colour properties are fanned out to the parts and
 * read back from the back arrow.
 */
#include "Myscrollbar.h"

#include "TypInfo.h"
#include "Znpanel.h"
#include "Znspeedbutton.h"

LB_ENUM_NAMES(TScrollBarKind, "sbHorizontal", "sbVertical")

LB_IMPLEMENT_CLASS(TmyScrollBar)
void TmyScrollBar::Publish(TPublisher<TmyScrollBar>& p) {
    p.Prop("Color", &TmyScrollBar::SetColor);
    p.Prop("DownColor", &TmyScrollBar::SetDownColor);
    p.Prop("DownColorArrow", &TmyScrollBar::SetDownColorArrow);
    p.Prop("ColorArrow", &TmyScrollBar::SetArrowColor);
    p.Prop("ColorDisabled", &TmyScrollBar::SetDisColor);
    p.Prop("ColorDisabledArrow", &TmyScrollBar::SetDisArrowColor);
    p.Prop("ShadowOffset", &TmyScrollBar::SetShadowOffset);
    p.Prop("Min", &TmyScrollBar::SetMin);
    p.Prop("Max", &TmyScrollBar::SetMax);
    p.Prop("Position", &TmyScrollBar::SetPosX);
    p.Prop("Length", &TmyScrollBar::SetLength);
    p.Prop("Bevel", &TmyScrollBar::SetBevel);
    p.Prop("Kind", &TmyScrollBar::SetKind);
    p.Prop("OnPositionChange", &TmyScrollBar::SetOnPositionChange);
}

namespace {

// Default shades for the parts' face, their disabled face and the disabled arrow glyph.
constexpr TColor Dark = static_cast<TColor>(0x404040);
constexpr TColor Darker = static_cast<TColor>(0x202020);
constexpr TColor DimGlyph = static_cast<TColor>(0x636363);

// Creates one arrow button with a lime glyph, coloured for the normal, pressed and disabled
// states. The scroll bar owns it and the track is its parent.
TznSpeedButton* MakeArrow(TmyScrollBar* owner, TznPanel* track) {
    auto* arrow = new TznSpeedButton(owner);
    arrow->SetParent(track);
    arrow->Font()->SetColor(clLime);
    arrow->SetKindPercent(90);
    arrow->SetColor(Dark);
    arrow->SetColorDown(Dark);
    arrow->SetColorDisabled(Darker);
    arrow->SetFontColorDown(clLime);
    arrow->SetFontColorDisabled(DimGlyph);
    arrow->SetShadowOffset(100);
    return arrow;
}

} // namespace

TmyScrollBar::TmyScrollBar(TComponent* AOwner) : TWinControl(AOwner) {
    using namespace std::placeholders;
    FTrack = new TznPanel(this);
    FTrack->SetParent(this);
    FTrack->SetBevelStyle(bsGradientInner);
    FTrack->SetColor(Dark);
    FTrack->SetBevelWidth(FBevel);
    // Clicks on the track outside the thumb page the position.
    FTrack->SetOnMouseDown(std::bind(&TmyScrollBar::FOnMouseDownPanel, this, _1, _2, _3, _4, _5));

    FBackArrow = MakeArrow(this, FTrack);
    FForwardArrow = MakeArrow(this, FTrack);
    // Both arrows share one handler; FOnClick tells them apart by sender.
    for (TznSpeedButton* arrow : {FBackArrow, FForwardArrow})
        arrow->SetOnAutoRepeat(std::bind(&TmyScrollBar::FOnClick, this, _1));

    FThumb = new TznSpeedButton(this);
    FThumb->SetParent(FTrack);
    FThumb->SetBevelWidth(FBevel);
    FThumb->SetColor(Dark);
    FThumb->SetColorDown(Dark);
    FThumb->SetColorDisabled(Darker);
    FThumb->SetShadowOffset(100);
    FThumb->SetOnMouseMove(std::bind(&TmyScrollBar::FOnMouseMove, this, _1, _2, _3, _4));
    FThumb->SetOnMouseDown(std::bind(&TmyScrollBar::FOnMouseDown, this, _1, _2, _3, _4, _5));
    FThumb->SetOnMouseUp(std::bind(&TmyScrollBar::FOnMouseUp, this, _1, _2, _3, _4, _5));
    FThumb->KeepMouse = true;

    SetWidth(200);
    SetHeight(20); // both sides non-zero: the first layout
}

TmyScrollBar::~TmyScrollBar() = default;

// --- range --------------------------------------------------------------------------------

void TmyScrollBar::SetMin(int64_t v) {
    // Only a real change in the range re-lays the thumb and fires OnPositionChange.
    if (FRange.SetMin(v)) SetPosition();
}

void TmyScrollBar::SetMax(int64_t v) {
    if (FRange.SetMax(v)) SetPosition();
}

void TmyScrollBar::SetLength(int64_t v) {
    if (FRange.SetLength(v)) SetPosition();
}

void TmyScrollBar::SetPosX(int64_t v) {
    // While the thumb is dragged, outside position updates are dropped so the thumb stays under
    // the mouse.
    if (!FDragging) SetPos(v);
}

void TmyScrollBar::SetPos(int64_t v) {
    if (FRange.SetPos(v)) SetPosition();
}

void TmyScrollBar::SetDelta(int64_t d) {
    if (FRange.SetDelta(d)) SetPosition();
}

bool TmyScrollBar::SetRange(int64_t min, int64_t max) {
    if (!FRange.SetRange(min, max)) return false;
    SetPosition();
    return true;
}

// --- layout -------------------------------------------------------------------------------

void TmyScrollBar::SetBevel(int32_t v) {
    if (v == FBevel) return;
    FBevel = v;
    StandUp();
}

void TmyScrollBar::SetKind(TScrollBarKind k) {
    if (k == FKind) return;
    FKind = k;
    StandUp();
    Invalidate();
}

void TmyScrollBar::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
    // Zero-sized, or the parts are not built yet: there is nothing to lay out.
    if (Width() == 0 || Height() == 0 || !FTrack) return;
    FTrack->SetBounds(0, 0, AWidth, AHeight);
    StandUp();
}

void TmyScrollBar::StandUp() {
    FTrack->SetBevelWidth(FBevel);
    for (TznSpeedButton* part : {FBackArrow, FForwardArrow, FThumb})
        part->SetBevelWidth(FBevel);
    // Arrows are squares whose side s is the cross size less both bevels. For example, a
    // horizontal bar of 200 x 20 with bevel 3 gives s = 14, the back arrow at (3, 3) and the
    // forward arrow at (183, 3).
    if (Vertical()) {
        const int s = Width() - 2 * FBevel;
        FBackArrow->SetBounds(FBevel, FBevel, s, s);
        FBackArrow->SetKind(znbkUpArrow);
        FForwardArrow->SetKind(znbkDownArrow);
        FForwardArrow->SetBounds(FBevel, Height() - s - FBevel, s, s);
        // Only the thumb's cross-axis is set here; its place and length along the axis come from
        // SetPosition.
        FThumb->SetBounds(FBevel, FThumb->Top(), s, FThumb->Height());
    } else {
        const int s = Height() - 2 * FBevel;
        FBackArrow->SetBounds(FBevel, FBevel, s, s);
        FBackArrow->SetKind(znbkLeftArrow);
        FForwardArrow->SetKind(znbkRightArrow);
        FForwardArrow->SetBounds(Width() - s - FBevel, FBevel, s, s);
        FThumb->SetBounds(FThumb->Left(), FBevel, FThumb->Width(), s);
    }
    SetPosition();
}

void TmyScrollBar::SetPosition() {
    // A hidden thumb also disables both arrows.
    const bool hidden = FRange.ThumbHidden();
    FThumb->SetVisible(!hidden);
    FBackArrow->SetEnabled(!hidden);
    FForwardArrow->SetEnabled(!hidden);
    if (hidden) return;
    if (Vertical()) {
        const int arrow = FBackArrow->Height();
        // A vertical thumb is at least 2 x bevel + 10 pixels long.
        const TThumbSpan span = PlaceThumb(FRange, Height() - 2 * FBevel - 2 * arrow,
                                           FBevel + arrow, FForwardArrow->Top(), 2 * FBevel + 10);
        FThumb->SetBounds(FThumb->Left(), span.Start, FThumb->Width(), span.Size);
    } else {
        const int arrow = FBackArrow->Width();
        // Horizontal 200 x 20, bevel 3: free = 200 - 6 - 28 = 166, origin 17, end 183 and minimum
        // 6. With range 0..100, length 20 and position 0, the thumb starts at 17 and is 33 pixels
        // wide (166 x 20 / 100 = 33.2, truncated).
        const TThumbSpan span = PlaceThumb(FRange, Width() - 2 * FBevel - 2 * arrow, FBevel + arrow,
                                           FForwardArrow->Left(), 2 * FBevel);
        FThumb->SetBounds(span.Start, FThumb->Top(), span.Size, FThumb->Height());
    }
    // Update paints the moved parts before the event fires.
    Update();
    if (FOnPositionChange) FOnPositionChange(this);
}

// --- mouse --------------------------------------------------------------------------------

void TmyScrollBar::FOnClick(TObject* Sender) {
    // Steps by ArrowStep; for example, Length 20 gives a step of 3, negative for the back arrow.
    SetDelta(Sender == FBackArrow ? -FRange.ArrowStep() : FRange.ArrowStep());
}

void TmyScrollBar::FOnMouseDownPanel(TObject*, TMouseButton, TShiftState, int X, int Y) {
    const int across = Vertical() ? X : Y;
    // Clicks on the bevel across the track are ignored.
    if (across <= FBevel || across >= (Vertical() ? Width() : Height()) - FBevel) return;
    const int along = Vertical() ? Y : X;
    // A click before the thumb pages back by Length + 1. For example, Length 20 moves Position by
    // -21, clamped at Min.
    if (along < (Vertical() ? FThumb->Top() : FThumb->Left())) SetDelta(-FRange.PageStep());
    // Tested again with the thumb where the first step left it.
    if (Vertical() ? along > FThumb->Top() + FThumb->Height()
                   : along > FThumb->Left() + FThumb->Width())
        SetDelta(FRange.PageStep());
}

void TmyScrollBar::FOnMouseDown(TObject*, TMouseButton Button, TShiftState, int, int) {
    // Only the left button starts a drag.
    if (Button == mbLeft) FDragging = true;
}

void TmyScrollBar::FOnMouseUp(TObject*, TMouseButton Button, TShiftState, int, int) {
    if (Button == mbLeft) FDragging = false;
}

void TmyScrollBar::FOnMouseMove(TObject*, TShiftState Shift, int X, int Y) {
    // Moves without the left button only record where the mouse sits on the thumb, in the thumb's
    // coordinates. That point is the reference each drag step is measured against.
    if (!Shift.Contains(ssLeft)) {
        FGrabX = X;
        FGrabY = Y;
        return;
    }
    // The thumb moves with every step, so each move carries only the displacement since.
    const int free = Vertical()
                         ? Height() - 2 * FBevel - 2 * FBackArrow->Height() - FThumb->Height()
                         : Width() - 2 * FBevel - 2 * FBackArrow->Width() - FThumb->Width();
    // With free = 166 - 33 = 133 pixels and range 0..100 with Length 20 (80 movable), a 10-pixel
    // move gives 10 x 80 / 133 = 6.
    SetDelta(DragDelta(FRange, Vertical() ? Y - FGrabY : X - FGrabX, free));
}

// --- colours of the parts -------------------------------------------------------------------

TColor TmyScrollBar::Color() const {
    // The getters read the back arrow, which every colour setter updates.
    return FBackArrow->Color();
}
TColor TmyScrollBar::DownColor() const {
    return FBackArrow->ColorDown();
}
TColor TmyScrollBar::DownColorArrow() const {
    return FBackArrow->FontColorDown();
}
TColor TmyScrollBar::ColorArrow() const {
    return FBackArrow->Font()->Color();
}
TColor TmyScrollBar::ColorDisabled() const {
    return FBackArrow->ColorDisabled();
}
TColor TmyScrollBar::ColorDisabledArrow() const {
    return FBackArrow->FontColorDisabled();
}
int32_t TmyScrollBar::ShadowOffset() const {
    return FBackArrow->ShadowOffset();
}

void TmyScrollBar::SetColor(TColor c) {
    // The track takes the face colour too, since it fills the control.
    FTrack->SetColor(c);
    for (TznSpeedButton* part : {FBackArrow, FForwardArrow, FThumb})
        part->SetColor(c);
}

void TmyScrollBar::SetDownColor(TColor c) {
    for (TznSpeedButton* part : {FBackArrow, FForwardArrow, FThumb})
        part->SetColorDown(c);
}

void TmyScrollBar::SetDownColorArrow(TColor c) {
    for (TznSpeedButton* arrow : {FBackArrow, FForwardArrow})
        arrow->SetFontColorDown(c);
}

void TmyScrollBar::SetArrowColor(TColor c) {
    for (TznSpeedButton* arrow : {FBackArrow, FForwardArrow})
        arrow->Font()->SetColor(c);
}

void TmyScrollBar::SetDisColor(TColor c) {
    for (TznSpeedButton* part : {FBackArrow, FForwardArrow, FThumb})
        part->SetColorDisabled(c);
}

void TmyScrollBar::SetDisArrowColor(TColor c) {
    for (TznSpeedButton* arrow : {FBackArrow, FForwardArrow})
        arrow->SetFontColorDisabled(c);
}

void TmyScrollBar::SetShadowOffset(int32_t v) {
    for (TznSpeedButton* part : {FBackArrow, FForwardArrow, FThumb})
        part->SetShadowOffset(v);
    // The track shares the parts' shading.
    FTrack->SetShadowOffset(v);
}

void Myscrollbar::Register() {
    RegisterComponents("ZNComponents", {&TmyScrollBar::StaticClass()});
}
