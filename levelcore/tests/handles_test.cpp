/*
 * Tests how table handles are handed out, freed and checked. newTable gives the lowest free number
 * and Unload frees one. Every call refuses a freed or never-issued handle with CAL_ERR_HANDLE
 * while another table keeps working. releaseAll empties the whole list, so numbering starts again
 * at 0.
 */
#include "test_support.h"

#include <functional>

namespace levelcore::test {
namespace {

using HandlesTest = LevelcoreTest;

TEST_F(HandlesTest, FreedHandleIsReusedLowestFirst) {
    EXPECT_EQ(newTable(), 0);
    EXPECT_EQ(newTable(), 1);
    EXPECT_EQ(newTable(), 2);
    EXPECT_EQ(Unload(1), CAL_OK);
    // The freed 1 is taken before a new number is used; only once no gap is left does numbering go
    // on to 3.
    EXPECT_EQ(newTable(), 1);
    EXPECT_EQ(newTable(), 3);
}

TEST_F(HandlesTest, UnloadRejectsInvalidHandles) {
    const CALHandle h = newTable();
    EXPECT_EQ(Unload(-1), CAL_ERR_HANDLE);
    EXPECT_EQ(Unload(h + 1), CAL_ERR_HANDLE);
    EXPECT_EQ(Unload(h), CAL_OK);
    // A handle can be freed once: the second Unload finds it gone.
    EXPECT_EQ(Unload(h), CAL_ERR_HANDLE);
}

TEST_F(HandlesTest, EveryFunctionRejectsAnUnloadedHandleWhileOthersWork) {
    const auto levels = constantLevels(-50);
    ASSERT_EQ(newTable(), 0);
    ASSERT_EQ(newTable(), 1);
    for (CALHandle h : {0, 1})
        ASSERT_EQ(PutDBMs(h, "QV-K727", -1, 1000, levels.data()), CAL_OK);
    ASSERT_EQ(Unload(0), CAL_OK);

    const std::string file = dir_.File("t.cal");
    int32_t modes[4];
    Frequency frequencies[4];
    const std::vector<std::pair<const char*, std::function<int32_t(CALHandle)>>> calls = {
        {"GetCS",
         [](CALHandle h) {
             CalibrationStructure cs{};
             cs.structSize = sizeof cs;
             return GetCS(h, "QV-K727", -1, 1000, &cs);
         }},
        {"PutDBMs", [&](CALHandle h) { return PutDBMs(h, "QV-K727", -1, 2000, levels.data()); }},
        {"SaveCALFile", [&](CALHandle h) { return SaveCALFile(h, file.c_str()); }},
        {"GetModes", [&](CALHandle h) { return GetModes(h, "QV-K727", modes, sizeof modes); }},
        {"GetFrequencies",
         [&](CALHandle h) {
             return GetFrequencies(h, "QV-K727", -1, frequencies, sizeof frequencies);
         }},
        {"DeleteFrequency", [](CALHandle h) { return DeleteFrequency(h, "QV-K727", -1, 1000); }},
        {"DeleteMode", [](CALHandle h) { return DeleteMode(h, "QV-K727", -1); }},
        {"Unload", [](CALHandle h) { return Unload(h); }},
    };
    for (const auto& [name, call] : calls) {
        EXPECT_EQ(call(0), CAL_ERR_HANDLE) << name;
        // Only the handle check is tested on table 1; any other result, error or not, passes.
        EXPECT_NE(call(1), CAL_ERR_HANDLE) << name;
    }
}

TEST_F(HandlesTest, ReleasingTheLibraryDestroysEveryTable) {
    const auto levels = constantLevels(-50);
    for (int i = 0; i < 3; ++i) {
        const CALHandle h = newTable();
        ASSERT_EQ(PutDBMs(h, "QV-K727", -1, 1000, levels.data()), CAL_OK);
    }
    tableList().releaseAll();
    for (CALHandle h : {0, 1, 2})
        EXPECT_EQ(Unload(h), CAL_ERR_HANDLE);
    // The freed numbers are reused from the lowest, as after Unload.
    EXPECT_EQ(newTable(), 0);
}

} // namespace
} // namespace levelcore::test
