// A stand-in for the HTML Help control (built as variants/hhctrl-logging/hhctrl.ocx) that writes
// what the program does with it to the session's call log (K7SIM_LOG): its loading and freeing
// and each HtmlHelpA command. HH_INITIALIZE hands out the cookie kCookie.

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

constexpr DWORD_PTR kCookie = 0x5A17;

void Log(const std::string& line) {
    char path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableA("K7SIM_LOG", path, sizeof path);
    if (length == 0 || length >= sizeof path) return;
    HANDLE file = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    const std::string text = line + "\r\n";
    DWORD written = 0;
    WriteFile(file, text.data(), DWORD(text.size()), &written, nullptr);
    CloseHandle(file);
}

std::string Hex(unsigned long long value) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%llX", value);
    return text;
}

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) Log("hhctrl loaded");
    // A null `reserved` means FreeLibrary, otherwise the process is ending.
    if (reason == DLL_PROCESS_DETACH)
        Log(reserved ? "hhctrl unloaded at process exit" : "hhctrl freed");
    return TRUE;
}

extern "C" HWND WINAPI HtmlHelpA(HWND caller, LPCSTR file, UINT command, DWORD_PTR data) {
    std::string line = "HtmlHelpA(" + std::string(caller ? "window" : "null") + ", " +
                       (file ? "\"" + std::string(file) + "\"" : std::string("null")) + ", " +
                       Hex(command) + ", ";
    if (command == 0x1C) { // HH_INITIALIZE: the cookie goes to *data
        if (data) *reinterpret_cast<DWORD_PTR*>(data) = kCookie;
        line += data ? "cookie address" : "null";
    } else {
        line += Hex(data);
    }
    Log(line + ")");
    return nullptr;
}
