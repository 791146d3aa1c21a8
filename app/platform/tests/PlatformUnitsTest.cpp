// The program's thin Windows units: blocks below 4 GB for the plug-in's records, the registry
// key's reading rules, and where the plug-in file is looked for.
#include "Below4GB.h"
#include "PluginFile.h"
#include "RegistryValues.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace {

// Eight 720-byte blocks are all held before any is freed, so the check covers live allocations
// side by side, each ending below 4 GB and reading as zeros.
TEST(AllocateBelow4GB, GivesZeroedBlocksWhoseAddressesFitIn32Bits) {
    void* blocks[8];
    for (void*& block : blocks) {
        block = AllocateBelow4GB(720);
        ASSERT_NE(block, nullptr);
        // The end must fit too, not just the start: a block at 0xFFFFFE00 plus 720 (0x2D0) reaches
        // 0x1000000D0 and fails.
        EXPECT_LT(reinterpret_cast<uintptr_t>(block) + 720, uintptr_t(0x100000000ULL));
        const auto* bytes = static_cast<const unsigned char*>(block);
        for (int i = 0; i < 720; ++i)
            ASSERT_EQ(bytes[i], 0);
        static_cast<unsigned char*>(block)[719] = 1; // writable to its end
    }
    EXPECT_NE(blocks[0], blocks[1]);
    for (void* block : blocks)
        FreeBelow4GB(block);
}

// Each test that writes here deletes the whole levelbench-tests tree at its end.
const char* const TestKey = "Software\\levelbench-tests\\RegistryValues";

TEST(RegistryValues, ValuesOfAnotherTypeCountAsAbsent) {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(TestKey, true));
    // The other two values are written raw through the Windows API, stored as a string and as a
    // 64-bit integer, so ReadStoredInteger meets types it must reject.
    WriteStoredInteger(registry, "Mode ()", 4);
    const char text[] = "12";
    // sizeof text counts the terminating NUL, giving three bytes of REG_SZ data.
    RegSetKeyValueA(HKEY_CURRENT_USER, TestKey, "Frequency ()", REG_SZ, text, sizeof text);
    const uint64_t wide = 7;
    RegSetKeyValueA(HKEY_CURRENT_USER, TestKey, "Wide", REG_QWORD, &wide, sizeof wide);
    EXPECT_EQ(ReadStoredInteger(registry, "Mode ()"), 4);
    EXPECT_EQ(ReadStoredInteger(registry, "Frequency ()"), std::nullopt);
    // The 64-bit value 7 must read as absent, not as 7.
    EXPECT_EQ(ReadStoredInteger(registry, "Wide"), std::nullopt);
    EXPECT_EQ(ReadStoredInteger(registry, "Missing"), std::nullopt);
    EXPECT_EQ(ReadStoredString(registry, "Frequency ()"), "12");
    EXPECT_EQ(ReadStoredString(registry, "Mode ()"), std::nullopt);
    registry.CloseKey();
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\levelbench-tests");
}

TEST(RegistryValues, AKeyThatDidNotOpenReadsAndWritesNothing) {
    TRegistry registry;
    // This key is never created, so the open fails and the wrapper's open-key check governs the
    // three calls below.
    EXPECT_FALSE(registry.OpenKeyReadOnly("Software\\levelbench-tests\\none"));
    WriteStoredInteger(registry, "WindowTop", 5); // no exception
    EXPECT_EQ(ReadStoredInteger(registry, "WindowTop"), std::nullopt);
    EXPECT_EQ(ReadStoredString(registry, "SearchPath"), std::nullopt);
}

TEST(RegistryValues, AReadOnlyKeyKeepsItsValuesWithoutAnError) {
    TRegistry writer;
    ASSERT_TRUE(writer.OpenKey(TestKey, true));
    WriteStoredInteger(writer, "WindowLeft", 3);
    TRegistry reader;
    ASSERT_TRUE(reader.OpenKeyReadOnly(TestKey));
    // The refused write must not reach the test as an error, and the value written through
    // `writer` stays 3.
    WriteStoredInteger(reader, "WindowLeft", 9);
    EXPECT_EQ(ReadStoredInteger(reader, "WindowLeft"), 3);
    writer.CloseKey();
    reader.CloseKey();
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\levelbench-tests");
}

// A fixed folder under the user's temp path, which ends in a backslash; if the folder already
// exists, the failed create is ignored and reruns reuse it.
std::string TempFolder() {
    char path[MAX_PATH];
    GetTempPathA(MAX_PATH, path);
    std::string folder = std::string(path) + "levelbench-plugin-search";
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

TEST(FindPluginFile, TakesTheFileFromAnAbsoluteFolderInTheVariableOnly) {
    const std::string folder = TempFolder();
    std::ofstream(folder + "\\K727Demod.zpx") << "x";
    SetEnvironmentVariableA("ZPX_PLUGIN_PATH", folder.c_str());
    EXPECT_EQ(FindPluginFile(), folder + "\\K727Demod.zpx");
    // A trailing backslash names the same folder and must give the same path, without a doubled
    // separator.
    SetEnvironmentVariableA("ZPX_PLUGIN_PATH", (folder + "\\").c_str());
    EXPECT_EQ(FindPluginFile(), folder + "\\K727Demod.zpx");

    // The same folder named relative to the working folder is not searched.
    SetCurrentDirectoryA(folder.c_str());
    CreateDirectoryA("sub", nullptr);
    std::ofstream("sub\\K727Demod.zpx") << "x";
    SetEnvironmentVariableA("ZPX_PLUGIN_PATH", "sub");
    EXPECT_EQ(FindPluginFile(), "");
    // A folder that does not exist, a 3000-character path far beyond MAX_PATH, and a deleted
    // variable must all give an empty result.
    SetEnvironmentVariableA("ZPX_PLUGIN_PATH", (folder + "\\missing").c_str());
    EXPECT_EQ(FindPluginFile(), "");
    SetEnvironmentVariableA("ZPX_PLUGIN_PATH", std::string(3000, 'a').c_str());
    EXPECT_EQ(FindPluginFile(), "");
    SetEnvironmentVariableA("ZPX_PLUGIN_PATH", nullptr);
    EXPECT_EQ(FindPluginFile(), "");
}

} // namespace
