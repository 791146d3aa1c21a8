// What a save does, seen through the calls it is given: the folder it flushes, the attributes it
// gives and takes away, the room it takes on the disk.
#include "safefile.h"
#include "test_support.h"

#include <cerrno>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace levelcore::test {
namespace {

class SafeFileTest : public LevelcoreTest {
protected:
    // A flush that notes which of the test's folders it was given and what the saved file held
    // at that moment, then flushes as fsync does, or fails as a disk would when `fails`.
    FileCalls notingFlush(const std::string& file, std::vector<std::string>& noted, bool fails) {
        FileCalls calls;
        calls.flushFolder = [this, file, &noted, fails](int fd) {
            noted.push_back(folderName(fd) + ", the file holding " +
                            (ReadFileBytes(file) == NewBytes ? "the new bytes" : "something else"));
            if (!fails) return ::fsync(fd);
            errno = EIO;
            return -1;
        };
        return calls;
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

    // Saves NewBytes through `calls` into the test folder's only file, expecting the file itself
    // written, its mode kept and its extended attributes exactly `attributes`.
    void expectWrittenInPlace(const std::string& file, const FileCalls& calls,
                              const Attributes& attributes) {
        struct stat before {};
        ASSERT_EQ(::stat(file.c_str(), &before), 0);
        EXPECT_TRUE(replaceFileContents(file, NewBytes, calls));
        EXPECT_EQ(ReadFileBytes(file), NewBytes);
        struct stat after {};
        ASSERT_EQ(::stat(file.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(attributesOf(file), attributes);
        EXPECT_EQ(filesIn(dir_.Path()), std::vector<std::string>{"t.cal"});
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

// The new file must take every attribute of the old one; where it cannot, the old file is
// written in place and keeps them all.
TEST_F(SafeFileTest, AFileWhoseAttributeTheNewFileCannotTakeIsWrittenInPlace) {
    struct Case {
        const char* what;
        const char* refused; // the attribute that the new file cannot be given
        int error;
    };
    const Case cases[] = {
        {"an access list that may not be set", AccessListAttribute, EPERM},
        {"a user attribute that the file system refuses", "user.note", ENOTSUP},
    };
    // The owning group and one named group may read, the named one write too.
    const Attributes attributes{{AccessListAttribute, accessList({{AccessTag::Owner, 6},
                                                                  {AccessTag::OwningGroup, 4},
                                                                  {AccessTag::NamedGroup, 6, 65534},
                                                                  {AccessTag::Mask, 6},
                                                                  {AccessTag::Others, 0}})},
                                {"user.note", "calibrated on the bench"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        emptyFolder();
        const std::string file = dir_.File("t.cal");
        WriteFileBytes(file, "old contents that are longer than the new ones");
        if (const std::string why = setAttributes(file, attributes); !why.empty())
            GTEST_SKIP() << why;
        FileCalls refusing;
        refusing.setAttribute = [&c](int fd, const char* name, const void* value, std::size_t size,
                                     int flags) {
            if (std::string(name) != c.refused) return ::fsetxattr(fd, name, value, size, flags);
            errno = c.error;
            return -1;
        };
        expectWrittenInPlace(file, refusing, attributes);
    }
}

// A new file that keeps an attribute the old one lacks has other rights: the old file is written
// in place instead, and keeps exactly its own.
TEST_F(SafeFileTest, AFileWhoseNewFileCannotLoseAnInheritedAccessListIsWrittenInPlace) {
    const std::string file = dir_.File("t.cal");
    WriteFileBytes(file, "old contents that are longer than the new ones");
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    // Every new file in the folder: the owning group and one named group may read and write.
    if (const std::string why = setAttributes(
            dir_.Path(),
            {{"system.posix_acl_default", accessList({{AccessTag::Owner, 6},
                                                      {AccessTag::OwningGroup, 6},
                                                      {AccessTag::NamedGroup, 6, 65534},
                                                      {AccessTag::Mask, 6},
                                                      {AccessTag::Others, 0}})}});
        !why.empty())
        GTEST_SKIP() << why;
    FileCalls refusing;
    refusing.removeAttribute = [](int, const char*) {
        errno = EPERM;
        return -1;
    };
    expectWrittenInPlace(file, refusing, Attributes{});
}

// The calls of a disk that cannot allocate ahead and on which the file may reach `end` bytes and
// no more: a write past it is cut short there, then refused for lack of room.
FileCalls diskWithoutAllocationEndingAt(off_t end) {
    FileCalls calls;
    calls.allocate = [](int, int, off_t, off_t) {
        errno = EOPNOTSUPP;
        return -1;
    };
    calls.write = [end](int fd, const void* bytes, std::size_t size) -> ssize_t {
        const off_t at = ::lseek(fd, 0, SEEK_CUR);
        if (at < 0) return -1;
        if (at >= end) {
            errno = ENOSPC;
            return -1;
        }
        return ::write(fd, bytes, std::min(size, static_cast<std::size_t>(end - at)));
    };
    return calls;
}

// Written in place on a file system that cannot allocate ahead, a save that does not fit leaves
// every byte as it was, and one that fits is made.
TEST_F(SafeFileTest, AFileWrittenInPlaceWithoutAllocationAheadIsKeptWholeOnAFullDisk) {
    const std::string old = "old contents, a few bytes only";
    const std::string contents(5000, 'n');
    struct Case {
        const char* what;
        off_t end; // the most the disk lets the file grow to
        bool saved;
    };
    const Case cases[] = {
        {"no room past the old end", static_cast<off_t>(old.size()), false},
        {"room for all but the last byte", static_cast<off_t>(contents.size()) - 1, false},
        {"room for exactly the new contents", static_cast<off_t>(contents.size()), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        emptyFolder();
        const std::string file = dir_.File("t.cal");
        WriteFileBytes(file, old);
        // A second name: the file is written in place.
        std::filesystem::create_hard_link(file, dir_.File("u.cal"));
        EXPECT_EQ(replaceFileContents(file, contents, diskWithoutAllocationEndingAt(c.end)),
                  c.saved);
        const auto held = [&](const std::string& name) {
            const std::string bytes = ReadFileBytes(dir_.File(name));
            return bytes == old ? "the old bytes"
                   : bytes == contents
                       ? "the new contents"
                       : "something else, " + std::to_string(bytes.size()) + " bytes";
        };
        const std::string expected = c.saved ? "the new contents" : "the old bytes";
        EXPECT_EQ(held("t.cal"), expected);
        EXPECT_EQ(held("u.cal"), expected);
        EXPECT_EQ(filesIn(dir_.Path()), (std::vector<std::string>{"t.cal", "u.cal"}));
    }
}

} // namespace
} // namespace levelcore::test
