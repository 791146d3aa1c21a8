// TmySMeter: an analogue signal-strength meter. The face (arc, ticks, value labels and an outer
// scale in S-units, microvolts or field strength) is built in the scale bitmap at twice the size
// and reduced 2 x 2, only when a property that shapes it changes; every paint copies it into
// the frame bitmap, adds the readout, the "squelched" mark and the needle (drawn at three times
// the size and written back by coverage), and shows the frame on a child paint box.
#pragma once

#include "Controls.h"
#include "Mysmeterscale.h"

#include <memory>

class TPaintBox;

class TmySMeter : public TWinControl {
    LB_CLASS(TmySMeter, TWinControl)
    explicit TmySMeter(TComponent* AOwner);
    ~TmySMeter() override;

    TColor DisableColor() const { return FDisableColor; }
    void SetDisColor(TColor c);
    TColor DefeatColor() const { return FDefeatColor; }
    void SetDefColor(TColor c);
    TColor Color() const { return FColour; }
    void SetColor(TColor c);
    TColor EnableColor() const { return FEnableColor; }
    void SetEnableColor(TColor c);
    TColor SquelchColor() const { return FSquelchColor; }
    void SetSqColor(TColor c);
    TColor NeedleColor() const { return FNeedleColor; }
    void SetNeedleColor(TColor c);
    // The scale bitmap's canvas font.
    TFont* GetFont() const;
    void SetFont(TFont* f);
    TFont* GetBigFont() const { return FBigFont.get(); }
    void SetBigFont(TFont* f);
    int NumBigTicks() const { return FNumBigTicks; }
    void SetBigTicks(int v);
    int SmallTicksPerBig() const { return FSmallTicksPerBig; }
    void SetSmallTicks(int v);
    double Max() const { return FMax; }
    void SetMax(double v);
    double Min() const { return FMin; }
    void SetMin(double v);
    // Clamped to Min..Max; a value that is not a number is ignored.
    double Position() const { return FPosition; }
    void SetPos(double v);
    double Squelch() const { return FSquelch; }
    void SetSquelch(double v);
    int CurvePercent() const { return FCurvePercent; }
    void SetCurvePercent(int v);
    bool ShowDBUVM() const { return FShowDBUVM; }
    void SetShowDBUVM(bool v);
    bool ShowUVM() const { return FShowUVM; }
    void SetShowUVM(bool v);
    // Clamped to FSMin..FSMax; a value that is not a number is ignored.
    double FSValue() const { return FFSValue; }
    void SetFSValue(double v);
    double FSMax = 0.0; // plain fields: writing them redraws nothing
    double FSMin = 0.0;
    bool ShowDBM() const { return FShowDBM; }
    void SetShowDBM(bool v);
    bool ShowSUnits() const { return FShowSUnits; }
    void SetShowSUnits(bool v);
    bool ShowUV() const { return FShowUV; }
    void SetShowUV(bool v);
    bool ShowPP() const { return FShowPP; }
    void SetShowPP(bool v);
    bool Under30MHz() const { return FUnder30MHz; }
    void SetUnder30m(bool v);
    bool Defeat() const { return FDefeat; }
    void SetDefeat(bool v);

    // The point of the face for a scale fraction and a radius factor, in the scale bitmap's
    // current coordinates.
    TFacePoint GetPixel(double a, double b) const;
    // One radial tick on the scale bitmap (length > 0 inside the arc, < 0 outside).
    void Tick(double a, double Length, bool NoSquelch);
    // Rebuilds the face, then invalidates.
    void DrawBackground();
    // The needle from (x0, y0) to (x1, y1) into the frame bitmap.
    void DrawNeedle(int x0, int y0, int x1, int y1, TColor Colour);

    TBitmap* ScaleBitmap() const { return FScale.get(); }
    TBitmap* FrameBitmap() const { return FFrame.get(); }
    TPaintBox* PaintBox() const { return FPaintBox; }
    int ReadoutHeight() const { return FReadoutHeight; }

    void WndProc(TMessage& m) override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

private:
    TFaceShape Shape() const;
    bool FieldStrengthFace() const;
    // The pen colour of the arc or a tick at fraction a of the main scale.
    TColor ScaleColour(double a, bool NoSquelch) const;
    void DrawArc(bool NoSquelch);
    void DrawScaleTicks(bool NoSquelch);
    void Reduce();
    void DrawValueLabels(double Lo, double Hi);
    void DrawCentredLabels(const std::vector<TScaleLabel>& Labels, double Radius);
    void DrawRedLabel(const std::string& Text, int x, int y);
    void DrawBackgroundFS();
    // Composes the frame: face, readout, squelch mark, needle.
    void ComposeFrame();
    void DrawReadout();
    void DrawSquelchMark();
    bool Squelched() const;
    // Rebuilds when the value changed.
    void Switch(bool& Field, bool v);

    TPaintBox* FPaintBox = nullptr;
    std::unique_ptr<TBitmap> FScale, FFrame;
    std::unique_ptr<TFont> FBigFont;
    TRect FFrameRect;
    int FReadoutHeight = 20;
    TColor FDisableColor = clBlack, FDefeatColor = clBlack, FColour = clBlack;
    TColor FEnableColor = clYellow, FSquelchColor = clRed, FNeedleColor = clWhite;
    int FNumBigTicks = 6, FSmallTicksPerBig = 5, FCurvePercent = 90;
    double FMax = 1300.0, FMin = 300.0, FPosition = 500.0, FSquelch = -50.0, FFSValue = 0.0;
    bool FShowDBUVM = false, FShowUVM = false, FShowDBM = true, FShowSUnits = false;
    bool FShowUV = false, FShowPP = false, FUnder30MHz = false, FDefeat = false;
};

namespace Mysmeter {
void Register();
}
