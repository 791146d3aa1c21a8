/* Holds the Wine desktop open for a test run. Wine ends its desktop process a moment after the
 * last program on the desktop exits, and a program that starts while no desktop process runs
 * cannot move or clip the mouse cursor and waits on the desktop's restart. This program stays
 * on the desktop, with a message-only window, until the Wine server is stopped. It prints
 * "ready" once the desktop is up. */
#include <stdio.h>
#include <windows.h>

int main(void) {
    HWND window = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, NULL, NULL);
    if (!window || !GetDesktopWindow()) return 1;
    puts("ready");
    fflush(stdout);
    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0) > 0)
        DispatchMessageA(&msg);
    return 0;
}
