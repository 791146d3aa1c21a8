// The form reader: classes by name, published properties of every kind, handlers, component
// references, and the errors that name the resource, the line and the name.
#include "FormReader.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "TypInfo.h"

#include <gtest/gtest.h>

namespace {

enum TReaderStyle { rsFirst, rsSecond };
enum TReaderOption { roA, roB, roC };
using TReaderOptions = TSet<TReaderOption>;

class TReaderBox : public TCustomControl {
    LB_CLASS(TReaderBox, TCustomControl)
    using TCustomControl::TCustomControl;
    int64_t Big = 0;
    TReaderStyle Style = rsFirst;
    TReaderOptions Options;
    double Ratio = 0;
    void SetStyle(TReaderStyle s) { Style = s; }
};

} // namespace

// Enumerator names, in the enumerators' order, let the reader turn identifiers such as rsSecond
// into values.
LB_ENUM_NAMES(TReaderStyle, "rsFirst", "rsSecond")
LB_ENUM_NAMES(TReaderOption, "roA", "roB", "roC")

namespace {

LB_IMPLEMENT_CLASS(TReaderBox)
void TReaderBox::Publish(TPublisher<TReaderBox>& p) {
    p.Field("Big", &TReaderBox::Big);
    // Style is published through this setter alone, so the reader writes it by calling SetStyle.
    p.Prop("Style", &TReaderBox::SetStyle);
    p.Field("Options", &TReaderBox::Options);
    p.Field("Ratio", &TReaderBox::Ratio);
}

// Title and Target are filled in by the reader by component name. TitleClick counts only clicks
// whose sender is Title, and TitleMouseDown has the mouse-down signature, so it can be offered to
// a plain click event.
class TReaderForm : public TForm {
    LB_CLASS(TReaderForm, TForm)
    using TForm::TForm;
    TLabel* Title = nullptr;
    TReaderBox* Target = nullptr;
    int Created = 0, TitleClicks = 0;
    void FormCreate(TObject*) { ++Created; }
    void TitleClick(TObject* sender) { TitleClicks += sender == Title; }
    void TitleMouseDown(TObject*, TMouseButton, TShiftState, int, int) {}
};

LB_IMPLEMENT_CLASS(TReaderForm)
void TReaderForm::Publish(TPublisher<TReaderForm>& p) {
    p.Field("Title", &TReaderForm::Title);
    p.Field("Target", &TReaderForm::Target);
    p.Method("FormCreate", &TReaderForm::FormCreate);
    p.Method("TitleClick", &TReaderForm::TitleClick);
    p.Method("TitleMouseDown", &TReaderForm::TitleMouseDown);
}

TEST(FormReader, BuildsTheFormFromItsResource) {
    auto* f = CreateForm<TReaderForm>(Application);
    EXPECT_EQ(f->Name(), "ReaderForm");
    EXPECT_EQ(f->Created, 1);
    // The caption keeps its quote mark and the line break from the resource.
    EXPECT_EQ(f->Caption(), "It's a \r\nform of tests");
    EXPECT_EQ(f->BoundsRect(), (TRect{10, 20, 310, 220}));
    EXPECT_EQ(f->Font()->Name(), "Arial");
    EXPECT_EQ(f->Font()->Height(), -13);
    EXPECT_EQ(f->Font()->Style(), (TFontStyles{fsBold, fsItalic}));
    EXPECT_EQ(f->Font()->Color(), TColor(0xFF8000));
    ASSERT_NE(f->Title, nullptr);
    ASSERT_NE(f->Target, nullptr);
    EXPECT_EQ(f->Title->Parent(), f);
    EXPECT_EQ(f->Title->Owner(), f);
    EXPECT_EQ(f->Title->FocusControl(), f->Target); // resolved after the whole resource
    EXPECT_EQ(f->Title->Font()->Name(), "Arial");   // ParentFont
    EXPECT_EQ(f->Target->Tag(), -1);
    // 5000000000 needs more than 32 bits, so Big shows an int64 field read whole.
    EXPECT_EQ(f->Target->Big, 5000000000);
    EXPECT_EQ(f->Target->Style, rsSecond);
    EXPECT_EQ(f->Target->Options, (TReaderOptions{roA, roC}));
    EXPECT_DOUBLE_EQ(f->Target->Ratio, 0.25);
    EXPECT_EQ(f->Target->BoundsRect(), (TRect{0, 170, 300, 200})); // aligned after loading
    // The click is counted only because the reader hooked TitleClick to the label.
    f->Title->Click();
    EXPECT_EQ(f->TitleClicks, 1);
    f->Target->Free(); // the form's field and the label's reference both let go of it
    EXPECT_EQ(f->Target, nullptr);
    EXPECT_EQ(f->Title->FocusControl(), nullptr);
    f->Free();
}

TEST(FormReader, ErrorsNameResourceLineAndName) {
    struct TCase {
        const char* Resource;
        const char* Message;
    };
    // Each resource fails at a known line; the message starts with the resource name and that
    // line, then names what was not found.
    for (TCase c :
         {TCase{"TUnknownClassForm", "TUnknownClassForm(4): unknown class TNoSuchThing"},
          TCase{"TUnknownPropertyForm", "TUnknownPropertyForm(4): unknown property Font.Shine"},
          TCase{"TUnknownHandlerForm", "TUnknownHandlerForm(3): unknown handler NobodyHome"}}) {
        try {
            CreateForm<TReaderForm>(Application, c.Resource);
            ADD_FAILURE() << c.Resource << " was read";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), c.Message);
        }
    }
    EXPECT_EQ(Application->ComponentCount(), 0); // the half-read forms were freed
}

