/*
 * Implements the up/down control: three speed buttons stacked as up arrow, 3-pixel grip and down
 * arrow, with each style setter copying its value to the buttons. Arrow repeats, wheel messages
 * and grip drags all end in WriteFrequency and WriteInt. These build TEditLimits from a linked
 * edit and write back only what SteppedValue allows. Linked edits are held through TControlLink
 * and passed every removal in Notification; linking an edit also hands it this control.
 */
#include "Myupdown.h"

#include "Cursors.h"
#include "Myfrequencyedit.h"
#include "Myintedit.h"
#include "TypInfo.h"
#include "Znspeedbutton.h"

#include <climits>

LB_IMPLEMENT_CLASS(TmyUpDown)
void TmyUpDown::Publish(TPublisher<TmyUpDown>& p) {
    p.Prop("ShadowOffset", &TmyUpDown::SetShadOff);
    p.Prop("BevelWidth", &TmyUpDown::SetBevelWidth);
    p.Prop("ColorDisabled", &TmyUpDown::SetDisColor);
    p.Prop("FontColorDisabled", &TmyUpDown::SetFontDisColor);
    p.Prop("FontColor", &TmyUpDown::SetFontColor);
    p.Prop("Speed", &TmyUpDown::SetSpeed);
    p.Prop("Delay", &TmyUpDown::SetDelay);
    p.Field("Step", &TmyUpDown::Step);
    p.Prop("FrequencyEdit", &TmyUpDown::SetFrequencyEdit);
    p.Prop("IntEdit", &TmyUpDown::SetIntEdit);
    p.Prop("OnDirection", &TmyUpDown::SetOnDirection);
    p.Prop("OnMiddleStart", &TmyUpDown::SetOnMiddleStart);
    p.Prop("OnMiddleEnd", &TmyUpDown::SetOnMiddleEnd);
}

TmyUpDown::TmyUpDown(TComponent* AOwner) : TWinControl(AOwner) {
    auto make = [this] {
        auto* b = new TznSpeedButton(this);
        b->SetParent(this);
        return b;
    };
    FUp = make();
    FDown = make();
    FGrip = make();
    FUp->SetOnAutoRepeat([this](TObject* s) { FNotification(s); });
    FDown->SetOnAutoRepeat([this](TObject* s) { FNotification(s); });
    FGrip->SetCursor(crVSplit);
    FGrip->SetOnMouseMove(
        [this](TObject* s, TShiftState sh, int x, int y) { MidButtonMouseMove(s, sh, x, y); });
    FGrip->SetOnMouseUp([this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        MidButtonMouseUp(s, b, sh, x, y);
    });
    SetParentColor(false);
    SetColor(static_cast<TColor>(0x636363));
    // Calls each setter with its field's default so that the buttons just created take those
    // values.
    SetDisColor(FColorDisabled);
    SetFontDisColor(FFontColorDisabled);
    SetFontColor(FFontColor);
    SetShadOff(FShadowOffset);
    SetBevelWidth(FBevelWidth);
    SetSpeed(FSpeed);
    FUp->SetKind(znbkUpArrow);
    FUp->SetKindPercent(100);
    FDown->SetKind(znbkDownArrow);
    FDown->SetKindPercent(100);
}

TmyUpDown::~TmyUpDown() = default;

// Visits the up arrow, the down arrow and the grip, in that order.
template <class F> void TmyUpDown::EachButton(F f) {
    for (TznSpeedButton* b : {FUp, FDown, FGrip})
        f(b);
}

void TmyUpDown::SetShadOff(int value) {
    FShadowOffset = value;
    EachButton([&](TznSpeedButton* b) { b->SetShadowOffset(value); });
}

void TmyUpDown::SetBevelWidth(int value) {
    FBevelWidth = value;
    EachButton([&](TznSpeedButton* b) { b->SetBevelWidth(value); });
}

void TmyUpDown::SetDisColor(TColor value) {
    FColorDisabled = value;
    EachButton([&](TznSpeedButton* b) { b->SetColorDisabled(value); });
}

void TmyUpDown::SetFontDisColor(TColor value) {
    FFontColorDisabled = value;
    EachButton([&](TznSpeedButton* b) { b->SetFontColorDisabled(value); });
}

void TmyUpDown::SetFontColor(TColor value) {
    FFontColor = value;
    EachButton([&](TznSpeedButton* b) {
        b->Font()->SetColor(value);
        b->SetFontColorDown(value);
    });
}

void TmyUpDown::SetSpeed(int value) {
    FSpeed = value;
    // Speed applies to the two arrows only; the grip keeps its own.
    FUp->Speed = FDown->Speed = value;
}

int TmyUpDown::Delay() const {
    // Only the up arrow is read. SetDelay keeps both arrows equal unless one is changed directly
    // through UpArrow() or DownArrow().
    return FUp->Delay;
}

void TmyUpDown::SetDelay(int value) {
    FUp->Delay = FDown->Delay = value;
}

void TmyUpDown::SetEnabled(bool value) {
    EachButton([&](TznSpeedButton* b) { b->SetEnabled(value); });
    inherited::SetEnabled(value);
}

TmyFrequencyEdit* TmyUpDown::FrequencyEdit() const {
    return static_cast<TmyFrequencyEdit*>(FFrequencyEdit.Get());
}

