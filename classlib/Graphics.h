// Graphics: TColor with the system colours, the GDI object wrappers TFont, TPen and TBrush,
// TCanvas over a device context, and TBitmap, a 32-bit DIB section with its own canvas.
#pragma once

#include "Classes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// 0x00BBGGRR, or a system colour: 0x80000000 plus the COLOR_ index of GetSysColor.
enum TColor : int32_t {
    clBlack = 0x000000,
    clMaroon = 0x000080,
    clGreen = 0x008000,
    clOlive = 0x008080,
    clNavy = 0x800000,
    clPurple = 0x800080,
    clTeal = 0x808000,
    clGray = 0x808080,
    clSilver = 0xC0C0C0,
    clRed = 0x0000FF,
    clLime = 0x00FF00,
    clYellow = 0x00FFFF,
    clBlue = 0xFF0000,
    clFuchsia = 0xFF00FF,
    clAqua = 0xFFFF00,
    clWhite = 0xFFFFFF,
    clNone = 0x1FFFFFFF,
    clDefault = 0x20000000,
#define LB_SYSCOLOR(name, index) name = static_cast<int32_t>(0x80000000u | (index))
    LB_SYSCOLOR(clScrollBar, COLOR_SCROLLBAR),
    LB_SYSCOLOR(clBackground, COLOR_BACKGROUND),
    LB_SYSCOLOR(clActiveCaption, COLOR_ACTIVECAPTION),
    LB_SYSCOLOR(clInactiveCaption, COLOR_INACTIVECAPTION),
    LB_SYSCOLOR(clMenu, COLOR_MENU),
    LB_SYSCOLOR(clWindow, COLOR_WINDOW),
    LB_SYSCOLOR(clWindowFrame, COLOR_WINDOWFRAME),
    LB_SYSCOLOR(clMenuText, COLOR_MENUTEXT),
    LB_SYSCOLOR(clWindowText, COLOR_WINDOWTEXT),
    LB_SYSCOLOR(clCaptionText, COLOR_CAPTIONTEXT),
    LB_SYSCOLOR(clActiveBorder, COLOR_ACTIVEBORDER),
    LB_SYSCOLOR(clInactiveBorder, COLOR_INACTIVEBORDER),
    LB_SYSCOLOR(clAppWorkSpace, COLOR_APPWORKSPACE),
    LB_SYSCOLOR(clHighlight, COLOR_HIGHLIGHT),
    LB_SYSCOLOR(clHighlightText, COLOR_HIGHLIGHTTEXT),
    LB_SYSCOLOR(clBtnFace, COLOR_BTNFACE),
    LB_SYSCOLOR(clBtnShadow, COLOR_BTNSHADOW),
    LB_SYSCOLOR(clGrayText, COLOR_GRAYTEXT),
    LB_SYSCOLOR(clBtnText, COLOR_BTNTEXT),
    LB_SYSCOLOR(clInactiveCaptionText, COLOR_INACTIVECAPTIONTEXT),
    LB_SYSCOLOR(clBtnHighlight, COLOR_BTNHIGHLIGHT),
    LB_SYSCOLOR(cl3DDkShadow, COLOR_3DDKSHADOW),
    LB_SYSCOLOR(cl3DLight, COLOR_3DLIGHT),
    LB_SYSCOLOR(clInfoText, COLOR_INFOTEXT),
    LB_SYSCOLOR(clInfoBk, COLOR_INFOBK),
#undef LB_SYSCOLOR
};

// The plain RGB value of a colour (system colours resolved through GetSysColor).
COLORREF ColorToRGB(TColor color);
// Colour constant by its cl* name (as written in form resources).
bool IdentToColor(std::string_view name, TColor& color);

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
LB_ENUM_NAMES(TFontStyle, "fsBold", "fsItalic", "fsUnderline", "fsStrikeOut")
using TFontStyles = TSet<TFontStyle>;
enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
LB_ENUM_NAMES(TPenStyle, "psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear",
              "psInsideFrame")
