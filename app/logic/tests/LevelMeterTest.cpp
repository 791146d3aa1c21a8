// The live raw reading: the spectrum window of each mode, the peak, the gain term and the
// scaling, against worked examples.
#include "LevelMeter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// One table row: the span and sample count given to SpectrumWindow, the selection (read by the
// case texts as mode, bandwidth and shift), whether a window is expected, and its inclusive
// bounds.
struct WindowCase {
    const char* what;
    uint32_t span, count;
    SpectrumSelection selection;
    bool reading;
    uint32_t first, last;
};

// Span 1000 over 256 samples puts the centre at sample 128. A centred bandwidth of 100 is 50
// either side, which is 50 × 256 / 1000 = 12.8 samples, so the window is 115..140. Shifts and wide
// bands are clamped to 0..255. No span, no samples or a negative bandwidth give no window.
TEST(SpectrumWindow, SelectsTheBandOfTheModeBandwidthAndShift) {
    const WindowCase cases[] = {
        {"no bandwidth: the middle sample", 1000, 256, {0, 0, 0}, true, 128, 128},
        {"centred band", 1000, 256, {1, 100, 0}, true, 115, 140},
        {"mode 4: the band below the centre", 1000, 256, {4, 100, 0}, true, 102, 128},
        {"mode 5: the band above the centre", 1000, 256, {5, 100, 0}, true, 128, 153},
        {"mode 4 reaching below the span starts at 0", 1000, 256, {4, 600, 0}, true, 0, 128},
        {"mode 5 shifted down", 1000, 256, {5, 100, -200}, true, 76, 102},
        {"shift past the span ends at the last sample", 1000, 256, {0, 200, 450}, true, 217, 255},
        {"window entirely past the span: the last sample", 1000, 256, {2, 0, 2000}, true, 255, 255},
        {"bandwidth wider than the span (unsigned halving)",
         1000,
         256,
         {0, 1200, 0},
         true,
         255,
         255},
        {"negative bandwidth: an empty window", 1000, 256, {0, -100, 0}, false, 0, 0},
        {"products keep their low 32 bits", 100000, 131072, {0, 0, 0}, true, 22586, 22586},
        {"no span", 0, 256, {0, 0, 0}, false, 0, 0},
        {"no samples", 1000, 0, {0, 0, 0}, false, 0, 0},
    };
    // When no window is expected, the bounds left in w are not checked.
    for (const WindowCase& c : cases) {
        SampleWindow w{};
        ASSERT_EQ(SpectrumWindow(c.span, c.count, c.selection, w), c.reading) << c.what;
        if (!c.reading) continue;
        EXPECT_EQ(w.first, c.first) << c.what;
        EXPECT_EQ(w.last, c.last) << c.what;
    }
}

// Window {1, 4} holds 0.5, NaN, 2.0 and 1.5, so the peak is 2.0. A window holding only NaN, or
// only values at or below 1e-11, returns the floor 1e-11.
TEST(SpectrumPeak, TakesTheLargestSampleOfTheWindowAboveTheFloor) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<float> samples = {9.0f, 0.5f, nan, 2.0f, 1.5f, 7.0f};
    EXPECT_EQ(SpectrumPeak(samples.data(), {1, 4}), 2.0f);
    EXPECT_EQ(SpectrumPeak(samples.data(), {2, 2}), 1e-11f); // NaN never wins
    const std::vector<float> quiet = {0.0f, -3.0f, 1e-12f};
    EXPECT_EQ(SpectrumPeak(quiet.data(), {0, 2}), 1e-11f);
}

// The peak sample, the AGC word, the expected GainTerm under kDefaultLevelCalibration, and the
// expected raw reading.
struct ReadingCase {
    float peak;
    int32_t agcWord;
    double gainTerm;
    int raw;
};

// The gain term is checked to 1e-6 and the reading exactly. The outer rows show the clamping: a
// peak of 1e5 reads 255, and the floor peak 1e-11 reads 0.
TEST(RawFromPeak, GivesTheReadingsOfTheWorkedExamples) {
    const ReadingCase cases[] = {
        {1e-6f, 800, 671.9387755, 27}, {1e-5f, 900, 700, 42},         {1e-9f, 600, 315, 39},
        {1e-6f, 300, -326, 239},       {1e-6f, 757, 650, 31},         {1.0f, 900, 700, 148},
        {1e5f, 900, 700, 255},         {1e-11f, 800, 671.9387755, 0},
    };
    for (const ReadingCase& c : cases) {
        EXPECT_NEAR(GainTerm(c.agcWord, kDefaultLevelCalibration), c.gainTerm, 1e-6)
            << "peak " << c.peak << ", AGC " << c.agcWord;
        EXPECT_EQ(RawFromPeak(c.peak, c.agcWord, kDefaultLevelCalibration), c.raw)
            << "peak " << c.peak << ", AGC " << c.agcWord;
    }
}

// With these five words, GainTerm(900) is the last word, 650. At 850 the result lies midway, at
// 625. At 500 it is 180.
TEST(RawFromPeak, UsesTheReceiversOwnCalibrationWords) {
    const LevelCalibration own{900, 800, 500, -800, 650};
    EXPECT_EQ(GainTerm(900, own), 650);
    EXPECT_EQ(RawFromPeak(1.0f, 900, own), 159); // -65.0 dBm
    EXPECT_EQ(GainTerm(850, own), 625);          // half-way up the knee
    EXPECT_EQ(GainTerm(500, own), -420 + 600);   // the lower end: full lower gain
}

// An infinite peak is clamped to the top reading, 255.
TEST(RawFromPeak, AnInfinitePeakReadsTheTop) {
    EXPECT_EQ(RawFromPeak(std::numeric_limits<float>::infinity(), 900, kDefaultLevelCalibration),
              255);
}

} // namespace
