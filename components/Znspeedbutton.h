// TznSpeedButton: the library's windowless button. It paints its face with a per-state colour,
// an optional border and a bevel shaded line by line, and shows a bitmap, or a drawn glyph
// (Kind) with a caption beside it, or a caption alone. Buttons of one parent with the same
// GroupIndex latch exclusively (Down, AllowAllUp); while held, the button repeats OnAutoRepeat
// on the timer of its own hidden window, after Delay and then every Speed milliseconds.
#pragma once

#include "Controls.h"
#include "Znbuttonglyph.h"
#include "Znbuttonstate.h"

#include <functional>
#include <memory>

class TznSpeedButton : public TGraphicControl {
    LB_CLASS(TznSpeedButton, TGraphicControl)
    explicit TznSpeedButton(TComponent* AOwner);
    ~TznSpeedButton() override;

    // The clock of the auto-repeat (milliseconds, wrapping); tests replace it.
    static std::function<uint32_t()> TickCount;

    // When not empty it replaces glyph and caption; drawn transparent.
    TBitmap* Bitmap() const { return FBitmap.get(); }
    void SetBitmap(const TBitmap* value);

    // While held, the button stays shown pressed wherever the mouse is.
    bool KeepMouse = false;
    // Auto-repeat period and the time after the press before repeats begin, in milliseconds.
    int32_t Speed = 100;
    int32_t Delay = 500;

    int32_t GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int32_t value);
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool value);
    bool Down() const { return FStatus.Down; }
    void SetDown(bool value);
    int32_t BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int32_t value);
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor value);
    int32_t BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int32_t value);
    int32_t ShadowOffset() const { return FShadowOffset; }
    void SetShadowOffset(int32_t value);
    TColor ColorDown() const { return FColorDown; }
    void SetColorDown(TColor value);
    TColor ColorDisabled() const { return FColorDisabled; }
    void SetColorDisabled(TColor value);
    TColor FontColorDown() const { return FFontColorDown; }
    void SetFontColorDown(TColor value);
    TColor FontColorDisabled() const { return FFontColorDisabled; }
    void SetFontColorDisabled(TColor value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    TAlignment AlignKind() const { return FAlignKind; }
    void SetKindAlign(TAlignment value);
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout value);
    int32_t Indent() const { return FIndent; }
    void SetIndent(int32_t value);
    bool Abbreviate() const { return FAbbreviate; }
    void SetAbbreviate(bool value);
    TZNButtonKind Kind() const { return FKind; }
    void SetKind(TZNButtonKind value);
    int32_t KindPercent() const { return FKindPercent; }
    void SetKindPercent(int32_t value);
    bool ShowKind() const { return FShowKind; }
    void SetShowKind(bool value);
    void SetOnAutoRepeat(TNotifyEvent e) { FOnAutoRepeat = std::move(e); }

    // The face shown, and whether a left press is held.
    TButtonState State() const { return FStatus.State; }
    bool Held() const { return FStatus.Held; }
    // The glyph square's corner as the last paint placed it.
    TPoint GlyphPos() const { return {FGlyphX, FGlyphY}; }
    // The bevel width the button shows at its size.
    int AdjustBevel() const { return EffectiveBevel(FBevelWidth, Width(), Height(), FBorderWidth); }

    void Dispatch(TMessage& m) override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Resize() override;

private:
    // Draws the glyph and returns the x at which the caption goes.
    int DrawKind();
    void DrawBevel(TColor background, int direction);
    void DrawContent();
    void UpdateExclusive();
    // Runs the state machine for e and carries out its actions.
    void Apply(TButtonEvent e);
    bool Inside(int X, int Y) const;
    // The hidden window that receives the auto-repeat timer, made when first needed.
    HWND TimerWindow();
    // The timer window's procedure: the auto-repeat.
    void WindProc(TMessage& m);
    void InvalidateInStates(TButtonState a, TButtonState b);
    // Store value into field and invalidate when it differs.
    template <class T> void Change(T& field, T value);

    std::unique_ptr<TBitmap> FBitmap;
    HWND FTimerWindow = nullptr;
    uint32_t FPressTime = 0;
    int FGlyphX = 0, FGlyphY = 0;
    int32_t FGroupIndex = 0;
    bool FAllowAllUp = false;
    int32_t FBorderWidth = 0;
    TColor FBorderColor;
    int32_t FBevelWidth = 2, FShadowOffset = 50;
    TColor FColorDown, FColorDisabled, FFontColorDown, FFontColorDisabled;
    TAlignment FAlignment = taCenter, FAlignKind = taCenter;
    TTextLayout FLayout = tlCenter;
    int32_t FIndent = 0;
    bool FAbbreviate = false;
    TZNButtonKind FKind = znbkNone;
    int32_t FKindPercent = 0;
    bool FShowKind = true;
    TNotifyEvent FOnAutoRepeat;
    TButtonStatus FStatus;
};

// True when Key is the accelerator of Caption: the character after a single "&", in either case.
bool IsAccel(char Key, const std::string& Caption);

namespace Znspeedbutton {
void Register();
}
