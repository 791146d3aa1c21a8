// TmyFrequencyEdit: the frequency edit of the application's forms; it passes its mouse-wheel
// messages on to a linked up/down control, keeping the focus in the edit meanwhile.
#pragma once

#include "Znfrequencyedit.h"

class TmyFrequencyEdit : public TznFrequencyEdit {
    LB_CLASS(TmyFrequencyEdit, TznFrequencyEdit)
    explicit TmyFrequencyEdit(TComponent* AOwner) : TznFrequencyEdit(AOwner) {}

    TWinControl* UpDownControl() const { return FUpDown.Get(); }
    void SetUpDownControl(TWinControl* value) { FUpDown.Set(value); }

    void WndProc(TMessage& m) override;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TControlLink FUpDown{this};
};

namespace Myfrequencyedit {
void Register();
}
