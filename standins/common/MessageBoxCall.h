#pragma once
// On demand (steering key message_box) a call of the stand-ins handles window messages while it
// runs, as a library that shows a message box does: the box has no owner, so the host's windows
// stay usable meanwhile, and the call goes on once the box is answered.

#include "Steering.h"

#include <string>

namespace standin {

// Shows the box when the steering names `call` ("zpxPluginStart", "zpxPluginNotify 0xD00", ...),
// logged as "message box in <call>" and, once answered, "message box in <call> answered".
void MessageBoxIfSteered(const Steering& s, const std::string& call);

} // namespace standin
