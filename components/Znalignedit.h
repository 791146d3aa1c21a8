// TznAlignEdit: the shaded text edit with a text alignment (right by default).
#pragma once

#include "Zncustomedit.h"

class TznAlignEdit : public TznCustomEdit {
    LB_CLASS(TznAlignEdit, TznCustomEdit)
    explicit TznAlignEdit(TComponent* AOwner);

    TAlignment Alignment() const { return EditAlignment(); }
    void SetAlignment(TAlignment value) { SetEditAlignment(value); }
};

namespace Znalignedit {
void Register();
}
