#include "MainCommandState.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The flags as letters, a group per panel, '-' for a disabled control: the device list's Open
// and Close ("OC"), the file panel with Save and Details ("FSD"), the point panel with Edit and
// Delete ("PED"), the frequency's panel with the frequency, and the level's panel ("QqL").
std::string Letters(const TMainCommandState& c) {
    const auto l = [](bool enabled, char name) { return std::string(1, enabled ? name : '-'); };
    return l(c.OpenReceiver, 'O') + l(c.CloseReceiver, 'C') + ' ' + l(c.TablePanel, 'F') +
           l(c.SaveTable, 'S') + l(c.TableDetails, 'D') + ' ' + l(c.PointPanel, 'P') +
           l(c.EditPoint, 'E') + l(c.DeletePoint, 'D') + ' ' + l(c.FrequencyPanel, 'Q') +
           l(c.FrequencyEdit, 'q') + l(c.LevelPanel, 'L');
}

TEST(MainCommandState, EnablesTheControlsOfEachState) {
    struct Row {
        const char* name;
        TMainWindowState state;
        const char* enabled;
    };
    const TDeviceRow none{false, false};
    const TDeviceRow closedDevice{true, false};
    const TDeviceRow openDevice{true, true};
    // clang-format off
    const Row rows[] = {
        {"no device listed",                      {false, none,         false, false}, "-- --- --- ---"},
        {"a device listed, none open",            {false, closedDevice, false, false}, "O- --- --- ---"},
        {"the receiver open, its row",            {true,  openDevice,   false, false}, "-C F-- --- QqL"},
        {"the receiver open, another row",        {true,  closedDevice, false, false}, "O- F-- --- QqL"},
        {"the receiver open, a row of no device", {true,  none,         false, false}, "-- F-- --- QqL"},
        {"an empty table",                        {true,  openDevice,   true,  false}, "-C FSD P-- QqL"},
        {"a table with points",                   {true,  openDevice,   true,  true},  "-C FSD PED QqL"},
        {"a table with points, another row",      {true,  closedDevice, true,  true},  "O- FSD PED QqL"},
        {"a table without the receiver",          {false, closedDevice, true,  true},  "O- --- --- ---"},
        {"points without a table",                {true,  openDevice,   false, true},  "-C F-- --- QqL"},
    };
    // clang-format on
    for (const Row& r : rows)
        EXPECT_EQ(Letters(MainCommandState(r.state)), r.enabled) << r.name;
}

// The form sets a panel before the controls in it, which the panel's flag also sets: a control
// enabled inside a disabled panel would look enabled and take no input.
TEST(MainCommandState, NoControlIsEnabledInsideADisabledPanelAndOpenAndCloseExcludeEachOther) {
    for (int bits = 0; bits < 32; ++bits) {
        const TMainWindowState state{
            (bits & 1) != 0, {(bits & 2) != 0, (bits & 4) != 0}, (bits & 8) != 0, (bits & 16) != 0};
        const TMainCommandState c = MainCommandState(state);
        EXPECT_TRUE(c.TablePanel || (!c.SaveTable && !c.TableDetails)) << bits;
        EXPECT_TRUE(c.PointPanel || (!c.EditPoint && !c.DeletePoint)) << bits;
        EXPECT_TRUE(c.FrequencyPanel || !c.FrequencyEdit) << bits;
        EXPECT_FALSE(c.OpenReceiver && c.CloseReceiver) << bits;
    }
}

} // namespace
