#include "calformat.h"
#include "test_support.h"

#ifdef _WIN32
#include <windows.h>

#include <sddl.h>
#else
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>
#endif

namespace levelcore::test {
namespace {

// A loaded table in a compact form: {name}[mode]frequency:level0,level1,level255 ...
std::string describe(const CalTable& table) {
    std::string text;
    for (const auto& receiver : table.receivers) {
        text += "{" + receiver->receiverName + "}";
        for (const auto& mode : receiver->modes) {
            text += "[" + std::to_string(mode->modeId) + "]";
            for (const auto& e : mode->entries())
                text += std::to_string(e->frequency) + ":" + std::to_string(e->dbmTenths[0]) + "," +
                        std::to_string(e->dbmTenths[1]) + "," + std::to_string(e->dbmTenths[255]) +
                        " ";
        }
    }
    return text;
}

class CalFileTest : public LevelcoreTest {
protected:
    std::string describeText(const std::string& text) {
        const CALHandle h = loadText(text);
        return h < 0 ? "error " + std::to_string(h) : describe(table(h));
    }

    void put(CALHandle h, const char* receiver, int32_t mode, Frequency f, double dbm) {
        const auto levels = constantLevels(dbm);
        ASSERT_EQ(PutDBMs(h, receiver, mode, f, levels.data()), CAL_OK);
    }

