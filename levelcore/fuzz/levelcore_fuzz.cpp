// Feeds arbitrary bytes to LoadCALFile; whatever loads is saved, loaded again and compared.
#include "calformat.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace levelcore;

namespace {

// A folder of this process for the files, removed when the fuzzer exits normally.
class WorkFolder {
public:
    WorkFolder() {
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                               ? "/dev/shm"
                                               : std::filesystem::temp_directory_path();
        path_ = base / ("levelcore-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(path_);
    }
    ~WorkFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string file(const char* name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

void check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "levelcore_fuzz: %s\n", what);
    std::abort();
}

// The name that a receiver line written for `name` reads back as: the text after "{" up to "}"
// or to the end of the line, line end included, kept to 7 characters.
std::string reloadedName(const std::string& name) {
    std::string line = "{" + name + " receiver}";
    line = line.substr(0, line.find('\n') == std::string::npos ? line.size() : line.find('\n') + 1);
    return line
        .substr(1, line.find('}') == std::string::npos ? std::string::npos : line.find('}') - 1)
        .substr(0, 7);
}

void checkReloaded(const CalTable& saved, const CalTable& loaded) {
    check(saved.receivers.size() == loaded.receivers.size(), "receiver count");
    for (std::size_t r = 0; r < saved.receivers.size(); ++r) {
        const ReceiverEntry& a = *saved.receivers[r];
        const ReceiverEntry& b = *loaded.receivers[r];
        check(reloadedName(a.receiverName) == b.receiverName, "receiver name");
        check(a.modes.size() == b.modes.size(), "mode count");
        for (std::size_t m = 0; m < a.modes.size(); ++m) {
            check(a.modes[m]->modeId == b.modes[m]->modeId, "mode id");
            const auto& ea = a.modes[m]->entries();
            const auto& eb = b.modes[m]->entries();
            check(ea.size() == eb.size(), "entry count");
            for (std::size_t e = 0; e < ea.size(); ++e) {
                check(ea[e]->frequency == eb[e]->frequency, "frequency");
                check(ea[e]->dbmTenths == eb[e]->dbmTenths, "levels");
            }
        }
    }
}

// True when every line of the CAL bytes reaches the reader whole: the reader takes at most 2,999
// characters at a time, its CR LF read as one LF. Levels read from odd tokens can be wider than
// the tokens were, so a table read from a line that fitted can be written as a line that does
// not; such a line reloads in pieces, as any over-long line does.
bool linesFitOnePiece(const std::string& bytes) {
    for (std::size_t begin = 0; begin < bytes.size();) {
        std::size_t end = bytes.find("\r\n", begin);
        if (end == std::string::npos) end = bytes.size();
        if (end - begin + 1 > 2999) return false;
        begin = end + 2;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const WorkFolder folder;
    static const std::string input = folder.file("input.cal");
    static const std::string output = folder.file("output.cal");

    std::ofstream(input, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const CALHandle loaded = LoadCALFile(input.c_str());
    if (loaded < 0) {
        check(loaded == CAL_ERR_LOAD, "a file that opens fails only for want of a receiver");
        return 0;
    }
    check(SaveCALFile(loaded, output.c_str()) == CAL_OK, "save");
    const CALHandle reloaded = LoadCALFile(output.c_str());
    check(reloaded >= 0, "reload");
    const CalTable& saved = *tableList().find(loaded);
    if (linesFitOnePiece(formatCAL(saved))) checkReloaded(saved, *tableList().find(reloaded));
    Unload(reloaded);
    Unload(loaded);
    return 0;
}
