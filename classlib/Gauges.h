// TCGauge: a horizontal progress bar. The part Progress / (MaxValue - MinValue) of the inner
// width in ForeColor, the rest in BackColor, the percentage centred on it when ShowText, a
// one-pixel black frame when BorderStyle is bsSingle.
#pragma once

#include "Controls.h"

#include <string>

class TCGauge : public TGraphicControl {
    LB_CLASS(TCGauge, TGraphicControl)
    explicit TCGauge(TComponent* AOwner);

    bool ShowText() const { return FShowText; }
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    TColor ForeColor() const { return FForeColor; }
    TColor BackColor() const { return FBackColor; }
    int MinValue() const { return FMinValue; }
    int MaxValue() const { return FMaxValue; }
    int Progress() const { return FProgress; }
    void SetShowText(bool value);
    void SetBorderStyle(TBorderStyle value);
    void SetForeColor(TColor value);
    void SetBackColor(TColor value);
    void SetMinValue(int value);
    void SetMaxValue(int value);
    void SetProgress(int value);

protected:
    void Paint() override;

private:
    bool FShowText = true;
    TBorderStyle FBorderStyle = bsSingle;
    TColor FForeColor = clBlack;
    TColor FBackColor = clWhite;
    int FMinValue = 0;
    int FMaxValue = 100;
    int FProgress = 0;
};

// The filled width of a bar `width` pixels wide at `progress` in [minValue, maxValue], and the
// whole percentage shown as text (both 0 for an empty range).
int GaugeFilledWidth(int width, int minValue, int maxValue, int progress);
int GaugePercent(int minValue, int maxValue, int progress);
