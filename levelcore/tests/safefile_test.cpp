// What a replacing save flushes to the disk, seen through the flush call it is given.
#include "safefile.h"
#include "test_support.h"

#include <cerrno>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace levelcore::test {
namespace {

class SafeFileTest : public LevelcoreTest {
protected:
    // A flush that notes which of the test's folders it was given and what the saved file held
    // at that moment, then flushes as fsync does, or fails as a disk would when `fails`.
    FlushFolder notingFlush(const std::string& file, std::vector<std::string>& noted, bool fails) {
        return [this, file, &noted, fails](int fd) {
            noted.push_back(folderName(fd) + ", the file holding " +
                            (ReadFileBytes(file) == NewBytes ? "the new bytes" : "something else"));
            if (!fails) return ::fsync(fd);
            errno = EIO;
            return -1;
        };
    }

    // The name of the test's folder that `fd` is open on.
    std::string folderName(int fd) const {
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !S_ISDIR(opened.st_mode)) return "not a folder";
        for (const auto& [name, path] : folders_) {
            struct stat folder {};
            if (::stat(path.c_str(), &folder) == 0 && folder.st_ino == opened.st_ino &&
                folder.st_dev == opened.st_dev)
                return name;
        }
        return "another folder";
    }

    const std::string NewBytes = "new contents";
    const std::map<std::string, std::string> folders_{{"the folder", dir_.File("")},
                                                      {"the link's folder", dir_.File("links")}};
};

// Makes a folder the working folder for as long as it lives, then the one before again.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::filesystem::path& folder)
        : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~WorkingFolder() { std::filesystem::current_path(previous_); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    const std::filesystem::path previous_;
};

TEST_F(SafeFileTest, FlushesTheFolderOnceTheNewNameIsInPlace) {
    struct Case {
        const char* what;
        const char* old;       // the file's bytes before the save; null: no file yet
        const char* savedName; // the name given to the save
        bool flushFails;
        std::vector<std::string> expected;
        bool bare = false; // the name given as it is, the folder being the working folder
    };
    const std::vector<std::string> flushedAfterRename{"the folder, the file holding the new bytes"};
    const Case cases[] = {
        {"a file replaced", "old", "t.cal", false, flushedAfterRename},
        {"a new file", nullptr, "t.cal", false, flushedAfterRename},
        {"a file behind a link in another folder", "old", "links/t.cal", false, flushedAfterRename},
        // The file is in place: the save has done what it was asked.
        {"the folder's flush failing", "old", "t.cal", true, flushedAfterRename},
        {"a bare name in the working folder", "old", "t.cal", false, flushedAfterRename, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir_.Path());
        std::filesystem::create_directories(dir_.Path() / "links");
        std::filesystem::create_symlink("../t.cal", dir_.Path() / "links" / "t.cal");
        const std::string file = dir_.File("t.cal");
        if (c.old) WriteFileBytes(file, c.old);
        std::vector<std::string> noted;
        {
            std::optional<WorkingFolder> inFolder;
            if (c.bare) inFolder.emplace(dir_.Path());
            EXPECT_TRUE(replaceFileContents(c.bare ? c.savedName : dir_.File(c.savedName), NewBytes,
                                            notingFlush(file, noted, c.flushFails)));
        }
        EXPECT_EQ(noted, c.expected);
        EXPECT_EQ(ReadFileBytes(file), NewBytes);
        EXPECT_EQ(filesIn(dir_.Path()), (std::vector<std::string>{"links", "t.cal"}));
    }
}

} // namespace
} // namespace levelcore::test
