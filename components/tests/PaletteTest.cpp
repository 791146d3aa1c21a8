// The palette: every unit's Register puts its one class on its page, and nothing else is there.
#include "Myfreqgraph.h"
#include "Myfrequencyedit.h"
#include "Myimage.h"
#include "Myintedit.h"
#include "Mylabel.h"
#include "Myscrollbar.h"
#include "Mysmeter.h"
#include "Mytuningpad.h"
#include "Myupdown.h"
#include "TypInfo.h"
#include "Znalignedit.h"
#include "Zndatetimepanel.h"
#include "Znedit.h"
#include "Znfrequencyedit.h"
#include "Zngauge.h"
#include "Znintedit.h"
#include "Znpanel.h"
#include "Znspeedbutton.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// The palette must be empty before these calls, so after the seventeen Register calls it holds
// exactly what they added.
TEST(Palette, SeventeenClassesOnTheirPages) {
    ASSERT_TRUE(ComponentPalette().empty()); // this program registers nothing else
    Znalignedit::Register();
    Zndatetimepanel::Register();
    Znedit::Register();
    Znfrequencyedit::Register();
    Zngauge::Register();
    Znintedit::Register();
    Znpanel::Register();
    Znspeedbutton::Register();
    Myfreqgraph::Register();
    Myfrequencyedit::Register();
    Myimage::Register();
    Myintedit::Register();
    Mylabel::Register();
    Myscrollbar::Register();
    Mysmeter::Register();
    Mytuningpad::Register();
    Myupdown::Register();

    // Builds a map from class name to page. A name met a second time fails the test, whether one
    // unit registered it twice or two units share it.
    std::map<std::string, std::string> pages;
    for (const TPaletteEntry& e : ComponentPalette()) {
        EXPECT_EQ(pages.count(e.Class->Name), 0u) << e.Class->Name << " twice";
        pages[e.Class->Name] = e.Page;
    }
    const std::map<std::string, std::string> expected = {
        {"TznAlignEdit", "ZNComponents"}, {"TznDateTimePanel", "ZNComponents"},
        {"TznEdit", "ZNComponents"},      {"TznFrequencyEdit", "ZNComponents"},
        {"TznGauge", "ZNComponents"},     {"TznIntEdit", "ZNComponents"},
        {"TznPanel", "ZNComponents"},     {"TznSpeedButton", "ZNComponents"},
        {"TmyFreqGraph", "ZNComponents"}, {"TmyFrequencyEdit", "ZNComponents"},
        {"TmyImage", "ZNComponents"},     {"TmyIntEdit", "ZNComponents"},
        {"TmyLabel", "ZNcomponents"},     {"TmyScrollBar", "ZNComponents"},
        {"TmySMeter", "ZNComponents"},    {"TmyTuningPad", "ZNComponents"},
        {"TmyUpDown", "ZNComponents"},
    };
    // Map equality catches both extra or missing classes and any page string that differs,
    // compared case-sensitively.
    EXPECT_EQ(pages, expected);
    // The base classes and the graph line are not offered.
    for (const char* name : {"TznCustomPanel", "TznCustomEdit", "TmyGraphLine"})
        EXPECT_EQ(pages.count(name), 0u) << name;
    // What the palette offers, the form reader can create.
    for (const auto& [name, page] : expected) {
        // Each offered class must be found by name and have a non-empty Factory, so a form that
        // names it can create it.
        const TClassInfo* c = FindClass(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_TRUE(bool(c->Factory)) << name;
    }
}

} // namespace
