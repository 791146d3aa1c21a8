// Adding frequency points in levelbench as its operator does it: New, Add with a frequency typed
// into the add-frequency dialog, Save; a frequency that the table already holds, about which
// the dialog asks before the point is replaced, also above 2.147 GHz where the receiver tunes in
// steps of 10 Hz; frequencies outside the receiver's range; and frequencies typed to the hertz
// above 1000 MHz, shown whole in both frequency edits.
#include "TableDriver.h"

#include <gtest/gtest.h>

using namespace e2e;

namespace {

const std::string kHeader = "{QV-K727 receiver}\r\n[DEFAULT]\r\n";

std::vector<int> Levels(int tenths) {
    return std::vector<int>(256, tenths);
}

// The add-frequency dialog with the frequency edit that has the focus.
struct AddDialog {
    HWND window = nullptr;
    HWND frequency = nullptr;
};
AddDialog OpenAddDialog(const Running& r) {
    ClickAdd(r);
    AddDialog d;
    d.window = WaitForDialog(r, "Add Frequency");
    if (d.window) d.frequency = FindChild(d.window, "TmyFrequencyEdit");
    return d;
}

TEST(TableAdd, NewAddAndSaveWriteTheTypedPointWithLevelsOfZero) {
    Session session("table-add");
    Running r = StartWithDemoDevice(session);
    ASSERT_TRUE(r.form);
    ClickNew(r);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(FrequencyPanel(r.form)) != FALSE; }));

    const AddDialog add = OpenAddDialog(r);
    ASSERT_TRUE(add.frequency);
    ASSERT_TRUE(ReplaceText(add.frequency, "7\r")) << "the frequency edit has the focus";
    ASSERT_TRUE(WaitUntil([&] { return !IsShowing(add.window); })) << "Enter confirms";
    EXPECT_TRUE(MessageBoxWindows(r.process->Id()).empty()) << "no question without points";
    // The new point is listed, selected, and the receiver tuned to it.
    EXPECT_TRUE(WaitUntil([&] { return FrequencyListShowsRow(r, 0, "7 MHz"); }));
    EXPECT_TRUE(WaitUntil([&] { return ShownFrequency(r.Main().FrequencyEdit()) == 7000000; }));
    EXPECT_TRUE(WaitForLog(session, "SetFrequency(1, 7000000)"));

    const std::string saved = session.Folder().File("seven.cal");
    ASSERT_TRUE(SaveTable(r, saved));
    EXPECT_EQ(ReadFileBytes(saved), kHeader + PointLine(7000000, Levels(0)));
    EXPECT_EQ(r.Exit(), 0u) << "the saved table does not hold the close";
}

struct DuplicateCase {
    const char* name;
    std::string steering;
    std::string table;               // the opened file
    std::string typed;               // into the dialog, in MHz
    std::vector<int> answers;        // to the questions, in order; Enter confirms again after No
    std::string question;            // the text of every question, "" when none is asked
    std::string saved;               // the file saved afterwards
    std::vector<std::string> listed; // the frequency list afterwards, row by row
    long long tuned;                 // the frequency the receiver is tuned to afterwards
};

std::string Question(const std::string& megahertz) {
    return "Frequency " + megahertz + " MHz already exist in calibration table.\nOverwite?";
}

