// TmyIntEdit: an integer edit that passes its mouse-wheel messages on to a linked up/down
// control, keeping the focus in the edit while that control steps the value.
#pragma once

#include "Znintedit.h"

class TmyIntEdit : public TUpDownLinked<TznIntEdit> {
    LB_CLASS(TmyIntEdit, TUpDownLinked<TznIntEdit>)
    using TUpDownLinked::TUpDownLinked;
};

namespace Myintedit {
void Register();
}
