// The speed button's state machine as a table of (status, settings, event) -> (status,
// actions), and the inside test and repeat timing it is driven with.
#include "Znbuttonstate.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using S = TButtonState;
using E = TButtonEvent;

// Actions as letters: R repaint, C click, + repeat start, - repeat stop, F fire repeat,
// X exclusive.
TButtonActions Acts(const std::string& letters) {
    // Each letter ORs its flag in, so letter order and repeats do not matter, and unknown letters
    // are ignored.
    TButtonActions a;
    for (char c : letters) {
        a.Repaint |= c == 'R';
        a.Click |= c == 'C';
        a.RepeatStart |= c == '+';
        a.RepeatStop |= c == '-';
        a.FireRepeat |= c == 'F';
        a.Exclusive |= c == 'X';
    }
    return a;
}

// The flags are written back in the fixed order R C + - F X. Comparing Letters on both sides
// therefore compares flag sets, whatever the letter order in the table strings.
std::string Letters(const TButtonActions& a) {
    std::string s;
    if (a.Repaint) s += 'R';
    if (a.Click) s += 'C';
    if (a.RepeatStart) s += '+';
    if (a.RepeatStop) s += '-';
    if (a.FireRepeat) s += 'F';
    if (a.Exclusive) s += 'X';
    return s;
}