    // A new table with one point.
    CALHandle pointTable() {
        const CALHandle h = newTable();
        put(h, "QV-K727", -1, 1, -1);
        return h;
    }
};

#ifdef _WIN32
// A path in the long-path form, which the wide file functions take past MAX_PATH.
std::wstring longForm(const std::string& path) {
    return L"\\\\?\\" + std::filesystem::absolute(path).wstring();
}

// The contents of a file named in the long-path form; empty when it cannot be read.
std::string readLongPath(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::string bytes(1 << 20, '\0');
    DWORD read = 0;
    ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(file);
    bytes.resize(read);
    return bytes;
}

void writeLongPath(const std::wstring& path, const std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}
#endif

// The test's own reading and writing of files whose path may be past MAX_PATH on Windows.
std::string readAnyPath(const std::string& path) {
#ifdef _WIN32
    return readLongPath(longForm(path));
#else
    return ReadFileBytes(path);
#endif
}

void writeAnyPath(const std::string& path, const std::string& bytes) {
#ifdef _WIN32
    writeLongPath(longForm(path), bytes);
#else
    WriteFileBytes(path, bytes);
#endif
}

// The number that tells a file apart from every other file of its disk: it changes when a save
// replaces the file with a new one, and stays when the save writes the file itself.
uint64_t fileIdentity(const std::string& path) {
#ifdef _WIN32
    HANDLE file = CreateFileW(longForm(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = file != INVALID_HANDLE_VALUE && GetFileInformationByHandle(file, &info);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    return known ? (uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow : 0;
#else
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
#endif
}

TEST_F(CalFileTest, ALongNameIsReplacedThroughAShortTemporaryName) {
    // "<name>.0.tmp" would be longer than the longest name a folder takes (255).
    const std::string path = dir_.File(std::string(246, 'n') + ".cal");
    writeAnyPath(path, "old");
    const uint64_t before = fileIdentity(path);
    ASSERT_NE(before, 0u);
    const CALHandle h = pointTable();
    ASSERT_EQ(SaveCALFile(h, path.c_str()), CAL_OK);
    EXPECT_EQ(readAnyPath(path), formatCAL(table(h)));
    EXPECT_NE(fileIdentity(path), before) << "the file was written in place";
    EXPECT_EQ(filesIn(dir_.Path()).size(), 1u);
}

TEST_F(CalFileTest, WritesTheExactBytes) {
    const CALHandle h = newTable();
    auto levels = constantLevels(0);
    for (int i = 0; i < CAL_LEVEL_COUNT; ++i)
        levels[i] = -0.5 * i;
    ASSERT_EQ(PutDBMs(h, "QV-K727", -1, 7000000, levels.data()), CAL_OK);
    for (int32_t mode = 0; mode <= 7; ++mode)
        put(h, "QV-K727", mode, 0, -73.3);
    put(h, "Other", 200, 5, -1);

    std::string levelsText;
    for (int i = 0; i < CAL_LEVEL_COUNT; ++i)
        levelsText += i == 0 ? " 0" : " -" + std::to_string(5 * i);
    std::string expected = "{QV-K727 receiver}\r\n[DEFAULT]\r\n.7000000 0" + levelsText + " \r\n";
    for (std::size_t mode = 1; mode <= 8; ++mode)
        expected += "[" + std::string(CALModeNames[mode]) + "]\r\n" + frequencyLine(0, -733);
    expected += "{Other receiver}\r\n[Mode 200]\r\n" + frequencyLine(5, -10);

    const std::string path = dir_.File("out.cal");
    ASSERT_EQ(SaveCALFile(h, path.c_str()), CAL_OK);
    EXPECT_EQ(ReadFileBytes(path), expected);
}

TEST_F(CalFileTest, SaveChecksHandleThenFileName) {
    EXPECT_EQ(SaveCALFile(0, nullptr), CAL_ERR_HANDLE);
    EXPECT_EQ(SaveCALFile(newTable(), nullptr), CAL_ERR_FILE_NAME);
}

TEST_F(CalFileTest, SavedTableLoadsBackUnchanged) {
    const CALHandle h = newTable();
    for (const char* receiver : {"QV-K727", "QV-K720"})
        for (int32_t mode = -1; mode <= 7; ++mode)
            for (Frequency f : {Frequency{0}, Frequency{7000000}, Frequency{1} << 40})
                put(h, receiver, mode, f + mode + 1, -0.7 * (mode + 2));
    const std::string path = dir_.File("round.cal");
    ASSERT_EQ(SaveCALFile(h, path.c_str()), CAL_OK);
    const CALHandle loaded = LoadCALFile(path.c_str());
    ASSERT_GE(loaded, 0);
    EXPECT_EQ(describe(table(loaded)), describe(table(h)));
    EXPECT_EQ(formatCAL(table(loaded)), ReadFileBytes(path));
}

TEST_F(CalFileTest, ReceiverNamesComeBackAsSevenCharacters) {
    const CALHandle h = newTable();
    put(h, "ABCDE", -1, 1, -1);
    put(h, "ABCDEFGHI", -1, 1, -1);
    const std::string path = dir_.File("names.cal");
    ASSERT_EQ(SaveCALFile(h, path.c_str()), CAL_OK);
    const CALHandle loaded = LoadCALFile(path.c_str());
    ASSERT_GE(loaded, 0);
    EXPECT_EQ(table(loaded).receivers.at(0)->receiverName, "ABCDE r");
    EXPECT_EQ(table(loaded).receivers.at(1)->receiverName, "ABCDEFG");
}

TEST_F(CalFileTest, NamesEndingWithTheLineEndComeBackUnchanged) {
    // "{A\r" and "{B" followed by the line end: the names keep the line end, and the CR of A.
    const CALHandle h = loadText("{A\r\r\n{B\n");
    ASSERT_GE(h, 0);
    const std::string path = dir_.File("names.cal");
    ASSERT_EQ(SaveCALFile(h, path.c_str()), CAL_OK);
    EXPECT_EQ(ReadFileBytes(path), "{A\r\r\n receiver}\r\n{B\r\n receiver}\r\n");
    const CALHandle loaded = LoadCALFile(path.c_str());
    ASSERT_GE(loaded, 0);
    EXPECT_EQ(describe(table(loaded)), "{A\r\n}{B\n}");
}

TEST_F(CalFileTest, ModesWithoutANameAreSkippedWithTheirPointsOnReload) {
    const CALHandle h = newTable();
    put(h, "QV-K727", -1, 100, -1);
    put(h, "QV-K727", 8, 200, -2);
    put(h, "QV-K727", 255, 300, -3);
    put(h, "QV-K720", 4, 400, -4);
    const std::string path = dir_.File("modes.cal");
    ASSERT_EQ(SaveCALFile(h, path.c_str()), CAL_OK);
    const CALHandle loaded = LoadCALFile(path.c_str());
    ASSERT_GE(loaded, 0);
    EXPECT_EQ(describe(table(loaded)), "{QV-K727}[-1]100:-10,-10,-10 {QV-K720}[4]400:-40,-40,-40 ");
}

TEST_F(CalFileTest, ReaderTolerance) {
    const std::string dflt = "[DEFAULT]\r\n";
    const std::string point = ".7000000 0 -1 -2 \r\n";
    const std::pair<std::string, std::string> cases[] = {
        {"", "error -9"},
        {"[DEFAULT]\r\n" + point, "error -9"},
        {"{QV-K727 receiver}\r\n", "{QV-K727}"},
        {"{QV-K727 receiver}", "{QV-K727}"},
        // Comments, blank and short lines, and lines before the first receiver are skipped.
        {"# table\r\n" + dflt + point + "\r\n{QV-K727 receiver}\r\n;x\r\n" + dflt + "\r\n" + point,
         "{QV-K727}[-1]7000000:-1,-2,0 "},
        {"{}\r\n{\r\n", "{}"},
        // LF alone, and a last line without line end.
        {"{QV-K727 receiver}\n[DEFAULT]\n.7000000 0 -1 -2", "{QV-K727}[-1]7000000:-1,-2,0 "},
        // Names without closing brace keep the line end; a lone CR is an ordinary character.
        {"{QV-K727\r\n{AB\r\n{A\rB receiver}\r\n", "{QV-K727}{AB\n}{A\rB rec}"},
        // Mode names: letter case aside; a blank before the name, a missing bracket or an
        // unknown name give no mode, and the points under it are skipped.
        {"{R receiver}\r\n[lsb - lower side band]\r\n" + point, "{R recei}[4]7000000:-1,-2,0 "},
        {"{R}\r\n[ DEFAULT]\r\n" + point + "[DEFAULT\r\n" + point + "[AM]\r\n" + point, "{R}"},
        {"{R}\r\n[DEFAULT]\r\n.1 0\r\n[FOO]\r\n.2 0\r\n[CW - Continuous Wave]\r\n.3 0\r\n",
         "{R}[-1]1:0,0,0 [0]3:0,0,0 "},
        // A point after a receiver line and before that receiver's first mode belongs nowhere.
        {"{A}\r\n[DEFAULT]\r\n.1 0\r\n{B}\r\n.2 0\r\n[DEFAULT]\r\n.3 0\r\n",
         "{A}[-1]1:0,0,0 {B}[-1]3:0,0,0 "},
        // Duplicates stay.
        {"{R}\r\n{R}\r\n[DEFAULT]\r\n.1 0\r\n[DEFAULT]\r\n.1 0\r\n.1 0\r\n",
         "{R}{R}[-1]1:0,0,0 [-1]1:0,0,0 1:0,0,0 "},
        // Token parser: odd characters count as digits (a tab too), a minus sign drops what
        // precedes it, the line end belongs to the token it ends, values wrap around, missing
        // tokens are 0.
        {"{R}\n[DEFAULT]\n.18446744073709551617 0 1-5 12x \n", "{R}[-1]1:-5,192,0 "},
        {"{R}\n[DEFAULT]\n.5 0 4294967297 7\n", "{R}[-1]5:1,32,0 "},
        {"{R}\n[DEFAULT]\n.5\t0  -3   \n", "{R}[-1]110:-38,0,0 "},
        {"{R}\n[DEFAULT]\n.- \n.--7 x 9 \n", "{R}[-1]0:0,0,0 -7:9,-38,0 "},
        // The text of a line ends at a NUL byte.
        {std::string("{QV\0K727 receiver}\n", 20), "{QV}"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(describeText(text), expected) << text;
}

TEST_F(CalFileTest, LinesAreReadInPiecesOf2999Characters) {
    // A piece ends after 2,999 characters; the rest of the line is read as a line of its own.
    const std::string head = "{R}\r\n[DEFAULT]\r\n#";
    const std::pair<std::size_t, std::string> cases[] = {
        {2998, "{R}[-1]5:-7,-38,0 "}, // ".5 0 -7" begins the second piece
        {2997, "{R}[-1]"},            // the "." ends the first piece
        {2999, "{R}[-1]"},            // the second piece begins with "x"
    };
    for (const auto& [filler, expected] : cases) {
        for (const char* lineEnd : {"\n", "\r\n"})
            EXPECT_EQ(describeText(head + std::string(filler, 'x') + ".5 0 -7 " + lineEnd),
                      expected)
                << filler << " " << (lineEnd[0] == '\r' ? "CR LF" : "LF");
    }
}

TEST_F(CalFileTest, LoadErrors) {
    EXPECT_EQ(LoadCALFile(dir_.File("missing.cal").c_str()), CAL_ERR_FILE_NOT_FOUND);
    WriteFileBytes(dir_.File("empty.cal"), "");
    EXPECT_EQ(LoadCALFile(dir_.File("empty.cal").c_str()), CAL_ERR_LOAD);
    // Nothing is left behind: the next table takes the first handle.
    EXPECT_EQ(newTable(), 0);
}

TEST_F(CalFileTest, EmptyTableSavesAsAnEmptyFileThatDoesNotLoad) {
    const std::string path = dir_.File("empty.cal");
    ASSERT_EQ(SaveCALFile(newTable(), path.c_str()), CAL_OK);
    EXPECT_EQ(ReadFileBytes(path), "");
    EXPECT_EQ(LoadCALFile(path.c_str()), CAL_ERR_LOAD);
}

TEST_F(CalFileTest, SaveReplacesTheFileAndLeavesNoTemporaryFile) {
    const std::string path = dir_.File("t.cal");
    WriteFileBytes(path, "old contents that are longer than the new ones");
    WriteFileBytes(path + ".0.tmp", "someone else's file");
    const CALHandle h = newTable();
    put(h, "QV-K727", -1, 1, -1);
    ASSERT_EQ(SaveCALFile(h, path.c_str()), CAL_OK);
    EXPECT_EQ(ReadFileBytes(path), formatCAL(table(h)));
    EXPECT_EQ(ReadFileBytes(path + ".0.tmp"), "someone else's file");
    EXPECT_EQ(filesIn(dir_.Path()), (std::vector<std::string>{"t.cal", "t.cal.0.tmp"}));
}

TEST_F(CalFileTest, SaveIntoAMissingFolderFails) {
    const std::string path = dir_.File("no-such-folder/t.cal");
    EXPECT_EQ(SaveCALFile(newTable(), path.c_str()), CAL_ERR_SAVE);
    EXPECT_EQ(filesIn(dir_.Path()), std::vector<std::string>{});
}

TEST_F(CalFileTest, SaveOverAHardLinkWritesTheFileOfBothNames) {
    const std::string path = dir_.File("a.cal");
    const std::string other = dir_.File("b.cal");
    WriteFileBytes(path, "old contents that are longer than the new ones");
    std::filesystem::create_hard_link(path, other);
    const CALHandle h = pointTable();
    ASSERT_EQ(SaveCALFile(h, path.c_str()), CAL_OK);
    EXPECT_EQ(ReadFileBytes(other), formatCAL(table(h)));
    EXPECT_TRUE(std::filesystem::equivalent(path, other));
    EXPECT_EQ(filesIn(dir_.Path()), (std::vector<std::string>{"a.cal", "b.cal"}));
}

#ifdef _WIN32

TEST_F(CalFileTest, FailedReplaceKeepsTheOldFile) {
    const std::string path = dir_.File("t.cal");
    WriteFileBytes(path, "old");
    const CALHandle h = newTable();
    put(h, "QV-K727", -1, 1, -1);
    // Held open without sharing by another program: it cannot be replaced.
    HANDLE holder = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_EQ(SaveCALFile(h, path.c_str()), CAL_ERR_SAVE);
    CloseHandle(holder);
    EXPECT_EQ(ReadFileBytes(path), "old");
    EXPECT_EQ(filesIn(dir_.Path()), std::vector<std::string>{"t.cal"});
}

TEST_F(CalFileTest, FileHeldOpenWithSharingIsWrittenInPlace) {
    const std::string path = dir_.File("t.cal");
    WriteFileBytes(path, "old contents that are longer than the new ones");
    const CALHandle h = pointTable();
    // Another program reads and writes the file and lets others do so, but not delete it: it
    // cannot be replaced, but it can be written.
    HANDLE holder =
        CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_EQ(SaveCALFile(h, path.c_str()), CAL_OK);
    CloseHandle(holder);
    EXPECT_EQ(ReadFileBytes(path), formatCAL(table(h)));
    EXPECT_EQ(filesIn(dir_.Path()), std::vector<std::string>{"t.cal"});
}

// The access list of a file in the security descriptor language; empty when it cannot be read.
std::string accessList(const std::string& path) {
    DWORD size = 0;
    GetFileSecurityA(path.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &size);
    std::vector<BYTE> descriptor(size);
    char* text = nullptr;
    if (!GetFileSecurityA(path.c_str(), DACL_SECURITY_INFORMATION, descriptor.data(), size,
                          &size) ||
        !ConvertSecurityDescriptorToStringSecurityDescriptorA(
            descriptor.data(), SDDL_REVISION_1, DACL_SECURITY_INFORMATION, &text, nullptr))
        return {};
    std::string list = text;
    LocalFree(text);
    return list;
}

TEST_F(CalFileTest, ReplacedFileKeepsItsAttributesAndAccessList) {
    const std::string path = dir_.File("t.cal");
    WriteFileBytes(path, "old");
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    // Only the file's own list, nothing from the folder: everyone may do all, anonymous users read.
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorA(
        "D:P(A;;FA;;;WD)(A;;FR;;;AN)", SDDL_REVISION_1, &descriptor, nullptr));
    ASSERT_TRUE(SetFileSecurityA(path.c_str(), DACL_SECURITY_INFORMATION, descriptor));
    LocalFree(descriptor);
    const std::string list = accessList(path);
    ASSERT_NE(list, "");

    const CALHandle h = pointTable();
    ASSERT_EQ(SaveCALFile(h, path.c_str()), CAL_OK);
    EXPECT_EQ(ReadFileBytes(path), formatCAL(table(h)));
    EXPECT_EQ(GetFileAttributesA(path.c_str()),
              DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE});
    EXPECT_EQ(accessList(path), list);
    EXPECT_EQ(filesIn(dir_.Path()), std::vector<std::string>{"t.cal"});
}

TEST_F(CalFileTest, APathPastMaxPathIsSavedReplacedAndLoaded) {
    // Three folders of 60 characters in the test's folder: the file's path is past MAX_PATH.
    std::wstring wide = longForm(dir_.Path().string());
    std::string path = dir_.Path().string();
    std::vector<std::wstring> folders;
    for (int i = 0; i < 3; ++i) {
        wide += L"\\" + std::wstring(60, static_cast<wchar_t>(L'a' + i));
        path += "\\" + std::string(60, static_cast<char>('a' + i));
        ASSERT_TRUE(CreateDirectoryW(wide.c_str(), nullptr));
        folders.push_back(wide);
    }
    path += "\\t.cal";
    wide += L"\\t.cal";
    ASSERT_GT(path.size(), std::size_t{MAX_PATH});

    const CALHandle first = pointTable();
    EXPECT_EQ(SaveCALFile(first, path.c_str()), CAL_OK);
    EXPECT_EQ(readLongPath(wide), formatCAL(table(first)));
    const CALHandle second = newTable();
    put(second, "QV-K720", 4, 7000000, -20);
    EXPECT_EQ(SaveCALFile(second, path.c_str()), CAL_OK);
    EXPECT_EQ(readLongPath(wide), formatCAL(table(second)));
    const CALHandle loaded = LoadCALFile(path.c_str());
    ASSERT_GE(loaded, 0);
    EXPECT_EQ(formatCAL(table(loaded)), formatCAL(table(second)));

    // Only the file: no temporary beside it. Then everything goes, deepest first.
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((folders.back() + L"\\*.*").c_str(), &found);
    std::vector<std::wstring> names;
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (found.cFileName[0] != L'.') names.push_back(found.cFileName);
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    EXPECT_EQ(names, std::vector<std::wstring>{L"t.cal"});
    DeleteFileW(wide.c_str());
    for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder)
        RemoveDirectoryW(folder->c_str());
}

TEST_F(CalFileTest, SaveToTheNullDeviceSucceeds) {
    EXPECT_EQ(SaveCALFile(pointTable(), "NUL"), CAL_OK);
}

TEST_F(CalFileTest, SaveThroughASymbolicLinkSavesTheFileItLeadsTo) {
    const std::string real = dir_.File("real.cal");
    const std::string link = dir_.File("link.cal");
    WriteFileBytes(real, "old");
    // Making links may need a privilege, and some systems report success without making one.
    CreateSymbolicLinkA(link.c_str(), real.c_str(), 0);
    const DWORD attributes = GetFileAttributesA(link.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        GTEST_SKIP() << "no symbolic link can be made here";
    const CALHandle h = pointTable();
    ASSERT_EQ(SaveCALFile(h, link.c_str()), CAL_OK);
    EXPECT_EQ(ReadFileBytes(real), formatCAL(table(h)));
    EXPECT_TRUE(GetFileAttributesA(link.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT);
    EXPECT_EQ(filesIn(dir_.Path()), (std::vector<std::string>{"link.cal", "real.cal"}));
}

TEST_F(CalFileTest, ReadOnlyFileIsNotReplaced) {
    const std::string path = dir_.File("t.cal");
    WriteFileBytes(path, "old");
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    const CALHandle h = newTable();
    put(h, "QV-K727", -1, 1, -1);
    EXPECT_EQ(SaveCALFile(h, path.c_str()), CAL_ERR_SAVE);
    EXPECT_EQ(ReadFileBytes(path), "old");
    EXPECT_EQ(filesIn(dir_.Path()), std::vector<std::string>{"t.cal"});
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

#else

TEST_F(CalFileTest, ReadErrorGivesLoadErrorAndLeavesNothing) {
    // A folder opens for reading but cannot be read.
    EXPECT_EQ(LoadCALFile(dir_.Path().string().c_str()), CAL_ERR_LOAD);
    EXPECT_EQ(newTable(), 0);
}

// What a save did, as seen from outside: its result, whether the file kept its old bytes (and
// every other name of it too) and the files left in its folder.
std::string saveOutcome(CALHandle h, const std::string& path, const std::string& old,
                        const std::vector<std::string>& otherNames) {
    const int32_t result = SaveCALFile(h, path.c_str());
    bool kept = ReadFileBytes(path) == old;
    for (const std::string& name : otherNames)
        kept = kept && ReadFileBytes(name) == old;
    std::string files;
    for (const std::string& name : filesIn(std::filesystem::path(path).parent_path()))
        files += " " + (name.size() > 20 ? std::to_string(name.size()) + " characters" : name);
    return "result " + std::to_string(result) + (kept ? ", kept" : ", changed") + ", files" + files;
}

// Runs `body` in a child process, which may change its limits and mounts without touching this
// one; returns what the child wrote to its output, or how it ended when it did not exit.
std::string inChild(const std::function<std::string()>& body) {
    int channel[2];
    if (pipe(channel) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        // As most programs have it: a write past the size limit ends the process.
        std::signal(SIGXFSZ, SIG_DFL);
        const std::string text = body();
        const ssize_t written = write(channel[1], text.data(), text.size());
        _exit(written == static_cast<ssize_t>(text.size()) ? 0 : 1);
    }
    close(channel[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status))
        return std::string("the child was killed by ") + strsignal(WTERMSIG(status));
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : "the child failed: " + text;
}

// A table far larger than the old file: 100 points, about 140 KB.
CALHandle largeTable() {
    const CALHandle h = LoadCALFile(nullptr);
    const auto levels = constantLevels(-50);
    for (Frequency f = 0; f < 100; ++f)
        PutDBMs(h, "QV-K727", -1, f, levels.data());
    return h;
}

const std::string OldFile = "{QV-K727 receiver}\r\n[DEFAULT]\r\n" + frequencyLine(1, -5);

// The child runs with SIGXFSZ at its default action: a write past the limit would end it.
TEST_F(CalFileTest, ASaveUnderASizeLimitFailsPastItAndLeavesTheFileAsItWas) {
    struct Case {
        const char* what;
        std::string name;      // empty: no file there before the save
        std::string otherName; // a hard link to it, when not empty
        rlim_t limit;          // the largest file the process may write, in bytes
        std::string expected;
        rlim_t hardLimit = 0; // the limit the process may raise its own to; 0: `limit`
    };
    const CALHandle h = largeTable();
    const rlim_t size = formatCAL(table(h)).size();
    const std::string longName = std::string(246, 'n') + ".cal";
    // Files of at most 4,096 bytes: the table needs far more.
    const Case cases[] = {
        {"a plain file", "t.cal", "", 4096, "result -5, kept, files t.cal"},
        {"a name near the longest", longName, "", 4096, "result -5, kept, files 250 characters"},
        {"a file with two names", "a.cal", "b.cal", 4096, "result -5, kept, files a.cal b.cal"},
        {"no file yet", "", "", 4096, "result -5, kept, files"},
        {"a limit one byte short", "t.cal", "", size - 1, "result -5, kept, files t.cal"},
        {"a limit of exactly the table", "t.cal", "", size, "result -1, changed, files t.cal"},
        {"a file with two names, a limit of exactly the table", "a.cal", "b.cal", size,
         "result -1, changed, files a.cal b.cal"},
        // The limit in force is the soft one: the signal comes past it, whatever the hard one.
        {"a soft limit below an unlimited hard one", "t.cal", "", 4096,
         "result -5, kept, files t.cal", RLIM_INFINITY},
        {"a soft limit below a hard one that the table fits", "t.cal", "", 4096,
         "result -5, kept, files t.cal", size},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        emptyFolder();
        const std::string path = dir_.File(c.name.empty() ? "t.cal" : c.name);
        const std::string old = c.name.empty() ? "" : OldFile;
        if (!c.name.empty()) WriteFileBytes(path, old);
        std::vector<std::string> others;
        if (!c.otherName.empty()) {
            others.push_back(dir_.File(c.otherName));
            std::filesystem::create_hard_link(path, others.back());
        }
        EXPECT_EQ(inChild([&] {
                      const rlimit limit{c.limit, c.hardLimit == 0 ? c.limit : c.hardLimit};
                      setrlimit(RLIMIT_FSIZE, &limit);
                      return saveOutcome(h, path, old, others);
                  }),
                  c.expected);
    }
}

// Mounts a small file system (256 KB, 16 files) at `disk`, seen only by this process: tmpfs,
// which allocates ahead, or ext2, which cannot, on an image at `image`, emptied of its
// lost+found. Empty, or why it cannot.
std::string mountSmallDisk(const std::string& kind, const std::string& disk,
                           const std::string& image) {
    std::filesystem::create_directory(disk);
    if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("no mount namespace of its own (") + std::strerror(errno) + ")";
    if (kind == "tmpfs") {
        if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k,nr_inodes=16") == 0) return {};
        return std::string("no tmpfs can be mounted here (") + std::strerror(errno) + ")";
    }
    const std::string make = "truncate -s 256k '" + image + "' && mkfs.ext2 -q -F -N 16 '" + image +
                             "' && mount -t ext2 -o loop '" + image + "' '" + disk +
                             "' 2>/dev/null && rmdir '" + disk + "/lost+found'";
    return std::system(make.c_str()) == 0 ? "" : "no ext2 image can be made and mounted here";
}

TEST_F(CalFileTest, AFailedSaveOnAFullDiskLeavesTheFileAsItWas) {
    struct Case {
        const char* what;
        bool filesLeft;        // whether a new file can still be made
        std::string otherName; // a hard link to the file, when not empty
        off_t room = 0;        // bytes left free on the disk, fewer than the new contents need
    };
    // Twenty points, about 26 KB: a file of many blocks, some of which a save in place rewrites.
    std::string old = "{QV-K727 receiver}\r\n[DEFAULT]\r\n";
    for (Frequency f = 1; f <= 20; ++f)
        old += frequencyLine(f, -5);
    const Case cases[] = {
        {"no room for a new file", false, ""},
        {"a new file but no room for its contents", true, ""},
        {"a file with two names", true, "u.cal"},
        {"a file with two names, some room left", true, "u.cal", 40960},
    };
    const CALHandle h = largeTable();
    std::string skipped;
    for (const char* kind : {"tmpfs", "ext2"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind) + ": " + c.what);
            const std::string outcome = inChild([&]() -> std::string {
                const std::string disk = dir_.File("disk");
                if (const std::string why = mountSmallDisk(kind, disk, dir_.File("disk.img"));
                    !why.empty())
                    return "skip: " + why;
                const std::string path = disk + "/t.cal";
                WriteFileBytes(path, old);
                std::vector<std::string> others;
                if (!c.otherName.empty()) {
                    others.push_back(disk + "/" + c.otherName);
                    std::filesystem::create_hard_link(path, others.back());
                }
                // Every block taken but `room`, and every file too where none is to be left (the
                // empty files in a folder of their own).
                const std::string full = disk + "/full";
                std::filesystem::create_directory(full);
                const std::string fillName = disk + "/fill";
                const int fill = open(fillName.c_str(), O_WRONLY | O_CREAT, 0600);
                const std::string block(4096, 'x');
                while (write(fill, block.data(), block.size()) > 0) {
                }
                close(fill);
                const auto filled = static_cast<off_t>(std::filesystem::file_size(fillName));
                if (truncate(fillName.c_str(), std::max<off_t>(0, filled - c.room)) != 0)
                    return std::string("the disk's room cannot be given back");
                for (int n = 0; !c.filesLeft; ++n) {
                    const int fd = open((full + "/" + std::to_string(n)).c_str(),
                                        O_WRONLY | O_CREAT | O_EXCL, 0600);
                    if (fd < 0) break;
                    close(fd);
                }
                const std::string failed = saveOutcome(h, path, old, others);
                std::filesystem::remove(fillName);
                return failed + "; with room: " + saveOutcome(h, path, old, others);
            });
            if (outcome.rfind("skip:", 0) == 0) {
                skipped += std::string(" ") + kind + ", " + c.what + ": " + outcome + ";";
                continue;
            }
            // Kept whole; once the disk has room again, the same save succeeds.
            const std::string names = " t.cal" + (c.otherName.empty() ? "" : " " + c.otherName);
            EXPECT_EQ(outcome, "result -5, kept, files fill full" + names +
                                   "; with room: result -1, changed, files full" + names);
        }
    }
    if (!skipped.empty()) GTEST_SKIP() << "not run:" << skipped;
}

TEST_F(CalFileTest, WriteProtectedFileIsNotReplaced) {
    using std::filesystem::perms;
    const std::string path = dir_.File("t.cal");
    WriteFileBytes(path, "old");
    std::filesystem::permissions(path, perms::owner_read | perms::group_read | perms::others_read);
    // The folder lets anyone make and rename files: only the file's own protection may refuse.
    std::filesystem::permissions(dir_.Path(), perms::all);
    const CALHandle h = newTable();
    put(h, "QV-K727", -1, 1, -1);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The superuser may write any file: the save is made as an ordinary user.
        if (geteuid() == 0 && setuid(65534) != 0) _exit(2);
        _exit(SaveCALFile(h, path.c_str()) == CAL_ERR_SAVE ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "SaveCALFile replaced a write-protected file";
    EXPECT_EQ(ReadFileBytes(path), "old");
    EXPECT_EQ(filesIn(dir_.Path()), std::vector<std::string>{"t.cal"});
}

TEST_F(CalFileTest, ReplacedFileKeepsItsOwnerAndAccessRights) {
    using std::filesystem::perms;
    const std::string path = dir_.File("t.cal");
    WriteFileBytes(path, "old");
    // Only the superuser may give a file to another user: otherwise the owner stays ours.
    const uid_t owner = geteuid() == 0 ? 65534 : geteuid();
    const gid_t group = geteuid() == 0 ? 65534 : getegid();
    ASSERT_EQ(chown(path.c_str(), owner, group), 0);
    std::filesystem::permissions(path, perms::owner_read | perms::owner_write | perms::group_read);
    ASSERT_EQ(SaveCALFile(newTable(), path.c_str()), CAL_OK);
    EXPECT_EQ(ReadFileBytes(path), "");
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(status.st_uid, owner);
    EXPECT_EQ(status.st_gid, group);
    EXPECT_EQ(filesIn(dir_.Path()), std::vector<std::string>{"t.cal"});
}

// A user other than the superuser who runs the tests in CI (nobody), named in an access list,
// and its group.
constexpr uid_t OtherUser = 65534;
constexpr gid_t OtherGroup = 65534;

// The owner and the other user may read and write, the owning group only read: the mask lets the
// other user write, and the mode's group bits show the mask (rw-), not the group's rights (r--).
const std::string OtherUserMayWrite = accessList({{AccessTag::Owner, 6},
                                                  {AccessTag::NamedUser, 6, OtherUser},
                                                  {AccessTag::OwningGroup, 4},
                                                  {AccessTag::Mask, 6},
                                                  {AccessTag::Others, 0}});

mode_t modeOf(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

TEST_F(CalFileTest, AReplacedFileKeepsItsAccessListAndAttributes) {
    struct Case {
        const char* what;
        Attributes attributes;
        mode_t mode; // before the save and after it
    };
    const Case cases[] = {
        {"an access list with a named user and a mask",
         {{AccessListAttribute, OtherUserMayWrite}},
         0660},
        {"a user attribute", {{"user.note", "calibrated on the bench"}}, 0640},
        {"both",
         {{AccessListAttribute, OtherUserMayWrite}, {"user.note", "calibrated on the bench"}},
         0660},
        {"neither", {}, 0640},
        // Such as a security label; setting one needs the administrator's privilege.
        {"a security attribute", {{"security.levelcore-test", "bench label"}}, 0640},
    };
    const CALHandle h = pointTable();
    std::string skipped;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        emptyFolder();
        const std::string path = dir_.File("t.cal");
        WriteFileBytes(path, "old");
        ASSERT_EQ(chmod(path.c_str(), 0640), 0);
        if (const std::string why = setAttributes(path, c.attributes); !why.empty()) {
            skipped += std::string(" ") + c.what + ": " + why + ";";
            continue;
        }
        const Attributes before = attributesOf(path);
        ASSERT_EQ(modeOf(path), c.mode);
        const uint64_t identity = fileIdentity(path);
        ASSERT_EQ(SaveCALFile(h, path.c_str()), CAL_OK);
        EXPECT_EQ(ReadFileBytes(path), formatCAL(table(h)));
        EXPECT_NE(fileIdentity(path), identity) << "the file was written in place";
        EXPECT_EQ(attributesOf(path), before);
        EXPECT_EQ(modeOf(path), c.mode);
        EXPECT_EQ(filesIn(dir_.Path()), std::vector<std::string>{"t.cal"});
    }
    if (!skipped.empty()) GTEST_SKIP() << "not run:" << skipped;
}

TEST_F(CalFileTest, TheUserThatTheAccessListLetsWriteStillSavesAfterTheOwner) {
    if (geteuid() != 0) GTEST_SKIP() << "needs the superuser, to save as another user";
    using std::filesystem::perms;
    const std::string path = dir_.File("t.cal");
    WriteFileBytes(path, "old");
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    if (const std::string why = setAttributes(path, {{AccessListAttribute, OtherUserMayWrite}});
        !why.empty())
        GTEST_SKIP() << why;
    // The other user reaches the file but may make no file beside it.
    std::filesystem::permissions(dir_.Path(), perms::owner_all | perms::group_read |
                                                  perms::group_exec | perms::others_read |
                                                  perms::others_exec);
    ASSERT_EQ(SaveCALFile(pointTable(), path.c_str()), CAL_OK);
    const CALHandle other = newTable();
    put(other, "QV-K720", 2, 7000000, -70);
    EXPECT_EQ(inChild([&] {
                  // Of none of the superuser's groups, which the owning group is.
                  if (setgroups(0, nullptr) != 0 || setgid(OtherGroup) != 0 ||
                      setuid(OtherUser) != 0)
                      return std::string("no switch to the other user");
                  return "result " + std::to_string(SaveCALFile(other, path.c_str()));
              }),
              "result -1");
    EXPECT_EQ(ReadFileBytes(path), formatCAL(table(other)));
    EXPECT_EQ(attributesOf(path), (Attributes{{AccessListAttribute, OtherUserMayWrite}}));
    EXPECT_EQ(modeOf(path), 0660u);
}

// What the other user finds when it opens the file for reading.
std::string readingAsTheOtherUser(const std::string& path) {
    return inChild([&] {
        if (setgroups(0, nullptr) != 0 || setgid(OtherGroup) != 0 || setuid(OtherUser) != 0)
            return std::string("no switch to the other user");
        const int fd = open(path.c_str(), O_RDONLY);
        if (fd < 0) return std::string("not readable");
        close(fd);
        return std::string("readable");
    });
}

// A new file in the folder inherits its default access list; the saved file must not.
TEST_F(CalFileTest, ASaveInAFolderWithADefaultAccessListKeepsTheFilesOwnRights) {
    struct Case {
        const char* what;
        Attributes attributes; // the file's own, before the save and after it
    };
    // Every new file in the folder: the other user may read and write, the owning group read.
    const std::string otherUserMayWriteNewFiles = accessList({{AccessTag::Owner, 7},
                                                              {AccessTag::NamedUser, 6, OtherUser},
                                                              {AccessTag::OwningGroup, 5},
                                                              {AccessTag::Mask, 7},
                                                              {AccessTag::Others, 0}});
    const Case cases[] = {
        {"a file without an access list", {}},
        {"a file with an access list of its own, the other user named without rights",
         {{AccessListAttribute, accessList({{AccessTag::Owner, 6},
                                            {AccessTag::NamedUser, 0, OtherUser},
                                            {AccessTag::OwningGroup, 4},
                                            {AccessTag::Mask, 4},
                                            {AccessTag::Others, 0}})}}},
    };
    const CALHandle h = pointTable();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        emptyFolder();
        ASSERT_EQ(chmod(dir_.Path().c_str(), 0755), 0);
        const std::string path = dir_.File("t.cal");
        // Made before the folder got its default list, as a file moved in would be.
        WriteFileBytes(path, "old");
        ASSERT_EQ(chmod(path.c_str(), 0640), 0);
        if (const std::string why = setAttributes(path, c.attributes); !why.empty())
            GTEST_SKIP() << why;
        if (const std::string why = setAttributes(
                dir_.Path(), {{"system.posix_acl_default", otherUserMayWriteNewFiles}});
            !why.empty())
            GTEST_SKIP() << why;
        const uint64_t identity = fileIdentity(path);
        ASSERT_EQ(SaveCALFile(h, path.c_str()), CAL_OK);
        EXPECT_EQ(ReadFileBytes(path), formatCAL(table(h)));
        EXPECT_NE(fileIdentity(path), identity) << "the file was written in place";
        EXPECT_EQ(attributesOf(path), c.attributes);
        EXPECT_EQ(modeOf(path), 0640u);
        if (geteuid() == 0) {
            EXPECT_EQ(readingAsTheOtherUser(path), "not readable");
        }
        EXPECT_EQ(filesIn(dir_.Path()), std::vector<std::string>{"t.cal"});
    }
}

TEST_F(CalFileTest, AFileThatCannotBeGivenItsOwnerAgainIsWrittenInPlace) {
    if (geteuid() != 0) GTEST_SKIP() << "needs a file of another user, made as the superuser";
    using std::filesystem::perms;
    const std::string path = dir_.File("t.cal");
    WriteFileBytes(path, "old contents that are longer than the new ones");
    // The superuser's file, which anyone may write, in a folder where anyone may make files.
    std::filesystem::permissions(path, perms::owner_read | perms::owner_write | perms::group_read |
                                           perms::group_write | perms::others_read |
                                           perms::others_write);
    std::filesystem::permissions(dir_.Path(), perms::all);
    const CALHandle h = pointTable();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (setuid(65534) != 0) _exit(2);
        _exit(SaveCALFile(h, path.c_str()) == CAL_OK ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadFileBytes(path), formatCAL(table(h)));
    struct stat after {};
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, 0u);
    EXPECT_EQ(after.st_mode & 07777, 0666u);
    EXPECT_EQ(filesIn(dir_.Path()), std::vector<std::string>{"t.cal"});
}

TEST_F(CalFileTest, SaveThroughSymbolicLinksSavesTheFileTheyLeadTo) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links; // name, where it leads
        std::string saved;                                      // the name given to the save
        std::string real;                                       // the file that gets the table
    };
    const std::string absolute = dir_.File("abs/real.cal");
    const Case cases[] = {
        {"a link beside its file", {{"link.cal", "real.cal"}}, "link.cal", "real.cal"},
        {"a link to a full path", {{"link.cal", absolute}}, "link.cal", "abs/real.cal"},
        {"a link taken from its own folder",
         {{"sub/link.cal", "../real.cal"}},
         "sub/link.cal",
         "real.cal"},
        {"a link to a link",
         {{"first.cal", "second.cal"}, {"second.cal", "real.cal"}},
         "first.cal",
         "real.cal"},
        {"a link to a file not made yet", {{"link.cal", "new.cal"}}, "link.cal", "new.cal"},
    };
    const CALHandle h = pointTable();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir_.Path());
        fs::create_directories(dir_.Path() / "sub");
        fs::create_directories(dir_.Path() / "abs");
        WriteFileBytes(dir_.File("real.cal"), "old");
        WriteFileBytes(absolute, "old");
        for (const auto& [name, target] : c.links)
            fs::create_symlink(target, dir_.Path() / name);
        ASSERT_EQ(SaveCALFile(h, dir_.File(c.saved).c_str()), CAL_OK);
        EXPECT_EQ(ReadFileBytes(dir_.File(c.real)), formatCAL(table(h)));
        for (const auto& [name, target] : c.links) {
            ASSERT_TRUE(fs::is_symlink(dir_.Path() / name)) << name;
            EXPECT_EQ(fs::read_symlink(dir_.Path() / name).string(), target);
        }
        std::size_t files = 0;
        for (const auto& entry : fs::recursive_directory_iterator(dir_.Path()))
            files += fs::is_directory(fs::symlink_status(entry.path())) ? 0 : 1;
        EXPECT_EQ(files, c.links.size() + 2 + (c.real == "new.cal" ? 1 : 0));
    }
}

