/*
 * Counts the running calls, and the foreign ones apart, so Admit can refuse or defer commands that
 * arrive under them; a deferred command is asked again when the outermost Scope ends.
 */
#include "CallGuard.h"

bool TCallGuard::Admit(TWhenBusy whenBusy) {
    if (!Running()) return true;
    if (whenBusy == TWhenBusy::Defer) deferred_ = true;
    return false;
}

void TCallGuard::Entered(TCallKind kind) {
    ++depth_;
    if (kind == TCallKind::Foreign) ++foreignDepth_;
}

void TCallGuard::Returned(TCallKind kind) {
    if (kind == TCallKind::Foreign) --foreignDepth_;
    if (--depth_ > 0 || !deferred_) return;
    // Cleared before resumeDeferred_ runs, so a command deferred again during it is remembered
    // afresh.
    deferred_ = false;
    if (resumeDeferred_) resumeDeferred_();
}
