/*
 * Provides colour conversion, font, pen and brush wrappers, a canvas, and a 32-bit bitmap. Each
 * wrapper makes its handle lazily through GdiCache. Any change goes through Changed: the handle is
 * dropped, the owning canvas deselects it through OnChange, and only then is the old handle given
 * back. The canvas keeps bits for which of pen, brush and font are selected into its DC. Each
 * drawing call first runs RequireState for the parts it needs, and a Drawable check lets a
 * bitmap's canvas do nothing while the bitmap is empty.
 */
#include "Graphics.h"

#include "GdiCache.h"

#include "TypInfo.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

COLORREF ColorToRGB(TColor color) {
    // A negative TColor names a system colour by the index in its low byte.
    if (color < 0) return GetSysColor(color & 0xFF);
    // Any other value is used as a COLORREF with its high byte dropped.
    return COLORREF(color) & 0xFFFFFF;
}

namespace {

struct TColorName {
    const char* Name;
    TColor Color;
};

const TColorName ColorNames[] = {
    {"clBlack", clBlack},
    {"clMaroon", clMaroon},
    {"clGreen", clGreen},
    {"clOlive", clOlive},
    {"clNavy", clNavy},
    {"clPurple", clPurple},
    {"clTeal", clTeal},
    {"clGray", clGray},
    {"clSilver", clSilver},
    {"clRed", clRed},
    {"clLime", clLime},
    {"clYellow", clYellow},
    {"clBlue", clBlue},
    {"clFuchsia", clFuchsia},
    {"clAqua", clAqua},
    {"clWhite", clWhite},
    {"clNone", clNone},
    {"clDefault", clDefault},
    {"clScrollBar", clScrollBar},
    {"clBackground", clBackground},
    {"clActiveCaption", clActiveCaption},
    {"clInactiveCaption", clInactiveCaption},
    {"clMenu", clMenu},
    {"clWindow", clWindow},
    {"clWindowFrame", clWindowFrame},
    {"clMenuText", clMenuText},
    {"clWindowText", clWindowText},
    {"clCaptionText", clCaptionText},
    {"clActiveBorder", clActiveBorder},
    {"clInactiveBorder", clInactiveBorder},
    {"clAppWorkSpace", clAppWorkSpace},
    {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText},
    {"clBtnFace", clBtnFace},
    {"clBtnShadow", clBtnShadow},
    {"clGrayText", clGrayText},
    {"clBtnText", clBtnText},
    {"clInactiveCaptionText", clInactiveCaptionText},
    {"clBtnHighlight", clBtnHighlight},
    {"cl3DDkShadow", cl3DDkShadow},
    {"cl3DLight", cl3DLight},
    {"clInfoText", clInfoText},
    {"clInfoBk", clInfoBk},
};

} // namespace

// A linear search over the table. The first name that SameText matches sets color; on no match
// color is left untouched and false is returned.
bool IdentToColor(std::string_view name, TColor& color) {
    for (const TColorName& c : ColorNames) {
        if (SameText(c.Name, name)) {
            color = c.Color;
            return true;
        }
    }
    return false;
}

// Asks the screen DC each time it is called; nothing is kept.
int ScreenPixelsPerInch() {
    HDC dc = GetDC(nullptr);
    int ppi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    return ppi;
}

// --- GDI objects ---------------------------------------------------------------------------

LB_IMPLEMENT_CLASS(TGraphicsObject)
void TGraphicsObject::Publish(TPublisher<TGraphicsObject>&) {}

// Release ignores null, so an object that never made a handle gives nothing back.
TGraphicsObject::~TGraphicsObject() {
    GdiCache::Release(FHandle);
}

// The order matters. The handle is cleared first, OnChange lets the canvas put its stock objects
// back, and only then is the old handle released. Released earlier, the cache could delete a
// handle still selected into a DC.
void TGraphicsObject::Changed() {
    // The owner deselects the old handle before it is deleted; a handle it asks for meanwhile
    // (a window given the changed font) is already the new one.
    HGDIOBJ old = FHandle;
    FHandle = nullptr;
    if (OnChange) OnChange(this);
    GdiCache::Release(old);
}

