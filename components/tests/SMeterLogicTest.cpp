// The signal-strength meter's arithmetic: the face's points, the tick and label positions as
// running sums, the outer scales, the readouts and the pixel work.
#include "Mysmeterpixels.h"
#include "Mysmeterreadout.h"
#include "Mysmeterscale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

const std::string Mu = "\xC2\xB5";

// The first argument is the position along the scale from 0 to 1. The second scales the radius: 0
// gives the needle base at (100, 100), 1 gives the arc, and 1.1 a point beyond it.
TEST(SMeterFace, PointsOfTheDefaultFace) {
    const TFaceShape shape{200, 100, 90, true, false}; // a new meter: only ShowDBM
    EXPECT_EQ(GetPixel(0, 1, shape), (TFacePoint{26, 55}));
    EXPECT_EQ(GetPixel(0.5, 1, shape), (TFacePoint{100, 23}));
    EXPECT_EQ(GetPixel(1, 1, shape), (TFacePoint{173, 55}));
    EXPECT_EQ(GetPixel(0.5, 0, shape), (TFacePoint{100, 100}));  // the needle's base
    EXPECT_EQ(GetPixel(0.5, 1.1, shape), (TFacePoint{100, 16})); // its tip at 800 of 300..1300
}

// The top of the arc drops from y 10 to 28 to 39 as the outer scale and then the dBm readout are
// added, while x stays centred at 100.
TEST(SMeterFace, TheOuterScaleAndTheDbmReadoutFlattenTheArc) {
    const TFaceShape plain{200, 100, 90, false, false};
    const TFaceShape outer{200, 100, 90, false, true};
    const TFaceShape both{200, 100, 90, true, true};
    // Vertical radius 90 %, 72 % and 0.72 x 0.9 of 94 pixels.
    EXPECT_EQ(GetPixel(0.5, 1, plain).Y, 10);
    EXPECT_EQ(GetPixel(0.5, 1, outer).Y, 28);
    EXPECT_EQ(GetPixel(0.5, 1, both).Y, 39);
    EXPECT_EQ(GetPixel(0.5, 1, both).X, 100);
    // A huge curve stays within the coordinate limit.
    const TFaceShape huge{200, 100, INT_MAX, false, false};
    // An INT_MAX curve would overflow pixel coordinates, so y is capped at -(1 << 28).
    EXPECT_EQ(GetPixel(0.5, 1.1, huge).Y, -(1 << 28));
}

// Big ticks are found by comparing Length exactly with 0.14, so the code under test must produce
// that same double value.
int BigTicks(const std::vector<TScaleTick>& ticks) {
    return int(std::count_if(ticks.begin(), ticks.end(),
                             [](const TScaleTick& t) { return t.Length == 0.14; }));
}

// Six big ticks give six labels spaced 0.2 apart, so the fourth label sits at 0.6 and the last at
// exactly 1.0.
TEST(SMeterFace, SixBigTicksGiveSixTicksAndSixLabels) {
    const std::vector<TScaleTick> ticks = ScaleTicks(6, 5);
    EXPECT_EQ(BigTicks(ticks), 6);
    EXPECT_EQ(ticks.back().A, 1.0);
    const std::vector<double> labels = LabelFractions(6);
    ASSERT_EQ(labels.size(), 6u);
    EXPECT_NEAR(labels[3], 0.6, 1e-12);
    EXPECT_EQ(labels.back(), 1.0);
}

// With seven, the step of 1/6 summed six times ends just below 1. That yields 8 big ticks, and the
// second-to-last tick lies past 1.1.
TEST(SMeterFace, SevenBigTicksDrawAnIntervalBeyondTheEnd) {
    // The running sum after six additions lies just below 1: a seventh interval with its small
    // ticks, then the closing tick at 1.
    const std::vector<TScaleTick> ticks = ScaleTicks(7, 5);
    EXPECT_EQ(BigTicks(ticks), 8);
    std::vector<double> big;
    for (const TScaleTick& t : ticks)
        if (t.Length == 0.14) big.push_back(t.A);
    EXPECT_GT(big[6], 0.99);
    EXPECT_LT(big[6], 1.0);
    EXPECT_GT(ticks[ticks.size() - 2].A, 1.1);
    EXPECT_EQ(ticks.back().A, 1.0);
}

