#include "MessageBoxCall.h"

#include "CallLog.h"

#include <algorithm>
#include <windows.h>

namespace standin {

void MessageBoxIfSteered(const Steering& s, const std::string& call) {
    if (std::find(s.messageBoxIn.begin(), s.messageBoxIn.end(), call) == s.messageBoxIn.end())
        return;
    LogCall("message box in %s", call.c_str());
    const std::string text = call + " waits for this box to be answered.";
    MessageBoxA(nullptr, text.c_str(), "K727 stand-in", MB_OK);
    LogCall("message box in %s answered", call.c_str());
}

} // namespace standin
