#pragma once
// The checks the test programs share: a message box as expected, the program ended through its
// Close button.

#include "Fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace e2e {

// The box is there with this title, text, icon, buttons and default button.
inline void ExpectBox(const std::optional<MessageBoxView>& box, const std::string& title,
                      const std::string& text, BoxIcon icon = BoxIcon::Error,
                      const std::vector<std::string>& buttons = {"OK"}, int defaultButton = IDOK) {
    ASSERT_TRUE(box) << "no message box for: " << text;
    EXPECT_EQ(box->title, title) << text;
    EXPECT_EQ(box->text, text);
    EXPECT_EQ(box->icon, icon) << ToString(box->icon) << ": " << text;
    EXPECT_EQ(box->ButtonTexts(), buttons) << text;
    EXPECT_EQ(box->defaultButton, defaultButton) << text;
}

inline void ExpectEndsByItsCloseButton(const Running& r) {
    EXPECT_EQ(r.Exit(), 0u) << "the program did not end after its Close button";
}

} // namespace e2e
