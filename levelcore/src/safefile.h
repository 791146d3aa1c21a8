// Replacing a file's contents so that a failure never leaves a damaged file behind, and the file
// stays the operator's file.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace levelcore {

// Saves the bytes as the contents of the file at `path`. A symbolic link is followed: the file it
// leads to is saved and the link stays. A plain file with one name is replaced by a new file made
// beside it ("<name>.0.tmp", or "~levelcore.0.tmp" where a name that long does not fit), flushed
// to the disk and renamed over it, with the old file's owner, access rights and attributes
// (elsewhere than on Windows: its owner, then its mode, then every extended attribute, its access
// list among them, so that the rights are exactly the old ones), the rename itself then made to
// last (written through on Windows, its folder flushed elsewhere); on any failure the new file is
// removed and the old one is left as it was, and where the new file cannot be made for want of
// room nothing is written at all. The file is written in place where it is not a plain file with
// one name (another name of the same file, a device, a pipe), where no new file may be made in
// its folder or be given its owner or one of its extended attributes (one that cannot be read, of
// a kind the caller may not set, or that the file system refuses), and where another program
// holds it open so that it cannot be replaced; the room for the new contents is then taken before a
// byte changes, so that a full disk or a size limit leaves it as it was. A file that may not be
// written is left as it is. A save that would make a file larger than the process may write
// (RLIMIT_FSIZE) fails before a byte is written. On Windows a path past MAX_PATH is taken in its
// long form. False when any step failed.
bool replaceFileContents(const std::string& path, std::string_view bytes);

#ifndef _WIN32
// Flushes an open folder to the disk, as fsync does: 0, or -1 with errno set.
using FlushFolder = std::function<int(int folder)>;
// Sets an extended attribute of an open file, as fsetxattr does: 0, or -1 with errno set.
using SetAttribute =
    std::function<int(int file, const char* name, const void* value, std::size_t size, int flags)>;

// The same, with the call that flushes the folder once the new file has taken the old one's
// name and the call that gives the new file each of the old one's extended attributes given, so
// that a test can see or refuse them; the plain form gives fsync and fsetxattr.
bool replaceFileContents(const std::string& path, std::string_view bytes,
                         const FlushFolder& flushFolder, const SetAttribute& setAttribute);
#endif

} // namespace levelcore
