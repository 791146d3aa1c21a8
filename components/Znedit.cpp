/*
 * Registers the shaded edit, which publishes only the two shadow properties through PublishShadow.
 */
#include "Znedit.h"

#include "Zneditprops.h"

LB_IMPLEMENT_CLASS(TznEdit)
void TznEdit::Publish(TPublisher<TznEdit>& p) {
    PublishShadow(p);
}

void Znedit::Register() {
    RegisterComponents("ZNComponents", {&TznEdit::StaticClass()});
}
