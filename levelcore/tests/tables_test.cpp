/*
 * Tests the calls that fill, list and delete a table's entries, each test on one table made in
 * SetUp. PutDBMs is checked for the order of its argument checks, its inclusive level bounds, its
 * rounding to tenths, the masking of modes and case-insensitive receiver matching. It is also
 * checked for keeping frequencies ascending. The list calls follow a size-query protocol, checked
 * together with the delete calls and with the receiver lookups that do match case.
 */
#include "test_support.h"

#include <cmath>
#include <limits>

namespace levelcore::test {
namespace {

class TablesTest : public LevelcoreTest {
protected:
    void SetUp() override {
        LevelcoreTest::SetUp();
        h_ = newTable();
    }

    // Puts one level repeated across the whole array, -50 unless given.
    int32_t put(const char* receiver, int32_t mode, Frequency f, double dbm = -50) {
        const auto levels = constantLevels(dbm);
        return PutDBMs(h_, receiver, mode, f, levels.data());
    }

    std::vector<int32_t> modes(const char* receiver = "QV-K727") {
        // Filled with 99 so that slots the call leaves unwritten stay recognisable. The byte count
        // returned sets how many ids are kept, and an error counts as none.
        std::vector<int32_t> ids(16, 99);
        const int32_t bytes = GetModes(h_, receiver, ids.data(), 16 * sizeof(int32_t));
        EXPECT_GE(bytes, 0);
        ids.resize(static_cast<std::size_t>(std::max(bytes, 0)) / sizeof(int32_t));
        return ids;
    }

    std::vector<Frequency> frequencies(int32_t mode, const char* receiver = "QV-K727") {
        std::vector<Frequency> list(16, 99);
        const int32_t bytes =
            GetFrequencies(h_, receiver, mode, list.data(), 16 * sizeof(Frequency));
        EXPECT_GE(bytes, 0);
        list.resize(static_cast<std::size_t>(std::max(bytes, 0)) / sizeof(Frequency));
        return list;
    }

    const FrequencyEntry& firstEntry() {
        // The first entry of the first mode of the first receiver; .at throws when any of them is
        // empty.
        return *table(h_).receivers.at(0)->modes.at(0)->entries().at(0);
    }

