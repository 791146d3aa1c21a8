#include "CallGuard.h"

bool TCallGuard::Admit(TWhenBusy whenBusy) {
    if (!Running()) return true;
    if (whenBusy == TWhenBusy::Defer) deferred_ = true;
    return false;
}

void TCallGuard::Returned() {
    if (--depth_ > 0 || !deferred_) return;
    deferred_ = false;
    if (resumeDeferred_) resumeDeferred_();
}
