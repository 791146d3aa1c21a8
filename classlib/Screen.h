// The screen: the cursor shown over every window of the program while it is not crDefault
// (the hourglass while the program is busy).
#pragma once

#include "Cursors.h"

class TScreen {
public:
    TCursor Cursor() const { return FCursor; }
    // Shows the cursor at once; crDefault gives the controls their own cursors back.
    void SetCursor(TCursor value);

private:
    TCursor FCursor = crDefault;
};

extern TScreen* Screen;
