// Helpers of the component tests: rendering a control into a bitmap (also saved as a BMP in
// rendered/ of the build folder, for a person to look at) and a shown test form.
#pragma once

#include "Forms.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

inline std::unique_ptr<TBitmap> Render(TControl* control, const std::string& name) {
    auto bmp = std::make_unique<TBitmap>(control->Width(), control->Height());
    control->PaintTo(bmp->Canvas()->Handle(), 0, 0);
    CreateDirectoryA("rendered", nullptr);
    bmp->SaveToFile("rendered/" + name + ".bmp");
    return bmp;
}

// A borderless form, shown without activation (deactivating a window under Wine without a
// window manager waits for the focus to settle).
struct TShownFormTest : ::testing::Test {
    TForm* Form = nullptr;
    void SetUp() override {
        Form = new TForm(Application);
        Form->SetBorderStyle(TFormBorderStyle::bsNone);
        Form->SetBounds(40, 40, 320, 200);
    }
    void TearDown() override { Form->Free(); }
    void ShowForm() {
        ShowWindow(Form->Handle(), SW_SHOWNOACTIVATE); // shown first: Show then activates nothing
        Form->Show();
        Application->ProcessMessages();
    }
    // True when part of the control's window waits to be repainted.
    static bool PendingPaint(TWinControl* c) { return GetUpdateRect(c->Handle(), nullptr, FALSE); }
};
