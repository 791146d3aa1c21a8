// A small program for the driver's own tests: a borderless window with a panel on which one
// windowless button is drawn, keys typed into the window, a registry key it writes, and message
// boxes. E2E_TARGET_MODE chooses what it does:
//   (unset)    the window; a click on the button asks a question and the answer's id is the
//              exit code; Enter stores the typed characters in the registry value "Typed"
//   error-box  one error box without any other window, then exit code 0
//   hang       the window, and nothing ends the program but a kill

#include <windows.h>

#include <string>

namespace {

const char* const kKey = "Software\\LevelbenchE2E\\Target";
const RECT kButton{20, 30, 100, 54}; // in the panel's client coordinates
const COLORREF kPanelColor = RGB(10, 120, 200);
const COLORREF kButtonColor = RGB(200, 40, 40);

std::string typed;
int misses = 0;

void WriteValue(const char* name, const std::string& value) {
    RegSetKeyValueA(HKEY_CURRENT_USER, kKey, name, REG_SZ, value.c_str(), DWORD(value.size() + 1));
}

std::string Variable(const char* name) {
    char value[1024];
    const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    return length > 0 && length < sizeof value ? std::string(value, length) : "<unset>";
}

LRESULT CALLBACK PanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(window, &paint);
        RECT client;
        GetClientRect(window, &client);
        const HBRUSH panel = CreateSolidBrush(kPanelColor), button = CreateSolidBrush(kButtonColor);
        FillRect(dc, &client, panel);
        FillRect(dc, &kButton, button);
        DeleteObject(panel);
        DeleteObject(button);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_LBUTTONUP: {
        const POINT at{short(LOWORD(lParam)), short(HIWORD(lParam))};
        if (!PtInRect(&kButton, at)) {
            WriteValue("Misses", std::to_string(++misses));
            return 0;
        }
        const std::string text =
            "Clicked at " + std::to_string(at.x) + "," + std::to_string(at.y) + ".\nQuit?";
        const int answer = MessageBoxA(GetParent(window), text.c_str(), "Target question",
                                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
        PostQuitMessage(answer);
        return 0;
    }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CHAR:
        if (wParam == '\r')
            WriteValue("Typed", typed);
        else
            typed += char(wParam);
        return 0;
    case WM_CLOSE:
        PostQuitMessage(1);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void RegisterWindowClass(const char* name, WNDPROC proc) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
    wc.lpszClassName = name;
    RegisterClassA(&wc);
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    char folder[MAX_PATH];
    GetCurrentDirectoryA(sizeof folder, folder);
    WriteValue("WorkingFolder", folder);
    WriteValue("Echo", Variable("E2E_TARGET_ECHO"));
    WriteValue("Absent", Variable("E2E_TARGET_ABSENT"));

    const std::string mode = Variable("E2E_TARGET_MODE");
    if (mode == "error-box") {
        MessageBoxA(nullptr, "Something went wrong.\nThe target ends.", "Target error",
                    MB_OK | MB_ICONERROR);
        return 0;
    }

    RegisterWindowClass("E2ETargetForm", FormProc);
    RegisterWindowClass("E2ETargetPanel", PanelProc);
    const HWND form = CreateWindowExA(0, "E2ETargetForm", "E2E target", WS_POPUP | WS_VISIBLE, 120,
                                      140, 300, 200, nullptr, nullptr, nullptr, nullptr);
    CreateWindowExA(0, "E2ETargetPanel", "", WS_CHILD | WS_VISIBLE, 10, 12, 200, 100, form, nullptr,
                    nullptr, nullptr);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return mode == "hang" ? (Sleep(INFINITE), 0) : int(msg.wParam);
}
