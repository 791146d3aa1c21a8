/*
 * Checks how GetCS turns a raw reading into a calibrated level. It covers the order of its
 * argument checks, the fallback from a missing mode to the default one, and linear interpolation
 * between a mode's frequency points with clamping beyond them. It also covers the S-unit index and
 * microvolt values derived from the level. The ConversionTest fixture gives each test a fresh
 * table, stores points with PutDBMs through put, and reads records back through getCS or dbmAt, so
 * each check sees the table state built just before it. Tables loaded from CAL text add points
 * listed out of order or repeated, which put and DeleteFrequency then edit in list order. Separate
 * tests compare ModeEntry::firstAbove with std::upper_bound, and repeat conversions from eight
 * threads against answers computed first on one thread.
 */
#include "calformat.h"
#include "test_support.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

namespace levelcore::test {
namespace {

// Fields of the packed CalibrationStructure are compared as values (+field): gtest would
// otherwise bind references to unaligned members.
class ConversionTest : public LevelcoreTest {
protected:
    void SetUp() override {
        LevelcoreTest::SetUp();
        // Each test starts from its own empty table; tests that load CAL text replace h_ with the
        // loaded handle.
        h_ = newTable();
    }

    void put(int32_t mode, Frequency f, const LevelArray& levels) {
        // ASSERT inside a void helper ends the test when the store is rejected, so later checks
        // never run on a table missing this point.
        ASSERT_EQ(PutDBMs(h_, "QV-K727", mode, f, levels.data()), CAL_OK);
    }

    // Fills cs for the raw reading; returns GetCS's result.
    int32_t getCS(int32_t mode, Frequency f, uint8_t raw = 0, CALHandle handle = -2) {
        // Clearing the record first means no field left by an earlier call can pass for a result;
        // sizeof gives the one structSize the size check accepts.
        cs_ = CalibrationStructure{};
        cs_.structSize = sizeof cs_;
        cs_.rawLevel = raw;
        // -2 selects the fixture's own handle, so callers can still pass any other value, invalid
        // handles included.
        return GetCS(handle == -2 ? h_ : handle, "QV-K727", mode, f, &cs_);
    }

    double dbmAt(int32_t mode, Frequency f, uint8_t raw = 0) {
        // EXPECT rather than ASSERT because the helper returns a value; on failure it returns the
        // cleared record's 0.
        EXPECT_EQ(getCS(mode, f, raw), CAL_OK);
        return cs_.dbmLevel;
    }

