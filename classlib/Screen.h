// The screen: the cursor shown over every window of the program while it is not crDefault
// (the hourglass while the program is busy), and the cursors the program installs under numbers
// of its own beside the system's shapes.
#pragma once

#include "Cursors.h"

#include <map>

class TScreen {
public:
    TCursor Cursor() const { return FCursor; }
    // Shows the cursor at once; crDefault gives the controls their own cursors back.
    void SetCursor(TCursor value);
    // The handle shown for a cursor number: the program's own installed under it, else the
    // system's shape (nullptr for crDefault, crNone and numbers with nothing installed).
    HCURSOR Cursors(TCursor index) const;
    // Installs a cursor (loaded from the program's resources) under a number of its own,
    // replacing the one installed there before.
    void SetCursors(TCursor index, HCURSOR handle);

private:
    TCursor FCursor = crDefault;
    std::map<TCursor, HCURSOR> FCursors;
};

extern TScreen* Screen;
