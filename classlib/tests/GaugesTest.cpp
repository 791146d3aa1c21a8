// TCGauge's arithmetic: the filled part of the bar and the percentage it shows.
#include "Gauges.h"

#include <gtest/gtest.h>

namespace {

TEST(GaugeFilledWidth, ProgressWithinTheRangeFillsItsShareRoundedDown) {
    const struct {
        int width, minValue, maxValue, progress, filled, percent;
    } cases[] = {
        {272, 0, 63, 50, 215, 79}, // the device-search form's bar
        {100, 0, 100, 0, 0, 0},    {100, 0, 100, 100, 100, 100}, {100, 0, 100, 150, 100, 100},
        {100, 0, 100, -5, 0, 0},   {100, 10, 20, 15, 50, 50},    {100, 5, 5, 5, 0, 0},
        {100, 9, 3, 5, 0, 0},      {0, 0, 100, 50, 0, 50},       {7, 0, 3, 1, 2, 33},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GaugeFilledWidth(c.width, c.minValue, c.maxValue, c.progress), c.filled)
            << c.width << " " << c.minValue << ".." << c.maxValue << " at " << c.progress;
        EXPECT_EQ(GaugePercent(c.minValue, c.maxValue, c.progress), c.percent)
            << c.minValue << ".." << c.maxValue << " at " << c.progress;
    }
}

} // namespace
