// LoadCALFile and SaveCALFile.
#include "calformat.h"
#include "nativepath.h"
#include "nothrow.h"
#include "safefile.h"

#include <cstdio>

using namespace levelcore;

namespace {

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The table is given its handle only once it is read whole: a failure leaves nothing behind.
CALHandle loadFile(const char* fileName) {
    const std::unique_ptr<std::FILE, CloseFile> file(openForReading(fileName));
    if (!file) return CAL_ERR_FILE_NOT_FOUND;
    std::unique_ptr<CalTable> table = parseCAL([&file](char* buffer, std::size_t size) {
        return std::fread(buffer, 1, size, file.get());
    });
    // A read error ends the reading early: what was read so far is dropped.
    if (!table || std::ferror(file.get())) return CAL_ERR_LOAD;
    table->fileName = fileName;
    return tableList().allocHandle(std::move(table));
}

} // namespace

extern "C" {

CALHandle LEVELCORE_CALL LoadCALFile(const char* fileName) {
    return withoutExceptions(CAL_ERR_LOAD, [&] {
        if (!fileName) return tableList().allocHandle(std::make_unique<CalTable>());
        return loadFile(fileName);
    });
}

CALResult LEVELCORE_CALL SaveCALFile(CALHandle handle, const char* fileName) {
    const CalTable* table = tableList().find(handle);
    if (!table) return CAL_ERR_HANDLE;
    if (!fileName) return CAL_ERR_FILE_NAME;
    return withoutExceptions(CAL_ERR_SAVE, [&] {
        return replaceFileContents(fileName, formatCAL(*table)) ? CAL_OK : CAL_ERR_SAVE;
    });
}

} // extern "C"
