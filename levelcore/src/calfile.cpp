// LoadCALFile and SaveCALFile.
#include "calformat.h"
#include "safefile.h"

#include <cstdio>
#include <new>
#include <optional>

using namespace levelcore;

namespace {

// The whole file in binary, or nullopt after a read error.
std::optional<std::string> readWholeFile(std::FILE* file) {
    std::string bytes;
    std::string block(1 << 16, '\0');
    for (;;) {
        const std::size_t n = std::fread(block.data(), 1, block.size(), file);
        bytes.append(block.data(), n);
        if (n < block.size()) break;
    }
    if (std::ferror(file)) return std::nullopt;
    return bytes;
}

CALHandle loadFile(const char* fileName) {
    std::FILE* file = std::fopen(fileName, "rb");
    if (!file) return CAL_ERR_FILE_NOT_FOUND;
    const std::optional<std::string> bytes = readWholeFile(file);
    std::fclose(file);
    if (!bytes) return CAL_ERR_LOAD;
    std::unique_ptr<CalTable> table = parseCAL(*bytes);
    if (!table) return CAL_ERR_LOAD;
    table->fileName = fileName;
    return tableList().allocHandle(std::move(table));
}

} // namespace

extern "C" {

CALHandle LEVELCORE_CALL LoadCALFile(const char* fileName) {
    try {
        if (!fileName) return tableList().allocHandle(std::make_unique<CalTable>());
        return loadFile(fileName);
    } catch (const std::bad_alloc&) {
        return CAL_ERR_LOAD;
    }
}

CALResult LEVELCORE_CALL SaveCALFile(CALHandle handle, const char* fileName) {
    const CalTable* table = tableList().find(handle);
    if (!table) return CAL_ERR_HANDLE;
    if (!fileName) return CAL_ERR_FILE_NAME;
    try {
        return replaceFileContents(fileName, formatCAL(*table)) ? CAL_OK : CAL_ERR_SAVE;
    } catch (const std::bad_alloc&) {
        return CAL_ERR_SAVE;
    }
}

} // extern "C"
