// Hidden windows with a method, their timers, and the paint box.
#include "HiddenWindow.h"
#include "ExtCtrls.h"
#include "Forms.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

TEST(HiddenWindow, MessagesAndTimersReachTheMethod) {
    int timers = 0;
    HWND wnd = nullptr;
    // The lambda receives each message sent to the window. Messages it does not handle go to
    // DefWindowProcA. It captures wnd by reference because wnd is assigned only after AllocateHWnd
    // returns.
    wnd = AllocateHWnd([&](TMessage& m) {
        if (m.Msg == WM_TIMER)
            ++timers;
        else if (m.Msg == WM_USER + 1)
            m.Result = 42;
        else
            m.Result = DefWindowProcA(wnd, m.Msg, m.WParam, m.LParam);
    });
    ASSERT_NE(wnd, nullptr);
    EXPECT_FALSE(IsWindowVisible(wnd));
    EXPECT_EQ(SendMessageA(wnd, WM_USER + 1, 0, 0), 42);
    SetTimer(wnd, 1, 10, nullptr);
    const DWORD start = GetTickCount();
    // Pumps messages for up to 2 seconds, waiting for two ticks of the 10 ms timer.
    while (timers < 2 && GetTickCount() - start < 2000) {
        Application->ProcessMessages();
        Sleep(5);
    }
    EXPECT_GE(timers, 2);
    DeallocateHWnd(wnd);
    EXPECT_FALSE(IsWindow(wnd));
    // DeallocateHWnd also accepts a null handle.
    DeallocateHWnd(nullptr);
}

TEST(HiddenWindow, IsAMessageOnlyWindow) {
    HWND wnd = AllocateHWnd([](TMessage&) {});
    // The window is found among the message-only windows under its class name, and it has no root
    // window above itself.
    EXPECT_EQ(FindWindowExA(HWND_MESSAGE, nullptr, "LevelbenchHiddenWindow", nullptr), wnd);
    EXPECT_EQ(GetAncestor(wnd, GA_ROOT), wnd);
    DeallocateHWnd(wnd);
}

// A handler that frees its own window (as a tick freeing the form of its control does) runs
// to its end on live storage: what it captured is destroyed only after it returns.
TEST(HiddenWindow, AHandlerThatDeallocatesItsWindowRunsToItsEnd) {
    struct TProbe {
        bool* Destroyed;
        ~TProbe() { *Destroyed = true; }
    };
    bool destroyed = false, destroyedInHandler = true;
    HWND wnd = nullptr;
    auto probe = std::shared_ptr<TProbe>(new TProbe{&destroyed});
    wnd = AllocateHWnd([&wnd, &destroyedInHandler, &destroyed, probe](TMessage& m) {
        if (m.Msg != WM_USER) return;
        DeallocateHWnd(wnd);
        // Reads the captured probe after the window is gone; this is true if the probe was already
        // destroyed at that point.
        destroyedInHandler = destroyed || !probe->Destroyed;
    });
    // From here on, only the handler's copy owns the probe, so the probe dies when the handler's
    // storage is released.
    probe.reset();
    SendMessageA(wnd, WM_USER, 0, 0);
    EXPECT_FALSE(destroyedInHandler);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(IsWindow(wnd));
}

TEST(HiddenWindow, AnExceptionGoesToTheApplication) {
    std::string message;
    // An exception thrown by the method is passed to Application's OnException handler instead of
    // leaving SendMessageA.
    Application->SetOnException([&](TObject*, const Exception& e) { message = e.Message(); });
    HWND wnd = AllocateHWnd([](TMessage& m) {
        if (m.Msg == WM_USER) throw Exception("from the method");
    });
    SendMessageA(wnd, WM_USER, 0, 0);
    EXPECT_EQ(message, "from the method");
    DeallocateHWnd(wnd);
    // Clears the handler so later tests are not affected.
    Application->SetOnException(nullptr);
}

TEST(PaintBox, PaintsThroughOnPaint) {
    auto* form = new TForm(Application);
    auto* box = new TPaintBox(form);
    box->SetParent(form);
    box->SetBounds(5, 5, 20, 10);
    int paints = 0;
    box->SetOnPaint([&](TObject* sender) {
        ++paints;
        auto* b = static_cast<TPaintBox*>(sender);
        b->Canvas()->Brush()->SetColor(clRed);
        b->Canvas()->FillRect({0, 0, 20, 10});
    });
    TBitmap bmp(40, 30);
    // The form paints its child box at the box's bounds: x 5..24 and y 5..14 are red, and (25, 15)
    // lies just outside.
    form->PaintTo(bmp.Canvas()->Handle(), 0, 0);
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(bmp.Pixel(5, 5), clRed);
    EXPECT_EQ(bmp.Pixel(24, 14), clRed);
    EXPECT_NE(bmp.Pixel(25, 15), clRed);
    form->Free();
}

} // namespace
