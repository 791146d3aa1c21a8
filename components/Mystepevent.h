// The event of the tuning pad and the up/down control: a step, in hertz or in units.
#pragma once

#include <functional>

class TComponent;
using TStepEvent = std::function<void(TComponent* Component, int Step)>;
