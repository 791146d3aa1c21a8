// Running out of memory at every allocation in turn: each call gives its documented error result
// and leaves the tables exactly as they were. This program replaces the global allocation
// functions, so that the allocation to fail can be chosen.
#include "test_support.h"

#include <cstdlib>
#include <new>

namespace {

// The number of allocations still to succeed before one fails; negative: none fails.
long allocationsBeforeFailure = -1;
// Set by allocate when it refuses an allocation. failEachAllocation clears it before each run and
// reads it afterwards, so it tells whether the countdown reached zero during the call.
bool allocationFailed = false;

// Every replaced operator new goes through here. With the counter at n, n calls succeed and the
// next one returns null. For n = 2: the first call takes it from 2 to 1, the second from 1 to 0,
// and the third finds 0 and fails.
void* allocate(std::size_t size) {
    if (allocationsBeforeFailure == 0) {
        // Only one allocation fails per run: the code under test may allocate again while it
        // handles the error.
        allocationsBeforeFailure = -1;
        allocationFailed = true;
        return nullptr;
    }
    if (allocationsBeforeFailure > 0) --allocationsBeforeFailure;
    // malloc(0) may return null, which would look like a refusal, so a zero-byte request asks for
    // 1 byte instead.
    return std::malloc(size == 0 ? 1 : size);
}

// Not inlined: the compiler would take free() of what operator new returned for a mismatch.
[[gnu::noinline]] void release(void* p) {
    std::free(p);
}

} // namespace

// The standard requires the throwing form to throw std::bad_alloc instead of returning null.
void* operator new(std::size_t size) {
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}
// The array form goes through the single-object form, so it counts against the same countdown.
void* operator new[](std::size_t size) {
    return operator new(size);
}
// The nothrow forms hand the null from allocate straight back.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
// Every delete form ends in std::free, which matches the malloc in allocate; the sized forms
// ignore the size.
void operator delete(void* p) noexcept {
    release(p);
}
void operator delete[](void* p) noexcept {
    release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    release(p);
}

namespace levelcore::test {
namespace {

// Runs `call` with its first allocation failing, then its second, and so on, until a run makes
// no allocation fail; `check` gets the call's result and whether an allocation failed.
template <typename Call, typename Check> void failEachAllocation(Call call, Check check) {
    // Run n fails allocation n + 1. The loop stops at the first run in which no allocation failed,
    // which means the call made at most n allocations. By then each allocation the call makes has
    // been failed once.
    for (long n = 0;; ++n) {
        allocationFailed = false;
        allocationsBeforeFailure = n;
        const int32_t result = call();
        // The counter is reset before check runs, so allocations made by check itself and by gtest
        // never fail.
        allocationsBeforeFailure = -1;
        SCOPED_TRACE("allocation " + std::to_string(n) + " failing");
        check(result, allocationFailed);
        // The loop also stops on a fatal failure, so a failed ASSERT inside check ends the
        // sequence.
        if (!allocationFailed || ::testing::Test::HasFatalFailure()) return;
    }
}

class AllocationFailureTest : public LevelcoreTest {
protected:
    // Each test starts with this one table; a negative handle is an error code and stops the test.
    void SetUp() override {
        LevelcoreTest::SetUp();
        h_ = loadTable();
        ASSERT_GE(h_, 0);
    }

    // QV-K727 has DEFAULT points at 1000 and 3000, and LSB points at 5000 then 4000, out of order.
    // QV-K720 has no modes. The PutDBMs cases rely on this layout.
    CALHandle loadTable() {
        return loadText("{QV-K727 receiver}\r\n[DEFAULT]\r\n" + frequencyLine(1000, -500) +
                        frequencyLine(3000, -700) + "[LSB - Lower Side Band]\r\n" +
                        frequencyLine(5000, -300) + frequencyLine(4000, -200) +
                        "{QV-K720 receiver}\r\n");
    }

    // The table as a CAL file, saved with every allocation succeeding.
    std::string saved(CALHandle h) {
        // Each call overwrites the same file, compare.cal; inside check it runs with every
        // allocation succeeding.
        const std::string path = dir_.File("compare.cal");
        EXPECT_EQ(SaveCALFile(h, path.c_str()), CAL_OK);
        return ReadFileBytes(path);
    }

    // The levels that GetCS gives for the mode around and between its points, into `levels`
    // (17 of them) without allocating; 1.0 where it fails.
    void convert(const char* receiver, int32_t mode, std::vector<double>& levels,
                 CALHandle h = -1) {
        // Looks up frequencies 0, 500, …, 8000 at raw level 7. It writes into the presized vector
        // by index, so convert itself allocates nothing. The value 1.0 stands for a failed lookup,
        // so a changed error also shows up as a changed vector.
        for (std::size_t i = 0; i < levels.size(); ++i) {
            CalibrationStructure cs{};
            cs.structSize = sizeof cs;
            cs.rawLevel = 7;
            const Frequency f = static_cast<Frequency>(i) * 500;
            // A negative h, the default -1, selects the fixture's table.
            const CALHandle table = h < 0 ? h_ : h;
            levels[i] = GetCS(table, receiver, mode, f, &cs) == CAL_OK ? cs.dbmLevel : 1.0;
        }
    }

    std::vector<double> conversions(const char* receiver, int32_t mode, CALHandle h = -1) {
        // The vector is allocated here, outside convert, so a caller can make it before the
        // failing runs.
        std::vector<double> levels(17);
        convert(receiver, mode, levels, h);
        return levels;
    }

