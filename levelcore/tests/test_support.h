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

#ifndef _WIN32
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <map>
#include <sys/xattr.h>
#endif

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

#ifndef _WIN32
// The name of the extended attribute that holds a file's access list.
constexpr const char* AccessListAttribute = "system.posix_acl_access";

// Whom an entry of an access list is for.
enum class AccessTag : uint16_t {
    Owner = 1,
    NamedUser = 2,
    OwningGroup = 4,
    NamedGroup = 8,
    Mask = 0x10, // the most that a named user, a group or a named group is given
    Others = 0x20
};

// One entry of an access list: whom it is for, the rights (read 4, write 2, run 1) and, for a
// named user or group, its id.
struct AccessEntry {
    AccessTag tag;
    uint16_t rights;
    uint32_t id = 0xFFFFFFFF;
};

// An access list as the kernel keeps it in its attribute: the version 2, then the entries, in
// the order of their tags, every number little-endian.
inline std::string accessList(std::initializer_list<AccessEntry> entries) {
    std::string bytes;
    const auto append = [&bytes](uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    append(2, 4);
    for (const AccessEntry& entry : entries) {
        append(static_cast<uint16_t>(entry.tag), 2);
        append(entry.rights, 2);
        append(entry.id, 4);
    }
    return bytes;
}

using Attributes = std::map<std::string, std::string>; // value by name

// Every extended attribute of the file.
inline Attributes attributesOf(const std::string& path) {
    std::vector<char> names(65536);
    const ssize_t length = ::listxattr(path.c_str(), names.data(), names.size());
    Attributes attributes;
    for (ssize_t at = 0; at < length; at += static_cast<ssize_t>(std::strlen(&names[at])) + 1) {
        std::vector<char> value(65536);
        const ssize_t size = ::getxattr(path.c_str(), &names[at], value.data(), value.size());
        attributes[&names[at]] = size < 0 ? "unreadable" : std::string(value.data(), size);
    }
    return attributes;
}

// Gives the file the attributes; empty, or why the file system here does not take one.
inline std::string setAttributes(const std::string& path, const Attributes& attributes) {
    for (const auto& [name, value] : attributes)
        if (::setxattr(path.c_str(), name.c_str(), value.data(), value.size(), 0) != 0)
            return "the file system of " + path + " does not take the attribute " + name + ": " +
                   std::strerror(errno);
    return {};
}
#endif

// Every test starts with no table loaded and leaves none behind.
class LevelcoreTest : public ::testing::Test {
protected:
    void SetUp() override { tableList().releaseAll(); }
    void TearDown() override { tableList().releaseAll(); }

    CalTable& table(CALHandle handle) { return *tableList().find(handle); }

    // A new empty table.
    CALHandle newTable() { return LoadCALFile(nullptr); }

    // Empties the test's folder, for the next case of a table.
    void emptyFolder() {
        std::filesystem::remove_all(dir_.Path());
        std::filesystem::create_directory(dir_.Path());
    }

    // A table read from the given CAL text.
    CALHandle loadText(const std::string& text) {
        const std::string path = dir_.File("input.cal");
        WriteFileBytes(path, text);
        return LoadCALFile(path.c_str());
    }

    TempFolder dir_{testFolderStem()};
};

} // namespace levelcore::test
