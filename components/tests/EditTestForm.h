// The form the edit tests type into. It is made, shown and activated once per test program:
// under Wine without a window manager, activating and destroying forms costs seconds each.
#pragma once

#include "Forms.h"
#include "SysUtils.h"
#include "Znedit.h"

#include <gtest/gtest.h>

class EditFixture : public ::testing::Test {
protected:
    static inline TForm* Form = nullptr;
    // A second edit to move the focus to.
    static inline TznEdit* Other = nullptr;

    static void SetUpTestSuite() {
        if (Form) return;
        Form = new TForm(Application);
        Form->SetBorderStyle(TFormBorderStyle::bsNone);
        Form->SetBounds(40, 40, 320, 240);
        Other = new TznEdit(Form);
        Other->SetParent(Form);
        Other->SetBounds(10, 200, 100, 24);
        Form->Show();
        SetForegroundWindow(Form->Handle());
        Application->ProcessMessages();
    }

    void SetUp() override { DecimalSeparator = '.'; }
    void TearDown() override {
        DecimalSeparator = LocaleDecimalSeparator();
        Application->SetOnException(nullptr);
        Application->ProcessMessages();
    }

    template <class E> static E* Place(E* edit, int top) {
        edit->SetParent(Form);
        edit->SetBounds(10, top, 150, 24);
        return edit;
    }
    static void Key(TWinControl* c, WORD vk) { SendMessageA(c->Handle(), WM_KEYDOWN, vk, 0); }
    static void Char(TWinControl* c, char ch) {
        SendMessageA(c->Handle(), WM_CHAR, static_cast<unsigned char>(ch), 0);
    }
    // Focuses c, empties it and types s.
    static void Retype(TWinControl* c, const std::string& s) {
        c->SetFocus();
        c->SetText("");
        for (char ch : s)
            Char(c, ch);
    }
};
