#include "Znvalueedit.h"

#include "ScopeExit.h"

void TControlLink::Set(TWinControl* value) {
    // The notification link stays when the reference moves on: the owner may hold the same
    // control in another link, and a notification for a control no longer held is ignored.
    FTarget = value;
    FOwner->FreeNotification(value);
}

void TExitFocus::Apply(TWinControl* Edit) const {
    TWinControl* target = Link.Get();
    if (target && FHeld == 0 && Edit->Focused()) SetFocus(target->Handle());
}

void TExitFocus::ForwardWheel(const TMessage& m, TWinControl* UpDown) {
    ++FHeld;
    const ScopeExit release([this] { --FHeld; });
    SendMessageA(UpDown->Handle(), m.Msg, m.WParam, m.LParam);
}
