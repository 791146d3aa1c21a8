/*
 * Implements THintWindow. The constructor takes the system status font and info colours, and
 * CreateParams makes the window an ownerless, top-most, non-activating popup. Dispatch lets clicks
 * pass through. HintSize and Paint share DrawHintText and its flags, so the measured size matches
 * what is drawn. ActivateHint sets the caption, bounds and z-order, then shows the window and
 * paints it at once.
 */
#include "HintWindow.h"

#include "TypInfo.h"

#include <algorithm>

namespace {

// Space between the border and the text.
constexpr int PaddingX = 3, PaddingY = 2;
// The border that WS_BORDER draws around the client area.
constexpr int Border = 1;
// Left-aligned, word-wrapped text; DT_NOPREFIX shows an ampersand as itself rather than as an
// underline marker.
constexpr UINT TextFlags = DT_LEFT | DT_NOPREFIX | DT_WORDBREAK;

} // namespace

LB_IMPLEMENT_CLASS(THintWindow)
void THintWindow::Publish(TPublisher<THintWindow>&) {}

THintWindow::THintWindow(TComponent* AOwner) : TCustomControl(AOwner) {
    SetVisible(false);
    SetColor(clInfoBk);
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        Font()->SetName(metrics.lfStatusFont.lfFaceName);
        Font()->SetHeight(metrics.lfStatusFont.lfHeight);
        Font()->SetCharset(metrics.lfStatusFont.lfCharSet);
    }
    Font()->SetColor(clInfoText);
}

void THintWindow::CreateParams(TCreateParams& p) {
    inherited::CreateParams(p);
    p.Style = WS_POPUP | WS_BORDER;
    p.ExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
    p.WndParent = nullptr;
    // CS_SAVEBITS lets the system restore the pixels the popup covered instead of making the
    // windows below repaint.
    p.WindowClass.style |= CS_SAVEBITS;
}

void THintWindow::DrawHintText(TRect& rect, UINT flags) {
    TCanvas* c = Canvas();
    c->Font()->Assign(*Font());
    // A clear brush draws the text over the background that Paint has already filled.
    c->Brush()->SetStyle(TBrushStyle::bsClear);
    const std::string text = Caption();
    RECT r = rect.ToRECT();
    DrawTextA(c->Handle(), text.c_str(), int(text.size()), &r, flags);
    // With DT_CALCRECT, DrawTextA only measures, and it writes the size the text needs back into
    // r.
    rect = TRect::From(r);
}

TPoint THintWindow::HintSize(const std::string& text, int maxWidth) {
    SetCaption(text);
    // Example: maxWidth 800 wraps the text at 800 − 2·(1+3) = 792; std::max keeps the width at
    // least 1 for very small limits.
    TRect r{0, 0, std::max(1, maxWidth - 2 * (Border + PaddingX)), 0};
    DrawHintText(r, TextFlags | DT_CALCRECT);
    // Adds back the border and padding: 8 pixels across and 2·(1+2) = 6 pixels down.
    return {r.Width() + 2 * (Border + PaddingX), r.Height() + 2 * (Border + PaddingY)};
}

void THintWindow::ActivateHint(const TRect& screenBounds, const std::string& text) {
    SetCaption(text);
    HandleNeeded();
    SetBounds(screenBounds.Left, screenBounds.Top, screenBounds.Width(), screenBounds.Height());
    Invalidate();
    SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    SetVisible(true); // shown without activation
    // Paints at once, so the hint appears with its text instead of waiting for a later WM_PAINT.
    Update();
}

void THintWindow::ReleaseHint() {
    SetVisible(false);
}

void THintWindow::Paint() {
    TCanvas* c = Canvas();
    c->Brush()->SetColor(Color());
    c->Brush()->SetStyle(TBrushStyle::bsSolid);
    c->FillRect(ClientRect());
    // Only the padding is inset, because the WS_BORDER border already lies outside the client
    // area.
    TRect r = ClientRect().Inflated(-PaddingX, -PaddingY);
    DrawHintText(r, TextFlags);
}

void THintWindow::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case WM_NCHITTEST: // the mouse goes through to the window below
        m.Result = HTTRANSPARENT;
        return;
    case WM_MOUSEACTIVATE:
        m.Result = MA_NOACTIVATE;
        return;
    }
    inherited::Dispatch(m);
}