LB_IMPLEMENT_CLASS(TFont)
void TFont::Publish(TPublisher<TFont>& p) {
    p.Prop("Charset", &TFont::SetCharset);
    p.Prop("Color", &TFont::SetColor);
    p.Prop("Height", &TFont::SetHeight);
    p.Prop("Name", &TFont::SetName);
    p.Prop("Size", &TFont::SetSize);
    p.Prop("Style", &TFont::SetStyle);
}

void TFont::Assign(const TFont& s) {
    if (&s == this) return;
    FName = s.FName;
    FColor = s.FColor;
    FHeight = s.FHeight;
    FStyle = s.FStyle;
    FCharset = s.FCharset;
    Changed();
}

// The whole zero-initialised LOGFONTA is the key, so fonts with equal attributes share one HFONT.
// Colour is not part of it: fonts that differ only in colour share a handle too.
HFONT TFont::Handle() {
    if (!FHandle) {
        LOGFONTA lf{};
        lf.lfHeight = FHeight;
        lf.lfWeight = FStyle.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
        lf.lfItalic = FStyle.Contains(fsItalic);
        lf.lfUnderline = FStyle.Contains(fsUnderline);
        lf.lfStrikeOut = FStyle.Contains(fsStrikeOut);
        lf.lfCharSet = FCharset;
        lstrcpynA(lf.lfFaceName, FName.c_str(), LF_FACESIZE);
        FHandle = GdiCache::Acquire(GdiCache::TKey::Of('F', lf),
                                    [&] { return CreateFontIndirectA(&lf); });
    }
    return static_cast<HFONT>(FHandle);
}

void TFont::SetName(const std::string& v) {
    // Through the comma operator, the field is assigned and Changed runs only when the value
    // differs.
    if (v != FName) FName = v, Changed();
}
void TFont::SetColor(TColor v) {
    // Colour is not in the handle, but Changed still makes the canvas reselect the font, which
    // reapplies SetTextColor.
    if (v != FColor) FColor = v, Changed();
}
void TFont::SetHeight(int v) {
    if (v != FHeight) FHeight = v, Changed();
}
// Converts the negative pixel height to points, rounding with MulDiv. At 96 pixels per inch,
// Height -16 gives -MulDiv(-16, 72, 96) = 12; SetSize(12) gives back -16.
int TFont::Size() const {
    return -MulDiv(FHeight, 72, ScreenPixelsPerInch());
}
void TFont::SetSize(int v) {
    SetHeight(-MulDiv(v, ScreenPixelsPerInch(), 72));
}
void TFont::SetStyle(TFontStyles v) {
    if (v != FStyle) FStyle = v, Changed();
}
void TFont::SetCharset(uint8_t v) {
    if (v != FCharset) FCharset = v, Changed();
}

LB_IMPLEMENT_CLASS(TPen)
void TPen::Publish(TPublisher<TPen>& p) {
    p.Prop("Color", &TPen::SetColor);
    p.Prop("Mode", &TPen::SetMode);
    p.Prop("Style", &TPen::SetStyle);
    p.Prop("Width", &TPen::SetWidth);
}

void TPen::Assign(const TPen& s) {
    if (&s == this) return;
    FColor = s.FColor;
    FWidth = s.FWidth;
    FStyle = s.FStyle;
    FMode = s.FMode;
    Changed();
}

// The table is indexed by the TPenStyle value, so its order must follow the enum. Mode is not part
// of the pen handle; the canvas applies it with SetROP2.
HPEN TPen::Handle() {
    static const int styles[] = {PS_SOLID,      PS_DASH, PS_DOT,        PS_DASHDOT,
                                 PS_DASHDOTDOT, PS_NULL, PS_INSIDEFRAME};
    if (!FHandle) {
        const LOGPEN lp{UINT(styles[FStyle]), POINT{FWidth, 0}, ColorToRGB(FColor)};
        FHandle =
            GdiCache::Acquire(GdiCache::TKey::Of('P', lp), [&] { return CreatePenIndirect(&lp); });
    }
    return static_cast<HPEN>(FHandle);
}