TEST(TableAdd, AFrequencyAlreadyListedIsReplacedOnlyAfterYes) {
    const std::string upTo3GHz = "receiver.0.range = 100000-3000000000\n";
    const std::string seven = kHeader + PointLine(7000000, Levels(-500));
    const std::string high = kHeader + PointLine(2500000000, Levels(-500));
    const DuplicateCase cases[] = {
        {"No keeps the dialog open, Yes replaces",
         "",
         seven,
         "7",
         {IDNO, IDYES},
         Question("7.000000"),
         kHeader + PointLine(7000000, Levels(0)),
         {"7 MHz"},
         7000000},
        // Above 2,147,000,000 Hz the dialog rounds down to 10 Hz first, and asks about the
        // frequency that will be written.
        {"rounded onto a listed point",
         upTo3GHz,
         high,
         "2500.000005",
         {IDYES},
         Question("2500.000000"),
         kHeader + PointLine(2500000000, Levels(0)),
         {"2.5 GHz"},
         2500000000},
        {"rounded beside a listed point",
         upTo3GHz,
         high,
         "2500.000019",
         {},
         "",
         kHeader + PointLine(2500000000, Levels(-500)) + PointLine(2500000010, Levels(0)),
         {"2.5 GHz", "2.50000001 GHz"},
         2500000010},
    };
    for (const DuplicateCase& c : cases) {
        SCOPED_TRACE(c.name);
        Session session("table-add-duplicate", c.steering);
        const std::string file = session.Folder().File("listed.cal");
        WriteFileBytes(file, c.table);
        Running r = StartWithDemoDevice(session);
        ASSERT_TRUE(r.form);
        ASSERT_TRUE(OpenTable(r, file));

        const AddDialog add = OpenAddDialog(r);
        ASSERT_TRUE(add.frequency);
        ASSERT_TRUE(ReplaceText(add.frequency, c.typed));
        ASSERT_TRUE(WaitUntil([&] { return TextOf(add.frequency) == c.typed; }))
            << TextOf(add.frequency);
        ClickDialogButton(add.window, 150, 30); // OK
        for (size_t i = 0; i < c.answers.size(); ++i) {
            const std::optional<MessageBoxView> box = WaitForMessageBox(r.process->Id());
            ASSERT_TRUE(box) << "question " << i;
            EXPECT_EQ(box->title, "Message");
            EXPECT_EQ(box->text, c.question);
            EXPECT_EQ(box->icon, BoxIcon::Question);
            EXPECT_EQ(box->ButtonTexts(), (std::vector<std::string>{"&Yes", "&No"}));
            EXPECT_TRUE(IsShowing(add.window)) << "the dialog waits for the answer";
            Answer(*box, c.answers[i]);
            if (c.answers[i] == IDNO) {
                // The dialog stays, its edit has the focus again: Enter asks once more.
                ASSERT_TRUE(WaitForFocus(add.frequency)) << "No gives the edit the focus";
                EXPECT_TRUE(IsShowing(add.window));
                PressKey(VK_RETURN);
            }
        }
        const auto boxText = [&] {
            const std::vector<HWND> boxes = MessageBoxWindows(r.process->Id());
            return boxes.empty() ? std::string("none") : ReadMessageBox(boxes.front()).text;
        };
        ASSERT_TRUE(WaitUntil([&] { return !IsShowing(add.window); }))
            << "edit: " << TextOf(add.frequency) << ", box: " << boxText();
        EXPECT_TRUE(MessageBoxWindows(r.process->Id()).empty()) << "a further box: " << boxText();
        EXPECT_TRUE(WaitUntil([&] { return ShownFrequency(r.Main().FrequencyEdit()) == c.tuned; }))
            << ShownFrequency(r.Main().FrequencyEdit());
        for (size_t row = 0; row < c.listed.size(); ++row)
            EXPECT_TRUE(WaitUntil([&] {
                return FrequencyListShowsRow(r, int(row), c.listed[row]);
            })) << "row "
                << row;

        const std::string saved = session.Folder().File("saved.cal");
        ASSERT_TRUE(SaveTable(r, saved));
        EXPECT_EQ(ReadFileBytes(saved), c.saved);
        EXPECT_EQ(r.Exit(), 0u);
    }
}

