// The gauge reader proven on a real bar gauge of the component library (GaugeTarget.cpp): for
// each value, a picture of the gauge at 0 and one at the value, both from the screen.

#include "Levelbench.h"

#include <gtest/gtest.h>

using namespace e2e;

namespace {

Image GaugeShowing(int value) {
    TempFolder folder("gauge");
    Process target(ExeFolder() + "\\e2e_gauge_target.exe", folder.Path().string(),
                   {{"E2E_GAUGE_VALUE", std::to_string(value)}});
    const HWND form = WaitForTopLevel(target.Id(), "TForm");
    const HWND gauge = form ? WaitForWindow([&] { return FindChild(form, "TznGauge"); }) : nullptr;
    return gauge ? PaintedCapture(gauge) : Image{};
}

TEST(GaugeReader, ReadsTheValueFromBarAndText) {
    const Image atZero = GaugeShowing(0);
    ASSERT_FALSE(atZero.Empty());
    for (const int value : {148, 255, 159, 147, 1, 27, 100}) {
        const GaugeReading reading = ReadGauge(atZero, GaugeShowing(value));
        EXPECT_EQ(reading.textValue, value);
        EXPECT_EQ(reading.backWidth, 180) << value; // 88 % of the inner 205 pixels
        EXPECT_EQ(reading.barLeft, 2) << value;
        EXPECT_EQ(reading.barWidth, ExpectedBarWidth(180, value)) << value;
    }
    const GaugeReading zero = ReadGauge(atZero, GaugeShowing(0));
    EXPECT_EQ(zero.barLeft, -1);
    EXPECT_EQ(zero.textValue, 0);
}

} // namespace
