/*
 * Hands its painting to the OnPaint handler when one is set; a new box is 105 by 105.
 */
#include "ExtCtrls.h"

#include "TypInfo.h"

LB_IMPLEMENT_CLASS(TPaintBox)
void TPaintBox::Publish(TPublisher<TPaintBox>& p) {
    p.Field("OnPaint", &TPaintBox::FOnPaint);
}

TPaintBox::TPaintBox(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetBounds(Left(), Top(), 105, 105);
}

void TPaintBox::Paint() {
    if (FOnPaint) FOnPaint(this);
}
