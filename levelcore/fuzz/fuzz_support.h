// Helpers shared by levelcore's fuzz targets.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace levelcore::fuzz {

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

// Ends the run with a report that libFuzzer records with the input.
inline void check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "levelcore fuzz: %s\n", what);
    std::abort();
}

inline void writeFile(const std::string& path, const char* data, std::size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(data, static_cast<std::streamsize>(size));
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// True when every line of the CAL bytes reaches the reader whole: the reader takes at most 2,999
// characters at a time, its CR LF read as one LF. Levels read from odd tokens can be wider than
// the tokens were, so a table read from a line that fitted can be written as a line that does
// not; such a line reloads in pieces, as any over-long line does.
inline bool linesFitOnePiece(const std::string& bytes) {
    for (std::size_t begin = 0; begin < bytes.size();) {
        std::size_t end = bytes.find("\r\n", begin);
        if (end == std::string::npos) end = bytes.size();
        if (end - begin + 1 > 2999) return false;
        begin = end + 2;
    }
    return true;
}

} // namespace levelcore::fuzz
