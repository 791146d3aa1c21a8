// levelcore as levelbench binds it: the library loaded at run time (on Windows by its bare file
// name, from the program's folder), all nine functions looked up by name, and a round trip
// through them.
#define LEVELCORE_TYPES_ONLY // bound at run time only
#include "TempFolder.h"
#include "levelcore.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

// Owns the loaded library for the test's lifetime. loaded() reports whether the load worked. bind
// returns the exported function cast to the wanted pointer type, or null when the name is missing.
class Library {
public:
#ifdef _WIN32
    // Given a bare name, Windows searches its usual folders, the program's folder among them.
    Library() : module_(LoadLibraryA("levelcore.dll")) {}
    ~Library() {
        if (module_) FreeLibrary(module_);
    }
    bool loaded() const {
        return module_ != nullptr;
    }
    template <typename Proc> Proc bind(const char* name) const {
        // GetProcAddress returns a FARPROC; the cast goes through void* to reach the wanted type.
        return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
    }

private:
    HMODULE module_;
#else
    // RTLD_NOW resolves every symbol at load time, so a missing one fails dlopen instead of a
    // later call.
    Library() : module_(dlopen(LEVELCORE_LIBRARY, RTLD_NOW | RTLD_LOCAL)) {}
    ~Library() {
        if (module_) dlclose(module_);
    }
    bool loaded() const {
        return module_ != nullptr;
    }
    template <typename Proc> Proc bind(const char* name) const {
        return reinterpret_cast<Proc>(dlsym(module_, name));
    }

private:
    void* module_;
#endif
};

TEST(Binding, NineFunctionsByNameAndARoundTrip) {
    Library library;
    ASSERT_TRUE(library.loaded());
    const auto loadCALFile = library.bind<LoadCALFileProc>("LoadCALFile");
    const auto unload = library.bind<UnloadProc>("Unload");
    const auto getCS = library.bind<GetCSProc>("GetCS");
    const auto putDBMs = library.bind<PutDBMsProc>("PutDBMs");
    const auto saveCALFile = library.bind<SaveCALFileProc>("SaveCALFile");
    const auto getModes = library.bind<GetModesProc>("GetModes");
    const auto getFrequencies = library.bind<GetFrequenciesProc>("GetFrequencies");
    const auto deleteMode = library.bind<DeleteModeProc>("DeleteMode");
    const auto deleteFrequency = library.bind<DeleteFrequencyProc>("DeleteFrequency");
    // All nine are looked up before any one is called.
    ASSERT_TRUE(loadCALFile && unload && getCS && putDBMs && saveCALFile && getModes &&
                getFrequencies && deleteMode && deleteFrequency);

    // A null name gives a new, empty table.
    const CALHandle created = loadCALFile(nullptr);
    ASSERT_GE(created, 0);
    // Level i is -140 + i × 0.5.
    std::array<double, CAL_LEVEL_COUNT> levels;
    for (int i = 0; i < CAL_LEVEL_COUNT; ++i)
        levels[i] = -140.0 + i * 0.5;
    ASSERT_EQ(putDBMs(created, "QV-K727", MODE_DEFAULT, 7000000, levels.data()), CAL_OK);
    ASSERT_EQ(putDBMs(created, "QV-K727", MODE_DEFAULT, 8000000, levels.data()), CAL_OK);
    ASSERT_EQ(putDBMs(created, "QV-K727", MODE_AM, 9000000, levels.data()), CAL_OK);

    const TempFolder folder("levelcore-binding-test");
    const std::string file = folder.File("table.cal");
    ASSERT_EQ(saveCALFile(created, file.c_str()), CAL_OK);
    const CALHandle loaded = loadCALFile(file.c_str());
    ASSERT_GE(loaded, 0);
    EXPECT_NE(loaded, created);

    CalibrationStructure cs{};
    cs.structSize = sizeof cs;
    cs.rawLevel = 133;
    // USB was given no points, yet the lookup succeeds from the DEFAULT ones. Both DEFAULT points
    // share the same levels, so raw level 133 gives -140 + 133 × 0.5 = -73.5.
    ASSERT_EQ(getCS(loaded, "QV-K727", MODE_USB, 7500000, &cs), CAL_OK);
    EXPECT_DOUBLE_EQ(cs.dbmLevel, -73.5);
    // The unary plus makes the index print as a number.
    EXPECT_EQ(+cs.sUnitIndex, 8);

    // The count is in bytes: with a null buffer the call gives the size needed, 2 modes × 4 bytes
    // = 8.
    ASSERT_EQ(getModes(loaded, "QV-K727", nullptr, 0), 8);
    std::array<int32_t, 2> modes{};
    EXPECT_EQ(getModes(loaded, "QV-K727", modes.data(), sizeof modes), 8);
    EXPECT_EQ(modes, (std::array<int32_t, 2>{MODE_DEFAULT, MODE_AM}));

    // Two Frequency values take 16 bytes; after the delete one is left, which is 8 bytes.
    ASSERT_EQ(getFrequencies(loaded, "QV-K727", MODE_DEFAULT, nullptr, 0), 16);
    std::array<Frequency, 2> frequencies{};
    EXPECT_EQ(getFrequencies(loaded, "QV-K727", MODE_DEFAULT, frequencies.data(), 16), 16);
    EXPECT_EQ(frequencies, (std::array<Frequency, 2>{7000000, 8000000}));

    EXPECT_EQ(deleteFrequency(loaded, "QV-K727", MODE_DEFAULT, 7000000), CAL_OK);
    EXPECT_EQ(getFrequencies(loaded, "QV-K727", MODE_DEFAULT, nullptr, 0), 8);
    EXPECT_EQ(deleteMode(loaded, "QV-K727", MODE_AM), CAL_OK);
    EXPECT_EQ(getModes(loaded, "QV-K727", nullptr, 0), 4);

    EXPECT_EQ(unload(loaded), CAL_OK);
    EXPECT_EQ(unload(created), CAL_OK);
    // An unloaded handle is no longer valid.
    EXPECT_EQ(unload(created), CAL_ERR_HANDLE);

    // Left loaded: unloading the library destroys it (the leak checker of the sanitizer build
    // would report it otherwise).
    ASSERT_EQ(putDBMs(loadCALFile(nullptr), "QV-K727", MODE_DEFAULT, 1, levels.data()), CAL_OK);
}

} // namespace
