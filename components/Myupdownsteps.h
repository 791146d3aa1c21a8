// The up/down control's arithmetic: its layout, the direction of a wheel message, the value a
// step writes into a linked edit (or none), and the grip drag with its screen wrap.
#pragma once

#include <cstdint>
#include <optional>

struct TUpDownLayout {
    int ArrowHeight; // both arrows
    int GripTop;     // the grip is 3 high
    int DownTop;
};

// Arrows (H - 3) div 2 high at 0 and below the grip; never negative.
TUpDownLayout UpDownLayout(int Height);

// +1 (up) for a positive wheel delta, -1 for a negative one, 0 for none.
int WheelDirection(int Delta);

// What a linked edit holds, as the stepping needs it.
struct TEditLimits {
    int64_t Value, Min, Max, UndefValue;
    bool DisplayUndefValueText;
};

enum class TStepKind : uint8_t {
    Up,   // checked against Max
    Down, // checked against Min
    Drag  // checked against both
};

// The value a step of Delta writes into an edit, or none when the edit's rule refuses it: with
// DisplayUndefValueText only a value within the limits checked for the kind, or the undefined
// value, is written (both limits 0: no limits). The sum saturates at the range of Lo..Hi (the
// edit's value type), which the edit's own setter then clamps as for any value.
std::optional<int64_t> SteppedValue(const TEditLimits& e, int64_t Delta, TStepKind Kind,
                                    int64_t Lo = INT64_MIN, int64_t Hi = INT64_MAX);

// Distance x Step, exact (the product of two 32-bit numbers fits 64 bits).
int64_t DragDelta(int Distance, int Step);

// The grip: the last y seen (none at first and after a wrap) and whether a drag is on.
class TGripDrag {
public:
    struct TMove {
        bool Started = false; // a drag began: OnMiddleStart
        bool Stepped = false; // Distance pixels moved up: step and OnDirection
        int Distance = 0;
    };
    // A move to Y (grip coordinates) with the left button held or not.
    TMove Move(int Y, bool LeftHeld);
    // A release on the grip: the drag ends.
    void Release() { FDragging = false; }
    // The cursor jumped to the other screen edge: the next move only notes its y.
    void Forget() { FHasY = false; }
    bool Dragging() const { return FDragging; }

private:
    bool FHasY = false;
    int FLastY = 0;
    bool FDragging = false;
};

// The screen wrap of a drag that moved Distance (up positive) with the cursor at ScreenY on a
// screen ScreenHeight high: the y the cursor jumps to, or none.
std::optional<int> WrapCursorY(int Distance, int ScreenY, int ScreenHeight);
