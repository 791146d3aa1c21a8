#include "safefile.h"

#include "nativepath.h"

#include <algorithm>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

namespace levelcore {

namespace {

// What a save finds at the file name, after following symbolic links.
struct Target {
    enum class Kind {
        Missing,   // nothing there yet
        PlainFile, // a regular file with one name: it can be replaced by a new file
        Other      // another name of the same file, a device, a pipe: only written in place
    };
    NativePath path; // the file itself, not a link to it
    Kind kind = Kind::Missing;
#ifdef _WIN32
    DWORD attributes = FILE_ATTRIBUTE_NORMAL;
    std::vector<BYTE> accessRights; // its security descriptor with the access list; may be empty
#else
    struct stat status {};
#endif
};

#ifdef _WIN32
// Windows needs no calls given: the rename is written through, and the new file takes the old
// one's access list whole.
struct Calls {};
#else
using Calls = FileCalls;
#endif

// How renaming the new file over the old one ended.
enum class Rename { Done, InUse, Failed };

// A file opened for writing; every operation reports failure.
class OutputFile {
public:
    enum class Create {
        Created,
        Exists, // a file of that name is there already
        NoRoom, // the disk, its room for files or the user's share of it is full
        Denied, // no file may be made in that folder
        Failed  // anything else, such as a name too long
    };

    explicit OutputFile(const Calls& calls) : calls_(calls) {}
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile() { close(); }

    // Makes a new file that is to take the place of `target`; never opens an existing one.
    Create createNew(const NativePath& path, const Target& target);
    // Gives the new file the owner and access rights of the target, and elsewhere than on Windows
    // exactly its extended attributes; false when it cannot.
    bool takeOwnerAndRightsOf(const Target& target);
    // Opens the file itself as it is, making it when missing. The file stays the same file: its
    // other names, owner and rights are kept, and others may go on reading and writing it.
    bool openInPlace(const NativePath& path);
    // Makes a disk file as long as `contents` at least, its room taken on the disk, without
    // changing a byte it holds; when that fails the file keeps its length. A device or pipe needs
    // none.
    bool reserve(std::string_view contents);
    // Cuts a disk file to `size` bytes.
    bool setLength(std::size_t size);
    bool writeAll(std::string_view bytes);
    // Flushes a disk file to the disk, then closes the file.
    bool syncAndClose();
    bool close();

private:
#ifndef _WIN32
    // The room for the contents past the old end, allocated: 0 or the error.
    int allocate(std::size_t size);
    // Writes the part of the contents past the old end, flushed to the disk.
    bool writeAhead(std::string_view contents, std::size_t oldSize);
#endif

    const Calls& calls_;
#ifdef _WIN32
    HANDLE handle_ = INVALID_HANDLE_VALUE;
#else
    int fd_ = -1;
#endif
};

#ifdef _WIN32

constexpr DWORD ShareReadWrite = FILE_SHARE_READ | FILE_SHARE_WRITE;
// The user's share of the disk is used up (ERROR_DISK_QUOTA_EXCEEDED, which not every set of
// headers names).
constexpr DWORD DiskQuotaExceeded = 1295;

// Room kept below MAX_PATH for the temporary file's name beside the target.
constexpr std::size_t TempNameRoom = 24;

NativePath withSuffix(const NativePath& path, const std::string& suffix) {
    return path + std::wstring(suffix.begin(), suffix.end());
}

// The folder part of a path, with its separator; empty for a bare name.
NativePath folderOf(const NativePath& path) {
    const std::size_t separator = path.find_last_of(L"\\/");
    return separator == NativePath::npos ? NativePath() : path.substr(0, separator + 1);
}

// The path of the file a symbolic link leads to; the path itself when it is no link.
NativePath followLinks(const NativePath& path, HANDLE file) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return path;
    std::wstring finalPath(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetFinalPathNameByHandleW(file, finalPath.data(), static_cast<DWORD>(finalPath.size()),
                                      FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0) return path;
        if (length < finalPath.size()) {
            finalPath.resize(length);
            return finalPath;
        }
        finalPath.resize(length);
    }
}

// The security descriptor of the file with its access list; empty when it cannot be read.
std::vector<BYTE> accessRightsOf(const NativePath& path) {
    DWORD size = 0;
    GetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &size);
    std::vector<BYTE> descriptor(size);
    if (size == 0 ||
        !GetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, descriptor.data(), size, &size))
        descriptor.clear();
    return descriptor;
}

