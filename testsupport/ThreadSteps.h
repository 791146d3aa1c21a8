// Steps a test queues on its own thread, run from the thread's message loop also while a modal
// form, a message box or a common dialog runs it, and the shown dialog window those steps answer.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <string_view>

namespace thread_steps {
inline std::deque<std::function<bool()>> queue;
inline UINT_PTR timer = 0;
// The step is taken off the queue while it runs: a box or modal loop inside it runs the steps
// after it.
inline void CALLBACK RunFront(HWND, UINT, UINT_PTR, DWORD) {
    if (queue.empty()) return;
    std::function<bool()> step = std::move(queue.front());
    queue.pop_front();
    if (!step()) queue.push_front(std::move(step));
}
inline BOOL CALLBACK NoteShownDialog(HWND w, LPARAM found) {
    char name[16] = {};
    GetClassNameA(w, name, sizeof(name));
    if (std::string_view(name) != "#32770" || !IsWindowVisible(w)) return TRUE;
    *reinterpret_cast<HWND*>(found) = w;
    return FALSE;
}
} // namespace thread_steps

// Queues `step`, run one step per timer tick of the thread: a step that returns false is tried
// again on the next tick, and the steps after it wait.
inline void Then(std::function<bool()> step) {
    if (!thread_steps::timer)
        thread_steps::timer = SetTimer(nullptr, 0, 20, thread_steps::RunFront);
    thread_steps::queue.push_back(std::move(step));
}
inline void Then(std::function<void()> step) {
    Then(std::function<bool()>([step] { return step(), true; }));
}
// Drops the steps left by a test that ended before they ran.
inline void ClearSteps() {
    thread_steps::queue.clear();
}

// The shown dialog window (class #32770: a message box or a common dialog) of this thread, or
// nullptr.
inline HWND ShownDialogOfThisThread() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), thread_steps::NoteShownDialog,
                      reinterpret_cast<LPARAM>(&found));
    return found;
}
