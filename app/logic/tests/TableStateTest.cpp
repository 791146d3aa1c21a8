/*
 * Checks the table state machine through TableTransition, AsksBeforeDiscarding and
 * ProposedSaveName. Each transition row names a state before, an event, a file name and whether
 * the editor changed anything, and gives the state expected after. The last test chains
 * transitions to show that the proposed save name follows the New flag rather than the stored file
 * name.
 */
#include "TableState.h"

#include <gtest/gtest.h>

// How a failing check prints a state (found by the test framework through the type's namespace).
static void PrintTo(const TTableState& s, std::ostream* out) {
    *out << "{open " << s.Open << ", new " << s.New << ", modified " << s.Modified << ", '"
         << s.FileName << "'}";
}

namespace {

using E = TTableEvent;
using S = TTableState;

TEST(TableState, TransitionsOfTheTableCommands) {
    struct Row {
        const char* name;
        S before;
        E event;
        std::string file;
        bool editorChanged;
        S after;
    };
    // All flags false and an empty name; the field order is Open, New, Modified, FileName, as
    // PrintTo prints it.
    const S none{};
    const S newModified{true, true, true, "New.cal"};
    const S opened{true, false, false, "C:\\cal\\a.cal"};
    const S openedModified{true, false, true, "C:\\cal\\a.cal"};
    const S created{true, true, false, "New.cal"};
    // clang-format off
    const Row rows[] = {
        {"New without a table",                 none,           E::Created,        "",          false, created},
        {"New over a modified table",           openedModified, E::Created,        "",          false, created},
        {"Open over a new table",               newModified,    E::Opened,         "D:\\b.cal", false, {true, false, false, "D:\\b.cal"}},
        {"Save of a new table keeps it new",    newModified,    E::Saved,          "x.cal",     false, {true, true, false, "x.cal"}},
        {"Save of an opened table",             openedModified, E::Saved,          "b.cal",     false, {true, false, false, "b.cal"}},
        {"Add or Delete",                       opened,         E::PointsChanged,  "",          false, openedModified},
        {"Edit without changes, unmodified",    opened,         E::EditStored,     "",          false, opened},
        {"Edit without changes, modified",      openedModified, E::EditStored,     "",          false, openedModified},
        {"Edit with changes",                   opened,         E::EditStored,     "",          true,  openedModified},
        {"closing the receiver keeps the rest", newModified,    E::ReceiverClosed, "",          false, {false, true, true, "New.cal"}},
        {"opening a receiver",                  none,           E::ReceiverOpened, "",          false, none},
    };
    // clang-format on
    for (const Row& r : rows)
        EXPECT_EQ(TableTransition(r.before, r.event, r.file, r.editorChanged), r.after) << r.name;
}

TEST(TableState, AsksOnlyAboutAnOpenModifiedTable) {
    struct Row {
        bool open, modified, asks;
    };
    // The four rows cover every combination of open and modified, with New and the name held
    // fixed.
    for (const Row& r : {Row{false, false, false}, Row{false, true, false}, Row{true, false, false},
                         Row{true, true, true}})
        EXPECT_EQ(AsksBeforeDiscarding(S{r.open, false, r.modified, "a.cal"}), r.asks)
            << r.open << r.modified;
}

TEST(TableState, SaveProposesNewCalForANewTableEvenAfterItWasSavedUnderAnotherName) {
    // The file name and editor flag are left to their defaults; Created gives the name New.cal.
    S s = TableTransition(S{}, E::Created);
    EXPECT_EQ(ProposedSaveName(s), "New.cal");
    // Saved takes the given name and clears Modified but keeps New set.
    s = TableTransition(s, E::Saved, "C:\\cal\\mine.cal");
    EXPECT_EQ(s.FileName, "C:\\cal\\mine.cal");
    // Because New is still set, the proposal stays New.cal rather than the stored name.
    EXPECT_EQ(ProposedSaveName(s), "New.cal");
    s = TableTransition(s, E::Opened, "C:\\cal\\other.cal");
    // Opened clears New, so from here on the stored name is proposed.
    EXPECT_EQ(ProposedSaveName(s), "C:\\cal\\other.cal");
}

} // namespace