Target inspect(const std::string& name) {
    Target target;
    target.path = nativePath(name, TempNameRoom);
    const NativePath& path = target.path;
    // Opened only to ask about it: no access and every kind of sharing, so nobody is disturbed.
    const HANDLE file = CreateFileW(path.c_str(), 0, ShareReadWrite | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        target.kind = missing ? Target::Kind::Missing : Target::Kind::Other;
        return target;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool plain = GetFileType(file) == FILE_TYPE_DISK &&
                       GetFileInformationByHandle(file, &info) && info.nNumberOfLinks == 1 &&
                       !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    target.kind = plain ? Target::Kind::PlainFile : Target::Kind::Other;
    if (plain) {
        target.path = followLinks(path, file);
        // The attributes that a new file can be made with.
        target.attributes =
            info.dwFileAttributes &
            (FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
             FILE_ATTRIBUTE_NOT_CONTENT_INDEXED | FILE_ATTRIBUTE_OFFLINE);
        if (target.attributes == 0) target.attributes = FILE_ATTRIBUTE_NORMAL;
        target.accessRights = accessRightsOf(target.path);
    }
    CloseHandle(file);
    return target;
}

OutputFile::Create OutputFile::createNew(const NativePath& path, const Target& target) {
    handle_ = CreateFileW(path.c_str(), GENERIC_WRITE | WRITE_DAC, 0, nullptr, CREATE_NEW,
                          target.attributes, nullptr);
    if (handle_ != INVALID_HANDLE_VALUE) return Create::Created;
    switch (GetLastError()) {
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return Create::Exists;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case DiskQuotaExceeded:
    case ERROR_FILE_TOO_LARGE:
        return Create::NoRoom;
    case ERROR_ACCESS_DENIED:
        return Create::Denied;
    default:
        return Create::Failed;
    }
}

// The new file is made with the target's attributes; here it gets the target's access list. Its
// owner is the user who saves: making another user the owner needs a privilege.
bool OutputFile::takeOwnerAndRightsOf(const Target& target) {
    if (target.accessRights.empty()) return true;
    return SetKernelObjectSecurity(handle_, DACL_SECURITY_INFORMATION,
                                   const_cast<BYTE*>(target.accessRights.data())) != 0;
}

bool OutputFile::openInPlace(const NativePath& path) {
    handle_ = CreateFileW(path.c_str(), GENERIC_WRITE, ShareReadWrite, nullptr, OPEN_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
    return handle_ != INVALID_HANDLE_VALUE;
}

bool moveEnd(HANDLE file, std::size_t size) {
    LARGE_INTEGER position{};
    position.QuadPart = static_cast<LONGLONG>(size);
    return SetFilePointerEx(file, position, nullptr, FILE_BEGIN) && SetEndOfFile(file);
}

bool rewind(HANDLE file) {
    return SetFilePointerEx(file, LARGE_INTEGER{}, nullptr, FILE_BEGIN) != 0;
}

// A longer end is given its room on the disk at once, or refused with the length unchanged.
bool OutputFile::reserve(std::string_view contents) {
    if (GetFileType(handle_) != FILE_TYPE_DISK) return true;
    const std::size_t size = contents.size();
    LARGE_INTEGER length{};
    if (!GetFileSizeEx(handle_, &length)) return false;
    if (size > static_cast<std::size_t>(length.QuadPart) && !moveEnd(handle_, size)) {
        moveEnd(handle_, static_cast<std::size_t>(length.QuadPart));
        return false;
    }
    return rewind(handle_);
}

bool OutputFile::setLength(std::size_t size) {
    return GetFileType(handle_) != FILE_TYPE_DISK || moveEnd(handle_, size);
}

bool OutputFile::writeAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(handle_, bytes.data(), chunk, &written, nullptr) || written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

bool OutputFile::syncAndClose() {
    const bool flushed = GetFileType(handle_) != FILE_TYPE_DISK || FlushFileBuffers(handle_);
    return close() && flushed;
}

bool OutputFile::close() {
    if (handle_ == INVALID_HANDLE_VALUE) return true;
    const bool closed = CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
}

// A file that another program holds open without letting others delete it cannot be replaced,
// though it may well be written.
Rename renameOver(const NativePath& from, const NativePath& to) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return Rename::Done;
    const DWORD error = GetLastError();
    const bool inUse = error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED ||
                       error == ERROR_LOCK_VIOLATION;
    return inUse ? Rename::InUse : Rename::Failed;
}

void removeFile(const NativePath& path) {
    DeleteFileW(path.c_str());
}

bool isWriteProtected(const Target& target) {
    const DWORD attributes = GetFileAttributesW(target.path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

// Windows sets no limit on the size of the files that a process writes.
bool fitsSizeLimit(const Target&, std::size_t) {
    return true;
}

// The rename is written through to the disk before MoveFileEx returns: the folder needs nothing.
void flushFolderOf(const NativePath&, const Calls&) {}

#else

NativePath withSuffix(const NativePath& path, const std::string& suffix) {
    return path + suffix;
}

NativePath folderOf(const NativePath& path) {
    const std::size_t slash = path.rfind('/');
    return slash == NativePath::npos ? NativePath() : path.substr(0, slash + 1);
}

// The contents of a symbolic link; empty when `path` is none.
std::string readLink(const std::string& path) {
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t length = ::readlink(path.c_str(), buffer.data(), buffer.size());
        if (length < 0) return {};
        if (static_cast<std::size_t>(length) < buffer.size())
            return std::string(buffer.data(), static_cast<std::size_t>(length));
        buffer.resize(buffer.size() * 2);
    }
}

// The path of the file that a chain of symbolic links leads to. A link relative to its folder
// is taken from that folder. A chain that does not end is left to fail when the file is opened.
std::string followLinks(std::string path) {
    for (int hop = 0; hop < 40; ++hop) {
        const std::string link = readLink(path);
        if (link.empty()) return path;
        path = link.front() == '/' ? link : folderOf(path) + link;
    }
    return path;
}

Target inspect(const std::string& path) {
    Target target;
    target.path = followLinks(path);
    if (::lstat(target.path.c_str(), &target.status) != 0) {
        target.kind = errno == ENOENT ? Target::Kind::Missing : Target::Kind::Other;
        return target;
    }
    const bool plain = S_ISREG(target.status.st_mode) && target.status.st_nlink == 1;
    target.kind = plain ? Target::Kind::PlainFile : Target::Kind::Other;
    return target;
}

OutputFile::Create OutputFile::createNew(const NativePath& path, const Target& target) {
    // A file that replaces another is readable by no one else until it has that file's rights.
    const mode_t mode = target.kind == Target::Kind::Missing ? 0666 : 0600;
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd_ >= 0) return Create::Created;
    switch (errno) {
    case EEXIST:
        return Create::Exists;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return Create::NoRoom;
    case EACCES:
    case EPERM:
        return Create::Denied;
    default:
        return Create::Failed;
    }
}

// What a call of the listxattr or getxattr kind gives, in a buffer of the size that it asks for;
// nothing, with errno set, when it fails. Asked again when it has grown in between.
template <typename Read> std::optional<std::vector<char>> readWhole(const Read& read) {
    for (;;) {
        const ssize_t size = read(nullptr, 0);
        if (size < 0) return std::nullopt;
        std::vector<char> buffer(static_cast<std::size_t>(size));
        const ssize_t length = read(buffer.data(), buffer.size());
        if (length >= 0) {
            buffer.resize(static_cast<std::size_t>(length));
            return buffer;
        }
        if (errno != ERANGE) return std::nullopt;
    }
}

// The names of a list as listxattr gives it, each ended by a NUL.
std::vector<std::string> namesIn(const std::vector<char>& list) {
    std::vector<std::string> names;
    for (std::size_t at = 0; at < list.size(); at += names.back().size() + 1)
        names.emplace_back(list.data() + at);
    return names;
}

// The names of the extended attributes that `list` finds; none where the file system has none.
template <typename List> std::optional<std::vector<std::string>> attributeNames(const List& list) {
    const auto names = readWhole(list);
    if (names) return namesIn(*names);
    if (errno == ENOTSUP) return std::vector<std::string>();
    return std::nullopt;
}

// Brings the open file's extended attributes to exactly those of the file at `from`, the access
// list among them: takes away each that it got at its making and `from` lacks (an access list
// inherited from the folder, say), then gives it each of `from`'s. False when one cannot be read,
// taken away or given.
bool takeAttributesOf(const NativePath& from, int to, const Calls& calls) {
    const auto wanted = attributeNames(
        [&](char* buffer, std::size_t size) { return ::llistxattr(from.c_str(), buffer, size); });
    const auto made = attributeNames(
        [&](char* buffer, std::size_t size) { return ::flistxattr(to, buffer, size); });
    if (!wanted || !made) return false;
    for (const std::string& name : *made)
        if (std::find(wanted->begin(), wanted->end(), name) == wanted->end() &&
            calls.removeAttribute(to, name.c_str()) != 0)
            return false;
    for (const std::string& name : *wanted) {
        const auto value = readWhole([&](char* buffer, std::size_t size) {
            return ::lgetxattr(from.c_str(), name.c_str(), buffer, size);
        });
        if (!value || calls.setAttribute(to, name.c_str(), value->data(), value->size(), 0) != 0)
            return false;
    }
    return true;
}

bool OutputFile::takeOwnerAndRightsOf(const Target& target) {
    if (target.kind == Target::Kind::Missing) return true; // made with the usual rights
    const struct stat& old = target.status;
    struct stat made;
    if (::fstat(fd_, &made) != 0) return false;
    // The owner first: changing it clears the set-user-ID and set-group-ID bits. The attributes
    // last: setting the access list sets the group's bits of the mode from its mask.
    if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
        ::fchown(fd_, old.st_uid, old.st_gid) != 0)
        return false;
    return ::fchmod(fd_, old.st_mode & 07777) == 0 && takeAttributesOf(target.path, fd_, calls_);
}

