// TmyIntEdit: an integer edit that passes its mouse-wheel messages on to a linked up/down
// control, keeping the focus in the edit while that control steps the value.
#pragma once

#include "Znintedit.h"

class TmyIntEdit : public TznIntEdit {
    LB_CLASS(TmyIntEdit, TznIntEdit)
    explicit TmyIntEdit(TComponent* AOwner) : TznIntEdit(AOwner) {}

    TWinControl* UpDownControl() const { return FUpDown.Get(); }
    void SetUpDownControl(TWinControl* value) { FUpDown.Set(value); }

    void WndProc(TMessage& m) override;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TControlLink FUpDown{this};
};

namespace Myintedit {
void Register();
}
