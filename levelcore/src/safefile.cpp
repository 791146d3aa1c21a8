#include "safefile.h"

#include <algorithm>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace levelcore {

namespace {

// A file opened for writing; every operation reports failure.
class OutputFile {
public:
    enum class Create { Created, Exists, Failed };

    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile() { close(); }

    // Makes a new file; never opens an existing one.
    Create createNew(const std::string& path);
    // Gives the file the access rights of `target` when that exists.
    void keepAccessRightsOf(const std::string& target);
    // Opens the file emptied, making it when missing.
    bool createOrTruncate(const std::string& path);
    bool writeAll(std::string_view bytes);
    // Flushes the file to the disk and closes it.
    bool syncAndClose();

private:
    bool close();

#ifdef _WIN32
    HANDLE handle_ = INVALID_HANDLE_VALUE;
#else
    int fd_ = -1;
#endif
};

#ifdef _WIN32

HANDLE createFile(const std::string& path, DWORD disposition) {
    return CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

OutputFile::Create OutputFile::createNew(const std::string& path) {
    handle_ = createFile(path, CREATE_NEW);
    if (handle_ != INVALID_HANDLE_VALUE) return Create::Created;
    const DWORD error = GetLastError();
    return (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) ? Create::Exists
                                                                         : Create::Failed;
}

// A replaced file's attributes are those that the new file is made with.
void OutputFile::keepAccessRightsOf(const std::string&) {}

bool OutputFile::createOrTruncate(const std::string& path) {
    handle_ = createFile(path, CREATE_ALWAYS);
    return handle_ != INVALID_HANDLE_VALUE;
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
    const bool flushed = FlushFileBuffers(handle_) != 0;
    return close() && flushed;
}

bool OutputFile::close() {
    if (handle_ == INVALID_HANDLE_VALUE) return true;
    const bool closed = CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
}

bool renameOver(const std::string& from, const std::string& to) {
    return MoveFileExA(from.c_str(), to.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

void removeFile(const std::string& path) {
    DeleteFileA(path.c_str());
}

bool isWriteProtected(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

#else

OutputFile::Create OutputFile::createNew(const std::string& path) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0) return Create::Created;
    return errno == EEXIST ? Create::Exists : Create::Failed;
}

void OutputFile::keepAccessRightsOf(const std::string& target) {
    struct stat status;
    if (::stat(target.c_str(), &status) == 0) ::fchmod(fd_, status.st_mode & 07777);
}

bool OutputFile::createOrTruncate(const std::string& path) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    return fd_ >= 0;
}

bool OutputFile::writeAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool OutputFile::syncAndClose() {
    const bool synced = ::fsync(fd_) == 0;
    return close() && synced;
}

bool OutputFile::close() {
    if (fd_ < 0) return true;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    return closed;
}

bool renameOver(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

void removeFile(const std::string& path) {
    ::unlink(path.c_str());
}

// A file that exists and that this process may not write, as opening it for writing would find.
bool isWriteProtected(const std::string& path) {
    return ::access(path.c_str(), W_OK) != 0 && errno != ENOENT;
}

#endif

// Tries "<path>.0.tmp", "<path>.1.tmp", ... until one can be made, with the access rights of
// `path`; false when none can.
bool createBeside(const std::string& path, OutputFile& file, std::string& tempPath) {
    for (int n = 0; n < 100; ++n) {
        tempPath = path + "." + std::to_string(n) + ".tmp";
        switch (file.createNew(tempPath)) {
        case OutputFile::Create::Created:
            file.keepAccessRightsOf(path);
            return true;
        case OutputFile::Create::Exists:
            continue;
        case OutputFile::Create::Failed:
            return false;
        }
    }
    return false;
}

bool writeFile(OutputFile& file, std::string_view bytes) {
    const bool written = file.writeAll(bytes);
    return file.syncAndClose() && written;
}

} // namespace

bool replaceFileContents(const std::string& path, std::string_view bytes) {
    // Renaming over a file needs only the folder's permission: a protected file is refused here,
    // as writing it in place would be.
    if (isWriteProtected(path)) return false;
    OutputFile file;
    std::string tempPath;
    if (!createBeside(path, file, tempPath))
        return file.createOrTruncate(path) && writeFile(file, bytes);
    if (writeFile(file, bytes) && renameOver(tempPath, path)) return true;
    removeFile(tempPath);
    return false;
}

} // namespace levelcore
