// The speed button's drawn glyphs as pixel lists, and the arithmetic of its face and repeat.
#pragma once

#include <cstdint>
#include <vector>

enum TZNButtonKind : uint8_t {
    znbkNone,
    znbkLeftArrow,
    znbkRightArrow,
    znbkUpArrow,
    znbkDownArrow,
    znbkStop,
    znbkPause,
    znbkFastForward,
    znbkRewind,
    znbkShortLeftArrow,
    znbkShortRightArrow,
    znbkCloseCross,
    znbkMinimizeLine
};

struct TGlyphPixel {
    int X, Y;
    bool operator==(const TGlyphPixel&) const = default;
};

// The pixels of glyph Kind in the n x n square with top-left corner (X, Y), in drawing order
// (a pixel may repeat). znbkShortLeftArrow reaches one column past the square.
std::vector<TGlyphPixel> GlyphPixels(TZNButtonKind Kind, int X, int Y, int n);

// The bevel width a button of this size shows: BevelWidth, at most half the shorter side less
// the border; negative (no ring is drawn) when the border reaches past the middle of the button.
int EffectiveBevel(int BevelWidth, int Width, int Height, int BorderWidth);

// The face a button shows.
enum class TButtonState : uint8_t { Up, Disabled, Pressed, Latched };

// A point of the client area counts as inside when 0 <= X < Width and 0 <= Y <= Height.
bool InsideButton(int X, int Y, int Width, int Height);

// The face while a press is held and the mouse is at a place inside or not.
TButtonState HeldState(bool Inside, bool Down, bool KeepMouse);

// Whether auto-repeat is due at tick Now for a press at tick PressTime: Delay (a negative one
// counts as 0) has passed, measured as an unsigned difference so the tick counter may wrap.
bool RepeatDue(uint32_t Now, uint32_t PressTime, int32_t Delay);

// The system's shortest timer interval in milliseconds (Win32's USER_TIMER_MINIMUM).
constexpr int32_t MinimumTimerInterval = 10;

// The repeat timer's interval for Speed: never below the system's minimum timer interval.
uint32_t RepeatInterval(int32_t Speed);
