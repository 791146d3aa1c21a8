// Where levelbench looks for the libraries it loads by name: its own folder and the system's,
// never the working folder (a library dropped there must not be run).
#include "Fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace e2e;

TEST(LibrarySearch, ARadioLibraryInTheWorkingFolderIsNotLoaded) {
    Session session("radio-in-working-folder");
    TempFolder program("program-without-radio");
    PrepareProgramFolder(program.Path().string(), {BinFolder() + "\\levelcore.dll"});
    // The session's folder is the program's working folder.
    ASSERT_TRUE(CopyFileA((BinFolder() + "\\QVK7270API.dll").c_str(),
                          session.Folder().File("QVK7270API.dll").c_str(), FALSE));
    auto process = session.Start({}, program.Path().string());
    ASSERT_TRUE(process->Started()) << process->WhyNotRunning();
    const auto box = WaitForMessageBox(process->Id());
    ASSERT_TRUE(box) << "the program started with the working folder's library";
    EXPECT_EQ(box->text,
              "Unable to load dynamic library QVK7270API.dll.\nApplication will be terminated.");
    ASSERT_TRUE(Answer(*box, IDOK));
    EXPECT_EQ(process->WaitForExit(), 0u);
    EXPECT_EQ(session.Log(), std::vector<std::string>{});
}

} // namespace