// The dialog takes only frequencies the receiver tunes to, here the demonstration device's 100 kHz
// to 30 MHz: "0.05" MHz is raised to 100 kHz; "50m" is 50 MHz, lowered to 30 MHz; "50" is read in
// kHz (50 MHz lies above the range) and raised to 100 kHz, which is listed already. Each time the
// dialog opens showing the tuned frequency whole.
TEST(TableAdd, TheDialogTakesOnlyFrequenciesInTheReceiversRange) {
    Session session("table-add-range");
    Running r = StartWithDemoDevice(session);
    ASSERT_TRUE(r.form);
    ClickNew(r);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(FrequencyPanel(r.form)) != FALSE; }));

    struct Case {
        std::string opens; // the edit's text when the dialog opens
        std::string typed;
        bool listed; // the dialog asks before it replaces the listed point
    } cases[] = {
        {"0.100000", "0.05", false}, {"0.100000", "50m", false}, {"30.000000", "50", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const AddDialog add = OpenAddDialog(r);
        ASSERT_TRUE(add.frequency);
        ASSERT_TRUE(WaitForFocus(add.frequency));
        PressKey(VK_END, true); // the whole text was selected
        EXPECT_TRUE(WaitUntil([&] { return FrequencyEditShowsNumber(add.frequency, c.opens); }));
        ASSERT_TRUE(ReplaceText(add.frequency, c.typed + "\r"));
        if (c.listed) {
            const std::optional<MessageBoxView> box = WaitForMessageBox(r.process->Id());
            ASSERT_TRUE(box);
            EXPECT_EQ(box->text, Question("0.100000"));
            Answer(*box, IDYES);
        }
        ASSERT_TRUE(WaitUntil([&] { return !IsShowing(add.window); })) << TextOf(add.frequency);
    }
    const std::string saved = session.Folder().File("range.cal");
    ASSERT_TRUE(SaveTable(r, saved));
    EXPECT_EQ(ReadFileBytes(saved),
              kHeader + PointLine(100000, Levels(0)) + PointLine(30000000, Levels(0)));
    EXPECT_EQ(r.Exit(), 0u);
}

// Frequencies of 1000 MHz and more are typed to the hertz into both frequency edits, and each
// edit shows its whole value: the main window's in its font, the narrower dialog's, which opens
// with the tuned frequency, in a smaller one.
TEST(TableAdd, FrequenciesAbove1000MHzAreTypedToTheHertzAndShownWhole) {
    Session session("table-add-long", "receiver.0.range = 100000-3000000000\n");
    Running r = StartWithDemoDevice(session);
    ASSERT_TRUE(r.form);
    const HWND fq = r.Main().FrequencyEdit();
    RealClick(fq, 20, 15);
    ASSERT_TRUE(ReplaceText(fq, "1234.567891\r"));
    ASSERT_TRUE(WaitForLog(session, "SetFrequency(1, 1234567891)"));
    EXPECT_TRUE(WaitUntil([&] { return FrequencyEditShowsNumber(fq, "1234.567891"); }));
    SaveBmp(CaptureClient(fq), ExeFolder() + "\\levelbench-tuned-long.bmp");

    ClickNew(r);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(FrequencyPanel(r.form)) != FALSE; }));
    const AddDialog add = OpenAddDialog(r);
    ASSERT_TRUE(add.frequency);
    ASSERT_TRUE(WaitForFocus(add.frequency));
    PressKey(VK_END, true); // the whole text was selected
    EXPECT_TRUE(WaitUntil([&] { return FrequencyEditShowsNumber(add.frequency, "1234.567891"); }))
        << "the dialog does not show the tuned frequency whole";
    SaveBmp(CaptureClient(add.frequency), ExeFolder() + "\\levelbench-add-long.bmp");
    ASSERT_TRUE(ReplaceText(add.frequency, "1987.654321\r"));
    ASSERT_TRUE(WaitUntil([&] { return !IsShowing(add.window); })) << TextOf(add.frequency);
    EXPECT_TRUE(WaitForLog(session, "SetFrequency(1, 1987654321)"));

    const std::string saved = session.Folder().File("long.cal");
    ASSERT_TRUE(SaveTable(r, saved));
    EXPECT_EQ(ReadFileBytes(saved), kHeader + PointLine(1987654321, Levels(0)));
    EXPECT_EQ(r.Exit(), 0u);
}

} // namespace
