// Commands that close, reopen or unload, arriving while a call into the radio library or the
// plug-in runs: refused, or held and asked again once the last call has returned.
#include "CallGuard.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(CallGuard, AdmitsEveryCommandWhileNoCallRuns) {
    int resumed = 0;
    TCallGuard guard([&] { ++resumed; });
    EXPECT_TRUE(guard.Admit(TWhenBusy::Refuse));
    EXPECT_TRUE(guard.Admit(TWhenBusy::Defer));
    { TCallGuard::Scope call(guard, TCallKind::Foreign); }
    EXPECT_FALSE(guard.Running());
    EXPECT_EQ(resumed, 0) << "nothing was held, so nothing is asked again";
}

// One case: calls nested `depth` deep; inside the innermost, commands of these kinds arrive.
struct Arrival {
    const char* name;
    int depth;
    std::vector<TWhenBusy> commands;
    int resumed; // times the held command is asked again after the calls
};

TEST(CallGuard, RefusesOrHoldsCommandsInsideCallsAndResumesAfterTheOutermost) {
    const Arrival cases[] = {
        {"refused only", 1, {TWhenBusy::Refuse}, 0},
        {"held", 1, {TWhenBusy::Defer}, 1},
        {"held twice, asked again once", 1, {TWhenBusy::Defer, TWhenBusy::Defer}, 1},
        {"held inside nested calls", 3, {TWhenBusy::Refuse, TWhenBusy::Defer}, 1},
    };
    for (const Arrival& c : cases) {
        int resumed = 0;
        bool resumedWhileRunning = false;
        TCallGuard* self = nullptr;
        TCallGuard guard([&] {
            ++resumed;
            resumedWhileRunning |= self->Running();
        });
        self = &guard;
        {
            std::vector<std::unique_ptr<TCallGuard::Scope>> calls;
            for (int i = 0; i < c.depth; ++i)
                calls.push_back(std::make_unique<TCallGuard::Scope>(guard, TCallKind::Foreign));
            for (TWhenBusy command : c.commands)
                EXPECT_FALSE(guard.Admit(command)) << c.name;
            while (!calls.empty()) {
                EXPECT_EQ(resumed, 0) << c.name << ": asked again while calls still ran";
                calls.pop_back();
            }
        }
        EXPECT_EQ(resumed, c.resumed) << c.name;
        EXPECT_FALSE(resumedWhileRunning) << c.name;
        EXPECT_TRUE(guard.Admit(TWhenBusy::Refuse)) << c.name;
    }
}

// Commands wait for the program's own open or close as for a call into the libraries; only a
// call into the libraries counts as one that nothing may run under.
TEST(CallGuard, TellsACallIntoTheLibrariesFromTheProgramsOwnSteps) {
    struct Nesting {
        const char* name;
        std::vector<TCallKind> calls; // outermost first
        bool foreign;                 // inside the innermost: a call into the libraries runs
    };
    const Nesting cases[] = {
        {"own step", {TCallKind::Own}, false},
        {"own steps nested", {TCallKind::Own, TCallKind::Own}, false},
        {"library call", {TCallKind::Foreign}, true},
        {"library call inside the own step", {TCallKind::Own, TCallKind::Foreign}, true},
        {"own step inside a library call", {TCallKind::Foreign, TCallKind::Own}, true},
    };
    for (const Nesting& c : cases) {
        TCallGuard guard([] {});
        {
            std::vector<std::unique_ptr<TCallGuard::Scope>> calls;
            for (TCallKind kind : c.calls)
                calls.push_back(std::make_unique<TCallGuard::Scope>(guard, kind));
            EXPECT_EQ(guard.ForeignCallRunning(), c.foreign) << c.name;
            EXPECT_FALSE(guard.Admit(TWhenBusy::Refuse)) << c.name;
        }
        EXPECT_FALSE(guard.ForeignCallRunning()) << c.name;
    }
    TCallGuard guard([] {});
    TCallGuard::Scope open(guard, TCallKind::Own);
    { TCallGuard::Scope call(guard, TCallKind::Foreign); }
    EXPECT_FALSE(guard.ForeignCallRunning()) << "a library call that returned inside the open";
}

TEST(CallGuard, ACommandHeldOnceIsNotAskedAgainAfterLaterCalls) {
    int resumed = 0;
    TCallGuard guard([&] { ++resumed; });
    {
        TCallGuard::Scope call(guard, TCallKind::Foreign);
        guard.Admit(TWhenBusy::Defer);
    }
    { TCallGuard::Scope later(guard, TCallKind::Foreign); }
    EXPECT_EQ(resumed, 1);
}

} // namespace
