// Replacing a file's contents so that a failure never leaves a damaged file behind, and the file
// stays the operator's file.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

namespace levelcore {

// Saves the bytes as the contents of the file at `path`. A symbolic link is followed: the file it
// leads to is saved and the link stays. A plain file with one name is replaced by a new file made
// beside it ("<name>.0.tmp", or "~levelcore.0.tmp" where a name that long does not fit), flushed
// to the disk and renamed over it, with the old file's owner, access rights and attributes
// (elsewhere than on Windows: its owner, then its mode, then exactly the extended attributes of
// the old file that the caller can see, its access list among them: any the new file got at its
// making and the old one lacks, such as an access list inherited from the folder, are taken away,
// so that the rights are exactly the old ones), the rename itself then made to last (written
// through on Windows, its folder flushed elsewhere); on any failure the new file is removed and
// the old one is left as it was, and where the new file cannot be made for want of room nothing is
// written at all. A caller without the administrator's privilege cannot see the old file's
// `trusted.*` attributes, so its new file is made without them; nothing can tell. The file is
// written in place where it is not a plain file with one name (another name of the same file, a
// device, a pipe), where no new file may be made in its folder or be brought to its owner and
// exactly its extended attributes (one that cannot be read, of a kind the caller may not set or
// take away, or that the file system refuses), and where another program holds it open so that
// it cannot be replaced; the room for the new contents is then taken before a byte changes (where
// the file system cannot allocate ahead, by writing first the part of the new contents that lies
// past the old end, cut off again when that fails), so that a full disk or a size limit leaves it
// as it was on any file system. A file that may not be written is left as it is. A save that would
// make a file larger than the process may write (RLIMIT_FSIZE) fails before a byte is written. On
// Windows a path past MAX_PATH is taken in its long form. False when any step failed.
bool replaceFileContents(const std::string& path, std::string_view bytes);

#ifndef _WIN32
// The calls through which a save changes the disk where a test may want to see or refuse them,
// each as the system call of its name does it (0, or -1 with errno set; write the bytes written).
struct FileCalls {
    // Flushes the folder once the new file has taken the old one's name.
    std::function<int(int folder)> flushFolder = ::fsync;
    // Gives the new file one of the old one's extended attributes.
    std::function<int(int file, const char* name, const void* value, std::size_t size, int flags)>
        setAttribute = ::fsetxattr;
    // Takes from the new file an attribute that the old one lacks.
    std::function<int(int file, const char* name)> removeAttribute = ::fremovexattr;
    // Takes the room on the disk for a file written in place.
    std::function<int(int file, int mode, off_t offset, off_t length)> allocate = ::fallocate;
    // Writes the contents, and where the room cannot be allocated ahead, first the part of them
    // past the old end.
    std::function<ssize_t(int file, const void* bytes, std::size_t size)> write = ::write;
};

// The same, through the calls given.
bool replaceFileContents(const std::string& path, std::string_view bytes, const FileCalls& calls);
#endif

} // namespace levelcore