enum TPenMode { pmCopy, pmNot, pmXor, pmNotXor };
LB_ENUM_NAMES(TPenMode, "pmCopy", "pmNot", "pmXor", "pmNotXor")
// The raster operation of TCanvas::CopyRect: a plain copy, or source OR destination.
enum TCopyMode : uint32_t { cmSrcCopy = SRCCOPY, cmSrcPaint = SRCPAINT };
// Scoped: bsSolid and bsClear would clash with the bevel styles of the components.
enum class TBrushStyle { bsSolid, bsClear };
LB_ENUM_NAMES(TBrushStyle, "bsSolid", "bsClear")

// Base of the GDI object wrappers: owns one GDI handle, made on demand and dropped on every
// change; OnChange tells the owner (a canvas deselects it, a control repaints).
class TGraphicsObject : public TPersistent {
    LB_CLASS(TGraphicsObject, TPersistent)
    TGraphicsObject() = default;
    TGraphicsObject(const TGraphicsObject&) = delete;
    ~TGraphicsObject() override;
    std::function<void(TGraphicsObject*)> OnChange;

protected:
    void Changed();
    HGDIOBJ FHandle = nullptr;
};

class TFont : public TGraphicsObject {
    LB_CLASS(TFont, TGraphicsObject)
    TFont() = default;
    void Assign(const TFont& source);
    HFONT Handle();

    const std::string& Name() const { return FName; }
    void SetName(const std::string& value);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    // Character height in pixels; negative: the em height, as LOGFONT's lfHeight.
    int Height() const { return FHeight; }
    void SetHeight(int value);
    // Point size at the screen's pixels per inch.
    int Size() const;
    void SetSize(int value);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles value);
    uint8_t Charset() const { return FCharset; }
    void SetCharset(uint8_t value);

private:
    std::string FName = "MS Sans Serif";
    TColor FColor = clWindowText;
    int FHeight = -11;
    TFontStyles FStyle;
    uint8_t FCharset = DEFAULT_CHARSET;
};

class TPen : public TGraphicsObject {
    LB_CLASS(TPen, TGraphicsObject)
    TPen() = default;
    void Assign(const TPen& source);
    HPEN Handle();
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    int Width() const { return FWidth; }
    void SetWidth(int value);
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle value);
    TPenMode Mode() const { return FMode; }
    void SetMode(TPenMode value);

private:
    TColor FColor = clBlack;
    int FWidth = 1;
    TPenStyle FStyle = psSolid;
    TPenMode FMode = pmCopy;
};

class TBrush : public TGraphicsObject {
    LB_CLASS(TBrush, TGraphicsObject)
    TBrush() = default;
    void Assign(const TBrush& source);
    HBRUSH Handle();
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle value);

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = TBrushStyle::bsSolid;
};

// Drawing on a device context with the canvas's pen, brush and font. Reading Handle selects
// all three (and sets the text colour and background mode), so that direct GDI calls such as
// DrawText on Canvas->Handle() use them. Derived canvases make their device context on demand.
class TCanvas : public TPersistent {
    LB_CLASS(TCanvas, TPersistent)
    TCanvas();
    ~TCanvas() override;

    HDC Handle();
    // Uses `dc` (not owned) from now on, or no device context for nullptr.
    void SetHandle(HDC dc);
    bool HandleAllocated() const { return FHandle != nullptr; }

    TPen* Pen() const { return FPen.get(); }
    TBrush* Brush() const { return FBrush.get(); }
    TFont* Font() const { return FFont.get(); }
    TPoint PenPos() const { return FPenPos; }