void TPen::SetColor(TColor v) {
    if (v != FColor) FColor = v, Changed();
}
void TPen::SetWidth(int v) {
    if (v != FWidth) FWidth = v, Changed();
}
void TPen::SetStyle(TPenStyle v) {
    if (v != FStyle) FStyle = v, Changed();
}
void TPen::SetMode(TPenMode v) {
    if (v != FMode) FMode = v, Changed();
}

LB_IMPLEMENT_CLASS(TBrush)
void TBrush::Publish(TPublisher<TBrush>& p) {
    p.Prop("Color", &TBrush::SetColor);
    p.Prop("Style", &TBrush::SetStyle);
}

void TBrush::Assign(const TBrush& s) {
    if (&s == this) return;
    FColor = s.FColor;
    FStyle = s.FStyle;
    Changed();
}

HBRUSH TBrush::Handle() {
    if (!FHandle) {
        const COLORREF rgb = ColorToRGB(FColor);
        // A clear brush uses the stock NULL_BRUSH without going through the cache, and Release
        // later ignores it because the cache never gave it out.
        FHandle = FStyle == TBrushStyle::bsClear
                      ? GetStockObject(NULL_BRUSH)
                      : GdiCache::Acquire(GdiCache::TKey::Of('B', rgb),
                                          [&] { return CreateSolidBrush(rgb); });
    }
    return static_cast<HBRUSH>(FHandle);
}

// Setting a colour makes the brush solid again.
void TBrush::SetColor(TColor v) {
    // Returns early only when the colour is the same and the brush is already solid. A clear brush
    // given its own colour turns solid.
    if (v == FColor && FStyle == TBrushStyle::bsSolid) return;
    FColor = v;
    FStyle = TBrushStyle::bsSolid;
    Changed();
}
void TBrush::SetStyle(TBrushStyle v) {
    if (v != FStyle) FStyle = v, Changed();
}

// --- TCanvas -------------------------------------------------------------------------------

LB_IMPLEMENT_CLASS(TCanvas)
void TCanvas::Publish(TPublisher<TCanvas>&) {}

TCanvas::TCanvas()
    : FFont(std::make_unique<TFont>()), FPen(std::make_unique<TPen>()),
      FBrush(std::make_unique<TBrush>()) {
    // Each object deselects only its own part, so the next drawing call selects that object's new
    // handle and keeps the others.
    FFont->OnChange = [this](TGraphicsObject*) { Deselect(FontValid); };
    FPen->OnChange = [this](TGraphicsObject*) { Deselect(PenValid); };
    FBrush->OnChange = [this](TGraphicsObject*) { Deselect(BrushValid); };
}

TCanvas::~TCanvas() {
    // SetHandle(nullptr) puts the stock objects back and calls FreeHandle before the DC is
    // forgotten.
    SetHandle(nullptr);
}

HDC TCanvas::Handle() {
    // Selects all three parts, so raw GDI calls on the returned DC draw with the canvas's font,
    // pen and brush.
    RequireState(AllValid);
    return FHandle;
}

void TCanvas::SetHandle(HDC dc) {
    // For a new DC, everything is deselected from the old one and FreeHandle runs before the new
    // DC is stored.
    if (dc == FHandle) return;
    Deselect(AllValid);
    FreeHandle();
    FHandle = dc;
}

// Unlike SetHandle, the old DC is replaced without FreeHandle, and the same DC is taken again
// rather than skipped.
void TCanvas::AdoptHandle(HDC dc) {
    Deselect(AllValid);
    FHandle = dc;
}

// Puts the stock objects back so that the canvas's objects can be changed or deleted.
void TCanvas::Deselect(unsigned parts) {
    // The stock handles are the ones SelectObject returned in RequireState, restored here. Without
    // a DC nothing is selected, yet the state bits are still cleared.
    unsigned selected = FHandle ? FState & parts : 0;
    if (selected & PenValid) SelectObject(FHandle, FStockPen);
    if (selected & BrushValid) SelectObject(FHandle, FStockBrush);
    if (selected & FontValid) SelectObject(FHandle, FStockFont);
    FState &= ~parts;
}