    CALHandle h_ = -1;
};

TEST_F(AllocationFailureTest, PutDBMsStoresThePointWholeOrChangesNothing) {
    struct Case {
        const char* what;
        const char* receiver;
        int32_t mode;
        Frequency frequency;
    };
    const Case cases[] = {
        {"a new receiver", "QV-K729", 4, 2000},
        {"a new mode of a receiver with none", "QV-K720", 1, 2000},
        {"a new mode", "QV-K727", 0, 2000},
        {"a point that makes a full mode grow", "QV-K727", -1, 2000},
        {"a point after an unordered one", "QV-K727", 4, 6000},
        {"a point that replaces one", "QV-K727", -1, 3000},
    };
    const auto levels = constantLevels(-12.5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken again for each case, because the earlier cases have already changed the table.
        const std::string before = saved(h_);
        const auto levelsBefore = conversions(c.receiver, c.mode);
        bool stored = false;
        failEachAllocation(
            [&] { return PutDBMs(h_, c.receiver, c.mode, c.frequency, levels.data()); },
            [&](int32_t result, bool failed) {
                if (!failed) {
                    EXPECT_EQ(result, CAL_OK);
                    stored = true;
                    return;
                }
                // Every failing run must keep both the saved form and the looked-up levels of the
                // table exactly as they were.
                EXPECT_EQ(result, CAL_ERR_DBM_ARRAY);
                EXPECT_EQ(saved(h_), before);
                EXPECT_EQ(conversions(c.receiver, c.mode), levelsBefore);
            });
        // Guards against the loop ending on a fatal failure before any run succeeded.
        ASSERT_TRUE(stored);
        EXPECT_NE(saved(h_), before);
        Frequency list[8] = {};
        // The result is a byte count, so the number of frequencies found is bytes /
        // sizeof(Frequency).
        const int32_t bytes = GetFrequencies(h_, c.receiver, modeKey(c.mode), list, sizeof list);
        ASSERT_GT(bytes, 0);
        EXPECT_NE(std::find(list, list + bytes / sizeof(Frequency), c.frequency),
                  list + bytes / sizeof(Frequency));
    }
}

TEST_F(AllocationFailureTest, GetCSAllocatesNothingAlsoRightAfterAChange) {
    const auto levels = constantLevels(-12.5);
    // The twin gets the same changes. It is looked up outside the failing runs, so any allocation
    // its first lookup makes happens there. The fixture's table is looked up for the first time
    // under the countdown.
    const CALHandle twin = loadTable();
    for (CALHandle h : {h_, twin}) {
        ASSERT_EQ(PutDBMs(h, "QV-K727", -1, 2000, levels.data()), CAL_OK);
        ASSERT_EQ(PutDBMs(h, "QV-K727", 4, 4500, levels.data()), CAL_OK);
    }
    // The table was changed and not looked up since: what the lookup relies on is up to date.
    for (int32_t mode : {-1, 4}) {
        const auto expected = conversions("QV-K727", mode, twin);
        // Sized outside the runs, so the runs make no allocation of their own. Any allocation
        // counted is therefore GetCS's, and makes failed true.
        std::vector<double> found(expected.size());
        failEachAllocation(
            [&] {
                convert("QV-K727", mode, found);
                return CAL_OK;
            },
            [&](int32_t, bool failed) {
                EXPECT_FALSE(failed);
                EXPECT_EQ(found, expected);
            });
    }
}

TEST_F(AllocationFailureTest, LoadCALFileMakesTheWholeTableOrNone) {
    const std::string file = dir_.File("load.cal");
    const std::string contents = saved(h_);
    WriteFileBytes(file, contents);
    // The cast lets the braced list deduce const char*. A null name gives a new empty table, which
    // saves as "".
    for (const char* name : {file.c_str(), static_cast<const char*>(nullptr)}) {
        bool loaded = false;
        failEachAllocation([&] { return LoadCALFile(name); },
                           [&](int32_t result, bool failed) {
                               if (!failed) {
                                   // The new table must take the handle right after h_. This holds
                                   // only if no failed run kept a handle. Unloading it frees that
                                   // handle for the next run.
                                   ASSERT_EQ(result, h_ + 1);
                                   EXPECT_EQ(saved(result), name ? contents : "");
                                   EXPECT_EQ(Unload(result), CAL_OK);
                                   loaded = true;
                                   return;
                               }
                               EXPECT_EQ(result, CAL_ERR_LOAD);
                               EXPECT_EQ(Unload(h_ + 1), CAL_ERR_HANDLE);
                               EXPECT_EQ(saved(h_), contents);
                           });
        EXPECT_TRUE(loaded);
    }
}

// Starts from one line of old contents. A failed save must return CAL_ERR_SAVE and leave those
// bytes. The folder listing after every run shows that no temporary file is left.
TEST_F(AllocationFailureTest, SaveCALFileWritesTheFileWholeOrLeavesItAsItWas) {
    const std::string expected = saved(h_);
    const std::string target = dir_.File("target.cal");
    const std::string old = "{QV-K727 receiver}\r\n";
    WriteFileBytes(target, old);
    bool written = false;
    failEachAllocation(
        [&] { return SaveCALFile(h_, target.c_str()); },
        [&](int32_t result, bool failed) {
            if (!failed) {
                EXPECT_EQ(result, CAL_OK);
                EXPECT_EQ(ReadFileBytes(target), expected);
                written = true;
            } else {
                EXPECT_EQ(result, CAL_ERR_SAVE);
                EXPECT_EQ(ReadFileBytes(target), old);
            }
            EXPECT_EQ(filesIn(dir_.Path()),
                      (std::vector<std::string>{"compare.cal", "input.cal", "target.cal"}));
            EXPECT_EQ(saved(h_), expected);
        });
    EXPECT_TRUE(written);
}

} // namespace
} // namespace levelcore::test
