#pragma once
// The checks the test programs share: a message box as expected, the program ended through its
// Close button, calls found in the log in order.

#include "Fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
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

// The log for a failure message, runs of equal lines (the blocks) shown once with their count.
inline std::string Quoted(const std::vector<std::string>& lines) {
    std::ostringstream out;
    for (size_t i = 0; i < lines.size();) {
        size_t j = i;
        while (j < lines.size() && lines[j] == lines[i])
            ++j;
        out << "\n  " << lines[i];
        if (j - i > 1) out << "  (x" << j - i << ")";
        i = j;
    }
    return out.str();
}

// The lines of `log` that start with each of `expected`, in this order (others may lie between).
inline ::testing::AssertionResult InOrder(const std::vector<std::string>& log,
                                          const std::vector<std::string>& expected) {
    int at = 0;
    for (const std::string& prefix : expected) {
        const int found = FindLine(log, prefix, at);
        if (found < 0)
            return ::testing::AssertionFailure()
                   << "missing, in order: \"" << prefix << "\"; log:" << Quoted(log);
        at = found + 1;
    }
    return ::testing::AssertionSuccess();
}

inline void ExpectEndsByItsCloseButton(const Running& r) {
    EXPECT_EQ(r.Exit(), 0u) << "the program did not end after its Close button";
}

} // namespace e2e