void TmyUpDown::SetFrequencyEdit(TmyFrequencyEdit* value) {
    FFrequencyEdit.Set(value);
    // The edit is told about this control. A null value only clears the link.
    if (value) value->SetUpDownControl(this);
}

TmyIntEdit* TmyUpDown::IntEdit() const {
    return static_cast<TmyIntEdit*>(FIntEdit.Get());
}

void TmyUpDown::SetIntEdit(TmyIntEdit* value) {
    FIntEdit.Set(value);
    if (value) value->SetUpDownControl(this);
}

void TmyUpDown::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    if (operation == TOperation::opRemove) {
        FFrequencyEdit.Removed(component);
        FIntEdit.Removed(component);
    }
}

void TmyUpDown::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
    Layout();
}

void TmyUpDown::Layout() {
    // FGrip is the last button the constructor creates, so this skips any SetBounds call made
    // before all three exist.
    if (!FGrip) return;
    // For Height 21: h = 9, so the up arrow takes 0..8, the grip 9..11 and the down arrow 12..20.
    // A height below 3 gives arrows 0 high.
    const TUpDownLayout l = UpDownLayout(Height());
    FUp->SetBounds(0, 0, Width(), l.ArrowHeight);
    FGrip->SetBounds(0, l.GripTop, Width(), 3);
    FDown->SetBounds(0, l.DownTop, Width(), l.ArrowHeight);
}

void TmyUpDown::Dispatch(TMessage& m) {
    // Runs first so that Color() already holds the new colour when it is copied to the buttons.
    inherited::Dispatch(m);
    if (m.Msg == CM_COLORCHANGED) {
        EachButton([&](TznSpeedButton* b) {
            b->SetColor(Color());
            b->SetColorDown(Color());
        });
    } else if (m.Msg == WM_MOUSEWHEEL) {
        // The wheel delta is the signed high word of WParam. Only its sign is used, so each
        // message steps once, whatever its size.
        const int direction = WheelDirection(static_cast<short>(HIWORD(m.WParam)));
        if (direction != 0) StepBy(direction);
    }
}

// --- stepping ----------------------------------------------------------------------------

void TmyUpDown::WriteFrequency(int64_t Delta, TStepKind Kind) {
    TmyFrequencyEdit* e = FrequencyEdit();
    if (!e) return;
    const TEditLimits limits{e->Value(), e->Min(), e->Max(), e->UndefValue(),
                             e->DisplayUndefValueText()};
    if (auto v = SteppedValue(limits, Delta, Kind)) e->SetValue(*v);
}

void TmyUpDown::WriteInt(int64_t Delta, TStepKind Kind) {
    TmyIntEdit* e = IntEdit();
    if (!e) return;
    const TEditLimits limits{e->Value(), e->Min(), e->Max(), e->UndefValue(),
                             e->DisplayUndefValueText()};
    // Clamped to the int32 range first, so that the cast cannot overflow.
    if (auto v = SteppedValue(limits, Delta, Kind, INT32_MIN, INT32_MAX))
        e->SetValue(static_cast<int32_t>(*v));
}

void TmyUpDown::StepBy(int Direction) {
    if (FOnDirection) FOnDirection(this, Direction);
    const int64_t delta = DragDelta(Direction, Step);
    // Up writes the frequency edit first and down writes the int edit first. Up is accepted below
    // Max and down above Min, as SteppedValue decides.
    if (Direction > 0) {
        WriteFrequency(delta, TStepKind::Up);
        WriteInt(delta, TStepKind::Up);
    } else {
        WriteInt(delta, TStepKind::Down);
        WriteFrequency(delta, TStepKind::Down);
    }
}

void TmyUpDown::FNotification(TObject* Sender) {
    if (Sender == FUp) StepBy(1);
    if (Sender == FDown) StepBy(-1);
}

void TmyUpDown::MidButtonMouseMove(TObject*, TShiftState Shift, int, int Y) {
    // Distance is in pixels, positive upward. Started is true only on the first stepping move of a
    // drag.
    const TGripDrag::TMove move = FGripDrag.Move(Y, Shift.Contains(ssLeft));
    if (move.Started && FOnMiddleStart) FOnMiddleStart(this);
    if (!move.Stepped) return;
    // OnDirection receives the pixel distance here, not just +1 or -1.
    if (FOnDirection) FOnDirection(this, move.Distance);
    // Three pixels up with Step 10 gives +30; the Drag kind needs the result to lie within
    // Min..Max.
    const int64_t delta = DragDelta(move.Distance, Step);
    WriteFrequency(delta, TStepKind::Drag);
    WriteInt(delta, TStepKind::Drag);
    const TPoint cursor = CursorPos();
    // A drag that reaches the screen's top or bottom edge moves the cursor to the opposite edge,
    // so the drag can go on.
    if (auto y = WrapCursorY(move.Distance, cursor.Y, ScreenHeight())) {
        MoveCursorTo({cursor.X, *y});
        FGripDrag.Forget();
    }
}

void TmyUpDown::MidButtonMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
    FGripDrag.Release();
    // Fires on every mouse-up of the grip, whether or not a drag started.
    if (FOnMiddleEnd) FOnMiddleEnd(this);
}

void Myupdown::Register() {
    RegisterComponents("ZNComponents", {&TmyUpDown::StaticClass()});
}
