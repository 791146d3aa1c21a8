/*
 * Publishes the alignment edit's Alignment property, which forwards to the edit's own alignment,
 * together with the inherited shadow properties, and registers the class under ZNComponents.
 */
#include "Znalignedit.h"

#include "Zneditprops.h"

LB_IMPLEMENT_CLASS(TznAlignEdit)
void TznAlignEdit::Publish(TPublisher<TznAlignEdit>& p) {
    p.Prop("Alignment", &TznAlignEdit::SetAlignment);
    PublishShadow(p);
}

TznAlignEdit::TznAlignEdit(TComponent* AOwner) : TznCustomEdit(AOwner) {
    SetAlignment(taRightJustify);
}

void Znalignedit::Register() {
    RegisterComponents("ZNComponents", {&TznAlignEdit::StaticClass()});
}