// With ten big ticks, the running sum of label positions yields only nine labels, with none at the
// right end, while the ticks still number ten.
TEST(SMeterFace, TenBigTicksLoseTheLabelAtTheRightEnd) {
    const std::vector<double> labels = LabelFractions(10);
    EXPECT_EQ(labels.size(), 9u);
    EXPECT_EQ(BigTicks(ScaleTicks(10, 5)), 10);
}

TEST(SMeterFace, TickCountsAreBounded) {
    // A big-tick count of 0 acts as 2, and 5 small ticks per interval place 4 ticks between the
    // ends, giving 1 + 4 + 1. Even INT_MAX inputs are capped at 502 x 51 ticks and 501 labels.
    EXPECT_EQ(ScaleTicks(0, 5).size(), 1u + 4 + 1); // as 2 big ticks: 0 with its small ones, 1
    EXPECT_EQ(ScaleTicks(-3, 0).size(), 2u);        // no small ticks
    EXPECT_EQ(LabelFractions(1).size(), 2u);
    EXPECT_LE(ScaleTicks(INT_MAX, INT_MAX).size(), 502u * 51u);
    EXPECT_LE(LabelFractions(INT_MAX).size(), 501u);
}

// A is (level - low) / (high - low). Over -130 to -10, -120 dBm gives 10/120 and -32 dBm gives
// 98/120. Big ticks have length -0.14 and small ticks -0.07.
TEST(SMeterFace, SUnitScaleTicksAndLabels) {
    // -130 to -10: rows 0 to 12 ticked, rows 0, 2, 4, 6, 8 and 9 to 13 labelled.
    const std::vector<TScaleTick> ticks = SUnitTicks(-130, -10, false);
    ASSERT_EQ(ticks.size(), 13u);
    EXPECT_EQ(ticks[0].A, 10.0 / 120);
    EXPECT_EQ(ticks[0].Length, -0.14);
    EXPECT_EQ(ticks[1].Length, -0.07);
    EXPECT_EQ(ticks[12].A, 98.0 / 120); // -32 dBm; -22 has no tick
    const std::vector<TScaleLabel> labels = SUnitLabels(-130, -10, false);
    std::vector<std::string> texts;
    for (const TScaleLabel& l : labels)
        texts.push_back(l.Text + (l.Red ? "r" : ""));
    EXPECT_EQ(texts, (std::vector<std::string>{"1", "3", "5", "7", "9", "+10r", "+20r", "+30r",
                                               "+40r", "+50r"}));
    EXPECT_EQ(labels.back().A, 108.0 / 120); // -22 dBm
    // Below 30 MHz everything moves 20 dB down the scale.
    EXPECT_EQ(SUnitTicks(-130, -10, true)[0].A, 2.0 / 120); // row 2 at -128 dBm
    EXPECT_EQ(SUnitLabels(-160, -10, true).front().A, 20.0 / 150);
    // An empty or unusable range has none.
    EXPECT_TRUE(SUnitTicks(-50, -50, false).empty());
    EXPECT_TRUE(SUnitLabels(-50, -50, false).empty());
    EXPECT_TRUE(SUnitLabels(-INFINITY, 0, false).empty());
}

// Each decade of microvolts is 20 dB, so 0.1 to 1000 uV maps to -127 to -47. The peak-to-peak flag
// moves each level about 9 dB lower.
TEST(SMeterFace, MicrovoltDecades) {
    const double rms[] = {-127, -107, -87, -67, -47};
    const double pp[] = {-136, -116, -96, -76, -56};
    for (int j = 0; j < 5; ++j) {
        EXPECT_NEAR(MicrovoltLevel(std::pow(10.0, j - 1), false), rms[j], 0.05);
        EXPECT_NEAR(MicrovoltLevel(std::pow(10.0, j - 1), true), pp[j], 0.05);
    }
    std::vector<std::string> texts;
    for (const TScaleLabel& l : MicrovoltLabels(-130, -40, false))
        texts.push_back(l.Text);
    EXPECT_EQ(texts, (std::vector<std::string>{"0.1", "1", "10", "100", "1000"}));
    // Only 10, 100 and 1000 uV (-87, -67 and -47) fall inside -100 to -40.
    EXPECT_EQ(MicrovoltTicks(-100, -40, false).size(), 3u); // 10, 100 and 1000 uV
    EXPECT_TRUE(MicrovoltTicks(-100, -100, false).empty());
}

