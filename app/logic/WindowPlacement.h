// Where the main window opens: the position stored at the last close, when it still lies on
// the screen.
#pragma once

// True when a window of width x height stored at (left, top) reaches more than 10 pixels into
// the screen from the top and left and its top-left corner lies within the monitor's size.
bool StoredPositionUsable(int top, int left, int width, int height, int monitorWidth,
                          int monitorHeight);
