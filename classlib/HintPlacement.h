// Where a hint window goes (pure): just below the mouse cursor, moved left to stay on the
// monitor, and above the cursor when there is no room below it.
#pragma once

struct THintArea {
    int Left = 0, Top = 0, Right = 0, Bottom = 0; // right and bottom exclusive
};

struct THintOrigin {
    int X = 0, Y = 0;
    bool operator==(const THintOrigin&) const = default;
};

// The top-left corner of a `width` x `height` hint for the cursor's hot spot at (x, y), whose
// shape reaches `cursorBelow` pixels below the hot spot, on the monitor `area`.
THintOrigin PlaceHint(int x, int y, int cursorBelow, int width, int height, const THintArea& area);