TEST(ButtonState, TransitionTable) {
    // The settings are, in order: grouped, AllowAllUp and KeepMouse. plain is all false, and
    // keepGrouped is a grouped KeepMouse button without AllowAllUp.
    const TButtonSettings plain{}, grouped{true, false, false}, allUp{true, true, false},
        keep{false, false, true}, keepGrouped{true, false, true};
    // from and to are given as {State, Held, Down}, and actions uses the letters of Acts.
    struct Case {
        const char* what;
        TButtonStatus from;
        TButtonSettings settings;
        E event;
        TButtonStatus to;
        const char* actions;
    } cases[] = {
        // A plain button: press, leave, come back, release inside clicks.
        {"press", {S::Up, false, false}, plain, E::Press, {S::Pressed, true, false}, "R+F"},
        {"leave", {S::Pressed, true, false}, plain, E::MoveOut, {S::Up, true, false}, "R"},
        {"return", {S::Up, true, false}, plain, E::MoveIn, {S::Pressed, true, false}, "R"},
        {"release in",
         {S::Pressed, true, false},
         plain,
         E::ReleaseIn,
         {S::Up, false, false},
         "RC-"},
        {"release out", {S::Up, true, false}, plain, E::ReleaseOut, {S::Up, false, false}, "-"},
        // A press that ends outside with no move before it (or a lost capture) repaints.
        {"release out pressed",
         {S::Pressed, true, false},
         plain,
         E::ReleaseOut,
         {S::Up, false, false},
         "R-"},
        {"move not held", {S::Up, false, false}, plain, E::MoveIn, {S::Up, false, false}, ""},
        {"release not held", {S::Up, false, false}, plain, E::ReleaseIn, {S::Up, false, false}, ""},
        {"disabled press",
         {S::Disabled, false, false},
         plain,
         E::Press,
         {S::Disabled, false, false},
         ""},
        // Repeats only while shown pressed.
        {"repeat pressed",
         {S::Pressed, true, false},
         plain,
         E::RepeatDue,
         {S::Pressed, true, false},
         "F"},
        {"repeat outside", {S::Up, true, false}, plain, E::RepeatDue, {S::Up, true, false}, ""},
        {"repeat latched",
         {S::Latched, true, true},
         grouped,
         E::RepeatDue,
         {S::Latched, true, true},
         ""},
        // KeepMouse stays pressed outside, and comes back up on a release outside.
        {"keep leave", {S::Pressed, true, false}, keep, E::MoveOut, {S::Pressed, true, false}, ""},
        {"keep release out",
         {S::Pressed, true, false},
         keep,
         E::ReleaseOut,
         {S::Up, false, false},
         "R-"},
        // Groups: a release inside latches, and again releases only with AllowAllUp.
        {"group press", {S::Up, false, false}, grouped, E::Press, {S::Pressed, true, false}, "R+F"},
        {"group latch",
         {S::Pressed, true, false},
         grouped,
         E::ReleaseIn,
         {S::Latched, false, true},
         "RC-X"},
        {"down press",
         {S::Latched, false, true},
         grouped,
         E::Press,
         {S::Latched, true, true},
         "+F"},
        {"down release in",
         {S::Latched, true, true},
         grouped,
         E::ReleaseIn,
         {S::Latched, false, true},
         "C-"},
        {"all up release in",
         {S::Latched, true, true},
         allUp,
         E::ReleaseIn,
         {S::Up, false, false},
         "RC-"},
        {"group release out",
         {S::Up, true, false},
         grouped,
         E::ReleaseOut,
         {S::Up, false, false},
         "-"},
        // A down KeepMouse button stays latched while held and after a second release inside:
        // it never shows pressed, so later presses do not repeat.
        {"keep down leave",
         {S::Latched, true, true},
         keepGrouped,
         E::MoveOut,
         {S::Latched, true, true},
         ""},
        {"keep down release in",
         {S::Latched, true, true},
         keepGrouped,
         E::ReleaseIn,
         {S::Latched, false, true},
         "C-"},
        {"keep down from pressed",
         {S::Pressed, true, true},
         keepGrouped,
         E::ReleaseIn,
         {S::Latched, false, true},
         "RC-"},
        // Enabling and disabling.
        {"disable held",
         {S::Pressed, true, false},
         plain,
         E::Disable,
         {S::Disabled, false, false},
         "R-"},
        {"disable down",
         {S::Latched, false, true},
         grouped,
         E::Disable,
         {S::Disabled, false, true},
         "R"},
        {"enable down",
         {S::Disabled, false, true},
         grouped,
         E::Enable,
         {S::Latched, false, true},
         "R"},
        {"enable", {S::Disabled, false, false}, plain, E::Enable, {S::Up, false, false}, "R"},
        {"enable enabled",
         {S::Pressed, true, false},
         plain,
         E::Enable,
         {S::Pressed, true, false},
         ""},
        // Down by code.
        {"set down", {S::Up, false, false}, grouped, E::SetDown, {S::Latched, false, true}, "RX"},
        {"set down ungrouped", {S::Up, false, false}, plain, E::SetDown, {S::Up, false, false}, ""},
        {"set up kept",
         {S::Latched, false, true},
         grouped,
         E::SetUp,
         {S::Latched, false, true},
         ""},
        {"set up all up", {S::Latched, false, true}, allUp, E::SetUp, {S::Up, false, false}, "R"},
        {"set down disabled",
         {S::Disabled, false, false},
         grouped,
         E::SetDown,
         {S::Disabled, false, true},
         "RX"},
        {"set down held",
         {S::Pressed, true, false},
         grouped,
         E::SetDown,
         {S::Latched, true, true},
         "RX"},
        // Another button of the group went down.
        {"peer down",
         {S::Latched, false, true},
         grouped,
         E::GroupPeerDown,
         {S::Up, false, false},
         "R"},
        {"peer down, up",
         {S::Up, false, false},
         grouped,
         E::GroupPeerDown,
         {S::Up, false, false},
         ""},
        {"peer down, disabled",
         {S::Disabled, false, true},
         grouped,
         E::GroupPeerDown,
         {S::Disabled, false, false},
         "R"},
    };
    for (const Case& c : cases) {
        // Each case is one step from its own status; no case depends on an earlier one.
        const TButtonStep step = ButtonTransition(c.from, c.settings, c.event);
        // The states are compared as ints so gtest can print them; each field is checked on its
        // own, tagged with the case name.
        EXPECT_EQ(int(step.Status.State), int(c.to.State)) << c.what;
        EXPECT_EQ(step.Status.Held, c.to.Held) << c.what;
        EXPECT_EQ(step.Status.Down, c.to.Down) << c.what;
        EXPECT_EQ(Letters(step.Actions), Letters(Acts(c.actions))) << c.what;
    }
}