bool OutputFile::openInPlace(const NativePath& path) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    return fd_ >= 0;
}

// Space that the disk, or the user's share of it, or the size the file may have, lacks.
bool isLackOfRoom(int error) {
    return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

// The room is taken before any byte changes: its blocks allocated, or where the file system
// cannot allocate ahead, the new part past the old end written first. A file grown part of the
// way by a failure gets its old length back, which leaves its bytes as they were.
bool OutputFile::reserve(std::string_view contents) {
    struct stat status;
    if (::fstat(fd_, &status) != 0) return false;
    const auto oldSize = static_cast<std::size_t>(status.st_size);
    if (!S_ISREG(status.st_mode) || contents.size() <= oldSize) return true;
    const int error = allocate(contents.size());
    const bool taken = error == 0 || (!isLackOfRoom(error) && writeAhead(contents, oldSize));
    if (!taken) (void)::ftruncate(fd_, status.st_size);
    return taken && ::lseek(fd_, 0, SEEK_SET) == 0;
}

int OutputFile::allocate(std::size_t size) {
    for (;;) {
        if (calls_.allocate(fd_, 0, 0, static_cast<off_t>(size)) == 0) return 0;
        if (errno != EINTR) return errno;
    }
}

bool OutputFile::writeAhead(std::string_view contents, std::size_t oldSize) {
    return ::lseek(fd_, static_cast<off_t>(oldSize), SEEK_SET) == static_cast<off_t>(oldSize) &&
           writeAll(contents.substr(oldSize)) && ::fsync(fd_) == 0;
}

bool OutputFile::setLength(std::size_t size) {
    struct stat status;
    if (::fstat(fd_, &status) != 0) return false;
    return !S_ISREG(status.st_mode) || ::ftruncate(fd_, static_cast<off_t>(size)) == 0;
}

bool OutputFile::writeAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = calls_.write(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool OutputFile::syncAndClose() {
    struct stat status;
    const bool regular = ::fstat(fd_, &status) == 0 && S_ISREG(status.st_mode);
    const bool synced = !regular || ::fsync(fd_) == 0;
    return close() && synced;
}

bool OutputFile::close() {
    if (fd_ < 0) return true;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    return closed;
}

Rename renameOver(const NativePath& from, const NativePath& to) {
    return std::rename(from.c_str(), to.c_str()) == 0 ? Rename::Done : Rename::Failed;
}

void removeFile(const NativePath& path) {
    ::unlink(path.c_str());
}

// A file that exists and that this process may not write, as opening it for writing would find.
bool isWriteProtected(const Target& target) {
    return ::access(target.path.c_str(), W_OK) != 0 && errno != ENOENT;
}

// Whether the process may write a file of `size` bytes at the target. Writing a disk file past
// the process's limit (RLIMIT_FSIZE) raises SIGXFSZ, which ends the process unless the caller
// has chosen otherwise. The contents are made in memory and written from the file's start, so
// their size is the largest the file gets: checked before a byte is written, the save fails
// without the signal. This leaves the caller's signal handling alone, where blocking the signal
// around the writes and taking it afterwards would also swallow one that the caller's own
// handler, or another thread, was owed. A device or a pipe has no such limit.
bool fitsSizeLimit(const Target& target, std::size_t size) {
    if (target.kind == Target::Kind::Other && !S_ISREG(target.status.st_mode)) return true;
    struct rlimit limit;
    return ::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
           size <= limit.rlim_cur;
}

// Flushes the folder's list of names to the disk, so that the new name survives a power cut as
// the new contents do. The new file is in place and read under its name whatever this finds, so
// a failure is not reported: the caller would take the old file for kept, and a folder that
// cannot be opened for reading (one where others may only put files), or a file system that
// does not flush folders, would fail every save.
void flushFolderOf(const NativePath& folder, const Calls& calls) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)calls.flushFolder(fd);
    ::close(fd);
}

