// TmyLabel: the class library's label with its own disabled look, the caption drawn in
// DisableColor, optionally over a copy one pixel right and down in BurriedColor.
#pragma once

#include "StdCtrls.h"

class TmyLabel : public TCustomLabel {
    LB_CLASS(TmyLabel, TCustomLabel)
    explicit TmyLabel(TComponent* AOwner);

    bool ShowBurried() const { return FShowBurried; }
    void SetShowBurried(bool value);
    TColor DisableColor() const { return FDisableColor; }
    void SetDisColor(TColor value);
    TColor BurriedColor() const { return FBurriedColor; }
    void SetBurColor(TColor value);

protected:
    void DoDrawText(TRect& rect, UINT flags) override;

private:
    bool FShowBurried = false;
    TColor FDisableColor = TColor(0x202020);
    TColor FBurriedColor = TColor(0x808080);
};

namespace Mylabel {
void Register();
}
