// TPaintBox: a windowless surface whose owner paints it in OnPaint or draws on its canvas.
#pragma once

#include "Controls.h"

class TPaintBox : public TGraphicControl {
    LB_CLASS(TPaintBox, TGraphicControl)
    explicit TPaintBox(TComponent* AOwner);

    void SetOnPaint(TNotifyEvent e) { FOnPaint = std::move(e); }

protected:
    void Paint() override;

private:
    TNotifyEvent FOnPaint;
};
