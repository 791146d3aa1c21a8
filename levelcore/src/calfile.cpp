// LoadCALFile and SaveCALFile.
#include "calformat.h"
#include "safefile.h"

#include <cstdio>
#include <new>

using namespace levelcore;

namespace {

CALHandle loadFile(const char* fileName) {
    std::FILE* file = std::fopen(fileName, "rb");
    if (!file) return CAL_ERR_FILE_NOT_FOUND;
    std::unique_ptr<CalTable> table = parseCAL(
        [file](char* buffer, std::size_t size) { return std::fread(buffer, 1, size, file); });
    // A read error ends the reading early: what was read so far is dropped.
    const bool readError = std::ferror(file) != 0;
    std::fclose(file);
    if (!table || readError) return CAL_ERR_LOAD;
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
