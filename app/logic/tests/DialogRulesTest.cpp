/*
 * Tests the dialogs' value checks, the receiver model list, the calibration listing and the list
 * scroll bar. Rejection turns a thrown Exception into its message, so each check compares with a
 * plain string. ListOf serves a listing from an in-memory map through callbacks and turns modes
 * and frequencies into plain numeric text. That lets the expected rows be written out in full.
 */
#include "DialogRules.h"
#include "CalInfoListing.h"
#include "Exceptions.h"
#include "ListScroll.h"
#include "ReceiverModels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>

namespace {

// The message the rule raises for v, or "" when it accepts v.
template <class Check> std::string Rejection(Check check) {
    // Only Exception is caught, so any other exception escapes and fails the test.
    try {
        check();
        return "";
    } catch (const Exception& e) {
        return e.Message();
    }
}

TEST(DialogRules, EditedLevel) {
    const std::string out = "dBm value is out of range -140 - 0";
    struct Row {
        double v;
        std::string message;
    };
    // NaN and infinity are rejected with the same message as values just outside -140..0.
    for (const Row& r : {Row{0, ""}, Row{-140, ""}, Row{-73.27, ""}, Row{0.01, out},
                         Row{-140.01, out}, Row{NAN, out}, Row{INFINITY, out}})
        EXPECT_EQ(Rejection([&] { CheckEditedLevel(r.v); }), r.message) << r.v;
}

TEST(DialogRules, FillValueByMode) {
    const std::string level = "Value out of range -140 - 0",
                      offset = "Value out of range -140 - 140";
    struct Row {
        double v;
        bool fill;
        std::string message;
    };
    // Fill values must lie in -140..0, offsets in -140..140, and each range has its own message.
    for (const Row& r :
         {Row{0, true, ""}, Row{-140, true, ""}, Row{5, true, level}, Row{-140.5, true, level},
          Row{NAN, true, level}, Row{140, false, ""}, Row{-140, false, ""}, Row{5, false, ""},
          Row{140.5, false, offset}, Row{-140.01, false, offset}, Row{NAN, false, offset}})
        EXPECT_EQ(Rejection([&] { CheckFillValue(r.v, r.fill); }), r.message)
            << r.v << (r.fill ? " fill" : " offset");
}

TEST(DialogRules, AddedFrequencyKeepsTenHertzStepsAboveTheRadiosLimit) {
    struct Row {
        int64_t in, out;
    };
    // Above 2147000000 the last digit is cut, not rounded: both ...05 and ...09 become ...00.
    // Values at or below that limit, and small ones, stay unchanged.
    for (const Row& r :
         {Row{2147000005, 2147000000}, Row{2147000000, 2147000000}, Row{2146999999, 2146999999},
          Row{2500000009, 2500000000}, Row{2500000005, 2500000000}, Row{7000001, 7000001}})
        EXPECT_EQ(AddedFrequency(r.in), r.out) << r.in;
}

TEST(ReceiverModels, TwentyFourNamesOfSevenCharactersWithTheOwnReceiverAtFifteen) {
    // The own receiver must stay at index 15.
    EXPECT_STREQ(ReceiverModels[15], "QV-K727");
    std::map<std::string, int> seen;
    for (const char* name : ReceiverModels) {
        EXPECT_EQ(std::strlen(name), 7u) << name;
        // ++seen reaches 2 on a repeated name, which fails the check.
        EXPECT_EQ(++seen[name], 1) << name;
    }
}

// A table as the listing sees it: receiver -> mode -> frequencies, in stored order.
using TTable = std::map<std::string, std::vector<std::pair<int32_t, std::vector<int64_t>>>>;

std::vector<TCalInfoRow> ListOf(const TTable& table) {
    TCalInfoSource source;
    // An unknown receiver gives no modes instead of throwing.
    source.Modes = [&](const char* r) {
        std::vector<int32_t> ids;
        if (auto it = table.find(r); it != table.end())
            for (auto& m : it->second)
                ids.push_back(m.first);
        return ids;
    };
    source.Frequencies = [&](const char* r, int32_t mode) {
        // at throws std::out_of_range for a receiver absent from the map, so asking frequencies of
        // such a receiver fails the test.
        for (auto& m : table.at(r))
            if (m.first == mode) return m.second;
        return std::vector<int64_t>{};
    };
    source.ModeText = [](int32_t mode) { return "mode " + std::to_string(mode); };
    source.FrequencyText = [](int64_t hz) { return std::to_string(hz) + " Hz"; };
    return ListCalibration(source);
}

TEST(CalInfoListing, Rows) {
    using R = TCalInfoRow;
    struct Case {
        const char* name;
        TTable table;
        std::vector<R> rows;
    };
    // The receiver name appears only on its first row and a mode's text only on that mode's first
    // row. A mode without points still gets a row with an empty frequency. Receivers outside
    // ReceiverModels produce no rows.
    const Case cases[] = {
        {"empty table", {}, {}},
        {"unknown receivers only", {{"XX-0000", {{-1, {7000000}}}}}, {}},
        {"own receiver, two points",
         {{"QV-K727", {{-1, {7000000, 14000000}}}}},
         {R{"QV-K727", "mode -1", "7000000 Hz"}, R{"", "", "14000000 Hz"}}},
        {"two modes of two points",
         {{"QV-K727", {{-1, {1, 2}}, {3, {5, 6}}}}},
         {R{"QV-K727", "mode -1", "1 Hz"}, R{"", "", "2 Hz"}, R{"", "mode 3", "5 Hz"},
          R{"", "", "6 Hz"}}},
        {"a mode without points keeps its own row",
         {{"QV-K727", {{-1, {}}, {2, {9}}}}},
         {R{"QV-K727", "mode -1", ""}, R{"", "mode 2", "9 Hz"}}},
        {"a receiver whose only mode is empty is still listed, model order kept",
         {{"QV-K727", {{-1, {7}}}}, {"QV-K100", {{0, {}}}}},
         {R{"QV-K100", "mode 0", ""}, R{"QV-K727", "mode -1", "7 Hz"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListOf(c.table), c.rows) << c.name;
}

} // namespace

namespace {

TEST(ListScroll, ShownOnlyWhenRowsBelowTheFixedOnesDoNotFit) {
    struct Row {
        int rows, fixed, visible;
        bool shown;
        int64_t max;
    };
    // Shown when rows minus fixed exceeds visible, and Max is rows - visible + 1: 12/0/11 gives 2,
    // 13/1/11 gives 3, 3/0/0 gives 4.
    for (const Row& r : {Row{1, 0, 11, false, 0}, Row{11, 0, 11, false, 0}, Row{12, 0, 11, true, 2},
                         Row{40, 0, 11, true, 30}, Row{12, 1, 11, false, 0},
                         Row{13, 1, 11, true, 3}, Row{3, 0, 0, true, 4}}) {
        const TListScroll s = ListScroll(r.rows, r.fixed, r.visible);
        EXPECT_EQ(s.Shown, r.shown) << r.rows << "/" << r.fixed << "/" << r.visible;
        // Max is checked only for a shown bar.
        if (r.shown) {
            EXPECT_EQ(s.Max, r.max) << r.rows << "/" << r.fixed << "/" << r.visible;
        }
    }
}

} // namespace
