/*
 * Holds a fixed table of 64 window procedures. Each is a template instance bound to its own slot
 * index, so a WNDPROC leads back to one slot of Methods. MakeObjectInstance fills the first empty
 * slot and returns that slot's procedure. FreeObjectInstance empties the slot, and from then on
 * its procedure hands messages to DefWindowProcA.
 */
#include "ObjectInstance.h"

#include "Classes.h"

#include <array>
#include <memory>
#include <utility>

namespace {

constexpr size_t InstanceCount = 64;

// The methods of the instances; a method is kept alive while it runs, even when it frees
// its own instance.
std::array<std::shared_ptr<TWndMethod>, InstanceCount> Methods;

LRESULT CallInstance(size_t index, HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    const std::shared_ptr<TWndMethod> method = Methods[index];
    if (!method) return DefWindowProcA(wnd, msg, wParam, lParam);
    TMessage m{msg, wParam, lParam, 0};
    // The method runs inside CallGuarded; Result stays 0 unless the method sets it.
    CallGuarded(nullptr, [&] { (*method)(m); });
    return m.Result;
}

template <size_t I> LRESULT CALLBACK InstanceProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    return CallInstance(I, w, msg, wp, lp);
}

// Expands to one InstanceProc per index, so Procs[i] always calls slot i.
template <size_t... I>
constexpr std::array<WNDPROC, sizeof...(I)> MakeProcs(std::index_sequence<I...>) {
    return {&InstanceProc<I>...};
}

constexpr std::array<WNDPROC, InstanceCount> Procs =
    MakeProcs(std::make_index_sequence<InstanceCount>());

} // namespace

WNDPROC MakeObjectInstance(TWndMethod method) {
    for (size_t i = 0; i < InstanceCount; ++i)
        if (!Methods[i]) {
            Methods[i] = std::make_shared<TWndMethod>(std::move(method));
            return Procs[i];
        }
    throw Exception("Too many object instances");
}

void FreeObjectInstance(WNDPROC instance) {
    for (size_t i = 0; i < InstanceCount; ++i)
        if (Procs[i] == instance) Methods[i].reset();
}
