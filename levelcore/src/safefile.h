// Replacing a file's contents so that a failure never leaves a damaged file behind, and the file
// stays the operator's file.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace levelcore {

// Saves the bytes as the contents of the file at `path`. A symbolic link is followed: the file it
// leads to is saved and the link stays. A plain file with one name is replaced by a new file made
// beside it ("<name>.0.tmp", or "~levelcore.0.tmp" where a name that long does not fit), flushed
// to the disk and renamed over it, with the old file's owner, access rights and attributes,
// the rename itself then made to last (written through on Windows, its folder flushed elsewhere);
// on any failure the new file is removed and the old one is left as it was, and where the new file
// cannot be made for want of room nothing is written at all. The file is written in place where
// it is not a plain file with one name (another name of the same file, a device, a pipe), where
// no new file may be made in its folder or be given its owner, and where another program holds
// it open so that it cannot be replaced; the room for the new contents is then taken before a
// byte changes, so that a full disk or a size limit leaves it as it was. A file that may not be
// written is left as it is. A save that would make a file larger than the process may write
// (RLIMIT_FSIZE) fails before a byte is written. On Windows a path past MAX_PATH is taken in its
// long form. False when any step failed.
bool replaceFileContents(const std::string& path, std::string_view bytes);

#ifndef _WIN32
// Flushes an open folder to the disk, as fsync does: 0, or -1 with errno set.
using FlushFolder = std::function<int(int folder)>;

// The same, with the call that flushes the folder once the new file has taken the old one's
// name given, so that a test can see it; the plain form gives fsync.
bool replaceFileContents(const std::string& path, std::string_view bytes,
                         const FlushFolder& flushFolder);
#endif

} // namespace levelcore