void TCanvas::RequireState(unsigned state) {
    // CreateHandle gets the first chance to supply a DC; a canvas still without one cannot draw
    // and throws.
    if (!FHandle) CreateHandle();
    if (!FHandle) throw Exception("Canvas does not allow drawing");
    // Only parts not yet selected are set up. The pen also sets the raster mode, the brush sets
    // the background colour and mode (opaque only for a solid brush), and the font sets the text
    // colour.
    unsigned missing = state & ~FState;
    if (missing & PenValid) {
        FStockPen = SelectObject(FHandle, FPen->Handle());
        // Indexed by the TPenMode value in enum order.
        static const int rops[] = {R2_COPYPEN, R2_NOT, R2_XORPEN, R2_NOTXORPEN};
        SetROP2(FHandle, rops[FPen->Mode()]);
    }
    if (missing & BrushValid) {
        FStockBrush = SelectObject(FHandle, FBrush->Handle());
        SetBkColor(FHandle, ColorToRGB(FBrush->Color()));
        SetBkMode(FHandle, FBrush->Style() == TBrushStyle::bsSolid ? OPAQUE : TRANSPARENT);
    }
    if (missing & FontValid) {
        FStockFont = SelectObject(FHandle, FFont->Handle());
        SetTextColor(FHandle, ColorToRGB(FFont->Color()));
    }
    FState |= missing;
}

void TCanvas::Changed() {
    if (OnChange) OnChange(this);
}

void TCanvas::FillRect(const TRect& r) {
    // When not drawable, the call neither draws nor fires OnChange.
    if (!Drawable()) return;
    RequireState(BrushValid);
    RECT rc = r.ToRECT();
    ::FillRect(FHandle, &rc, FBrush->Handle());
    Changed();
}

void TCanvas::FrameRect(const TRect& r) {
    if (!Drawable()) return;
    RequireState(BrushValid);
    RECT rc = r.ToRECT();
    ::FrameRect(FHandle, &rc, FBrush->Handle());
    Changed();
}

void TCanvas::Rectangle(const TRect& r) {
    if (!Drawable()) return;
    RequireState(PenValid | BrushValid);
    ::Rectangle(FHandle, r.Left, r.Top, r.Right, r.Bottom);
    Changed();
}

void TCanvas::RoundRect(const TRect& r, int ew, int eh) {
    if (!Drawable()) return;
    RequireState(PenValid | BrushValid);
    ::RoundRect(FHandle, r.Left, r.Top, r.Right, r.Bottom, ew, eh);
    Changed();
}

void TCanvas::Polyline(const std::vector<TPoint>& points) {
    // The pen position follows the last point even when nothing is drawn.
    if (!points.empty()) FPenPos = points.back();
    if (!Drawable()) return;
    RequireState(PenValid | BrushValid);
    std::vector<POINT> pts;
    for (const TPoint& p : points)
        pts.push_back({p.X, p.Y});
    ::Polyline(FHandle, pts.data(), int(pts.size()));
    Changed();
}

void TCanvas::MoveTo(int x, int y) {
    FPenPos = {x, y};
    if (!Drawable()) return;
    RequireState(PenValid);
    MoveToEx(FHandle, x, y, nullptr);
}

void TCanvas::LineTo(int x, int y) {
    FPenPos = {x, y};
    if (!Drawable()) return;
    RequireState(PenValid | BrushValid);
    ::LineTo(FHandle, x, y);
    Changed();
}

TColor TCanvas::Pixels(int x, int y) {
    // Returns clNone when not drawable. RequireState(0) only makes sure a DC exists, and the
    // COLORREF from GetPixel is returned as the TColor unchanged.
    if (!Drawable()) return clNone;
    RequireState(0);
    return static_cast<TColor>(GetPixel(FHandle, x, y));
}

