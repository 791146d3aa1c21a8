// Standard controls: TCustomLabel and TLabel, a windowless text control.
#pragma once

#include "Controls.h"

class TCustomLabel : public TGraphicControl {
    LB_CLASS(TCustomLabel, TGraphicControl)
    explicit TCustomLabel(TComponent* AOwner);

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout value);
    bool Transparent() const { return !FControlStyle.Contains(csOpaque); }
    void SetTransparent(bool value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool value);
    TWinControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* value);
    void SetAutoSize(bool value) override;

    void Dispatch(TMessage& m) override;
    void Loaded() override;

protected:
    virtual std::string GetLabelText() const { return Caption(); }
    // Draws (or with DT_CALCRECT measures) the text; painting and auto-sizing both use it.
    virtual void DoDrawText(TRect& rect, UINT flags);
    void Paint() override;
    // Fits the bounds to the text when AutoSize is set.
    void AdjustBounds();
    void Notification(TComponent* component, TOperation operation) override;

private:
    UINT TextFlags() const;
    TAlignment FAlignment = taLeftJustify;
    TTextLayout FLayout = tlTop;
    bool FWordWrap = false, FShowAccelChar = true;
    TWinControl* FFocusControl = nullptr;
};

class TLabel : public TCustomLabel {
    LB_CLASS(TLabel, TCustomLabel)
    using TCustomLabel::TCustomLabel;
};
