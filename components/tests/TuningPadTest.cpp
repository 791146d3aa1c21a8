// The tuning pad under Wine: its images laid out, the press, repeat and release on a timer the
// test ticks, the right and middle buttons, a lost press, and what the pad shows.
#include "ControlRendering.h"
#include "Cursors.h"
#include "MessagePump.h"
#include "Myimage.h"
#include "Mytuningpad.h"
#include "ShownFormTest.h"
#include "SysUtils.h"
#include "Timer.h"

#include <vector>

namespace {

const TColor Red = static_cast<TColor>(0x0000FF), Green = static_cast<TColor>(0x008000);
const TColor Yellow = static_cast<TColor>(0x00FFFF), Grey = static_cast<TColor>(0x404040);

struct TuningPad : TShownFormTest {
    TmyTuningPad* Pad = nullptr;
    std::vector<int> Steps;
    void SetUp() override {
        TShownFormTest::SetUp();
        DecimalSeparator = '.';
        Form->SetBounds(40, 40, 260, 140);
        Pad = new TmyTuningPad(Form);
        Pad->SetParent(Form);
        Pad->SetBounds(10, 10, 200, 100);
        Pad->SetOnStep([this](TComponent* c, int step) {
            EXPECT_EQ(c, Pad);
            Steps.push_back(step);
        });
        ShowForm();
    }
    void TearDown() override {
        FreeCursorClip();
        ReleaseCapture();
        // Confining moved the cursor onto the pad: leave it in the far corner of the screen.
        MoveCursorTo({GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1});
        DecimalSeparator = LocaleDecimalSeparator();
        TShownFormTest::TearDown();
    }
    static void Mouse(TmyImage* image, UINT msg, int x, int y, WPARAM keys) {
        SendMessageA(image->Handle(), msg, keys, MAKELPARAM(x, y));
    }
    // The mouse moves on to the form beside the pad.
    void Leave() { SendMessageA(Form->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(240, 130)); }
    // One tick of the repeat timer, as its window receives it.
    void Tick() { SendMessageA(Pad->RepeatTimer()->Handle(), WM_TIMER, 1, 0); }
    // The colour the bar's picture holds in its middle.
    static TColor BarColour(TmyImage* bar) { return bar->Bitmap()->Pixel(bar->Width() / 2, 3); }
    // A button pressed or released through the system's input queue at the mouse's place.
    static void SendButton(DWORD flags) {
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = flags;
        SendInput(1, &input, sizeof input);
    }
    // The mouse moved, as a user moves it, to the middle of `image`.
    static void MoveMouseOnto(TmyImage* image) {
        const TPoint p = image->ClientToScreen({image->Width() / 2, image->Height() / 2});
        PlaceCursor({p.X, p.Y});
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        input.mi.dx = MulDiv(p.X, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
        input.mi.dy = MulDiv(p.Y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
        SendInput(1, &input, sizeof input);
    }
    // True when the mouse is confined to less than the screen.
    static bool Confined() {
        RECT clip;
        GetClipCursor(&clip);
        return clip.right - clip.left < GetSystemMetrics(SM_CXSCREEN) ||
               clip.bottom - clip.top < GetSystemMetrics(SM_CYSCREEN);
    }
};

TEST_F(TuningPad, ImagesOfA200x100Pad) {
    EXPECT_EQ(Pad->Ruler()->BoundsRect(), (TRect{0, 0, 200, 16}));
    EXPECT_EQ(Pad->Pad()->BoundsRect(), (TRect{0, 16, 200, 73}));
    EXPECT_EQ(Pad->Readout()->BoundsRect(), (TRect{0, 73, 200, 86}));
    EXPECT_EQ(Pad->Bar(0)->BoundsRect(), (TRect{4, 89, 14, 99}));
    EXPECT_EQ(Pad->Bar(13)->BoundsRect(), (TRect{186, 89, 196, 99}));
    EXPECT_EQ(Pad->Pad()->Tag(), 1);
    EXPECT_EQ(Pad->Bar(13)->Tag(), 113);
    EXPECT_EQ(Pad->Interval, 100);
    EXPECT_EQ(Pad->Delay, 1000);
}

TEST_F(TuningPad, RulerTicksAndLabels) {
    const TBitmap& ruler = *Pad->Ruler()->Bitmap();
    // Zone ticks run up from the ruler's bottom edge (16, just below the picture) by 2 pixels,
    // by 5 for the centre and the labelled zones; a line leaves out its end, so 1 and 4 rows show.
    for (int d : {6, 12, 19, 32, 38, 51, 57, 64, 70, 83, 90}) {
        EXPECT_EQ(ruler.Pixel(100 + d, 15), Red) << d;
        EXPECT_EQ(ruler.Pixel(100 - d, 15), Red) << d;
        EXPECT_EQ(ruler.Pixel(100 + d, 14), Grey) << d;
    }
    for (int d : {0, 25, 45, 77}) {
        EXPECT_EQ(ruler.Pixel(100 + d, 12), Red) << d;
        EXPECT_EQ(ruler.Pixel(100 - d, 12), Red) << d;
    }
    // The labels "+1", "-1", "+10", "-10", "+50", "-50" and "0 kHz", in the font's yellow,
    // centred on their ticks: the text's yellow columns lie around each.
    TBitmap probe(1, 1);
    probe.Canvas()->Font()->Assign(*Pad->Font());
    auto yellowColumns = [&](int from, int to) {
        int n = 0;
        for (int x = std::max(0, from); x < std::min(200, to); ++x)
            for (int y = 0; y < 10; ++y)
                if (ruler.Pixel(x, y) == Yellow) {
                    ++n;
                    break;
                }
        return n;
    };
    for (auto [text, x] :
         {std::pair{"+1", 125}, {"-1", 75}, {"+10", 145}, {"-50", 23}, {"0 kHz", 100}}) {
        const int w = probe.Canvas()->TextWidth(text);
        EXPECT_GT(yellowColumns(x - w / 2, x - w / 2 + w), w / 2) << text;
    }
}

TEST_F(TuningPad, BarPressRepeatsAfterDelayThenEveryInterval) {
    TmyImage* bar = Pad->Bar(13);
    Mouse(bar, WM_MOUSEMOVE, 5, 5, 0);
    Mouse(bar, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    EXPECT_EQ(Steps, (std::vector<int>{10000})); // at once
    EXPECT_TRUE(Pad->RepeatTimer()->Running());
    EXPECT_EQ(Pad->RepeatTimer()->Interval(), 1000);
    EXPECT_TRUE(Confined());
    EXPECT_EQ(BarColour(bar), Red);
    Tick(); // after Delay
    EXPECT_EQ(Steps.size(), 2u);
    EXPECT_EQ(Pad->RepeatTimer()->Interval(), 100);
    Tick();
    Tick();
    EXPECT_EQ(Steps, (std::vector<int>{10000, 10000, 10000, 10000}));
    Mouse(bar, WM_LBUTTONUP, 5, 5, 0);
    EXPECT_FALSE(Pad->RepeatTimer()->Running());
    EXPECT_FALSE(Confined());
    EXPECT_EQ(BarColour(bar), Green); // the mouse is still on it
    Leave();
    EXPECT_EQ(BarColour(bar), Yellow);
}

TEST_F(TuningPad, RightButtonReversesAndMiddleDoesNothing) {
    Mouse(Pad->Bar(0), WM_RBUTTONDOWN, 5, 5, MK_RBUTTON);
    Mouse(Pad->Bar(0), WM_RBUTTONUP, 5, 5, 0);
    Mouse(Pad->Bar(7), WM_RBUTTONDOWN, 5, 5, MK_RBUTTON);
    Mouse(Pad->Bar(7), WM_RBUTTONUP, 5, 5, 0);
    Mouse(Pad->Pad(), WM_RBUTTONDOWN, 125, 5, MK_RBUTTON);
    Mouse(Pad->Pad(), WM_RBUTTONUP, 125, 5, 0);
    EXPECT_EQ(Steps, (std::vector<int>{10000, -1, -1000}));
    Steps.clear();
    const TColor before = BarColour(Pad->Bar(3));
    Mouse(Pad->Bar(3), WM_MBUTTONDOWN, 5, 5, MK_MBUTTON);
    EXPECT_TRUE(Steps.empty());
    EXPECT_FALSE(Pad->RepeatTimer()->Running());
    EXPECT_FALSE(Pad->Pressed());
    EXPECT_EQ(BarColour(Pad->Bar(3)), before);
    Mouse(Pad->Bar(3), WM_MBUTTONUP, 5, 5, 0);
}

TEST_F(TuningPad, APressOnTheRulerOrTheStripDoesNothing) {
    struct Case {
        const char* what;
        TmyImage* image;
        DWORD down, up;
    } cases[] = {
        {"ruler, left", Pad->Ruler(), MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP},
        {"ruler, right", Pad->Ruler(), MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP},
        {"strip, left", Pad->Readout(), MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP},
        {"strip, right", Pad->Readout(), MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP},
    };
    for (const Case& c : cases) {
        Steps.clear();
        MoveMouseOnto(c.image);
        SendButton(c.down);
        // The press has been handled once the program has taken a later move of the mouse (a
        // press that confines the mouse keeps it off the bar, but has stepped by then).
        MoveMouseOnto(Pad->Bar(13));
        PumpUntil([&] { return BarColour(Pad->Bar(13)) == Green || !Steps.empty(); });
        EXPECT_TRUE(Steps.empty()) << c.what << ": " << Steps.front();
        EXPECT_FALSE(Pad->Pressed()) << c.what;
        EXPECT_FALSE(Pad->RepeatTimer()->Running()) << c.what;
        EXPECT_FALSE(Confined()) << c.what;
        SendButton(c.up);
        Leave();
        FreeCursorClip();
        ReleaseCapture();
    }
}

TEST_F(TuningPad, PadPressFollowsTheMouseWithTheRedCursor) {
    TmyImage* pad = Pad->Pad();
    Mouse(pad, WM_LBUTTONDOWN, 125, 20, MK_LBUTTON);
    EXPECT_EQ(Steps, (std::vector<int>{1000}));
    Mouse(pad, WM_MOUSEMOVE, 75, 20, MK_LBUTTON);
    EXPECT_EQ(Pad->Step(), -1000);
    Tick();
    EXPECT_EQ(Steps.back(), -1000); // the step in force at the tick
    // The cursor line is drawn straight on the screen.
    HDC dc = GetDC(pad->Handle());
    EXPECT_EQ(TColor(GetPixel(dc, 75, 30)), Red);
    EXPECT_EQ(TColor(GetPixel(dc, 125, 30)), clBlack); // the old line erased
    ReleaseDC(pad->Handle(), dc);
    Mouse(pad, WM_LBUTTONUP, 75, 20, 0);
    dc = GetDC(pad->Handle());
    EXPECT_EQ(TColor(GetPixel(dc, 75, 30)), Green); // hovering
    ReleaseDC(pad->Handle(), dc);
    Render(Pad, "tuningpad_hovered");
}

TEST_F(TuningPad, ReadoutShowsTheStepUnderTheMouse) {
    Mouse(Pad->Pad(), WM_MOUSEMOVE, 125, 20, 0);
    const TBitmap& strip = *Pad->Readout()->Bitmap();
    TBitmap probe(1, 1);
    probe.Canvas()->Font()->Assign(*Pad->Font());
    const int w = probe.Canvas()->TextWidth("+1000 Hz"); // 1000 is below 1.5 kHz
    int left = -1, right = -1;
    for (int x = 0; x < strip.Width(); ++x)
        for (int y = 0; y < strip.Height(); ++y)
            if (strip.Pixel(x, y) == Yellow) {
                if (left < 0) left = x;
                right = x;
            }
    // Centred on the cursor at 125.
    EXPECT_GE(left, 125 - w / 2);
    EXPECT_LE(right, 125 - w / 2 + w);
    EXPECT_GT(right - left, w / 2);
    Leave();
    EXPECT_EQ(Pad->CursorX(), -1);
    bool clear = true;
    for (int x = 0; x < strip.Width(); ++x)
        clear &= strip.Pixel(x, 5) == Grey;
    EXPECT_TRUE(clear);
}

TEST_F(TuningPad, ALostPressEndsTheRepeatAndFreesTheMouse) {
    auto* other = new TForm(Application);
    other->SetBounds(300, 300, 50, 50);
    struct Case {
        const char* what;
        std::function<void()> lose;
    } cases[] = {
        {"capture taken", [&] { SetCapture(other->Handle()); }},
        {"cancel mode", [&] { SendMessageA(Pad->Bar(2)->Handle(), WM_CANCELMODE, 0, 0); }},
        {"disabled", [&] { Pad->SetEnabled(false); }},
        {"hidden", [&] { Pad->SetVisible(false); }},
    };
    for (const Case& c : cases) {
        Pad->SetEnabled(true);
        Pad->SetVisible(true);
        Application->ProcessMessages();
        Mouse(Pad->Bar(2), WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
        ASSERT_TRUE(Pad->RepeatTimer()->Running()) << c.what;
        c.lose();
        EXPECT_FALSE(Pad->Pressed()) << c.what;
        EXPECT_FALSE(Pad->RepeatTimer()->Running()) << c.what;
        EXPECT_FALSE(Confined()) << c.what;
        ReleaseCapture();
    }
    Pad->SetVisible(true);
    Pad->SetEnabled(true);
    // Freed while pressed: the mouse is freed too.
    Mouse(Pad->Bar(2), WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    ASSERT_TRUE(Confined());
    Pad->Free();
    Pad = nullptr;
    EXPECT_FALSE(Confined());
    other->Free();
}

TEST_F(TuningPad, NarrowPadNeitherFailsNorHangs) {
    Pad->SetBounds(10, 10, 20, 60);
    EXPECT_EQ(Pad->Bar(0)->Width(), 0);
    Mouse(Pad->Pad(), WM_LBUTTONDOWN, 15, 5, MK_LBUTTON);
    Mouse(Pad->Pad(), WM_LBUTTONUP, 15, 5, 0);
    EXPECT_EQ(Steps.size(), 1u);
    Render(Pad, "tuningpad_narrow");
}

} // namespace