// Text is read under the name t, so each message begins with t and the line where reading stopped;
// a fresh form per row keeps one failure from affecting the next.
TEST(FormReader, ValuesAndReferencesAreChecked) {
    struct TCase {
        const char* Text;
        const char* Message;
    };
    // Rows cover a value of the wrong kind, bad Boolean and enum names, references to missing or
    // mis-classed components, a field whose type does not match, a handler whose signature does
    // not fit, a wrong root class, broken text and an out-of-range number. The OnMouseDown row is
    // the one that must read.
    const TCase cases[] = {
        {"object F: TReaderForm\n Tag = 'x'\nend", "t(2): value of wrong kind"},
        {"object F: TReaderForm\n Visible = Maybe\nend", "t(2): invalid Boolean Maybe"},
        {"object F: TReaderForm\n Align = alMiddle\nend", "t(2): invalid value alMiddle"},
        {"object F: TReaderForm\n object Title: TLabel\n  FocusControl = Nowhere\n end\nend",
         "t(3): unknown component Nowhere"},
        {"object F: TReaderForm\n object Title: TLabel\n  FocusControl = Title\n end\nend",
         "t(3): component Title is of the wrong class"},
        {"object F: TReaderForm\n object Target: TLabel\n end\nend",
         "t(2): field Target does not fit class TLabel"},
        {"object F: TReaderForm\n object Title: TLabel\n  OnClick = TitleMouseDown\n end\nend",
         "t(3): handler TitleMouseDown does not fit the event"},
        {"object F: TReaderForm\n object Title: TLabel\n  OnMouseDown = TitleMouseDown\n "
         "end\nend",
         ""},
        {"object F: TOtherForm\nend", "t(1): the resource describes TOtherForm, not TReaderForm"},
        {"object F: TReaderForm\n Caption = 'open\nend", "t(2): unterminated string"},
        {"object F: TReaderForm\n Width = 99999999999\nend", "t(2): value out of range"},
        {"object F: TReaderForm\n", "t(2): 'end' expected"},
    };
    for (const TCase& c : cases) {
        auto* f = new TReaderForm(nullptr);
        try {
            ReadComponentText(f, c.Text, "t");
            EXPECT_EQ(std::string(c.Message), "") << c.Text; // an empty message: read fine
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), c.Message) << c.Text;
        }
        // Freed after success or failure alike.
        f->Free();
    }
}

TEST(FormReader, MissingResourceIsAnError) {
    // Any Exception is accepted here, not only EReadError.
    EXPECT_THROW(CreateForm<TReaderForm>(Application, "TNoSuchResource"), Exception);
}

} // namespace