    CALHandle h_ = 0;
};

TEST_F(TablesTest, PutDBMsChecksInOrderAndChangesNothingOnFailure) {
    const auto good = constantLevels(-50);
    auto withAt255 = [](double dbm) {
        auto levels = constantLevels(-50);
        levels[255] = dbm;
        return levels;
    };
    // Just outside the bounds of 0 and -140. Only the last level is bad, so the check has to reach
    // the array's end.
    const auto tooHigh = withAt255(0.01);
    const auto tooLow = withAt255(-140.0001);
    const auto notANumber = withAt255(std::numeric_limits<double>::quiet_NaN());
    const std::string name52(52, 'R');
    struct Case {
        CALHandle handle;
        const char* receiver;
        Frequency frequency;
        const double* levels;
        int32_t expected;
    };
    // Each case makes every argument before the one under test valid and leaves the later ones
    // invalid. The expected code therefore shows which check comes first: handle, receiver name,
    // frequency (-1 fails, 0 passes), level array, level range.
    const Case cases[] = {
        {h_ + 1, nullptr, -1, nullptr, CAL_ERR_HANDLE},
        {h_, nullptr, -1, nullptr, CAL_ERR_RECEIVER_NAME},
        {h_, name52.c_str(), -1, nullptr, CAL_ERR_RECEIVER_NAME},
        {h_, "QV-K727", -1, nullptr, CAL_ERR_FREQUENCY},
        {h_, "QV-K727", 0, nullptr, CAL_ERR_DBM_ARRAY},
        {h_, "QV-K727", 0, tooHigh.data(), CAL_ERR_DBM_RANGE},
        {h_, "QV-K727", 0, tooLow.data(), CAL_ERR_DBM_RANGE},
        {h_, "QV-K727", 0, notANumber.data(), CAL_ERR_DBM_RANGE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PutDBMs(c.handle, c.receiver, 0, c.frequency, c.levels), c.expected);
        // No receiver is created before every check has passed.
        EXPECT_TRUE(table(h_).receivers.empty()) << "changed by a call giving " << c.expected;
    }
    EXPECT_EQ(PutDBMs(h_, "QV-K727", 0, 0, good.data()), CAL_OK);
}

TEST_F(TablesTest, PutDBMsAcceptsBothBoundsAnd51CharacterNames) {
    auto levels = constantLevels(-70);
    levels[0] = -140.0;
    levels[255] = 0.0;
    EXPECT_EQ(PutDBMs(h_, "QV-K727", -1, 5, levels.data()), CAL_OK);
    const std::string name51(51, 'R');
    EXPECT_EQ(put(name51.c_str(), -1, 5), CAL_OK);
    // The second name is a new receiver, kept after the first.
    EXPECT_EQ(table(h_).receivers.at(1)->receiverName, name51);
}

TEST_F(TablesTest, PutDBMsRoundsToTenthsInDoublePrecision) {
    // Levels typed halfway between two tenths are stored as the nearest double, a little above
    // or below the half: the result is that of double-precision arithmetic, and every build must
    // give the same (arithmetic with wider intermediate results gives the commented value).
    const std::pair<double, int32_t> cases[] = {
        {0.0, 0},         {-0.04, 0},       {-0.05, -1},     {-0.75, -8},      {-73.24, -732},
        {-73.25, -733},   {-73.3, -733},    {-140.0, -1400}, {-0.35, -3},      {-0.85, -9}, // -8
        {-0.95, -10},                                                                       // -9
        {-1.15, -12},                                                                       // -11
        {-2.05, -20},     {-4.85, -48},     {-7.35, -74},                                   // -73
        {-33.55, -335},   {-60.15, -602},                                                   // -601
        {-73.35, -733},   {-73.45, -735},   {-99.95, -1000}, {-100.05, -1001},              // -1000
        {-120.45, -1205}, {-139.85, -1399},                                                 // -1398
        {-139.95, -1400},                                                                   // -1399
    };
    auto levels = constantLevels(0);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        levels[i] = cases[i].first;
    // With a single put there is one entry, so firstEntry holds every case. For example -73.24
    // gives -732 and -73.3 gives -733.
    ASSERT_EQ(PutDBMs(h_, "QV-K727", -1, 1, levels.data()), CAL_OK);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(firstEntry().dbmTenths[i], cases[i].second) << cases[i].first;
}

TEST_F(TablesTest, PutDBMsKeepsFrequenciesAscendingAndReplacesEqualOnes) {
    ASSERT_EQ(put("QV-K727", -1, 7000000, -10), CAL_OK);
    ASSERT_EQ(put("QV-K727", -1, 5000000, -20), CAL_OK);
    ASSERT_EQ(put("QV-K727", -1, 9000000, -30), CAL_OK);
    ASSERT_EQ(put("QV-K727", -1, 7000000, -40), CAL_OK);
    // Frequencies come back ascending whatever the order they were put in. The second put at
    // 7000000 replaced the entry rather than adding one.
    EXPECT_EQ(frequencies(-1), (std::vector<Frequency>{5000000, 7000000, 9000000}));
    const auto& entries = table(h_).receivers[0]->modes[0]->entries();
    // The middle entry holds the last put's -40, not the first's -10.
    EXPECT_EQ(entries[1]->dbmTenths[0], -400);
    EXPECT_EQ(entries[1]->dbmTenths[255], -400);
}

TEST_F(TablesTest, PutDBMsMatchesReceiversIgnoringCaseAndMasksModes) {
    ASSERT_EQ(put("QV-K727", -1, 1), CAL_OK);
    ASSERT_EQ(put("qv-k727", 261, 1), CAL_OK);
    ASSERT_EQ(put("QV-K727", -2, 1), CAL_OK);
    ASSERT_EQ(put("QV-K727", 256, 1), CAL_OK);
    EXPECT_EQ(table(h_).receivers.size(), 1u);
    // Modes are listed in the order first put. 261 becomes 5, -2 becomes 254 and 256 becomes 0,
    // while -1 is kept as -1.
    EXPECT_EQ(modes(), (std::vector<int32_t>{-1, 5, 254, 0}));
    // The query does not mask: 256 matches no stored mode, though the put stored it as 0.
    EXPECT_EQ(GetFrequencies(h_, "QV-K727", 256, nullptr, 0), CAL_ERR_MODE_NOT_FOUND);
    // Lookup by the query calls matches case exactly, unlike PutDBMs.
    EXPECT_EQ(GetModes(h_, "qv-k727", nullptr, 0), CAL_ERR_RECEIVER_NOT_FOUND);
}

TEST_F(TablesTest, GetModesSizeQueryProtocol) {
    for (int32_t mode : {-1, 0, 4})
        ASSERT_EQ(put("QV-K727", mode, 1), CAL_OK);
    int32_t ids[3] = {99, 99, 99};
    EXPECT_EQ(GetModes(h_ + 1, nullptr, nullptr, 0), CAL_ERR_HANDLE);
    EXPECT_EQ(GetModes(h_, nullptr, nullptr, 0), CAL_ERR_RECEIVER_NAME);
    EXPECT_EQ(GetModes(h_, "QV-K72", nullptr, 0), CAL_ERR_RECEIVER_NOT_FOUND);
    // A null buffer of size 0 asks for the size: 3 modes of 4 bytes each make 12.
    EXPECT_EQ(GetModes(h_, "QV-K727", nullptr, 0), 12);
    EXPECT_EQ(GetModes(h_, "QV-K727", nullptr, 4), CAL_ERR_BUFFER);
    // Six bytes hold one whole id. The call writes just that one and still returns the full 12.
    EXPECT_EQ(GetModes(h_, "QV-K727", ids, 6), 12);
    EXPECT_EQ(ids[0], -1);
    EXPECT_EQ(ids[1], 99);
    EXPECT_EQ(GetModes(h_, "QV-K727", ids, sizeof ids), 12);
    EXPECT_EQ(ids[2], 4);
}

TEST_F(TablesTest, GetFrequenciesSizeQueryProtocol) {
    for (Frequency f : {30, 10, 20})
        ASSERT_EQ(put("QV-K727", 0, f), CAL_OK);
    Frequency list[3] = {99, 99, 99};
    EXPECT_EQ(GetFrequencies(h_ + 1, nullptr, 0, nullptr, 0), CAL_ERR_HANDLE);
    EXPECT_EQ(GetFrequencies(h_, nullptr, 0, nullptr, 0), CAL_ERR_RECEIVER_NAME);
    EXPECT_EQ(GetFrequencies(h_, "QV-K728", 0, nullptr, 0), CAL_ERR_RECEIVER_NOT_FOUND);
    EXPECT_EQ(GetFrequencies(h_, "QV-K727", -1, nullptr, 0), CAL_ERR_MODE_NOT_FOUND);
    EXPECT_EQ(GetFrequencies(h_, "QV-K727", 0, nullptr, 0), 24);
    EXPECT_EQ(GetFrequencies(h_, "QV-K727", 0, nullptr, 8), CAL_ERR_BUFFER);
    // A Frequency takes 8 bytes (24 for 3), so 15 bytes hold only the first.
    EXPECT_EQ(GetFrequencies(h_, "QV-K727", 0, list, 15), 24);
    EXPECT_EQ(list[0], 10);
    EXPECT_EQ(list[1], 99);
    EXPECT_EQ(frequencies(0), (std::vector<Frequency>{10, 20, 30}));
}

TEST_F(TablesTest, DeleteFrequencyRemovesOnlyAnExactMatch) {
    ASSERT_EQ(put("QV-K727", -1, 7000000), CAL_OK);
    EXPECT_EQ(DeleteFrequency(h_ + 1, nullptr, 0, 0), CAL_ERR_HANDLE);
    EXPECT_EQ(DeleteFrequency(h_, nullptr, 0, 0), CAL_ERR_RECEIVER_NAME);
    EXPECT_EQ(DeleteFrequency(h_, "QV", -1, 7000000), CAL_ERR_RECEIVER_NOT_FOUND);
    EXPECT_EQ(DeleteFrequency(h_, "QV-K727", 255, 7000000), CAL_ERR_MODE_NOT_FOUND);
    // One unit off does not match.
    EXPECT_EQ(DeleteFrequency(h_, "QV-K727", -1, 7000001), CAL_ERR_FREQUENCY_NOT_FOUND);
    EXPECT_EQ(DeleteFrequency(h_, "QV-K727", -1, 7000000), CAL_OK);
    // Removing a mode's last frequency leaves the mode in place, empty.
    EXPECT_EQ(GetFrequencies(h_, "QV-K727", -1, nullptr, 0), 0);
    EXPECT_EQ(modes(), std::vector<int32_t>{-1});
}

TEST_F(TablesTest, DeleteModeRemovesOneModeAndKeepsTheOthersInOrder) {
    for (int32_t mode : {0, -1, 4})
        ASSERT_EQ(put("QV-K727", mode, 1), CAL_OK);
    EXPECT_EQ(DeleteMode(h_ + 1, nullptr, 0), CAL_ERR_HANDLE);
    EXPECT_EQ(DeleteMode(h_, nullptr, 0), CAL_ERR_RECEIVER_NAME);
    EXPECT_EQ(DeleteMode(h_, "qv-k727", 0), CAL_ERR_RECEIVER_NOT_FOUND);
    EXPECT_EQ(DeleteMode(h_, "QV-K727", -1), CAL_OK);
    EXPECT_EQ(DeleteMode(h_, "QV-K727", -1), CAL_ERR_MODE_NOT_FOUND);
    EXPECT_EQ(modes(), (std::vector<int32_t>{0, 4}));
    EXPECT_EQ(DeleteMode(h_, "QV-K727", 0), CAL_OK);
    EXPECT_EQ(DeleteMode(h_, "QV-K727", 4), CAL_OK);
    // With every mode gone, the receiver is still found and reports 0 bytes.
    EXPECT_EQ(GetModes(h_, "QV-K727", nullptr, 0), 0);
}

} // namespace
} // namespace levelcore::test
