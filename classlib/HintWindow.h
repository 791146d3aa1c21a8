// THintWindow: the small window that shows a control's hint text. A top-most popup with a thin
// border in the system's info-tip colours and status font, which never takes activation or the
// focus and lets the mouse through to what lies below it.
#pragma once

#include "Controls.h"

#include <string>

class THintWindow : public TCustomControl {
    LB_CLASS(THintWindow, TCustomControl)
    explicit THintWindow(TComponent* AOwner);

    // The window's size for `text` (border included), its lines broken to fit `maxWidth`.
    TPoint HintSize(const std::string& text, int maxWidth);
    // Shows `text` in `screenBounds` above every other window, without activating.
    void ActivateHint(const TRect& screenBounds, const std::string& text);
    void ReleaseHint();

    void Dispatch(TMessage& m) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void Paint() override;

private:
    void DrawHintText(TRect& rect, UINT flags);
};
