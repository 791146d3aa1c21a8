// A borderless form with one bar gauge laid out like the main window's (209 x 19, bevel 2,
// back bar 88 %, range 0 to 255, "Arial" -11), showing the value of E2E_GAUGE_VALUE: the driver's
// gauge reader is proven on it before it judges levelbench's gauge.

#include "Forms.h"
#include "Zngauge.h"

#include <cstdlib>
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    char value[32] = "0";
    GetEnvironmentVariableA("E2E_GAUGE_VALUE", value, sizeof value);
    TForm* form = new TForm(Application);
    form->SetBorderStyle(TFormBorderStyle::bsNone);
    form->SetBounds(300, 300, 260, 60);
    form->SetColor(TColor(4342338));
    auto* gauge = new TznGauge(form);
    gauge->SetParent(form);
    gauge->SetBounds(20, 20, 209, 19);
    gauge->SetBevelStyle(bsGradientInner);
    gauge->SetBevelWidth(2);
    gauge->SetGaugePercent(88);
    gauge->SetMax(255);
    gauge->SetColor(TColor(4342338));
    gauge->SetForeColor(clLime);
    gauge->SetBackColor(clBlack);
    gauge->Font()->SetName("Arial");
    gauge->Font()->SetHeight(-11);
    gauge->Font()->SetColor(clWhite);
    gauge->SetCurrent(std::atoi(value));
    form->HandleNeeded();
    form->Show();
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
