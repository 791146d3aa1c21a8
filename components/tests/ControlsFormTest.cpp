// The controls in a form resource, as the application's forms use them, and their
// registration on the palette.
#include "ControlRendering.h"
#include "Myfrequencyedit.h"
#include "Myimage.h"
#include "Myintedit.h"
#include "Myscrollbar.h"
#include "TypInfo.h"
#include "Znalignedit.h"
#include "Znedit.h"
#include "Znspeedbutton.h"

#include <gtest/gtest.h>

namespace {

// The test form: each pointer starts null so the test can check that creating the form from its
// resource filled every one, and every handler only counts its calls so that event binding can be
// checked by a single total.
class TControlsForm : public TForm {
    LB_CLASS(TControlsForm, TForm)
    using TForm::TForm;
    TmyFrequencyEdit* Fq = nullptr;
    TmyIntEdit* From = nullptr;
    TznAlignEdit* V = nullptr;
    TznEdit* Note = nullptr;
    TznIntEdit* Count = nullptr;
    TmyScrollBar* SB = nullptr;
    TznSpeedButton* BOpen = nullptr;
    TmyImage* Img = nullptr;
    // How many handler calls have arrived since the test last set it to zero; all nine handlers
    // add to this one counter.
    int Events = 0;
    void FqKeyDown(TObject*, WORD&, TShiftState) { ++Events; }
    void FqKeyPress(TObject*, char&) { ++Events; }
    void FqValueChange(TObject*) { ++Events; }
    void FromValueChanging(TObject*, int32_t, bool&) { ++Events; }
    void SBPositionChange(TObject*) { ++Events; }
    void BOpenClick(TObject*) { ++Events; }
    void BOpenAutoRepeat(TObject*) { ++Events; }
    void ImgEnterOver(TObject*) { ++Events; }
    void ImgMouseDown(TObject*, TMouseButton, TShiftState, int, int) { ++Events; }
};
LB_IMPLEMENT_CLASS(TControlsForm)
void TControlsForm::Publish(TPublisher<TControlsForm>& p) {
    p.Field("Fq", &TControlsForm::Fq);
    p.Field("From", &TControlsForm::From);
    p.Field("V", &TControlsForm::V);
    p.Field("Note", &TControlsForm::Note);
    p.Field("Count", &TControlsForm::Count);
    p.Field("SB", &TControlsForm::SB);
    p.Field("BOpen", &TControlsForm::BOpen);
    p.Field("Img", &TControlsForm::Img);
    p.Method("FqKeyDown", &TControlsForm::FqKeyDown);
    p.Method("FqKeyPress", &TControlsForm::FqKeyPress);
    p.Method("FqValueChange", &TControlsForm::FqValueChange);
    p.Method("FromValueChanging", &TControlsForm::FromValueChanging);
    p.Method("SBPositionChange", &TControlsForm::SBPositionChange);
    p.Method("BOpenClick", &TControlsForm::BOpenClick);
    p.Method("BOpenAutoRepeat", &TControlsForm::BOpenAutoRepeat);
    p.Method("ImgEnterOver", &TControlsForm::ImgEnterOver);
    p.Method("ImgMouseDown", &TControlsForm::ImgMouseDown);
}

// Nine Register calls, one per class that the first test looks for; the commas only sequence calls
// on the same line. Both tests call it before using the palette or the form.
void RegisterAll() {
    Znspeedbutton::Register(), Znalignedit::Register(), Znedit::Register();
    Znintedit::Register(), Myintedit::Register(), Znfrequencyedit::Register();
    Myfrequencyedit::Register(), Myscrollbar::Register(), Myimage::Register();
}

TEST(ControlsForm, EveryUnitRegistersItsClassOnThePalette) {
    RegisterAll();
    // Each listed class must sit exactly once on the "ZNComponents" page; entries counts only
    // palette entries whose name and page both match, so an entry on another page is not counted.
    for (const char* name :
         {"TznSpeedButton", "TznAlignEdit", "TznEdit", "TznIntEdit", "TmyIntEdit",
          "TznFrequencyEdit", "TmyFrequencyEdit", "TmyScrollBar", "TmyImage"}) {
        int entries = 0;
        for (const TPaletteEntry& e : ComponentPalette())
            if (e.Class->Name == name) entries += e.Page == "ZNComponents";
        EXPECT_EQ(entries, 1) << name;
    }
    // TznCustomEdit must not appear on the palette at all, on any page.
    for (const TPaletteEntry& e : ComponentPalette())
        EXPECT_NE(e.Class->Name, "TznCustomEdit");
}

TEST(ControlsForm, IsBuiltFromItsResource) {
    RegisterAll();
    // The form is owned by Application; the ASSERT stops the test before any check below
    // dereferences a field that stayed null.
    auto* f = CreateForm<TControlsForm>(Application);
    ASSERT_TRUE(f->Fq && f->From && f->V && f->Note && f->Count && f->SB && f->BOpen && f->Img);
    EXPECT_EQ(f->Fq->Value(), 14200125);
    EXPECT_EQ(f->Fq->Text(), "14.200125");
    EXPECT_EQ(f->Fq->MaxLength(), 12);
    EXPECT_FALSE(f->Fq->DefaultShadow());
    EXPECT_EQ(f->Fq->ExitControl(), f->From);
    EXPECT_EQ(f->Fq->Font()->Color(), clLime);
    EXPECT_EQ(f->From->Value(), 255); // clamped by the limits read before it
    EXPECT_EQ(f->From->ShadowOffset(), 80);
    EXPECT_EQ(f->V->Alignment(), taCenter);
    EXPECT_EQ(f->V->Text(), "-12.5");
    EXPECT_EQ(f->Note->Text(), "note");
    EXPECT_EQ(f->Count->Text(), "---");
    EXPECT_FALSE(f->Count->UpdateOnExit());
    EXPECT_EQ(f->SB->Kind(), sbVertical);
    EXPECT_EQ(f->SB->BoundsRect(), (TRect{285, 0, 300, 200}));
    EXPECT_EQ(f->SB->Thumb()->Width(), 13);
    EXPECT_EQ(f->SB->ColorArrow(), clLime);
    EXPECT_EQ(f->SB->Color(), static_cast<TColor>(5329233));
    EXPECT_EQ(f->BOpen->Speed, 50);
    EXPECT_EQ(f->BOpen->Delay, 200);
    EXPECT_TRUE(f->BOpen->KeepMouse);
    EXPECT_EQ(f->BOpen->Kind(), znbkRightArrow);
    EXPECT_EQ(f->BOpen->AlignKind(), taLeftJustify);
    EXPECT_EQ(f->BOpen->Layout(), tlTop);
    EXPECT_EQ(f->BOpen->ColorDown(), clBtnFace); // copied from Color in the constructor
    EXPECT_EQ(f->Img->Bitmap()->Width(), 80);

    // The events are bound to the form's handlers.
    f->Events = 0;
    // Fq, From, SB and BOpen are each given one action; the handlers bound to them must be reached
    // four times in all.
    f->Fq->SetValue(7000000);
    f->From->SetValue(3);
    f->SB->SetPosX(10);
    f->BOpen->Click();
    EXPECT_EQ(f->Events, 4);
    ShowWindow(f->Handle(), SW_SHOWNOACTIVATE); // shown without activation
    // Showing the form and pumping messages lets it paint before Render saves its picture as
    // "controls_form".
    f->Show();
    Application->ProcessMessages();
    Render(f, "controls_form");
    f->Free();
}

} // namespace
