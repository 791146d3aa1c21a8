// The DrawText flags of a one-line caption's placement: TAlignment and TTextLayout.
#pragma once

#include "Controls.h"

// DT_LEFT, DT_RIGHT or DT_CENTER.
inline UINT AlignmentFlag(TAlignment a) {
    static const UINT flags[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
    return flags[a];
}

// DT_TOP, DT_VCENTER or DT_BOTTOM.
inline UINT LayoutFlag(TTextLayout l) {
    static const UINT flags[] = {DT_TOP, DT_VCENTER, DT_BOTTOM};
    return flags[l];
}
