// A form built from a text resource with nested panels, a gauge and a label; registration.
#include "ControlRendering.h"
#include "Mylabel.h"
#include "TypInfo.h"
#include "Zngauge.h"
#include "Znpanel.h"

#include <gtest/gtest.h>

namespace {

// The resource is read into this form. Its published fields receive the components named in the
// resource, and its handlers count create events, clicks from Bar and after-draw calls from G,
// keeping the last gauge rectangle.
class TZnTestForm : public TForm {
    LB_CLASS(TZnTestForm, TForm)
    using TForm::TForm;
    TznPanel *Frame = nullptr, *Bar = nullptr, *Group = nullptr;
    TmyLabel* Title = nullptr;
    TznGauge* G = nullptr;
    int Created = 0, BarClicks = 0, AfterDraws = 0;
    TRect LastGaugeRect;
    void FormCreate(TObject*) { ++Created; }
    void BarClick(TObject* sender) { BarClicks += sender == Bar; }
    void GAfterDraw(TznGauge* gauge, TCanvas*, TRect rect) {
        AfterDraws += gauge == G;
        LastGaugeRect = rect;
    }
};

LB_IMPLEMENT_CLASS(TZnTestForm)
void TZnTestForm::Publish(TPublisher<TZnTestForm>& p) {
    p.Field("Frame", &TZnTestForm::Frame);
    p.Field("Bar", &TZnTestForm::Bar);
    p.Field("Group", &TZnTestForm::Group);
    p.Field("Title", &TZnTestForm::Title);
    p.Field("G", &TZnTestForm::G);
    p.Method("FormCreate", &TZnTestForm::FormCreate);
    p.Method("BarClick", &TZnTestForm::BarClick);
    p.Method("GAfterDraw", &TZnTestForm::GAfterDraw);
}

TEST(ComponentForm, IsBuiltFromItsResource) {
    // Registers the component classes before the form is read, so the class names in the resource
    // can be found.
    Znpanel::Register(), Zngauge::Register(), Mylabel::Register();
    auto* f = CreateForm<TZnTestForm>(Application);
    EXPECT_EQ(f->Created, 1);
    ASSERT_TRUE(f->Frame && f->Bar && f->Group && f->Title && f->G);
    EXPECT_EQ(f->Frame->Parent(), f);
    EXPECT_EQ(f->Bar->Parent(), f->Frame);
    EXPECT_EQ(f->G->Parent(), f->Group);
    // Aligned inside the outer bevel of 4.
    EXPECT_EQ(f->Frame->BoundsRect(), (TRect{0, 0, 240, 120}));
    // The bar sits 4 in from each side of the 240-wide frame, from 4 to 236, and is 18 high.
    EXPECT_EQ(f->Bar->BoundsRect(), (TRect{4, 4, 236, 22}));
    EXPECT_EQ(f->Bar->Caption(), "Caption bar");
    EXPECT_EQ(f->Bar->Alignment(), taLeftJustify);
    EXPECT_EQ(f->Bar->Font()->Color(), clWhite);
    EXPECT_EQ(f->Title->Font()->Name(), "Arial"); // from the form, through ParentFont
    EXPECT_EQ(f->G->Max(), 255);
    EXPECT_EQ(f->G->Current(), 128);
    EXPECT_EQ(f->G->GaugePercent(), 88);
    EXPECT_TRUE(f->Group->ParentShadow());
    // Enabled = False was read before the group had children; disabling it again now
    // reaches them, except the one tagged -1.
    EXPECT_FALSE(f->Group->Enabled());
    EXPECT_TRUE(f->G->Enabled());
    f->Group->SetEnabled(true);
    f->Group->SetEnabled(false);
    EXPECT_FALSE(f->Title->Enabled());
    EXPECT_FALSE(f->G->Enabled());
    // Kept is the child tagged -1, so disabling the group leaves it enabled.
    EXPECT_TRUE(static_cast<TControl*>(f->FindComponent("Kept"))->Enabled());
    auto bmp = Render(f, "component_form");
    // Rendering draws the form once, so the gauge's after-draw handler fires once and receives the
    // gauge's inner rectangle.
    EXPECT_EQ(f->AfterDraws, 1);
    EXPECT_EQ(f->LastGaugeRect, (TRect{2, 2, 182, 17}));
    EXPECT_EQ(bmp->Pixel(12 + 2, 30 + 28 + 3), clLime); // the gauge's bar on the form
    f->Bar->Click();
    EXPECT_EQ(f->BarClicks, 1);
    f->Free();
}

TEST(ComponentForm, RegisterPutsEachClassOnItsPalettePage) {
    Znpanel::Register(), Zngauge::Register(), Mylabel::Register();
    auto page = [](const char* name) -> std::string {
        for (const TPaletteEntry& e : ComponentPalette())
            if (e.Class->Name == name) return e.Page;
        return "not registered";
    };
    EXPECT_EQ(page("TznPanel"), "ZNComponents");
    EXPECT_EQ(page("TznGauge"), "ZNComponents");
    // TmyLabel is expected on a page spelt with a lower-case c, unlike the other two classes.
    EXPECT_EQ(page("TmyLabel"), "ZNcomponents");
    // The base panel class is not put on the palette itself.
    EXPECT_EQ(page("TznCustomPanel"), "not registered");
    EXPECT_EQ(FindClass("TznGauge"), &TznGauge::StaticClass());
}

} // namespace
