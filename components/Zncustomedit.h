// TznCustomEdit: the base of the component library's edits. Its border is either the system's
// or, with DefaultShadow False, a sunken frame shaded in the colour of the parent it lies on.
#pragma once

#include "EditCtrls.h"

class TznCustomEdit : public TCustomEdit {
    LB_CLASS(TznCustomEdit, TCustomEdit)
    explicit TznCustomEdit(TComponent* AOwner);

    bool DefaultShadow() const { return FDefaultShadow; }
    void SetDefaultShadow(bool value);
    int ShadowOffset() const { return FShadowOffset; }
    void SetShadowOffset(int value);

protected:
    void Dispatch(TMessage& m) override;

private:
    // Paints the shaded frame over the border (DrawNC) when DefaultShadow is False.
    void PaintShadowFrame();

    bool FDefaultShadow = true;
    int FShadowOffset = 50;
};
