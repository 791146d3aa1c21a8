// TznEdit: the shaded text edit without an alignment of its own.
#pragma once

#include "Zncustomedit.h"

class TznEdit : public TznCustomEdit {
    LB_CLASS(TznEdit, TznCustomEdit)
    using TznCustomEdit::TznCustomEdit;
};

namespace Znedit {
void Register();
}