// Labels fall on every other decade: 0 to 120 gives 10, 1000 and 100000. Widening the range to -20
// to 140 gives five labels, up to 10000000.
TEST(SMeterFace, FieldStrengthDecades) {
    std::vector<std::string> texts;
    for (const TScaleLabel& l : FieldStrengthLabels(0, 120))
        texts.push_back(l.Text);
    EXPECT_EQ(texts, (std::vector<std::string>{"10", "1000", "100000"}));
    EXPECT_EQ(FieldStrengthTicks(0, 120)[1].A, 0.5);
    EXPECT_EQ(FieldStrengthLabels(-20, 140).size(), 5u);
    EXPECT_EQ(FieldStrengthLabels(-20, 140).back().Text, "10000000");
    EXPECT_TRUE(FieldStrengthLabels(0, 0).empty()); // as after construction
}

// Values are rounded to whole numbers, so 899.9999999999999 reads 900, and zero gives an empty
// label.
TEST(SMeterFace, ValueLabels) {
    EXPECT_EQ(ValueLabelText(300), "300");
    EXPECT_EQ(ValueLabelText(-130), "-130");
    EXPECT_EQ(ValueLabelText(0), "");
    EXPECT_EQ(ValueLabelText(899.9999999999999), "900");
}

// dBm shows one decimal. S-units put -72 at S8 and -71 at S9, with -11 reading S9+60dB. Microvolts
// switch to mV above 1000. Peak-to-peak shows 2.8 for 1.0. Field strength in dBuV/m of 60 reads
// 1.0 mV/m. A value of 1e6 also gives the fixed text, because its conversion is not finite.
TEST(SMeterReadout, TextsOfTheWorkedExamples) {
    struct Case {
        TReadoutKind Kind;
        double Position, FSValue;
        bool PP;
        std::string Text;
    } cases[] = {
        {TReadoutKind::DBM, 500, 0, false, "500.0 dBm"},
        {TReadoutKind::DBM, -72.25, 0, false, "-72.3 dBm"},
        {TReadoutKind::SUnits, -100, 0, false, "S4"},
        {TReadoutKind::SUnits, -72, 0, false, "S8"},
        {TReadoutKind::SUnits, -71, 0, false, "S9"},
        {TReadoutKind::SUnits, -11, 0, false, "S9+60dB"},
        {TReadoutKind::SUnits, -125, 0, false, "S0"},
        {TReadoutKind::SUnits, -120, 0, false, "S1"},
        {TReadoutKind::UV, -107, 0, false, "1.0 " + Mu + "V"},
        {TReadoutKind::UV, -47, 0, false, "998.8 " + Mu + "V"},
        {TReadoutKind::UV, -40, 0, false, "2.2 mV"},
        {TReadoutKind::UV, -107, 0, true, "2.8 " + Mu + "V"},
        {TReadoutKind::UVM, 0, 60, false, "1.0 mV/m"},
        {TReadoutKind::UVM, 0, 59.9, false, "988.6 " + Mu + "V/m"},
        {TReadoutKind::DBUVM, 0, 59.9, false, "59.9 dB" + Mu + "V/m"},
        {TReadoutKind::None, 0, 0, false, ""},
        // Not finite: a fixed text in place of the number.
        {TReadoutKind::DBM, INFINITY, 0, false, "--- dBm"},
        {TReadoutKind::UVM, 0, 1e6, false, "--- mV/m"},
        {TReadoutKind::UV, 1e6, 0, false, "--- mV"},
        {TReadoutKind::SUnits, std::nan(""), 0, false, "S---"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadoutText(c.Kind, c.Position, c.FSValue, c.PP), c.Text) << c.Position;
}

// The switches are checked in order, and the first one set wins: DBUVM, UVM, DBM, SUnits, then UV.
TEST(SMeterReadout, TheFirstSwitchSetChoosesTheReadout) {
    EXPECT_EQ(ChooseReadout(true, true, true, true, true), TReadoutKind::DBUVM);
    EXPECT_EQ(ChooseReadout(false, true, true, true, true), TReadoutKind::UVM);
    EXPECT_EQ(ChooseReadout(false, false, true, true, true), TReadoutKind::DBM);
    EXPECT_EQ(ChooseReadout(false, false, false, true, true), TReadoutKind::SUnits);
    EXPECT_EQ(ChooseReadout(false, false, false, false, true), TReadoutKind::UV);
    EXPECT_EQ(ChooseReadout(false, false, false, false, false), TReadoutKind::None);
    EXPECT_TRUE(MeasuresReadoutHeight(TReadoutKind::DBM));
    EXPECT_FALSE(MeasuresReadoutHeight(TReadoutKind::SUnits));
}

// Each byte is the truncated mean of four. For example, the second pixel's green is (0 + 2 + 0 +
// 0xFF) / 4 = 0x40.
TEST(SMeterPixels, TwoByTwoReductionAveragesEachColourByte) {
    // 4 x 2 source pixels reduced to 2 x 1, in place in row 0.
    std::vector<uint32_t> rows[2] = {{0x00FF0000, 0x00FF0000, 0x00000004, 0x00030201},
                                     {0x00FF0000, 0x0001FF00, 0x00000004, 0x00FFFFFF}};
    ReduceTwoByTwo([&](int y) { return rows[y].data(); }, 2, 1);
    EXPECT_EQ(rows[0][0], 0x00BF3F00u); // red (0xFF x 3 + 1) / 4, green 0xFF / 4
    EXPECT_EQ(rows[0][1], 0x00404042u); // (4 + 4 + 1 + 0xFF) / 4 = 0x42 ...
}

// Of the four cells, the two off the diagonal hold only zeros and do not appear in the list. The
// cell coordinates are the given origin plus the cell index.
TEST(SMeterPixels, NeedleCellsSumNinePixelsAndStayInsideTheBitmap) {
    // 7 x 7: cells at x, y = 0 and 3 (6 is not below 7 - 1); a pixel at (6, 6) is never read
    // as part of a cell, one at (5, 5) is.
    std::vector<uint32_t> rows[7];
    for (auto& r : rows)
        r.assign(7, 0);
    rows[0][0] = rows[1][1] = rows[2][2] = 255;
    rows[5][5] = 255;
    rows[6][6] = 255;
    const std::vector<TNeedleCell> cells =
        NeedleCells([&](int y) { return rows[y].data(); }, 7, 7, 10, 20);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].X, 10);
    EXPECT_EQ(cells[0].Y, 20);
    EXPECT_EQ(cells[0].Sum, 765u);
    EXPECT_EQ(cells[1].X, 11);
    EXPECT_EQ(cells[1].Y, 21);
    EXPECT_EQ(cells[1].Sum, 255u);
    // A bitmap whose last cell reaches past its bottom edge: the missing row counts 0.
    std::vector<uint32_t> tall[5];
    for (auto& r : tall)
        r.assign(3, 255);
    const std::vector<TNeedleCell> clipped =
        NeedleCells([&](int y) { return tall[y].data(); }, 3, 5, 0, 0);
    ASSERT_EQ(clipped.size(), 2u);
    EXPECT_EQ(clipped[1].Sum, 6u * 255);
}