#endif

// The new file beside the target, removed again unless it took the target's place.
class TempFile {
public:
    enum class Made {
        Yes,
        NoRoom,  // the disk is full: nothing may be written
        Refused, // no new file may be made in the folder, or be given the target's owner or one
                 // of its extended attributes
        Failed
    };

    explicit TempFile(const Calls& calls) : file_(calls) {}
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() { discard(); }

    // Tries "<target>.0.tmp", "<target>.1.tmp", ... in the target's folder, and where such a
    // name cannot be made (a target's name near the longest a folder takes) the short
    // "~levelcore.0.tmp", ...: a name that is free and a file that takes the target's owner and
    // rights.
    Made create(const Target& target) {
        Made made = tryNames(target, target.path);
        if (made == Made::Failed) made = tryNames(target, folderOf(target.path) + shortName());
        return made;
    }

    bool write(std::string_view bytes) {
        const bool written = file_.writeAll(bytes);
        return file_.syncAndClose() && written;
    }

    Rename moveTo(const NativePath& target) {
        const Rename result = renameOver(path_, target);
        if (result == Rename::Done) path_.clear();
        return result;
    }

    void discard() {
        file_.close();
        if (!path_.empty()) removeFile(path_);
        path_.clear();
    }

private:
    static NativePath shortName() { return withSuffix(NativePath(), "~levelcore"); }

