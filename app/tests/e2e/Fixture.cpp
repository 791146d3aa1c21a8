/*
 * Starts levelbench on a session and waits, step by step, for its main window, then for the
 * receiver list call and the demonstration device's open in the call log. Each step runs only when
 * the one before left a form, and a failed wait clears `form`, so callers check one field. Log
 * checks count lines by prefix and poll through WaitUntil. The registry helpers read and write
 * DWORD values of the program's key under HKEY_CURRENT_USER.
 */
#include "Fixture.h"

#include <cstdio>

namespace e2e {

std::optional<DWORD> Running::Exit() const {
    // The Close click comes first so that WaitForExit has an ending to wait for.
    Main().ClickExit();
    return process->WaitForExit();
}

namespace {

// Why a start shows no main window, in the test's output before the check that fails on it.
void ReportNoMainWindow(const Process& process, ULONGLONG waitedMs) {
    std::string why = process.WhyNotRunning();
    // An empty reason means the process is still running, so the message says how long it was
    // waited on.
    if (why.empty())
        why = "still runs, with no main window after " + std::to_string(waitedMs) + " ms";
    std::fprintf(stderr, "levelbench.exe %s\n", why.c_str());
}

} // namespace

std::optional<MessageBoxView> WaitForStandInBox(const Process& process) {
    std::optional<MessageBoxView> box;
    WaitUntil([&] {
        for (HWND window : MessageBoxWindows(process.Id()))
            if (ReadMessageBox(window).title == "K727 stand-in") box = ReadMessageBox(window);
        return box.has_value();
    });
    return box;
}

StoredValues ProgramKeyValues() {
    StoredValues values;
    for (const std::string& name : RegistryValueNames(HKEY_CURRENT_USER, kProgramKey)) {
        const std::optional<DWORD> value = ReadRegistryDword(HKEY_CURRENT_USER, kProgramKey, name);
        // A name that ReadRegistryDword returns no value for is kept, as nullopt.
        values[name] = value ? std::optional<int>(int(*value)) : std::nullopt;
    }
    return values;
}

StoredValues StoreEarlierReceiverValues() {
    const StoredValues stored{{"Frequency ()", 7000000},
                              {"Mode ()", 4},
                              {"Frequency (K7A01234)", 9000000},
                              {"Mode (K7A01234)", 5}};
    for (const auto& [name, value] : stored)
        WriteRegistryDword(HKEY_CURRENT_USER, kProgramKey, name, DWORD(*value));
    return stored;
}

Running StartToMainWindow(const Session& session, const Environment& changes,
                          const std::string& programFolder) {
    Running r;
    // Taken before Start, so the reported wait includes starting the process.
    const ULONGLONG start = GetTickCount64();
    r.process = session.Start(changes, programFolder);
    if (r.process->Started()) r.form = WaitForMainWindow(r.process->Id());
    // Reached also when the process never started; the report then carries its reason.
    if (!r.form) ReportNoMainWindow(*r.process, GetTickCount64() - start);
    return r;
}

Running StartListed(const Session& session, const Environment& changes,
                    const std::string& programFolder) {
    Running r = StartToMainWindow(session, changes, programFolder);
    // A missing list call clears `form`, so callers stop at the same check as for a missing
    // window.
    if (r.form && !WaitForLog(session, "K7GetRadioList2(")) r.form = nullptr;
    return r;
}

bool OpenDemoDevice(const Running& r, const Session& session) {
    r.Main().SelectDeviceRow(0);
    r.Main().ClickOpen();
    return WaitForLog(session, "zpxPluginNotify(0x800,");
}

Running StartWithDemoDevice(const Session& session) {
    Running r = StartListed(session);
    if (r.form && !OpenDemoDevice(r, session)) r.form = nullptr;
    return r;
}

int CountLines(const std::vector<std::string>& log, const std::string& prefix) {
    return int(LinesStartingWith(log, {prefix}).size());
}

bool HasLine(const std::vector<std::string>& log, const std::string& prefix) {
    return FindLine(log, prefix) >= 0;
}

bool WaitForLog(const Session& session, const std::string& prefix, int count) {
    // With `count` 2, this waits for a second matching line, not just the first.
    return WaitUntil([&] { return CountLines(session.Log(), prefix) >= count; });
}

} // namespace e2e
