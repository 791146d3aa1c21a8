/*
 * Places the hint below the cursor shape. It is shifted left when it passes the right edge, and
 * flipped above the hot spot when it passes the bottom.
 */
#include "HintPlacement.h"

#include <algorithm>

THintOrigin PlaceHint(int x, int y, int cursorBelow, int width, int height, const THintArea& area) {
    THintOrigin o{x, y + cursorBelow};
    if (o.X + width > area.Right) o.X = area.Right - width;
    o.X = std::max(o.X, area.Left);
    if (o.Y + height > area.Bottom) o.Y = y - height; // no room below: above the hot spot
    o.Y = std::max(o.Y, area.Top);
    return o;
}
