// TznCustomPanel: the windowed container of the component library, its border a bevel shaded
// line by line in one of three styles, its client area for children inset by that bevel.
#pragma once

#include "Controls.h"

#include <cstdint>

// Unscoped as the forms use them (bsRound, ...); the class library's brush and form-border
// styles, whose bsSolid/bsNone would clash, are scoped enumerations.
enum TBevelStyle : uint8_t { bsRound, bsGradientInner, bsGradientOuter };
LB_ENUM_NAMES(TBevelStyle, "bsRound", "bsGradientInner", "bsGradientOuter")

class TznCustomPanel : public TCustomControl {
    LB_CLASS(TznCustomPanel, TCustomControl)
    explicit TznCustomPanel(TComponent* AOwner);

    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int value);
    TBevelStyle BevelStyle() const { return FBevelStyle; }
    void SetBevelStyle(TBevelStyle value);
    int ShadowOffset() const { return FShadowOffset; }
    void SetShadowOffset(int value);
    bool ParentShadow() const { return FParentShadow; }
    void SetParentShadow(bool value);
    int PenWidth() const { return FPenWidth; }
    void SetPenWidth(int value);

    // The effective bevel width: BevelWidth, at most half the smaller client side.
    int AdjustBevel() const;
    void AdjustClientRect(TRect& rect) override;
    void Dispatch(TMessage& m) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void Paint() override;
    // The parent's brush colour (the panel's own colour when it has no parent).
    TColor ParentBrushColor() const;

private:
    int FBevelWidth = 5;
    TBevelStyle FBevelStyle = bsRound;
    int FShadowOffset = 50;
    bool FParentShadow = false;
    int FPenWidth = 1;
};
