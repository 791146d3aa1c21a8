/*
 * Tells whether a stored main-window position still lies on the monitor.
 */
#include "WindowPlacement.h"

bool StoredPositionUsable(int top, int left, int width, int height, int monitorWidth,
                          int monitorHeight) {
    return top > 10 - height && left > 10 - width && left < monitorWidth && top < monitorHeight;
}
