#pragma once
// Helpers of the stand-ins' tests: where the built stand-ins lie, scoped environment variables,
// a steered simulation (steering file and call log in a temporary folder), loaded libraries.

#include "K727MakerApi.h"
#include "TempFolder.h"
#include "TestFiles.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace standin_test {

inline std::string ExeFolder() {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string folder(path, length);
    return folder.substr(0, folder.find_last_of("\\/"));
}

inline std::string Backslashed(std::string path) {
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

// bin/ with the stand-ins, and variants/<name>/ (relative paths given by the build).
inline std::string BinFolder() {
    return ExeFolder() + "\\" + Backslashed(STANDIN_BIN_RELATIVE);
}
inline std::string VariantFolder(const std::string& name) {
    return ExeFolder() + "\\" + Backslashed(STANDIN_VARIANTS_RELATIVE) + "\\" + name;
}

class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        char old[4096];
        const DWORD length = GetEnvironmentVariableA(name, old, sizeof old);
        had_ = length > 0 && length < sizeof old;
        if (had_) old_.assign(old, length);
        SetEnvironmentVariableA(name, value.c_str());
    }
    ~ScopedVariable() { SetEnvironmentVariableA(name_.c_str(), had_ ? old_.c_str() : nullptr); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    std::string name_;
    std::string old_;
    bool had_ = false;
};

// A steering file and a call log for one test, named through K7SIM_STEERING and K7SIM_LOG.
class Simulation {
public:
    explicit Simulation(const std::string& steering = "")
        : folder_("standin-simulation"), steeringPath_(folder_.File("steering.txt")),
          logPath_(folder_.File("calls.log")), steeringVariable_("K7SIM_STEERING", steeringPath_),
          logVariable_("K7SIM_LOG", logPath_) {
        std::ofstream(steeringPath_) << steering;
    }
    std::vector<std::string> Log() const { return ReadFileLines(logPath_); }
    void ClearLog() const { DeleteFileA(logPath_.c_str()); }
    bool LogContains(const std::string& text) const {
        for (const std::string& line : Log())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

private:
    TempFolder folder_;
    std::string steeringPath_;
    std::string logPath_;
    ScopedVariable steeringVariable_;
    ScopedVariable logVariable_;
};

class Library {
public:
    explicit Library(const std::string& path) : module_(LoadLibraryA(path.c_str())) {}
    ~Library() {
        if (module_) FreeLibrary(module_);
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    HMODULE Module() const { return module_; }
    template <typename Fn> Fn Entry(const char* name) const {
        return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
    }

private:
    HMODULE module_;
};

// Loads the library from `folder` by its bare name (the folder set as DLL folder, as a program's
// own folder is searched) and by path; every entry point must bind by name.
inline void ExpectLoadsByNameAndPath(const std::string& folder, const char* file,
                                     const std::vector<const char*>& entries) {
    for (const bool byName : {true, false}) {
        if (byName) SetDllDirectoryA(folder.c_str());
        Library library(byName ? std::string(file) : folder + "\\" + file);
        SetDllDirectoryA(nullptr);
        ASSERT_NE(library.Module(), nullptr) << file << (byName ? " by name" : " by path");
        for (const char* name : entries)
            EXPECT_NE(library.Entry<FARPROC>(name), nullptr) << name;
    }
}

} // namespace standin_test
