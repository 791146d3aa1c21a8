// TmyFrequencyEdit: the frequency edit of the application's forms; it passes its mouse-wheel
// messages on to a linked up/down control, keeping the focus in the edit meanwhile.
#pragma once

#include "Znfrequencyedit.h"

class TmyFrequencyEdit : public TUpDownLinked<TznFrequencyEdit> {
    LB_CLASS(TmyFrequencyEdit, TUpDownLinked<TznFrequencyEdit>)
    using TUpDownLinked::TUpDownLinked;
};

namespace Myfrequencyedit {
void Register();
}
