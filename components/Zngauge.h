// TznGauge: a bevelled panel showing an integer as a bar inside a back bar, with the value as
// text; its setters draw at once so that fast-changing values reach the screen.
#pragma once

#include "Zncustompanel.h"

#include <functional>

class TznGauge;
// Called after every drawing with the gauge's canvas and the back bar's rectangle.
using TGraugeAfterDraw = std::function<void(TznGauge* Gauge, TCanvas* Canvas, TRect GaugeRect)>;

class TznGauge : public TznCustomPanel {
    LB_CLASS(TznGauge, TznCustomPanel)
    explicit TznGauge(TComponent* AOwner);

    int Min() const { return FMin; }
    void SetMin(int value);
    int Max() const { return FMax; }
    void SetMax(int value);
    int Current() const { return FCurrent; }
    void SetCurrent(int value);
    TColor ForeColor() const { return FForeColor; }
    void SetForeColor(TColor value);
    TColor BackColor() const { return FBackColor; }
    void SetBackColor(TColor value);
    int GaugePercent() const { return FGaugePercent; }
    void SetGaugePercent(int value);
    int Indent() const { return FIndent; }
    void SetIndent(int value);
    void SetOnAfterDraw(TGraugeAfterDraw e) { FOnAfterDraw = std::move(e); }

protected:
    void Paint() override;
    // Draws bar, back bar and text on the canvas, then calls OnAfterDraw.
    void DrawGauge();

private:
    // The setters' drawing: only on a window that is showing; otherwise the next paint shows
    // the new value.
    void DrawIfShowing();
    void ClampCurrent();

    int FMin = 0, FMax = 100, FCurrent = 0;
    TColor FForeColor = clWhite, FBackColor = clBlack;
    int FGaugePercent = 80, FIndent = 0;
    TGraugeAfterDraw FOnAfterDraw;
};

namespace Zngauge {
void Register();
}
