// Replacing a file's contents so that a failure never leaves a damaged file behind.
#pragma once

#include <string>
#include <string_view>

namespace levelcore {

// Writes the bytes to a new file beside `path`, flushes it to the disk and renames it over
// `path`. On any failure the new file is removed and `path` is left as it was. Where no file can
// be made beside `path`, `path` itself is rewritten. A file that may not be written is left as it
// is. False when any step failed.
bool replaceFileContents(const std::string& path, std::string_view bytes);

} // namespace levelcore