void TCanvas::SetPixels(int x, int y, TColor color) {
    if (!Drawable()) return;
    RequireState(PenValid | BrushValid);
    SetPixel(FHandle, x, y, ColorToRGB(color));
    Changed();
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    if (!Drawable()) return;
    RequireState(AllValid);
    ::TextOutA(FHandle, x, y, text.data(), int(text.size()));
    // The pen moves to the end of the text: at x 10, a text 42 pixels wide leaves it at x 52.
    FPenPos = {x + TextWidth(text), y};
    Changed();
}

void TCanvas::TextOutW(int x, int y, const std::wstring& text) {
    if (!Drawable()) return;
    RequireState(AllValid);
    ::TextOutW(FHandle, x, y, text.data(), int(text.size()));
    FPenPos = {x + TextExtentW(text).X, y};
    Changed();
}

TPoint TCanvas::TextExtentW(const std::wstring& text) {
    RequireState(FontValid);
    SIZE size{};
    GetTextExtentPoint32W(FHandle, text.data(), int(text.size()), &size);
    return {int(size.cx), int(size.cy)};
}

TPoint TCanvas::TextExtent(const std::string& text) {
    RequireState(FontValid);
    SIZE size{};
    GetTextExtentPoint32A(FHandle, text.data(), int(text.size()), &size);
    return {int(size.cx), int(size.cy)};
}

int TCanvas::TextWidth(const std::string& text) {
    return TextExtent(text).X;
}
int TCanvas::TextHeight(const std::string& text) {
    return TextExtent(text).Y;
}

void TCanvas::CopyRect(const TRect& dest, TCanvas& source, const TRect& sr) {
    if (!Drawable() || !source.Drawable()) return;
    RequireState(AllValid);
    // Source.Handle() selects the source's objects too. StretchBlt scales when the two rectangles
    // differ in size and combines pixels by FCopyMode.
    HDC src = source.Handle();
    StretchBlt(FHandle, dest.Left, dest.Top, dest.Width(), dest.Height(), src, sr.Left, sr.Top,
               sr.Width(), sr.Height(), FCopyMode);
    Changed();
}

// --- TBitmap -------------------------------------------------------------------------------

namespace {

// The canvas of a bitmap: drawing does nothing while the bitmap is empty.
class TBitmapCanvas : public TCanvas {
public:
    // Holds a pointer to the bitmap that owns this canvas, to ask whether it is empty.
    explicit TBitmapCanvas(const TBitmap* bitmap) : FBitmap(bitmap) {}

protected:
    bool Drawable() const override { return !FBitmap->Empty(); }

private:
    const TBitmap* FBitmap;
};

} // namespace

LB_IMPLEMENT_CLASS(TBitmap)
void TBitmap::Publish(TPublisher<TBitmap>&) {}

TBitmap::TBitmap() : FCanvas(std::make_unique<TBitmapCanvas>(this)) {
    // The memory DC exists from construction and the canvas stays attached to it. While there is
    // no pixel data, Drawable stops all drawing.
    FDC = CreateCompatibleDC(nullptr);
    FCanvas->SetHandle(FDC);
    // Canvas drawing is reported as a change of the bitmap, with the bitmap as sender.
    FCanvas->OnChange = [this](TObject*) {
        if (OnChange) OnChange(this);
    };
}

TBitmap::TBitmap(int width, int height) : TBitmap() {
    SetSize(width, height);
}

TBitmap::~TBitmap() {
    // The canvas is detached first, then the DC gets its original bitmap back so the DIB is no
    // longer selected when it is deleted, and the DC goes last.
    FCanvas->SetHandle(nullptr);
    if (FOldBitmap) SelectObject(FDC, FOldBitmap);
    if (FBitmap) DeleteObject(FBitmap);
    DeleteDC(FDC);
}

