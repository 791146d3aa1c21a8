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
    { TCallGuard::Scope call(guard); }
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
                calls.push_back(std::make_unique<TCallGuard::Scope>(guard));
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

TEST(CallGuard, ACommandHeldOnceIsNotAskedAgainAfterLaterCalls) {
    int resumed = 0;
    TCallGuard guard([&] { ++resumed; });
    {
        TCallGuard::Scope call(guard);
        guard.Admit(TWhenBusy::Defer);
    }
    { TCallGuard::Scope later(guard); }
    EXPECT_EQ(resumed, 1);
}

} // namespace