TEST_F(CalFileTest, SaveToADeviceOrAPipeWritesIntoIt) {
    const CALHandle h = pointTable();
    ASSERT_EQ(SaveCALFile(h, "/dev/null"), CAL_OK);
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));

    const std::string pipe = dir_.File("pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] { received = ReadFileBytes(pipe); });
    EXPECT_EQ(SaveCALFile(h, pipe.c_str()), CAL_OK);
    reader.join();
    EXPECT_EQ(received, formatCAL(table(h)));
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
    EXPECT_EQ(filesIn(dir_.Path()), std::vector<std::string>{"pipe"});
}

TEST_F(CalFileTest, LongFileNamesAreKeptWhole) {
    std::filesystem::path folder = dir_.Path();
    for (int i = 0; i < 6; ++i)
        folder /= std::string(200, static_cast<char>('a' + i));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "t.cal").string();
    ASSERT_GT(path.size(), 1200u);
    const CALHandle h = newTable();
    put(h, "QV-K727", -1, 1, -1);
    ASSERT_EQ(SaveCALFile(h, path.c_str()), CAL_OK);
    const CALHandle loaded = LoadCALFile(path.c_str());
    ASSERT_GE(loaded, 0);
    EXPECT_EQ(table(loaded).fileName, path);
}

#endif

} // namespace
} // namespace levelcore::test
