// Table copy as its operator meets it: the main form's hidden Copy command (reached by its
// command message, as the button cannot be clicked), the copy dialog listing the receivers and
// modes of the open file, the information and replace questions, and the file saved afterwards.
#include "Expectations.h"
#include "MainFormCommands.h"
#include "TableDriver.h"

#include <gtest/gtest.h>

using namespace e2e;

namespace {

constexpr uint32_t kListColor = 0x424242;
constexpr uint32_t kSelectedColor = 0x909090;
constexpr int kRowPitch = 15; // row height 14 and the grid line

// 256 levels falling from `first` tenths of a dB, one tenth per raw reading.
std::vector<int> Ramp(int first) {
    std::vector<int> tenths(256);
    for (int raw = 0; raw < 256; ++raw)
        tenths[size_t(raw)] = first - raw;
    return tenths;
}

// The file the tests open: the own receiver with a default and an upper-side-band mode, a model
// whose name in the file is longer than the format keeps, and a receiver that is no model.
const std::string kOwnDefault = "[DEFAULT]\r\n" + PointLine(7000000, Ramp(-100));
const std::string kOwnUsb =
    "[USB - Upper Side Band]\r\n" + PointLine(50000, Ramp(-200)) + PointLine(7000000, Ramp(-300));
const std::string kOtherLsb = "[LSB - Lower Side Band]\r\n" + PointLine(3500000, Ramp(-400)) +
                              PointLine(31000000, Ramp(-500)) + PointLine(32000000, Ramp(-600)) +
                              "[CW - Continuous Wave]\r\n"; // a mode without points
const std::string kNoModel = "[DEFAULT]\r\n" + PointLine(1000000, Ramp(-700));
const std::string kSourceFile = "{QV-K727 receiver}\r\n" + kOwnDefault + kOwnUsb +
                                "{QV-K710XYZ receiver}\r\n" + kOtherLsb + "{QV-K7 receiver}\r\n" +
                                kNoModel;
// What levelcore writes back for the two other receivers (names kept to 7 characters).
const std::string kOthersSaved =
    "{QV-K710 receiver}\r\n" + kOtherLsb + "{QV-K7 r receiver}\r\n" + kNoModel;

void PostCopyCommand(const Running& r) {
    PauseForThePreviousCommand();
    PostMessageA(r.form, WM_COMMAND, MAKEWPARAM(kCopyCommandId, 0), 0);
}

HWND WaitForCopyDialog(const Running& r) {
    return WaitForTopLevel(r.process->Id(), "TCopyForm");
}

// The copy dialog's controls by their layout.
struct CopyDialog {
    HWND form;
    HWND Panel() const { return FindChildAt(form, nullptr, 0, 0, 283, 290); }
    HWND Receivers() const { return FindChildAt(form, "TStringGrid", 8, 44, 170, 105); }
    HWND Modes() const { return FindChildAt(form, "TStringGrid", 8, 171, 170, 105); }
    void ClickRow(HWND list, int row) const { ClickAt(list, 80, row * kRowPitch + 7); }
    void ClickCopy() const { ClickAt(Panel(), 205 + 35, 44 + 10); }
    void ClickCancel() const { ClickAt(Panel(), 205 + 35, 68 + 10); }
};

// How each of the list's first rows looks: 's' selected, 't' text on the list colour, '-' empty.
std::string RowLooks(HWND list, int rows) {
    const Image image = CaptureClient(list);
    std::string looks;
    for (int row = 0; row < rows; ++row) {
        const int top = row * kRowPitch;
        if (image.At(image.width - 4, top + 7) == kSelectedColor) {
            looks += 's';
            continue;
        }
        bool ink = false;
        for (int y = top; y < top + 14; ++y)
            for (int x = 0; x < image.width; ++x)
                ink = ink || image.At(x, y) != kListColor;
        looks += ink ? 't' : '-';
    }
    return looks;
}

// The next box, checked, answered with `button`.
void ExpectAndAnswerBox(const Running& r, const char* title, const std::string& text, BoxIcon icon,
                        const std::vector<std::string>& buttons, int defaultButton, int button) {
    const std::optional<MessageBoxView> box = WaitForMessageBox(r.process->Id());
    ExpectBox(box, title, text, icon, buttons, defaultButton);
    ASSERT_TRUE(box);
    EXPECT_TRUE(Answer(*box, button)) << text;
}

void ExpectInformation(const Running& r, const std::string& text) {
    ExpectAndAnswerBox(r, "Information", text, BoxIcon::Information, {"OK"}, IDOK, IDOK);
}

void ExpectReplaceQuestion(const Running& r, const std::string& frequency, int answer) {
    ExpectAndAnswerBox(r, "Frequency exist",
                       "Table entry for frequency " + frequency +
                           " already exist for this mode.\nReplace it?",
                       BoxIcon::Question, {"&Yes", "&No", "Cancel"}, IDYES, answer);
}

void ExpectNoBox(const Running& r) {
    EXPECT_TRUE(StaysTrueFor([&] { return MessageBoxWindows(r.process->Id()).empty(); }, 1500));
}

TEST(TableCopy, AnotherReceiversPointsAreAlignedToTheRangeAndReplaceOnlyWhenAgreed) {
    Session session("copy-other");
    const std::string file = session.Folder().File("source.cal");
    WriteFileBytes(file, kSourceFile);
    Running r = StartWithDemoDevice(session);
    ASSERT_TRUE(r.form);
    ASSERT_TRUE(OpenTable(r, file));

    PostCopyCommand(r);
    const CopyDialog dialog{WaitForCopyDialog(r)};
    ASSERT_TRUE(dialog.form);
    ASSERT_TRUE(dialog.Receivers() && dialog.Modes()) << WindowTree(dialog.form);
    RECT client{};
    GetClientRect(dialog.form, &client);
    EXPECT_EQ(client.right, 283);
    EXPECT_EQ(client.bottom, 290);
    // The receivers in model order (QV-K710 before the own QV-K727; "QV-K7 r" is no model), the
    // first selected, and the two modes of QV-K710.
    EXPECT_TRUE(WaitUntil([&] { return RowLooks(dialog.Receivers(), 3) == "st-"; }))
        << RowLooks(dialog.Receivers(), 3);
    EXPECT_TRUE(WaitUntil([&] { return RowLooks(dialog.Modes(), 3) == "st-"; }))
        << RowLooks(dialog.Modes(), 3);
    EXPECT_TRUE(ButtonTextIn(dialog.Panel(), 205, 44, 70, kLime)) << "Copy is enabled";
    EXPECT_FALSE(IsWindowVisible(FindChildAt(dialog.form, "TmyScrollBar", 178, 44, 15, 105)));
    SaveBmp(CaptureClient(dialog.form), ExeFolder() + "\\levelbench-copy-dialog.bmp");

    dialog.ClickCopy();
    // 3.5 MHz lies in the range and is copied without a word; 31 and 32 MHz go to 30 MHz, where
    // the second meets the first.
    ExpectInformation(r, "Frequency 31 MHz is grater than maximum frequency (30 MHz).\n"
                         "This frequency will be aligned to 30 MHz.");
    ExpectInformation(r, "Frequency 32 MHz is grater than maximum frequency (30 MHz).\n"
                         "This frequency will be aligned to 30 MHz.");
    ExpectReplaceQuestion(r, "30 MHz", IDYES);
    ExpectNoBox(r);
    EXPECT_FALSE(IsShowing(dialog.form));

    // A source mode without points copies nothing and says nothing.
    PostCopyCommand(r);
    ASSERT_TRUE(WaitForCopyDialog(r));
    dialog.ClickRow(dialog.Modes(), 1);
    EXPECT_TRUE(WaitUntil([&] { return RowLooks(dialog.Modes(), 3) == "ts-"; }));
    dialog.ClickCopy();
    ExpectNoBox(r);
    EXPECT_TRUE(WaitUntil([&] { return !IsShowing(dialog.form); }));

    // The copied points made the table modified: closing asks.
    r.Main().ClickExit();
    const std::optional<MessageBoxView> close = WaitForMessageBox(r.process->Id());
    ASSERT_TRUE(close);
    EXPECT_EQ(close->text, "Calibration table is modified and not saved.\nClose anyway?");
    Answer(*close, IDNO);

    const std::string saved = session.Folder().File("copied.cal");
    ASSERT_TRUE(SaveTable(r, saved));
    EXPECT_EQ(ReadFileBytes(saved), "{QV-K727 receiver}\r\n[DEFAULT]\r\n" +
                                        PointLine(3500000, Ramp(-400)) +
                                        PointLine(7000000, Ramp(-100)) +
                                        PointLine(30000000, Ramp(-600)) + kOwnUsb + kOthersSaved);
    EXPECT_EQ(r.Exit(), 0u);
}

TEST(TableCopy, OwnModeIsCopiedIntoTheDefaultModeAndNoOrCancelKeepTheListedPoints) {
    Session session("copy-own");
    const std::string file = session.Folder().File("source.cal");
    WriteFileBytes(file, kSourceFile);
    Running r = StartWithDemoDevice(session);
    ASSERT_TRUE(r.form);
    ASSERT_TRUE(OpenTable(r, file));

    PostCopyCommand(r);
    CopyDialog dialog{WaitForCopyDialog(r)};
    ASSERT_TRUE(dialog.form);
    dialog.ClickRow(dialog.Receivers(), 1); // QV-K727: its default and upper-side-band modes
    EXPECT_TRUE(WaitUntil([&] { return RowLooks(dialog.Modes(), 3) == "st-"; }))
        << RowLooks(dialog.Modes(), 3);
    dialog.ClickRow(dialog.Modes(), 1);
    EXPECT_TRUE(WaitUntil([&] { return RowLooks(dialog.Modes(), 3) == "ts-"; }));
    // Each list is a window of its own: one may be drawn before the other.
    EXPECT_TRUE(WaitUntil([&] { return RowLooks(dialog.Receivers(), 3) == "ts-"; }))
        << RowLooks(dialog.Receivers(), 3);
    dialog.ClickCopy();
    ExpectInformation(r, "Frequency 50 kHz is less than minimum frequency (100 kHz).\n"
                         "This frequency will be aligned to 100 kHz.");
    ExpectReplaceQuestion(r, "7 MHz", IDNO);
    ExpectNoBox(r);

    // Again, the same source still selected: Cancel at the first question ends the command
    // before 7 MHz is looked at.
    PostCopyCommand(r);
    dialog = CopyDialog{WaitForCopyDialog(r)};
    ASSERT_TRUE(dialog.form);
    EXPECT_TRUE(WaitUntil([&] { return RowLooks(dialog.Modes(), 3) == "ts-"; }));
    dialog.ClickCopy();
    ExpectInformation(r, "Frequency 50 kHz is less than minimum frequency (100 kHz).\n"
                         "This frequency will be aligned to 100 kHz.");
    ExpectReplaceQuestion(r, "100 kHz", IDCANCEL);
    ExpectNoBox(r);

    // The own default mode as the source copies nothing and asks nothing; Cancel copies nothing.
    PostCopyCommand(r);
    dialog = CopyDialog{WaitForCopyDialog(r)};
    ASSERT_TRUE(dialog.form);
    dialog.ClickRow(dialog.Modes(), 0);
    EXPECT_TRUE(WaitUntil([&] { return RowLooks(dialog.Modes(), 3) == "st-"; }));
    dialog.ClickCopy();
    ExpectNoBox(r);
    PostCopyCommand(r);
    dialog = CopyDialog{WaitForCopyDialog(r)};
    ASSERT_TRUE(dialog.form);
    dialog.ClickCancel();
    EXPECT_TRUE(WaitUntil([&] { return !IsShowing(dialog.form); }));
    ExpectNoBox(r);

    const std::string saved = session.Folder().File("copied.cal");
    ASSERT_TRUE(SaveTable(r, saved));
    EXPECT_EQ(ReadFileBytes(saved), "{QV-K727 receiver}\r\n[DEFAULT]\r\n" +
                                        PointLine(100000, Ramp(-200)) +
                                        PointLine(7000000, Ramp(-100)) + kOwnUsb + kOthersSaved);
    EXPECT_EQ(r.Exit(), 0u);
}

TEST(TableCopy, TheCommandWaitsForATableAndAnEmptyTableOffersNothing) {
    Session session("copy-empty");
    Running r = StartWithDemoDevice(session);
    ASSERT_TRUE(r.form);
    const HWND pointGroup = FrequencyPanel(r.form);
    // Without a table the command's button is disabled: its command does nothing.
    PostCopyCommand(r);
    EXPECT_TRUE(StaysTrueFor([&] { return !FindTopLevel(r.process->Id(), "TCopyForm"); }, 1500));

    ClickAt(TableFilePanel(r.form), 8 + 25, 24 + 10); // New
    ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(pointGroup) != FALSE; }));
    EXPECT_TRUE(WaitUntil([&] { return ButtonTextIn(pointGroup, 162, 27, 75, kLime); }));
    // The Copy button below Delete is never shown.
    EXPECT_FALSE(ButtonTextIn(pointGroup, 162, 102, 75, kLime));
    EXPECT_FALSE(ButtonTextIn(pointGroup, 162, 102, 75, kGrey));

    PostCopyCommand(r);
    const CopyDialog dialog{WaitForCopyDialog(r)};
    ASSERT_TRUE(dialog.form);
    EXPECT_TRUE(WaitUntil([&] { return RowLooks(dialog.Receivers(), 7) == "-------"; }))
        << RowLooks(dialog.Receivers(), 7);
    EXPECT_TRUE(WaitUntil([&] { return RowLooks(dialog.Modes(), 7) == "-------"; }))
        << RowLooks(dialog.Modes(), 7);
    EXPECT_TRUE(ButtonTextIn(dialog.Panel(), 205, 44, 70, kGrey)) << "Copy is disabled";
    dialog.ClickCopy();
    EXPECT_TRUE(StaysTrueFor([&] { return IsShowing(dialog.form); }, 500))
        << "a disabled Copy closed the dialog";
    SaveBmp(CaptureClient(dialog.form), ExeFolder() + "\\levelbench-copy-empty.bmp");
    dialog.ClickCancel();
    EXPECT_TRUE(WaitUntil([&] { return !IsShowing(dialog.form); }));
    EXPECT_EQ(r.Exit(), 0u) << "nothing was copied, so the close does not ask";
}

} // namespace
