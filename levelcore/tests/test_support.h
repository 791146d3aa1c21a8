// Helpers shared by levelcore's unit tests.
#pragma once

#include "model.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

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

// A folder of its own for one test, removed with everything in it afterwards. Its name is new
// on every run, so that runs at the same time on one host never share a file.
class TempDir {
public:
    TempDir() {
        std::random_device random;
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        do {
            path_ = std::filesystem::temp_directory_path() /
                    ("levelcore-test-" + std::to_string(random()) + "-" + test);
        } while (!std::filesystem::create_directory(path_));
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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
        const std::string path = dir_.file("input.cal");
        writeBytes(path, text);
        return LoadCALFile(path.c_str());
    }

    TempDir dir_;
};

} // namespace levelcore::test
