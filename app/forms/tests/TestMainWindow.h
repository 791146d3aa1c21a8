// The program's main window for the form tests: created first and shown, so the dialogs are
// owned by it as in the program and closing one of them never ends the application.
#pragma once

#include "Forms.h"
#include "TypInfo.h"

#include <gtest/gtest.h>

class TTestMainForm : public TForm {
    LB_CLASS(TTestMainForm, TForm)
    using TForm::TForm;
};
inline void TTestMainForm::Publish(TPublisher<TTestMainForm>&) {}
LB_IMPLEMENT_CLASS(TTestMainForm)

struct TMainWindowEnvironment : ::testing::Environment {
    void SetUp() override {
        TTestMainForm* main = nullptr;
        Application->CreateForm(main);
        ShowWindow(main->Handle(), SW_SHOWNOACTIVATE);
        main->Show();
    }
};
inline const auto* const MainWindowEnvironment =
    ::testing::AddGlobalTestEnvironment(new TMainWindowEnvironment);