    CALHandle h_ = 0;
    CalibrationStructure cs_{};
};

TEST_F(ConversionTest, ChecksInOrderAndLeavesTheRecordUntouchedOnFailure) {
    put(4, 1000, constantLevels(-50));
    put(-1, 1000, constantLevels(-60));
    // Mode 4 now exists with no points, while the default mode -1 still has its point at 1000.
    ASSERT_EQ(DeleteFrequency(h_, "QV-K727", 4, 1000), CAL_OK);

    // A null record is reported before anything else, even with a bad handle and a null receiver.
    EXPECT_EQ(GetCS(h_ + 1, "QV-K727", -1, 0, nullptr), CAL_ERR_CS_INVALID);
    struct Case {
        uint32_t structSize;
        CALHandle handle;
        const char* receiver;
        int32_t mode;
        int32_t expected;
    };
    // Each case breaks one check and also the checks after it, which fixes the order: size (32 and
    // 34 fail), then handle, then receiver (null, then a case-differing name), then the mode's
    // points.
    const Case cases[] = {
        {32, h_ + 1, nullptr, -1, CAL_ERR_CS_SIZE},
        {34, h_, "QV-K727", -1, CAL_ERR_CS_SIZE},
        {33, h_ + 1, nullptr, -1, CAL_ERR_HANDLE},
        {33, h_, nullptr, -1, CAL_ERR_RECEIVER_NAME},
        {33, h_, "qv-k727", -1, CAL_ERR_RECEIVER_NOT_FOUND},
        {33, h_, "QV-K727", 4, CAL_ERR_NO_FREQUENCIES}, // an empty mode does not fall back
    };
    for (const Case& c : cases) {
        CalibrationStructure cs{};
        cs.structSize = c.structSize;
        // Sentinel values reveal any write into the record by a call that fails.
        cs.dbmLevel = 12345;
        cs.sUnitIndex = 77;
        EXPECT_EQ(GetCS(c.handle, c.receiver, c.mode, 1000, &cs), c.expected);
        EXPECT_EQ(+cs.dbmLevel, 12345);
        EXPECT_EQ(+cs.sUnitIndex, 77);
    }
    ASSERT_EQ(DeleteMode(h_, "QV-K727", -1), CAL_OK);
    // With the default mode deleted, a missing mode has nothing to fall back to.
    EXPECT_EQ(getCS(0, 1000), CAL_ERR_MODE_NOT_FOUND);
}

TEST_F(ConversionTest, MissingModeFallsBackToDefaultAndModesAreMasked) {
    put(-1, 1000, constantLevels(-60));
    EXPECT_DOUBLE_EQ(dbmAt(4, 1000), -60.0);
    put(4, 1000, constantLevels(-40));
    EXPECT_DOUBLE_EQ(dbmAt(4, 1000), -40.0);
    // 260 converts exactly as mode 4, which is 256 below it.
    EXPECT_DOUBLE_EQ(dbmAt(260, 1000), -40.0);
    // Asking for the default mode itself never takes mode 4's points.
    EXPECT_DOUBLE_EQ(dbmAt(-1, 1000), -60.0);
}

TEST_F(ConversionTest, InterpolatesLinearlyBetweenNeighbours) {
    put(-1, 7000000, constantLevels(-100));
    put(-1, 8000000, constantLevels(-90));
    // Example: 7250000 is a quarter of the way from 7 MHz to 8 MHz, so -100 + 0.25 × 10 = -97.5.
    // Frequencies outside the points, down to the smallest and up to the largest Frequency, take
    // the nearest end point's level.
    const std::pair<Frequency, double> cases[] = {
        {6000000, -100.0},
        {6999999, -100.0},
        {7000000, -100.0},
        {7000001, -99.99999},
        {7250000, -97.5},
        {7333333, -96.66667},
        {7999999, -90.00001},
        {8000000, -90.0},
        {9000000, -90.0},
        {std::numeric_limits<Frequency>::min(), -100.0},
        {std::numeric_limits<Frequency>::max(), -90.0},
    };
    for (const auto& [f, dbm] : cases)
        EXPECT_NEAR(dbmAt(-1, f), dbm, 1e-9) << f;
}

TEST_F(ConversionTest, PointsAddedOrDeletedBetweenConversionsAreUsed) {
    put(-1, 7000000, constantLevels(-100));
    put(-1, 8000000, constantLevels(-90));
    EXPECT_NEAR(dbmAt(-1, 7500000), -95.0, 1e-9);
    put(-1, 7400000, constantLevels(-50));
    // 7500000 now lies between 7.4 MHz (-50) and 8 MHz (-90): -50 + (100000 / 600000) × -40 ≈
    // -56.667.
    EXPECT_NEAR(dbmAt(-1, 7500000), -56.6666666666667, 1e-9);
    ASSERT_EQ(DeleteFrequency(h_, "QV-K727", -1, 8000000), CAL_OK);
    // With 8 MHz gone, 7.5 MHz is above the highest point and takes its -50 exactly.
    EXPECT_EQ(dbmAt(-1, 7500000), -50.0);
    ASSERT_EQ(DeleteFrequency(h_, "QV-K727", -1, 7400000), CAL_OK);
    EXPECT_EQ(dbmAt(-1, 7500000), -100.0);
}

TEST_F(ConversionTest, OnePointGivesItsLevelEverywhere) {
    put(-1, 7000000, constantLevels(-73.3));
    for (Frequency f : {Frequency{0}, Frequency{7000000}, Frequency{1} << 62})
        EXPECT_EQ(dbmAt(-1, f), -73.3);
}

TEST_F(ConversionTest, FullRangeOfSixtyFourBitFrequencies) {
    const CALHandle h = loadText("{QV-K727 receiver}\r\n[DEFAULT]\r\n" +
                                 frequencyLine(std::numeric_limits<Frequency>::min(), -1000) +
                                 frequencyLine(std::numeric_limits<Frequency>::max(), -500));
    ASSERT_GE(h, 0);
    h_ = h;
    // The two points span 2^64 - 1, more than Frequency can hold. 0 sits about halfway, so -100 +
    // 0.5 × 50 = -75 holds only if that span is computed without overflow.
    EXPECT_NEAR(dbmAt(-1, 0), -75.0, 1e-9);
    EXPECT_NEAR(dbmAt(-1, std::numeric_limits<Frequency>::max() - 1), -50.0, 1e-9);
    EXPECT_EQ(dbmAt(-1, std::numeric_limits<Frequency>::min()), -100.0);
}

// CAL text of one DEFAULT mode listing the points (frequency, tenths) in the order given.
std::string modeText(const std::vector<std::pair<Frequency, int32_t>>& points) {
    // Lines end in CRLF; frequencyLine takes the level in tenths, so -733 reads as -73.3.
    std::string text = "{QV-K727 receiver}\r\n[DEFAULT]\r\n";
    for (const auto& [f, tenths] : points)
        text += frequencyLine(f, tenths);
    return text;
}

TEST_F(ConversionTest, OutOfOrderPointsAreFoundByValue) {
    // 9 MHz listed before 7 MHz: each frequency finds its own point, between and beyond them the
    // nearest points by value count.
    h_ = loadText(modeText({{9000000, -800}, {7000000, -1000}, {8000000, -900}}));
    ASSERT_GE(h_, 0);
    const std::pair<Frequency, double> cases[] = {
        {7000000, -100.0}, {8000000, -90.0},  {9000000, -80.0},  {7500000, -95.0},
        {8500000, -85.0},  {6000000, -100.0}, {10000000, -80.0},
    };
    for (const auto& [f, dbm] : cases)
        EXPECT_NEAR(dbmAt(-1, f), dbm, 1e-9) << f;
}

TEST_F(ConversionTest, RepeatedPointsGiveTheSameLevelsInAnyOrder) {
    // A frequency stands for its first point in list order; between frequencies the last listed
    // point of the one below and the first of the one above count; beyond them the first listed
    // of the lowest and the last of the highest. The shuffled list keeps the list order of equal
    // frequencies, so it gives the same levels as the ascending one.
    const std::vector<std::pair<Frequency, int32_t>> ascending = {
        {7000000, -1000}, {7000000, -600}, {8000000, -900},
        {8000000, -500},  {9000000, -800}, {9000000, -700}};
    const std::vector<std::pair<Frequency, int32_t>> shuffled = {{9000000, -800},  {8000000, -900},
                                                                 {7000000, -1000}, {9000000, -700},
                                                                 {8000000, -500},  {7000000, -600}};
    // 7500000 lies between the last 7 MHz point (-60) and the first 8 MHz point (-90), giving -75.
    // 7250000 gives -60 + 0.25 × -30 = -67.5, and 8500000 gives -65 from -50 and -80.
    const std::pair<Frequency, double> cases[] = {
        {6000000, -100.0}, {7000000, -100.0}, {7500000, -75.0}, {8000000, -90.0},
        {8500000, -65.0},  {9000000, -80.0},  {9500000, -70.0}, {7250000, -67.5},
    };
    for (const auto& points : {ascending, shuffled}) {
        h_ = loadText(modeText(points));
        ASSERT_GE(h_, 0);
        for (const auto& [f, dbm] : cases)
            EXPECT_NEAR(dbmAt(-1, f), dbm, 1e-9)
                << f << (&points == &ascending ? " ascending" : " shuffled");
    }
}

TEST_F(ConversionTest, PutAndDeleteTakeTheFirstListedPointOfAFrequency) {
    h_ = loadText(modeText({{9000000, -800},
                            {8000000, -900},
                            {7000000, -1000},
                            {9000000, -700},
                            {8000000, -500},
                            {7000000, -600}}));
    ASSERT_GE(h_, 0);
    auto listed = [&] {
        std::vector<Frequency> list(16);
        // GetFrequencies returns a byte count, negative on error, so the list is cut to whole
        // Frequency entries, and to none on failure.
        const int32_t bytes =
            GetFrequencies(h_, "QV-K727", -1, list.data(), 16 * sizeof(Frequency));
        list.resize(static_cast<std::size_t>(std::max(bytes, 0)) / sizeof(Frequency));
        return list;
    };
    // A listed frequency is replaced where its first point stands, and is found at once.
    put(-1, 8000000, constantLevels(-20));
    // -20 overwrote the -90 at position 1, and the list order is unchanged.
    EXPECT_EQ(listed(),
              (std::vector<Frequency>{9000000, 8000000, 7000000, 9000000, 8000000, 7000000}));
    EXPECT_NEAR(dbmAt(-1, 8000000), -20.0, 1e-9);
    EXPECT_NEAR(dbmAt(-1, 8500000), -65.0, 1e-9) << "the second 8 MHz point is the last below";
    // A new frequency goes before the first listed point above it.
    put(-1, 7500000, constantLevels(-40));
    // 9 MHz at position 0 is the first listed point above 7.5 MHz, so the new point goes to the
    // very front.
    EXPECT_EQ(listed(), (std::vector<Frequency>{7500000, 9000000, 8000000, 7000000, 9000000,
                                                8000000, 7000000}));
    EXPECT_NEAR(dbmAt(-1, 7500000), -40.0, 1e-9);
    // Halfway between the last 7 MHz point (-60) and 7.5 MHz (-40).
    EXPECT_NEAR(dbmAt(-1, 7250000), -50.0, 1e-9);
    // Deleting removes the first listed point of the frequency; the next one then counts.
    ASSERT_EQ(DeleteFrequency(h_, "QV-K727", -1, 7000000), CAL_OK);
    ASSERT_EQ(DeleteFrequency(h_, "QV-K727", -1, 9000000), CAL_OK);
    // The -100 at 7 MHz and the -80 at 9 MHz are gone. 7 MHz now means its -60 point and 9 MHz its
    // -70 point, and these also hold beyond the ends.
    EXPECT_EQ(listed(), (std::vector<Frequency>{7500000, 8000000, 9000000, 8000000, 7000000}));
    EXPECT_NEAR(dbmAt(-1, 7000000), -60.0, 1e-9);
    EXPECT_NEAR(dbmAt(-1, 6000000), -60.0, 1e-9);
    EXPECT_NEAR(dbmAt(-1, 9000000), -70.0, 1e-9);
    EXPECT_NEAR(dbmAt(-1, 9500000), -70.0, 1e-9);
    // Down to two points, listed in descending order.
    ASSERT_EQ(DeleteFrequency(h_, "QV-K727", -1, 7500000), CAL_OK);
    ASSERT_EQ(DeleteFrequency(h_, "QV-K727", -1, 8000000), CAL_OK);
    ASSERT_EQ(DeleteFrequency(h_, "QV-K727", -1, 7000000), CAL_OK);
    EXPECT_EQ(listed(), (std::vector<Frequency>{9000000, 8000000}));
    EXPECT_NEAR(dbmAt(-1, 8000000), -50.0, 1e-9);
    // Halfway between 8 MHz (-50) and 9 MHz (-70).
    EXPECT_NEAR(dbmAt(-1, 8500000), -60.0, 1e-9);
}

TEST_F(ConversionTest, AnEditOfAnOutOfOrderFileStoresThePointItRead) {
    // As an editor does it: the levels read at 7 MHz are stored back unchanged at 7 MHz.
    h_ = loadText(modeText({{9000000, -800}, {7000000, -733}}));
    ASSERT_GE(h_, 0);
    LevelArray levels;
    for (int raw = 0; raw < CAL_LEVEL_COUNT; ++raw)
        levels[static_cast<std::size_t>(raw)] = dbmAt(-1, 7000000, static_cast<uint8_t>(raw));
    // The stored -733 tenths reads back as exactly -73.3, with no rounding drift.
    EXPECT_EQ(levels[0], -73.3);
    put(-1, 7000000, levels);
    // Storing the levels back replaces the 7 MHz point in place with the same tenths, so the
    // formatted text keeps the out-of-order list.
    EXPECT_EQ(formatCAL(table(h_)), modeText({{9000000, -800}, {7000000, -733}}));
}

// The lookup of ascending frequencies against the definition: the first position whose frequency
// is above the one asked, for every stored frequency, its neighbours and the extremes.
TEST(FirstAbove, AgreesWithTheWalkOnUnevenAscendingFrequencies) {
    constexpr Frequency Min = std::numeric_limits<Frequency>::min();
    constexpr Frequency Max = std::numeric_limits<Frequency>::max();
    const std::vector<std::vector<Frequency>> lists = {
        {7},
        {7, 7, 7},
        {Min, Max},
        {Min, 0, 1, 2, 3, Max},
        {0, 1, 2, 3, 4, 5, 1000000000000, 1000000000001, 1000000000001, 1000000000002},
        {-5, 10, 10, 10, 11, 30000, 30001, 30002, 4000000000, 4000000000},
    };
    for (const auto& list : lists) {
        // Points are appended without the index and indexAppended builds it afterwards, so both
        // lookup paths run on the same data.
        ModeEntry mode(MODE_DEFAULT);
        for (Frequency f : list) {
            auto entry = std::make_unique<FrequencyEntry>();
            entry->frequency = f;
            mode.append(std::move(entry));
        }
        std::vector<Frequency> asked = {Min, Max, 0};
        // f - 1 at Min and f + 1 at Max are skipped because they would overflow a signed
        // Frequency.
        for (Frequency f : list)
            for (Frequency d : {-1, 0, 1})
                if (!((d < 0 && f == Min) || (d > 0 && f == Max))) asked.push_back(f + d);
        // Bisected before the index is made, then through the index.
        for (bool indexed : {false, true}) {
            if (indexed) mode.indexAppended();
            for (Frequency f : asked) {
                // upper_bound gives the count of listed frequencies at or below f, the definition
                // firstAbove must match.
                const auto expected = static_cast<std::size_t>(
                    std::upper_bound(list.begin(), list.end(), f) - list.begin());
                EXPECT_EQ(mode.firstAbove(f), expected)
                    << f << " in a list of " << list.size() << (indexed ? ", indexed" : "");
            }
        }
    }
}

TEST_F(ConversionTest, ManyThreadsConvertOnOneTableAtOnce) {
    // An ascending mode made point by point and an unordered one read from a file.
    for (int i = 0; i < 300; ++i) {
        auto levels = constantLevels(-0.1 * i);
        levels[255] = -140;
        // 37 is coprime to 300, so (i × 37) % 300 takes each value once and the 300 frequencies
        // are stored out of order.
        put(-1, 1000000 + 7919 * Frequency{(i * 37) % 300}, levels);
    }
    std::string text = "{QV-K727 receiver}\r\n[LSB - Lower Side Band]\r\n";
    // 7 is coprime to 50, so the 50 file lines list distinct frequencies in scrambled order.
    for (int i = 0; i < 50; ++i)
        text += frequencyLine(1000000 + 5000 * ((i * 7) % 50), -10 * i);
    const CALHandle unordered = loadText(text);
    ASSERT_GE(unordered, 0);

    struct Query {
        CALHandle handle;
        int32_t mode;
        Frequency frequency;
        uint8_t raw;
    };
    std::vector<Query> queries;
    // Two in three queries go to h_'s default mode and every third to the file table with mode 4.
    // The raw level wraps i × 101 to its low byte.
    for (int i = 0; i < 2000; ++i)
        queries.push_back({i % 3 ? h_ : unordered, i % 3 ? -1 : 4, 990000 + 1237 * i,
                           static_cast<uint8_t>(i * 101)});
    auto convert = [](const Query& q) {
        CalibrationStructure cs{};
        cs.structSize = sizeof cs;
        cs.rawLevel = q.raw;
        // A failed conversion maps to 1.0, so error results are also compared and must repeat
        // identically across threads.
        return GetCS(q.handle, "QV-K727", q.mode, q.frequency, &cs) == CAL_OK ? +cs.dbmLevel : 1.0;
    };
    std::vector<double> expected;
    // Answers are computed on one thread before any worker starts, so the workers only read
    // expected and queries.
    for (const Query& q : queries)
        expected.push_back(convert(q));

    // Each thread asks every question, starting at a different one.
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (std::size_t n = 0; n < queries.size(); ++n) {
                // Offsets of 251 × t spread the eight starting points through the 2000 queries.
                const std::size_t i = (n + t * 251) % queries.size();
                // Threads count mismatches concurrently, hence the atomic counter.
                if (convert(queries[i]) != expected[i]) ++mismatches;
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(mismatches, 0);
}

TEST_F(ConversionTest, SUnitIndexAtAndJustBelowEachThreshold) {
    const double thresholds[] = {-120, -114, -108, -102, -96, -90, -84, -78,
                                 -72,  -62,  -52,  -42,  -32, -22, -12, -2};
    auto levels = constantLevels(0);
    for (std::size_t k = 0; k < std::size(thresholds); ++k) {
        // Even raw levels sit exactly on a threshold and odd ones 0.1 below it.
        levels[2 * k] = thresholds[k];
        levels[2 * k + 1] = thresholds[k] - 0.1;
    }
    levels[40] = -140;
    put(-1, 1000, levels);
    for (std::size_t k = 0; k < std::size(thresholds); ++k) {
        ASSERT_EQ(getCS(-1, 1000, static_cast<uint8_t>(2 * k)), CAL_OK);
        // A level on the k-th threshold (counting from 0) gives index k + 1, as -96 at k = 4 gives
        // 5. Just below it gives k.
        EXPECT_EQ(+cs_.sUnitIndex, static_cast<int32_t>(k + 1)) << thresholds[k];
        ASSERT_EQ(getCS(-1, 1000, static_cast<uint8_t>(2 * k + 1)), CAL_OK);
        EXPECT_EQ(+cs_.sUnitIndex, static_cast<int32_t>(k)) << thresholds[k] - 0.1;
    }
    // Raw 40 holds -140, below every threshold.
    ASSERT_EQ(getCS(-1, 1000, 40), CAL_OK);
    EXPECT_EQ(+cs_.sUnitIndex, 0);
    // Raw 255 keeps 0 dBm, at or above all 16 thresholds.
    ASSERT_EQ(getCS(-1, 1000, 255), CAL_OK);
    EXPECT_EQ(+cs_.sUnitIndex, 16);
}

TEST_F(ConversionTest, MicrovoltsAcrossFiftyOhmsAndClamping) {
    const CALHandle h =
        loadText("{QV-K727 receiver}\r\n[DEFAULT]\r\n" + frequencyLine(1000, -1500) +
                 frequencyLine(2000, -1400) + frequencyLine(3000, -730) +
                 frequencyLine(4000, -500) + frequencyLine(5000, 0) + frequencyLine(6000, 25));
    ASSERT_GE(h, 0);
    h_ = h;
    struct Case {
        Frequency f;
        double dbm, rms, peakToPeak;
        int32_t sUnit;
    };
    // -1500 tenths is -150 dBm, clamped to -140, and 25 tenths is clamped to 0. Rms is sqrt(P × 50
    // Ω) in µV, so -140 dBm, 1e-17 W, gives sqrt(5e-16) V ≈ 0.0223607 µV. Peak-to-peak is 2√2
    // times rms. -73 dBm is at or above -78 but below -72, giving S-unit 8.
    const Case cases[] = {
        {1000, -140.0, 0.0223607, 0.0632456, 0}, {2000, -140.0, 0.0223607, 0.0632456, 0},
        {3000, -73.0, 50.0593, 141.589, 8},      {4000, -50.0, 707.107, 2000.00, 11},
        {5000, 0.0, 223606.8, 632455.5, 16},     {6000, 0.0, 223606.8, 632455.5, 16},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(getCS(-1, c.f), CAL_OK);
        EXPECT_EQ(+cs_.dbmLevel, c.dbm) << c.f;
        // Comparing ratios gives one relative tolerance across values from hundredths to hundreds
        // of thousands of microvolts.
        EXPECT_NEAR(cs_.microvoltsRms / c.rms, 1.0, 2e-6) << c.f;
        EXPECT_NEAR(cs_.microvoltsPeakToPeak / c.peakToPeak, 1.0, 2e-6) << c.f;
        EXPECT_EQ(+cs_.sUnitIndex, c.sUnit) << c.f;
    }
}

} // namespace
} // namespace levelcore::test
