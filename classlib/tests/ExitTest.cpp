// The application and its forms are freed when the program ends (run as a process of its own).
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs `exe` from this test's folder and returns its standard output.
std::string RunProbe(const std::string& exe) {
    SECURITY_ATTRIBUTES sa{sizeof(sa), nullptr, TRUE};
    HANDLE read = nullptr, write = nullptr;
    if (!CreatePipe(&read, &write, &sa, 0)) return "no pipe";
    SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA si{};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = write;
    si.hStdError = write;
    PROCESS_INFORMATION pi{};
    std::string command = exe;
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si,
                        &pi))
        return "not started";
    CloseHandle(write);
    std::string out;
    char buffer[256];
    DWORD n = 0;
    while (ReadFile(read, buffer, sizeof(buffer), &n, nullptr) && n > 0)
        out.append(buffer, n);
    WaitForSingleObject(pi.hProcess, 10000);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    CloseHandle(read);
    return out;
}

TEST(ApplicationExit, FormsAreFreedLastCreatedFirstWithTheirWindowsAtOnDestroy) {
    const std::string out = RunProbe("application_exit_probe.exe");
    EXPECT_EQ(out, "end of main\n"
                   "destroy second app=1 window=1\n"
                   "destroy first app=1 window=1\n");
}

} // namespace
