// The buffered image: one posted copy per batch of drawing, the redraw lock, the hidden and
// zero-size cases, and the mouse events passed on.
#include "ControlRendering.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Myimage.h"
#include "TypInfo.h"

#include <gtest/gtest.h>

namespace {

// Counts the copy requests the image handles.
class TCountingImage : public TmyImage {
    // WM_USER is taken as the image's copy request. Each message is still passed to the base
    // WndProc, so the image behaves as before.
    LB_CLASS(TCountingImage, TmyImage)
    using TmyImage::TmyImage;
    int Copies = 0;
    void WndProc(TMessage& m) override {
        if (m.Msg == WM_USER) ++Copies;
        TmyImage::WndProc(m);
    }
};
LB_IMPLEMENT_CLASS(TCountingImage)
void TCountingImage::Publish(TPublisher<TCountingImage>&) {}

// The colour of a pixel on the screen, read from the window's own device context.
TColor ScreenPixel(HWND wnd, int x, int y) {
    HDC dc = GetDC(wnd);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(wnd, dc);
    return static_cast<TColor>(c);
}

// A borderless 200x150 form holds a 120x80 image at 10,10. The image has the form as owner, and
// TearDown frees only the form.
struct ImageFixture : ::testing::Test {
    TForm* Form = nullptr;
    TCountingImage* Image = nullptr;
    void SetUp() override {
        Form = new TForm(Application);
        Form->SetBorderStyle(TFormBorderStyle::bsNone);
        Form->SetBounds(60, 60, 200, 150);
        Image = new TCountingImage(Form);
        Image->SetParent(Form);
        Image->SetBounds(10, 10, 120, 80);
    }
    void TearDown() override { Form->Free(); }
    // Shown without activation (see the class library's tests).
    void Show() {
        ShowWindow(Form->Handle(), SW_SHOWNOACTIVATE); // Show then activates nothing
        Form->Show();
        Application->ProcessMessages();
        // Copies from the first show are cleared, so each test counts only its own drawing.
        Image->Copies = 0;
    }
    // Ten drawing operations in one go.
    void DrawTen(TColor color) {
        // Ten strips 10 pixels wide cover x 0 to 99 of the 120 width, at full height.
        TCanvas* c = Image->GetCanvas();
        c->Brush()->SetColor(color);
        for (int i = 0; i < 10; ++i)
            c->FillRect({i * 10, 0, i * 10 + 10, 80});
    }
};

// Ten fills post a single copy. Screen pixels in the first and last strips show that the copy
// reached the window.
TEST_F(ImageFixture, TenDrawingOperationsPostOneCopy) {
    Show();
    DrawTen(clRed);
    Application->ProcessMessages();
    EXPECT_EQ(Image->Copies, 1);
    EXPECT_EQ(ScreenPixel(Image->Handle(), 5, 5), clRed);
    EXPECT_EQ(ScreenPixel(Image->Handle(), 95, 75), clRed);
    DrawTen(clBlue); // the next batch may post again
    Application->ProcessMessages();
    EXPECT_EQ(Image->Copies, 2);
    EXPECT_EQ(ScreenPixel(Image->Handle(), 50, 40), clBlue);
}

// DisableRedraw and EnableRedraw return the lock count, which may go below zero. Copies were
// posted only while the count was 0: none at 1, none at -1.
TEST_F(ImageFixture, TheLockHoldsCopiesOffAndIsNotClamped) {
    Show();
    EXPECT_EQ(Image->DisableRedraw(), 1);
    DrawTen(clRed);
    Application->ProcessMessages();
    EXPECT_EQ(Image->Copies, 0);
    EXPECT_EQ(Image->EnableRedraw(), 0);
    Application->ProcessMessages();
    EXPECT_EQ(Image->Copies, 0); // enabling posts nothing by itself
    DrawTen(clGreen);
    Application->ProcessMessages();
    EXPECT_EQ(Image->Copies, 1);

    EXPECT_EQ(Image->EnableRedraw(), -1);
    DrawTen(clBlue);
    Application->ProcessMessages();
    EXPECT_EQ(Image->Copies, 1);
    EXPECT_EQ(Image->DisableRedraw(), 0);
    DrawTen(clBlue);
    Application->ProcessMessages();
    EXPECT_EQ(Image->Copies, 2);
}

// Neither drawing while hidden nor showing again posts a copy. The red on screen therefore comes
// from the paint copying the bitmap.
TEST_F(ImageFixture, HiddenDrawingIsCopiedByThePaintWhenShown) {
    DrawTen(clFuchsia); // no window yet
    Show();
    Image->Hide();
    DrawTen(clRed);
    Application->ProcessMessages();
    EXPECT_EQ(Image->Copies, 0);
    Image->Show();
    Application->ProcessMessages();
    EXPECT_EQ(Image->Copies, 0);
    EXPECT_EQ(ScreenPixel(Image->Handle(), 60, 40), clRed);
}

// A zero width leaves the 120x80 bitmap and its copy rectangle as they were. A real size such as
// 70x40 resizes the bitmap, the paint box and CopyRect.
TEST_F(ImageFixture, ZeroSizeKeepsTheBitmap) {
    EXPECT_EQ(Image->CopyRect(), (TRect{0, 0, 120, 80}));
    Image->SetBounds(10, 10, 0, 50);
    EXPECT_EQ(Image->Bitmap()->Width(), 120);
    EXPECT_EQ(Image->Bitmap()->Height(), 80);
    EXPECT_EQ(Image->CopyRect(), (TRect{0, 0, 120, 80}));
    Image->SetBounds(10, 10, 70, 40);
    EXPECT_EQ(Image->Bitmap()->Width(), 70);
    EXPECT_EQ(Image->PaintBox()->Height(), 40);
    EXPECT_EQ(Image->CopyRect(), (TRect{0, 0, 70, 40}));
}

// SendMessageA delivers at once, so the counts can be checked right after each message. Only the
// first move raises an enter event, and a move over the form outside the image raises leave. The
// image is the sender, with coordinates in its own client area.
TEST_F(ImageFixture, MouseEventsAndEnterLeaveComeFromTheImage) {
    Show();
    TObject* sender = nullptr;
    TPoint at;
    int enters = 0, leaves = 0;
    Image->SetOnMouseDown([&](TObject* s, TMouseButton, TShiftState, int x, int y) {
        sender = s;
        at = {x, y};
    });
    Image->SetOnEnterOver([&](TObject* s) { enters += s == Image; });
    Image->SetOnLeaveOver([&](TObject* s) { leaves += s == Image; });
    SendMessageA(Image->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(30, 20));
    SendMessageA(Image->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(31, 21));
    EXPECT_EQ(enters, 1);
    SendMessageA(Image->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 20));
    SendMessageA(Image->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(30, 20));
    EXPECT_EQ(sender, Image);
    EXPECT_EQ(at, (TPoint{30, 20}));
    SendMessageA(Form->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(180, 140));
    EXPECT_EQ(leaves, 1);
}

