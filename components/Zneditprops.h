// Publishing of the shaded edits' frame properties, shared by the edit classes that publish them.
#pragma once

#include "TypInfo.h"
#include "Zncustomedit.h"

template <class T> void PublishShadow(TPublisher<T>& p) {
    p.Prop("DefaultShadow", static_cast<void (T::*)(bool)>(&T::SetDefaultShadow));
    p.Prop("ShadowOffset", static_cast<void (T::*)(int)>(&T::SetShadowOffset));
}
