// Where the plug-in is looked for, which versions are taken, and its identity query.
#include "PluginQuery.h"
#include "PluginSearch.h"

#include <gtest/gtest.h>

namespace {

TEST(PluginFilePath, AppendsTheFileNameToAnAbsoluteFolder) {
    const struct {
        const char* folder;
        const char* path;
    } cases[] = {
        {"C:\\Program Files\\ZPX", "C:\\Program Files\\ZPX\\K727Demod.zpx"},
        {"C:\\Program Files\\ZPX\\", "C:\\Program Files\\ZPX\\K727Demod.zpx"},
        {"c:/zpx", "c:/zpx\\K727Demod.zpx"},
        {"\\\\server\\share", "\\\\server\\share\\K727Demod.zpx"},
        {"/work/build/bin", "/work/build/bin\\K727Demod.zpx"},
        {"", ""},
        {"plugins", ""}, // relative: would follow the working folder
        {".\\plugins", ""},
        {"C:plugins", ""}, // relative to drive C's working folder
        {"C:", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PluginFilePath(c.folder), c.path) << c.folder;
}

TEST(PluginVersionAccepted, Takes15AndLater) {
    EXPECT_FALSE(PluginVersionAccepted(0x00010004));
    EXPECT_TRUE(PluginVersionAccepted(0x00010005));
    EXPECT_TRUE(PluginVersionAccepted(0x00020000));
    EXPECT_FALSE(PluginVersionAccepted(0x0000FFFF));
}

TEST(IdentityQueryMatches, NeedsTheSameLengthAndBytes) {
    const std::string identity = "K727Demod 2.0";
    const char text[] = "K727Demod 2.0x";
    EXPECT_TRUE(IdentityQueryMatches(text, 13, identity));
    EXPECT_FALSE(IdentityQueryMatches(text, 14, identity)); // one byte more
    EXPECT_FALSE(IdentityQueryMatches(text, 12, identity));
    EXPECT_FALSE(IdentityQueryMatches("k727demod 2.0", 13, identity)); // letter case counts
    EXPECT_FALSE(IdentityQueryMatches(nullptr, 13, identity));
    EXPECT_FALSE(IdentityQueryMatches(text, -1, identity));
    EXPECT_FALSE(IdentityQueryMatches(nullptr, 0, std::string()));
}

} // namespace
