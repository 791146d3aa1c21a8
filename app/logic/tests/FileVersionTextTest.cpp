// The About box's version text: major "." minor, then the third number without a separator.
#include "FileVersionText.h"

#include <gtest/gtest.h>

namespace {

TEST(FileVersionText, ShowsMajorDotMinorAndReleaseWithoutTheBuild) {
    const struct {
        uint32_t ms, ls;
        const char* text;
    } cases[] = {
        {0x00010000, 0x00090015, "1.09"},  // 1.0.9.21
        {0x00010002, 0x000A0000, "1.210"}, // 1.2.10.0
        {0x00010000, 0x00000000, "1.00"},  // 1.0.0.0
        {0x00000000, 0x0000FFFF, "0.00"},  // 0.0.0.65535: the build is never shown
        {0xFFFFFFFF, 0xFFFF0000, "65535.6553565535"},
        {0x00020003, 0x00040005, "2.34"}, // 2.3.4.5
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileVersionText(c.ms, c.ls), c.text) << c.text;
}

} // namespace
