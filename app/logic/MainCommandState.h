// Which of the main window's controls are enabled, as one pure function of what the window
// holds: the receiver, the device row its buttons act for, the table and its points.
#pragma once

// The device row that the receiver's Open and Close buttons act for: the row selected last, or
// the device whose open completed since; after a close or a refresh, a listed device that is
// not open, when the list holds any.
struct TDeviceRow {
    bool Listed = false; // the row holds a listed device
    bool Opened = false; // that device is the open receiver
};

struct TMainWindowState {
    bool ReceiverOpen = false; // a receiver's open has completed and its close has not begun
    TDeviceRow DeviceRow;
    bool TableOpen = false; // a calibration table is open
    bool HasPoints = false; // the open table has points of the receiver's default mode
};

// One flag per control whose Enabled the state sets. A panel passes its flag on to every control
// in it, so the form applies the panels' flags before their children's; a child's flag is never
// set while its panel's is clear.
struct TMainCommandState {
    bool OpenReceiver = false;   // Open in the device list
    bool CloseReceiver = false;  // Close in the device list
    bool TablePanel = false;     // the table-file panel: New, Open, Save, Details
    bool SaveTable = false;      // Save
    bool TableDetails = false;   // Details
    bool PointPanel = false;     // the frequency-point panel: the list, Add, Edit, Delete, Copy
    bool EditPoint = false;      // Edit
    bool DeletePoint = false;    // Delete
    bool FrequencyPanel = false; // the tuned frequency's panel
    bool FrequencyEdit = false;  // the tuned frequency
    bool LevelPanel = false;     // the raw-level gauge's panel
    bool operator==(const TMainCommandState&) const = default;
};

// The controls' flags in `state`. The receiver's controls need its open completed; the table's
// commands need a table besides (a table opens only with a receiver); Edit and Delete need a
// point besides.
TMainCommandState MainCommandState(const TMainWindowState& state);
