// Replacing a file's contents so that a failure never leaves a damaged file behind, and the file
// stays the operator's file.
#pragma once

#include <string>
#include <string_view>

namespace levelcore {

// Saves the bytes as the contents of the file at `path`. A symbolic link is followed: the file it
// leads to is saved and the link stays. A plain file with one name is replaced by a new file made
// beside it, flushed to the disk and renamed over it, with the old file's owner, access rights
// and attributes; on any failure the new file is removed and the old one is left as it was.
// The file is written in place, every write checked, where it is not a plain file with one name
// (another name of the same file, a device, a pipe), where no new file can be made beside it or
// given its owner, and where another program holds it open so that it cannot be replaced. A file
// that may not be written is left as it is. False when any step failed.
bool replaceFileContents(const std::string& path, std::string_view bytes);

} // namespace levelcore
