// The open calibration table's flags and how the table commands change them: one transition
// function for every command that succeeds (a failed or cancelled command changes nothing).
#pragma once

#include <string>

struct TTableState {
    bool Open = false;     // a table is open
    bool New = false;      // the table was made by New (Save keeps proposing "New.cal")
    bool Modified = false; // the table has changes that are not saved
    std::string FileName;  // the name in the caption
    bool operator==(const TTableState& o) const {
        return Open == o.Open && New == o.New && Modified == o.Modified && FileName == o.FileName;
    }
};

enum class TTableEvent {
    Created,        // New made an empty table
    Opened,         // Open loaded a file
    Saved,          // Save wrote the table to a file
    PointsChanged,  // Add, Delete or a table copy changed the points
    EditStored,     // the editor's levels were stored after its OK
    ReceiverOpened, // a receiver was opened: no table yet
    ReceiverClosed, // closing the receiver unloaded the table without saving it
};

// The flags after `event`. `fileName` is the file that Opened read or Saved wrote;
// `editorChanged` tells EditStored whether the operator changed a level in the editor.
TTableState TableTransition(const TTableState& state, TTableEvent event,
                            const std::string& fileName = "", bool editorChanged = false);

// Whether New, Open, the receiver commands and closing the program ask before the table goes.
bool AsksBeforeDiscarding(const TTableState& state);

// The name Save proposes.
std::string ProposedSaveName(const TTableState& state);
