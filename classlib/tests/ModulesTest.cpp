// A module's file name, read whole.
#include "Modules.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

TEST(ModuleFileName, IsTheWholeNameOfTheRunningProgram) {
    const std::string name = ModuleFileName(nullptr);
    ASSERT_FALSE(name.empty());
    // A missing file yields INVALID_FILE_ATTRIBUTES, which has the directory bit set, so this
    // check also fails when the file does not exist.
    EXPECT_EQ(GetFileAttributesA(name.c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
    EXPECT_NE(name.find(".exe"), std::string::npos);
}

} // namespace
