// A test fixture with a borderless form, shown without activation (deactivating a window under
// Wine without a window manager waits for the focus to settle).
#pragma once

#include "Forms.h"

#include <gtest/gtest.h>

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
