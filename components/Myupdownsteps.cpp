/*
 * Holds the up/down control's arithmetic, free of controls: button layout, wheel sign, the
 * saturated, clamped and rule-checked stepped value, the drag delta, grip-drag tracking and the
 * cursor wrap.
 */
#include "Myupdownsteps.h"

#include <algorithm>

TUpDownLayout UpDownLayout(int Height) {
    const int h = std::max(0, (Height - 3) / 2);
    return {h, h, h + 3};
}

int WheelDirection(int Delta) {
    return Delta > 0 ? 1 : Delta < 0 ? -1 : 0;
}

std::optional<int64_t> SteppedValue(const TEditLimits& e, int64_t Delta, TStepKind Kind, int64_t Lo,
                                    int64_t Hi) {
    int64_t v;
    // On overflow the sum saturates in the direction of Delta before being clamped.
    if (__builtin_add_overflow(e.Value, Delta, &v)) v = Delta > 0 ? INT64_MAX : INT64_MIN;
    v = std::clamp(v, Lo, Hi);
    // No rule applies when the edit shows no undefined-value text, when Min and Max are both 0, or
    // when v equals UndefValue.
    if (!e.DisplayUndefValueText || (e.Min == 0 && e.Max == 0) || v == e.UndefValue) return v;
    const bool belowMax = v <= e.Max, aboveMin = v >= e.Min;
    // With Min 10 and Max 20, a value of 25 stepped up to 26 is refused, while stepped down to 24
    // it is accepted.
    const bool allowed = Kind == TStepKind::Up     ? belowMax
                         : Kind == TStepKind::Down ? aboveMin
                                                   : belowMax && aboveMin;
    if (!allowed) return std::nullopt;
    return v;
}

int64_t DragDelta(int Distance, int Step) {
    // |int| x |int| fits 64 bits.
    return static_cast<int64_t>(Distance) * Step;
}

TGripDrag::TMove TGripDrag::Move(int Y, bool LeftHeld) {
    TMove m;
    // The first move, or any move without the left button, only records Y.
    if (!FHasY || !LeftHeld) {
        FHasY = true;
        FLastY = Y;
        return m;
    }
    if (!FDragging) m.Started = FDragging = true;
    m.Distance = FLastY - Y;
    m.Stepped = true;
    FLastY = Y;
    return m;
}

std::optional<int> WrapCursorY(int Distance, int ScreenY, int ScreenHeight) {
    if (Distance > 0 && ScreenY == 0) return ScreenHeight - 1;
    if (Distance < 0 && ScreenY == ScreenHeight - 1) return 0;
    return std::nullopt;
}