// Every event from every reachable status: a status that is not held is never shown pressed,
// and a face change always repaints.
TEST(ButtonState, RestingButtonsAreNeverShownPressedAndChangesRepaint) {
    // All eleven events, including the ones driven by code and by the group.
    const E events[] = {E::Press,      E::MoveIn,    E::MoveOut,      E::ReleaseIn,
                        E::ReleaseOut, E::RepeatDue, E::Disable,      E::Enable,
                        E::SetDown,    E::SetUp,     E::GroupPeerDown};
    // The bits run through all 8 setting combinations: bit 0 grouped, bit 1 AllowAllUp, bit 2
    // KeepMouse.
    for (int bits = 0; bits < 8; ++bits) {
        const TButtonSettings settings{bool(bits & 1), bool(bits & 2), bool(bits & 4)};
        // Each combination starts fresh from the default status, which is taken to be the initial
        // one.
        TButtonStatus s;
        // A long walk through the events, repeated, from the initial status.
        for (int round = 0; round < 3; ++round)
            for (E a : events)
                for (E b : events) {
                    // The a, b loops feed every ordered pair of events back to back: 121 pairs of
                    // 2 steps in each of 3 rounds, so 726 steps per setting.
                    for (E e : {a, b}) {
                        const TButtonStep step = ButtonTransition(s, settings, e);
                        // Only the state and Down count as a change. A step that only changes Held
                        // must not repaint, as in the "down press" case whose actions are "+F".
                        const bool changed =
                            step.Status.State != s.State || step.Status.Down != s.Down;
                        EXPECT_EQ(step.Actions.Repaint, changed);
                        s = step.Status;
                        // The status carries on from step to step, so each check covers every
                        // status reachable by this walk.
                        if (!s.Held) {
                            EXPECT_NE(int(s.State), int(S::Pressed)) << bits;
                        }
                        // A down button that is enabled must be showing Latched, whatever the walk
                        // did before.
                        if (s.Down && s.State != S::Disabled) {
                            EXPECT_EQ(int(s.State), int(S::Latched)) << bits;
                        }
                    }
                }
    }
}

TEST(ButtonState, InsideCountsTheBottomEdgeButNotTheRight) {
    // The arguments are X, Y, Width and Height. y = Height (22) still counts as inside, while x =
    // Width (23) does not.
    EXPECT_TRUE(InsideButton(0, 0, 23, 22));
    EXPECT_TRUE(InsideButton(22, 22, 23, 22));
    EXPECT_FALSE(InsideButton(23, 5, 23, 22));
    EXPECT_FALSE(InsideButton(5, 23, 23, 22));
    EXPECT_FALSE(InsideButton(-1, 5, 23, 22));
    EXPECT_FALSE(InsideButton(5, -1, 23, 22));
}

// RepeatDue takes the unsigned difference now - press, so the tick wrap cancels out. 0x1F2 -
// 0xFFFFFFFF wraps to 499, which is under 500, so no repeat is due; 0x1F4 - 0xFFFFFF00 wraps to
// 756, so one is. A delay of 0 or below is due at once. A now one tick before press wraps to the
// largest difference, so it counts as due.
TEST(ButtonState, RepeatTimingSurvivesTheTickWrap) {
    struct Case {
        uint32_t now, press;
        int32_t delay;
        bool due;
    } cases[] = {
        {1499, 1000, 500, false},
        {1500, 1000, 500, true},
        {0x000001F2u, 0xFFFFFFFFu, 500, false},
        {0x000001F4u, 0xFFFFFF00u, 500, true},
        {1000, 1000, 0, true},
        {1000, 1000, -20, true},
        {999, 1000, 500, true}, // a tick before the press: a full wrap later
    };
    for (const Case& c : cases)
        EXPECT_EQ(RepeatDue(c.now, c.press, c.delay), c.due) << c.now << " " << c.press;
    // A positive speed is used as it is, and speeds of 0 or below give 10 milliseconds.
    EXPECT_EQ(RepeatInterval(100), 100u);
    EXPECT_EQ(RepeatInterval(0), 10u);
    EXPECT_EQ(RepeatInterval(-5), 10u);
}

} // namespace