    void FillRect(const TRect& r);
    void FrameRect(const TRect& r);
    void Rectangle(const TRect& r);
    void RoundRect(const TRect& r, int ellipseWidth, int ellipseHeight);
    void Polyline(const std::vector<TPoint>& points);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    TColor Pixels(int x, int y);
    void SetPixels(int x, int y, TColor color);
    void TextOut(int x, int y, const std::string& text);
    int TextWidth(const std::string& text);
    int TextHeight(const std::string& text);
    TPoint TextExtent(const std::string& text);
    // Wide (UTF-16) text: characters outside the ANSI code page, such as the micro sign.
    void TextOutW(int x, int y, const std::wstring& text);
    TPoint TextExtentW(const std::wstring& text);
    // Copies `source` (a rectangle of another canvas) into `dest` of this one with CopyMode.
    void CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect);
    TCopyMode CopyMode() const { return FCopyMode; }
    void SetCopyMode(TCopyMode value) { FCopyMode = value; }

    // Raised after each drawing method above (FillRect, FrameRect, Rectangle, RoundRect,
    // Polyline, LineTo, SetPixels, TextOut, TextOutW, CopyRect); never by MoveTo, measuring or
    // reading, and not for GDI calls made directly on Handle(). A bitmap passes it on as its own
    // change.
    TNotifyEvent OnChange;

protected:
    // Derived canvases make their device context here when Handle is read without one.
    virtual void CreateHandle() {}
    // False while drawing has nowhere to go (an empty bitmap): drawing methods do nothing.
    virtual bool Drawable() const { return true; }
    // Releases a device context that this canvas made itself.
    virtual void FreeHandle() {}
    // Sets a device context that the canvas owns: FreeHandle releases it.
    void AdoptHandle(HDC dc);
    void Changed();

private:
    enum : unsigned { PenValid = 1, BrushValid = 2, FontValid = 4, AllValid = 7 };
    void RequireState(unsigned state);
    void Deselect(unsigned parts);
    HDC FHandle = nullptr;
    unsigned FState = 0;
    HGDIOBJ FStockPen = nullptr, FStockBrush = nullptr, FStockFont = nullptr;
    std::unique_ptr<TFont> FFont;
    std::unique_ptr<TPen> FPen;
    std::unique_ptr<TBrush> FBrush;
    TPoint FPenPos;
    TCopyMode FCopyMode = cmSrcCopy;
};

// A 32-bit top-down DIB section with a memory-DC canvas; pixels can be read back directly.
// A bitmap of 0 x 0 (or any empty size) takes drawing on its canvas as doing nothing.
class TBitmap : public TPersistent {
    LB_CLASS(TBitmap, TPersistent)
    TBitmap();
    TBitmap(int width, int height);
    ~TBitmap() override;
    TBitmap(const TBitmap&) = delete;

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetWidth(int value) { SetSize(value, FHeight); }
    void SetHeight(int value) { SetSize(FWidth, value); }
    // Resizes, keeping the pixels that still fit; new pixels are white.
    void SetSize(int width, int height);
    bool Empty() const { return FWidth == 0 || FHeight == 0; }
    TCanvas* Canvas() const { return FCanvas.get(); }
    HBITMAP Handle() const { return FBitmap; }
    // Pixel as TColor, read from the DIB's memory (GDI is flushed first); clNone outside.
    TColor Pixel(int x, int y) const;
    // Row y of the pixels, Width() values 0x00RRGGBB (blue in the low byte), for direct
    // reading and writing; GDI is flushed first. Throws Exception for a row outside the bitmap.
    uint32_t* ScanLine(int y);
    // Writes a .bmp file; throws Exception when the file cannot be written.
    void SaveToFile(const std::string& path) const;

    // Raised after a drawing operation on the canvas and after a resize.
    TNotifyEvent OnChange;

private:
    std::unique_ptr<TCanvas> FCanvas;
    HDC FDC = nullptr;
    HBITMAP FBitmap = nullptr;
    HGDIOBJ FOldBitmap = nullptr;
    uint32_t* FBits = nullptr;
    int FWidth = 0, FHeight = 0;
};

// Pixels per logical inch of the screen (the scale of TFont::Size).
int ScreenPixelsPerInch();
