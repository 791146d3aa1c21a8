// Helpers shared by levelcore's unit tests.
#pragma once

#include "TempFolder.h"
#include "TestFiles.h"
#include "model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace levelcore::test {

using LevelArray = std::array<double, CAL_LEVEL_COUNT>;

inline LevelArray constantLevels(double dbm) {
    LevelArray levels;
    levels.fill(dbm);
    return levels;
}

// A frequency line of a CAL file with the same level for every raw reading.
inline std::string frequencyLine(Frequency frequency, int32_t tenths) {
    std::string line = "." + std::to_string(frequency) + " 0";
    for (int i = 0; i < CAL_LEVEL_COUNT; ++i)
        line += " " + std::to_string(tenths);
    return line + " \r\n";
}

// A temporary folder named after the running test.
inline std::string testFolderStem() {
    return "levelcore-test-" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name());
}

inline std::vector<std::string> filesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Every test starts with no table loaded and leaves none behind.
class LevelcoreTest : public ::testing::Test {
protected:
    void SetUp() override { tableList().releaseAll(); }
    void TearDown() override { tableList().releaseAll(); }

    CalTable& table(CALHandle handle) { return *tableList().find(handle); }

    // A new empty table.
    CALHandle newTable() { return LoadCALFile(nullptr); }

    // A table read from the given CAL text.
    CALHandle loadText(const std::string& text) {
        const std::string path = dir_.File("input.cal");
        WriteFileBytes(path, text);
        return LoadCALFile(path.c_str());
    }

    TempFolder dir_{testFolderStem()};
};

} // namespace levelcore::test
