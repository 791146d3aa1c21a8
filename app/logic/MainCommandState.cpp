/*
 * Derives each control's enabled flag from the window state, chaining receiver, table and point,
 * so a child's condition always includes its panel's.
 */
#include "MainCommandState.h"

TMainCommandState MainCommandState(const TMainWindowState& state) {
    const bool receiver = state.ReceiverOpen;
    const bool table = receiver && state.TableOpen;
    const bool point = table && state.HasPoints;
    const TDeviceRow& row = state.DeviceRow;
    TMainCommandState commands;
    // The Open and Close buttons follow the device row only, not whether a receiver is open.
    commands.OpenReceiver = row.Listed && !row.Opened;
    commands.CloseReceiver = row.Listed && row.Opened;
    commands.TablePanel = receiver;
    commands.SaveTable = table;
    commands.TableDetails = table;
    commands.PointPanel = table;
    commands.EditPoint = point;
    commands.DeletePoint = point;
    commands.FrequencyPanel = receiver;
    commands.FrequencyEdit = receiver;
    commands.LevelPanel = receiver;
    return commands;
}
