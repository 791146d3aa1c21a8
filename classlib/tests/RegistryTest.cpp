// TRegistry against Wine's registry.
#include "Registry.h"

#include <gtest/gtest.h>

namespace {

// Under HKEY_CURRENT_USER, where TRegistry starts.
const char* const TestKey = "Software\\LevelbenchTests\\Registry";

// The key tree is removed before and after each test, so every test starts with it missing.
struct Registry : ::testing::Test {
    void SetUp() override { RegDeleteTreeA(HKEY_CURRENT_USER, TestKey); }
    void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, TestKey); }
};

TEST_F(Registry, OpenOrCreateThenReadWhatWasWritten) {
    TRegistry reg;
    EXPECT_EQ(reg.RootKey(), HKEY_CURRENT_USER);
    EXPECT_FALSE(reg.OpenKey(TestKey, false)); // missing and not to be created
    ASSERT_TRUE(reg.OpenKey(TestKey, true));
    EXPECT_FALSE(reg.ValueExists("WindowTop"));
    // A missing value reads as rdUnknown and ReadInteger raises, while ReadString of a missing
    // value gives empty text.
    EXPECT_EQ(reg.GetDataType("WindowTop"), rdUnknown);
    EXPECT_THROW(reg.ReadInteger("WindowTop"), ERegistryException);
    reg.WriteInteger("WindowTop", -12);
    reg.WriteString("Name", "QV-K727");
    TRegistry again;
    // A second instance opened read-only sees what the first wrote; its writes raise and leave the
    // value as it was.
    ASSERT_TRUE(again.OpenKeyReadOnly(TestKey));
    EXPECT_TRUE(again.ValueExists("WindowTop"));
    EXPECT_EQ(again.GetDataType("WindowTop"), rdInteger);
    EXPECT_EQ(again.ReadInteger("WindowTop"), -12);
    EXPECT_EQ(again.ReadString("Name"), "QV-K727");
    EXPECT_EQ(again.ReadString("Missing"), "");
    EXPECT_THROW(again.WriteInteger("WindowTop", 1), ERegistryException); // read-only
    EXPECT_EQ(again.ReadInteger("WindowTop"), -12);
}

// A value of another type is no integer: the caller tests GetDataType and treats it as absent.
TEST_F(Registry, AValueOfTheWrongTypeIsNoIntegerAndNoText) {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(TestKey, true));
    reg.WriteString("WindowLeft", "100");
    const DWORD number = 7;
    // Written straight through the API, so the key holds a DWORD and a binary value next to the
    // text.
    RegSetValueExA(reg.CurrentKey(), "Mode", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                   sizeof(number));
    const char raw[3] = {'a', 'b', 'c'}; // binary, not a text
    RegSetValueExA(reg.CurrentKey(), "Blob", 0, REG_BINARY, reinterpret_cast<const BYTE*>(raw), 3);
    EXPECT_EQ(reg.GetDataType("WindowLeft"), rdString);
    // Stored types are not converted: text holding digits is no integer, and a DWORD is no text.
    EXPECT_THROW(reg.ReadInteger("WindowLeft"), ERegistryException);
    EXPECT_THROW(reg.ReadString("Mode"), ERegistryException);
    EXPECT_THROW(reg.ReadInteger("Blob"), ERegistryException);
    EXPECT_EQ(reg.GetDataType("Blob"), rdBinary);
}

TEST_F(Registry, TextStoredWithoutItsEndIsReadWhole) {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(TestKey, true));
    // Four bytes with no terminating zero; ReadString still returns all four characters.
    RegSetValueExA(reg.CurrentKey(), "Path", 0, REG_SZ, reinterpret_cast<const BYTE*>("C:\\x"), 4);
    EXPECT_EQ(reg.ReadString("Path"), "C:\\x");
}

TEST_F(Registry, LocalMachineKeysOpenReadOnly) {
    TRegistry reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    EXPECT_TRUE(reg.OpenKeyReadOnly("Software\\Microsoft\\Windows NT\\CurrentVersion"));
    // A failed open leaves no current key, and ValueExists then answers false.
    EXPECT_FALSE(reg.OpenKeyReadOnly("Software\\LevelbenchTests\\NoSuchKey"));
    EXPECT_EQ(reg.CurrentKey(), nullptr);
    EXPECT_FALSE(reg.ValueExists("Anything"));
}

} // namespace