TEST_F(ImageFixture, RenderedPicture) {
    Show();
    TCanvas* c = Image->GetCanvas();
    c->Brush()->SetColor(clBlack);
    c->FillRect(Image->CopyRect());
    c->Pen()->SetColor(clLime);
    // Twelve lime lines run from (x,0) to (119-x,79), so the first starts at pixel (0,0).
    for (int x = 0; x < 120; x += 10) {
        c->MoveTo(x, 0);
        c->LineTo(119 - x, 79);
    }
    Application->ProcessMessages();
    TBitmap shot(120, 80);
    HDC dc = GetDC(Image->Handle());
    BitBlt(shot.Canvas()->Handle(), 0, 0, 120, 80, dc, 0, 0, SRCCOPY);
    ReleaseDC(Image->Handle(), dc);
    EXPECT_EQ(shot.Pixel(0, 0), clLime);
    EXPECT_EQ(shot.Pixel(5, 40), clBlack);
    EXPECT_EQ(shot.Pixel(60, 40), clLime); // every line crosses the centre
    // The off-screen rendering of the control must match the screen capture at the corner,
    // background, centre and end points.
    auto painted = Render(Image, "myimage");
    for (TPoint p : {TPoint{0, 0}, TPoint{5, 40}, TPoint{60, 40}, TPoint{119, 79}})
        EXPECT_EQ(painted->Pixel(p.X, p.Y), shot.Pixel(p.X, p.Y));
}

} // namespace
