// The label's disabled look: the DisableColor text and the BurriedColor copy behind it.
#include "ControlRendering.h"
#include "Mylabel.h"
#include "ShownFormTest.h"

namespace {

// Four colours that differ from each other, so that background, enabled text, disabled text and
// the burried copy can each be counted on their own in a render.
const TColor Back = TColor(RGB(40, 40, 90));
const TColor FontColor = TColor(RGB(0, 255, 0));
const TColor Disable = TColor(RGB(250, 200, 0));
const TColor Burried = TColor(RGB(255, 0, 255));

// Count and bounding box of the pixels of one colour. With no match the maxima stay at -1 and the
// minima at 1 << 30, so compare boxes only when Count is above zero.
struct TBox {
    int Count = 0, MaxX = -1, MaxY = -1, MinX = 1 << 30, MinY = 1 << 30;
};

// Scans every pixel and matches colours exactly, so antialiased edge pixels in a blended colour
// are never counted for any colour.
TBox PixelsOf(const TBitmap& bmp, TColor color) {
    TBox box;
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = 0; x < bmp.Width(); ++x)
            if (bmp.Pixel(x, y) == color) {
                ++box.Count;
                box.MinX = std::min(box.MinX, x), box.MaxX = std::max(box.MaxX, x);
                box.MinY = std::min(box.MinY, y), box.MaxY = std::max(box.MaxY, y);
            }
    return box;
}

// Fixed 90 x 24 bounds with AutoSize off keep every render the same size, so pixel counts and
// boxes from separate renders can be compared directly.
std::unique_ptr<TmyLabel> MakeLabel() {
    auto label = std::make_unique<TmyLabel>(nullptr);
    label->SetAutoSize(false);
    label->SetBounds(0, 0, 90, 24);
    label->SetColor(Back);
    label->Font()->SetName("Arial");
    label->Font()->SetHeight(-16);
    label->Font()->SetStyle({fsBold});
    label->Font()->SetColor(FontColor);
    label->SetCaption("HIH IIH");
    label->SetDisColor(Disable);
    label->SetBurColor(Burried);
    return label;
}

TEST(MyLabel, EnabledDrawsOnceInTheFontColour) {
    // Runs for both ShowBurried values. An enabled label must draw its text (more than 20
    // font-colour pixels) and use neither the disable colour nor the burried colour.
    for (bool burried : {false, true}) {
        auto label = MakeLabel();
        label->SetShowBurried(burried);
        auto bmp = Render(label.get(), burried ? "mylabel_enabled_burried" : "mylabel_enabled");
        EXPECT_GT(PixelsOf(*bmp, FontColor).Count, 20);
        EXPECT_EQ(PixelsOf(*bmp, Disable).Count, 0);
        EXPECT_EQ(PixelsOf(*bmp, Burried).Count, 0);
    }
}

TEST(MyLabel, DisabledDrawsInDisableColourOverTheOffsetBurriedCopy) {
    // The enabled render is the reference: its glyph count and top-left corner are what the
    // disabled text must reproduce.
    auto plain = MakeLabel();
    auto enabledBmp = Render(plain.get(), "mylabel_reference");
    const TBox text = PixelsOf(*enabledBmp, FontColor);

    auto label = MakeLabel();
    label->SetEnabled(false);
    auto bmp = Render(label.get(), "mylabel_disabled");
    const TBox disabled = PixelsOf(*bmp, Disable);
    EXPECT_EQ(disabled.Count, text.Count); // the same glyphs, in DisableColor, in place
    EXPECT_EQ(disabled.MinX, text.MinX);
    EXPECT_EQ(disabled.MinY, text.MinY);
    // With ShowBurried still off, no copy is drawn behind the disabled text.
    EXPECT_EQ(PixelsOf(*bmp, Burried).Count, 0);

    // The front count still equals the reference count, so the copy never covers a front glyph
    // pixel. The maxima are compared because the copy's bottom-right edge sticks out past the
    // front text, while its top-left part can lie under it.
    label->SetShowBurried(true);
    bmp = Render(label.get(), "mylabel_disabled_burried");
    const TBox front = PixelsOf(*bmp, Disable), behind = PixelsOf(*bmp, Burried);
    EXPECT_EQ(front.Count, text.Count);
    EXPECT_GT(behind.Count, 0);
    EXPECT_EQ(behind.MaxX, front.MaxX + 1); // one pixel right and down
    EXPECT_EQ(behind.MaxY, front.MaxY + 1);
}

using LabelOnForm = TShownFormTest;

// While the label is enabled, DisColor and BurColor changes store the value but queue no paint.
// ProcessMessages after disabling clears the repaint that disabling caused, so the last check sees
// only the BurColor change.
TEST_F(LabelOnForm, ColourChangesRepaintOnlyWhileDisabled) {
    auto* label = new TmyLabel(Form);
    label->SetParent(Form);
    label->SetCaption("Devices");
    ShowForm();
    ASSERT_FALSE(PendingPaint(Form));
    label->SetDisColor(clRed);
    label->SetBurColor(clBlue);
    EXPECT_FALSE(PendingPaint(Form));
    EXPECT_EQ(label->DisableColor(), clRed);
    label->SetEnabled(false);
    Application->ProcessMessages();
    label->SetBurColor(clYellow);
    EXPECT_TRUE(PendingPaint(Form));
}

// With AutoSize on, the width equals TextWidth of the caption on a canvas with the same font. It
// is checked again after a caption change, so the label must re-measure.
TEST(MyLabel, AutoSizeMeasuresThroughDoDrawText) {
    auto label = MakeLabel();
    label->SetAutoSize(true);
    TBitmap bmp(10, 10);
    bmp.Canvas()->Font()->Assign(*label->Font());
    EXPECT_EQ(label->Width(), bmp.Canvas()->TextWidth("HIH IIH"));
    label->SetCaption("HIH");
    EXPECT_EQ(label->Width(), bmp.Canvas()->TextWidth("HIH"));
}

} // namespace
