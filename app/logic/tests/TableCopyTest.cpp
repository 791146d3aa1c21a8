// The table-copy command's logic: the receivers offered, the alignment of source frequencies to
// the receiver's range with its information text, and the walk that asks before replacing.
#include "TableCopy.h"

#include "SysUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <set>

namespace {

// The callback answers each model name CopyReceivers asks about with its modes; the result keeps
// only models whose list is not empty.
TEST(CopyReceivers, OffersTheModelsTheTableHoldsInModelOrder) {
    // The table's own order differs from the models' order; "QV-K7" and a name of 9 characters
    // are no models, and a model without modes is not offered.
    const std::map<std::string, std::vector<int32_t>> table = {
        {"QV-R300", {0}}, {"QV-K727", {-1, 5}}, {"QV-K7", {-1}},
        {"QV-K100", {4}}, {"QV-K710XY", {2}},   {"QV-K200", {}},
    };
    // Names missing from the map get an empty list, the same answer as a model without modes.
    const std::vector<std::string> offered = CopyReceivers([&](const char* name) {
        const auto it = table.find(name);
        return it == table.end() ? std::vector<int32_t>{} : it->second;
    });
    EXPECT_EQ(offered, (std::vector<std::string>{"QV-K100", "QV-K727", "QV-R300"}));
    // When no name has modes, nothing is offered.
    EXPECT_TRUE(CopyReceivers([](const char*) { return std::vector<int32_t>{}; }).empty());
}

TEST(AlignToRange, MovesToTheNearestLimitAndSaysSo) {
    // The notices are formatted with the global separator, so the test sets it first.
    DecimalSeparator = '.';
    const int64_t min = 100000, max = 30000000;
    const struct {
        int64_t hz, aligned;
        const char* notice;
    } cases[] = {
        {7000000, 7000000, ""},
        {max, max, ""},
        {min, min, ""},
        {max + 1, max,
         "Frequency 30.000001 MHz is grater than maximum frequency (30 MHz).\n"
         "This frequency will be aligned to 30 MHz."},
        {2500000000, max,
         "Frequency 2.5 GHz is grater than maximum frequency (30 MHz).\n"
         "This frequency will be aligned to 30 MHz."},
        {99999, min,
         "Frequency 99.999 kHz is less than minimum frequency (100 kHz).\n"
         "This frequency will be aligned to 100 kHz."},
        {0, min,
         "Frequency 0 Hz is less than minimum frequency (100 kHz).\n"
         "This frequency will be aligned to 100 kHz."},
    };
    // Values inside the range, including exactly min and max, keep their value and get an empty
    // notice. For example, 99999 becomes 100000, and the notice names it as 99.999 kHz.
    for (const auto& c : cases) {
        const TAlignedFrequency a = AlignToRange(c.hz, min, max);
        EXPECT_EQ(a.Hz, c.aligned) << c.hz;
        EXPECT_EQ(a.Notice, c.notice) << c.hz;
    }
}

// The question formats the frequency the same way, here 7050000 as 7,05 MHz.
TEST(ReplaceQuestion, NamesTheFrequencyWithItsUnit) {
    DecimalSeparator = ',';
    EXPECT_EQ(ReplaceQuestion(7050000),
              "Table entry for frequency 7,05 MHz already exist for this mode.\nReplace it?");
    // DecimalSeparator is global and outlives the test, so it is put back for the tests after this
    // one.
    DecimalSeparator = '.';
}

// One run of the walk against a table whose own list grows with every copied point; what the
// program was asked to do, one line per step.
struct TWalkCase {
    // Printed with a failing check to tell the cases apart.
    const char* name;
    // Source frequencies in Hz, walked in this order.
    std::vector<int64_t> sources;
    // Frequencies the table already holds; Walk adds each target that was copied successfully.
    std::set<int64_t> listed;
    // Consumed from the front, one per question; once they run out, Walk answers Cancel.
    std::deque<TReplaceAnswer> answers;
    int64_t failingSource; // CopyPoint fails for this source (-1: never)
    // Every call the walk made, in order, as Walk records it.
    std::vector<std::string> steps;
};

// Taking the case by value lets the lambdas, which capture by reference, consume answers and grow
// listed without touching the table of cases.
std::vector<std::string> Walk(TWalkCase c) {
    std::vector<std::string> seen;
    TCopySteps steps;
    steps.Inform = [&](const std::string& text) {
        // Keeps only the text before " is ", for example "Frequency 30.000001 MHz".
        seen.push_back("inform " + text.substr(0, text.find(" is ")));
    };
    steps.AskReplace = [&](const std::string& question) {
        seen.push_back("ask " + question.substr(0, question.find(" already")));
        // An exhausted answer list acts as Cancel, so a walk that asks more often than expected
        // stops instead of copying.
        if (c.answers.empty()) return TReplaceAnswer::Cancel;
        const TReplaceAnswer a = c.answers.front();
        c.answers.pop_front();
        return a;
    };
    // A std::set hands the points back in ascending order without duplicates.
    steps.Listed = [&] { return std::vector<int64_t>(c.listed.begin(), c.listed.end()); };
    steps.CopyPoint = [&](int64_t source, int64_t target) {
        seen.push_back("copy " + std::to_string(source) + " to " + std::to_string(target));
        // The failed copy is still recorded, but its target is not added to the list.
        if (source == c.failingSource) return false;
        c.listed.insert(target);
        return true;
    };
    // The same range as the AlignToRange test, 100 kHz to 30 MHz.
    CopySourcePoints(c.sources, 100000, 30000000, steps);
    return seen;
}

TEST(CopySourcePoints, AsksBeforeReplacingAndStopsOnCancelOrFailure) {
    DecimalSeparator = '.';
    using A = TReplaceAnswer;
    // In the second case, 30000001 is aligned to 30000000 and copied, which lists 30 MHz. 40000000
    // is aligned to 30 MHz too, so after its notice the walk asks, and No leaves it uncopied.
    // Inform comes before ask, and ask before copy.
    const TWalkCase cases[] = {
        {"into an empty list, in order",
         {7000000, 3500000},
         {},
         {},
         -1,
         {"copy 7000000 to 7000000", "copy 3500000 to 3500000"}},
        {"two points above the maximum: the second meets the first",
         {30000001, 40000000},
         {},
         {A::No},
         -1,
         {"inform Frequency 30.000001 MHz", "copy 30000001 to 30000000", "inform Frequency 40 MHz",
          "ask Table entry for frequency 30 MHz"}},
        {"below the minimum, replaced after Yes",
         {50000},
         {100000},
         {A::Yes},
         -1,
         {"inform Frequency 50 kHz", "ask Table entry for frequency 100 kHz",
          "copy 50000 to 100000"}},
        {"No skips only that point",
         {7000000, 14000000},
         {7000000},
         {A::No},
         -1,
         {"ask Table entry for frequency 7 MHz", "copy 14000000 to 14000000"}},
        {"Cancel at the second of five keeps the first",
         {1000000, 2000000, 3000000, 4000000, 5000000},
         {2000000},
         {A::Cancel},
         -1,
         {"copy 1000000 to 1000000", "ask Table entry for frequency 2 MHz"}},
        {"a failed copy ends the walk",
         {1000000, 2000000, 3000000},
         {},
         {},
         2000000,
         {"copy 1000000 to 1000000", "copy 2000000 to 2000000"}},
        {"no source points", {}, {7000000}, {}, -1, {}},
    };
    for (const TWalkCase& c : cases)
        EXPECT_EQ(Walk(c), c.steps) << c.name;
}

} // namespace