void TBitmap::SetSize(int width, int height) {
    // Negative sizes count as 0. An unchanged size returns before anything is made, so OnChange
    // does not fire.
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == FWidth && height == FHeight) return;
    HBITMAP bitmap = nullptr;
    uint32_t* bits = nullptr;
    if (width > 0 && height > 0) {
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = width;
        // A negative height makes the DIB top-down, so row y starts at FBits + y*width, as Pixel
        // and ScanLine expect.
        bi.bmiHeader.biHeight = -height; // top-down
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        void* p = nullptr;
        bitmap = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &p, nullptr, 0);
        // Thrown before any old state is touched, so a failed resize leaves the bitmap as it was.
        if (!bitmap) throw Exception("Out of system resources");
        bits = static_cast<uint32_t*>(p);
        // New pixels are filled with 0xFFFFFF; the flush finishes pending GDI drawing before the
        // old pixels are read directly. The overlap is copied from the top-left: going from 10x5
        // to 4x8, rows 0 to 4 copy 4 pixels each and rows 5 to 7 stay filled.
        std::fill(bits, bits + size_t(width) * height, 0xFFFFFFu);
        GdiFlush();
        for (int y = 0; y < std::min(height, FHeight); ++y)
            std::memcpy(bits + size_t(y) * width, FBits + size_t(y) * FWidth,
                        sizeof(uint32_t) * std::min(width, FWidth));
    }
    // The canvas is detached and reattached around the swap, so its selected objects and state
    // bits are reset on the DC.
    FCanvas->SetHandle(nullptr);
    if (FOldBitmap) SelectObject(FDC, FOldBitmap);
    if (FBitmap) DeleteObject(FBitmap);
    // FOldBitmap holds what the DC had selected before the DIB, to be put back before the DIB is
    // deleted. Without a DIB it is null.
    FOldBitmap = bitmap ? SelectObject(FDC, bitmap) : nullptr;
    FBitmap = bitmap;
    FBits = bits;
    // A zero in either dimension makes both zero: SetSize(5, 0) leaves a 0x0 bitmap that Empty
    // reports.
    FWidth = bitmap ? width : 0;
    FHeight = bitmap ? height : 0;
    FCanvas->SetHandle(FDC);
    if (OnChange) OnChange(this);
}

TColor TBitmap::Pixel(int x, int y) const {
    // Coordinates outside the bitmap give clNone; GdiFlush makes pending drawing visible in the
    // bits.
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return clNone;
    GdiFlush();
    uint32_t bgr = FBits[size_t(y) * FWidth + x];
    // Swaps the low and third bytes between the DIB's pixel order and TColor: a stored 0x00112233
    // reads as 0x00332211.
    return static_cast<TColor>(((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF));
}

uint32_t* TBitmap::ScanLine(int y) {
    // Each row is FWidth 32-bit pixels; the flush lets the caller see and edit the current pixels.
    if (y < 0 || y >= FHeight) throw Exception("Scan line index out of range");
    GdiFlush();
    return FBits + size_t(y) * FWidth;
}

namespace {
[[noreturn]] void ThrowWriteError(const std::string& path, int error) {
    throw Exception("Cannot write file " + path + ": " + std::strerror(error));
}
} // namespace

void TBitmap::SaveToFile(const std::string& path) const {
    GdiFlush();
    BITMAPFILEHEADER fh{};
    BITMAPINFOHEADER ih{};
    // Four bytes per pixel, so each row already has the 4-byte alignment a BMP row needs and no
    // padding is written.
    const uint32_t dataSize = uint32_t(FWidth) * FHeight * 4;
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof(fh) + sizeof(ih);
    fh.bfSize = fh.bfOffBits + dataSize;
    ih.biSize = sizeof(ih);
    ih.biWidth = FWidth;
    // A negative height stores the rows top-down, the same order as in memory, so the pixels are
    // written in one block.
    ih.biHeight = -FHeight;
    ih.biPlanes = 1;
    ih.biBitCount = 32;
    ih.biCompression = BI_RGB;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) ThrowWriteError(path, errno);
    // The writes stop at the first failure. An empty bitmap writes only the two headers.
    const bool written = std::fwrite(&fh, sizeof(fh), 1, f) == 1 &&
                         std::fwrite(&ih, sizeof(ih), 1, f) == 1 &&
                         (dataSize == 0 || std::fwrite(FBits, dataSize, 1, f) == 1);
    // A full disk may show only when the buffered rest is flushed on close; a close that
    // succeeds leaves the write's errno as it was.
    if (std::fclose(f) != 0 || !written) ThrowWriteError(path, errno);
}
