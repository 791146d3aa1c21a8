/*
 * Maps a table state and a succeeded command to the next state, with AsksBeforeDiscarding and
 * ProposedSaveName reading that state.
 */
#include "TableState.h"

namespace {
const char* const NewTableName = "New.cal";
}

TTableState TableTransition(const TTableState& state, TTableEvent event,
                            const std::string& fileName, bool editorChanged) {
    TTableState next = state;
    switch (event) {
    case TTableEvent::Created:
        // Open, New, unmodified, and captioned New.cal.
        next = {true, true, false, NewTableName};
        break;
    case TTableEvent::Opened:
        // An opened file is never New.
        next = {true, false, false, fileName};
        break;
    case TTableEvent::Saved:
        // New is left as it was, so a table made by New still proposes New.cal after it is saved.
        next.Modified = false;
        next.FileName = fileName;
        break;
    case TTableEvent::PointsChanged:
        next.Modified = true;
        break;
    case TTableEvent::EditStored:
        // Storing an edit can set Modified but never clears it.
        next.Modified = state.Modified || editorChanged;
        break;
    case TTableEvent::ReceiverOpened:
    case TTableEvent::ReceiverClosed:
        // Modified and FileName stay, but AsksBeforeDiscarding is false once Open is cleared.
        next.Open = false;
        break;
    }
    return next;
}

bool AsksBeforeDiscarding(const TTableState& state) {
    return state.Open && state.Modified;
}

std::string ProposedSaveName(const TTableState& state) {
    return state.New ? NewTableName : state.FileName;
}