// Each channel is scaled by Sum / 2295, nine full pixels, and truncated: 765 gives 0xFF / 3 =
// 0x55, and 1020 gives 113 = 0x71.
TEST(SMeterPixels, CoverageScalesTheNeedleColour) {
    EXPECT_EQ(CoveredColour(0xFFFFFF, 2295), 0xFFFFFFu);
    EXPECT_EQ(CoveredColour(0xFFFFFF, 765), 0x555555u);
    EXPECT_EQ(CoveredColour(0x0000FF, 1020), 0x000071u);
    EXPECT_EQ(CoveredColour(0x123456, 0), 0u);
}

// The bounds are inclusive. A vertical needle is cut at y -2, a segment wholly to the right
// returns false, and a horizontal line is cut at both x 0 and x 199.
TEST(SMeterPixels, TheNeedleIsClippedToTheControl) {
    int x0 = 100, y0 = 100, x1 = 100, y1 = -1000000;
    ASSERT_TRUE(ClipSegment(x0, y0, x1, y1, -2, -2, 201, 101));
    EXPECT_EQ(x0, 100);
    EXPECT_EQ(y0, 100);
    EXPECT_EQ(x1, 100);
    EXPECT_EQ(y1, -2);
    x0 = 300, y0 = 0, x1 = 400, y1 = 50;
    EXPECT_FALSE(ClipSegment(x0, y0, x1, y1, -2, -2, 201, 101));
    x0 = -100, y0 = 50, x1 = 300, y1 = 50;
    ASSERT_TRUE(ClipSegment(x0, y0, x1, y1, 0, 0, 199, 99));
    EXPECT_EQ(x0, 0);
    EXPECT_EQ(x1, 199);
}

} // namespace