    Made tryNames(const Target& target, const NativePath& stem) {
        for (int n = 0; n < 100; ++n) {
            NativePath path = withSuffix(stem, "." + std::to_string(n) + ".tmp");
            switch (file_.createNew(path, target)) {
            case OutputFile::Create::Created:
                path_ = std::move(path);
                if (file_.takeOwnerAndRightsOf(target)) return Made::Yes;
                discard();
                return Made::Refused;
            case OutputFile::Create::Exists:
                continue;
            case OutputFile::Create::NoRoom:
                return Made::NoRoom;
            case OutputFile::Create::Denied:
                return Made::Refused;
            case OutputFile::Create::Failed:
                return Made::Failed;
            }
        }
        return Made::Failed;
    }

    OutputFile file_;
    NativePath path_;
};

// Writes the file itself. The room for the new contents is taken first, so that a full disk or
// a size limit fails before a byte changes; a failure after that (a disk error) leaves the file
// damaged.
bool writeInPlace(const NativePath& path, std::string_view bytes, const Calls& calls) {
    OutputFile file(calls);
    if (!file.openInPlace(path) || !file.reserve(bytes)) return false;
    const bool written = file.writeAll(bytes) && file.setLength(bytes.size());
    return file.syncAndClose() && written;
}

// Replaces the file; the folder whose list of names a new file changed is flushed once the rename
// is done. The folder is known before, so that nothing is allocated after the rename.
bool replaceContents(const std::string& path, std::string_view bytes, const Calls& calls) {
    const Target target = inspect(path);
    // Renaming over a file needs only the folder's permission: a protected file is refused here,
    // as writing it in place would be.
    if (isWriteProtected(target) || !fitsSizeLimit(target, bytes.size())) return false;
    if (target.kind == Target::Kind::Other) return writeInPlace(target.path, bytes, calls);
    const NativePath folder = folderOf(target.path);
    TempFile temp(calls);
    switch (temp.create(target)) {
    case TempFile::Made::Yes:
        break;
    case TempFile::Made::Refused:
        return writeInPlace(target.path, bytes, calls);
    case TempFile::Made::NoRoom:
    case TempFile::Made::Failed:
        return false;
    }
    if (!temp.write(bytes)) return false;
    switch (temp.moveTo(target.path)) {
    case Rename::Done:
        flushFolderOf(folder, calls);
        return true;
    case Rename::InUse:
        temp.discard();
        return writeInPlace(target.path, bytes, calls);
    case Rename::Failed:
        break;
    }
    return false;
}

} // namespace

bool replaceFileContents(const std::string& path, std::string_view bytes) {
    return replaceContents(path, bytes, Calls{});
}

#ifndef _WIN32
bool replaceFileContents(const std::string& path, std::string_view bytes, const FileCalls& calls) {
    return replaceContents(path, bytes, calls);
}
#endif

} // namespace levelcore
