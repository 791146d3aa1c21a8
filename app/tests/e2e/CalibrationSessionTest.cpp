// A whole calibration session as the operator runs it on the demonstration device: a new table,
// a frequency added and tuned, the generator set to known levels, each level typed into the cell
// of the raw reading the editor highlights, OK, Save; then the saved file's exact bytes, and the
// file correcting the live reading, shown by levelbench and computed by levelcore.
#include "Modules.h"
#include "Operator.h"

#define LEVELCORE_TYPES_ONLY
#include "levelcore.h"

#include <gtest/gtest.h>

using namespace e2e;

namespace {

// levelcore.dll beside levelbench, loaded into this process.
class Levelcore {
public:
    Levelcore() : module_(LoadLibraryA((BinFolder() + "\\levelcore.dll").c_str())) {
        if (!module_) return;
        load_ = EntryPoint<LoadCALFileProc>(module_, "LoadCALFile");
        getCS_ = EntryPoint<GetCSProc>(module_, "GetCS");
    }
    ~Levelcore() {
        if (module_) FreeLibrary(module_);
    }
    bool Loaded() const { return load_ && getCS_; }
    CALHandle Load(const std::string& file) const { return load_(file.c_str()); }
    // The level of `raw` at `hz` for levelbench's receiver and mode; nullopt on an error code.
    std::optional<double> Level(CALHandle table, long long hz, int raw) const {
        CalibrationStructure cs{};
        cs.structSize = sizeof cs;
        cs.rawLevel = uint8_t(raw);
        if (getCS_(table, "QV-K727", MODE_DEFAULT, hz, &cs) != CAL_OK) return std::nullopt;
        return cs.dbmLevel;
    }

private:
    HMODULE module_;
    LoadCALFileProc load_ = nullptr;
    GetCSProc getCS_ = nullptr;
};

struct Generated {
    const char* level; // dBm, as typed
    int tenths;        // as the CAL file stores it
    double dbm;
};

// Levels whose raw readings lie apart and steady (the reading wanders by a step only near a
// step's edge), one with a decimal; the gauge's bar reaches far enough under the level's text
// for it to be read.
const Generated kLevels[] = {{"-77.5", -775, -77.5}, {"-55", -550, -55.0}, {"-35", -350, -35.0}};
constexpr long long kPoint = 7100000;

TEST(CalibrationSession, TypedGeneratorLevelsAreSavedAndCorrectTheLiveReading) {
    Session session("calibration-session");
    Operator op(session);
    ASSERT_TRUE(op.Ready()) << op.Failure();
    const std::string file = session.Folder().File("session.cal");
    SessionPlan plan{"7.1", kPoint, {}, file};
    for (const Generated& g : kLevels)
        plan.generatorLevels.push_back(g.level);
    std::vector<StoredLevel> stored;
    ASSERT_TRUE(RunCalibrationSession(op, session, plan, stored)) << op.Failure();
    ASSERT_EQ(stored.size(), std::size(kLevels));

    // A stronger signal reads higher: the raw readings rise with the generator's level.
    EXPECT_LT(stored[0].raw, stored[1].raw);
    EXPECT_LT(stored[1].raw, stored[2].raw);
    std::vector<int> tenths(256, 0);
    for (size_t i = 0; i < stored.size(); ++i)
        tenths[size_t(stored[i].raw)] = kLevels[i].tenths;
    EXPECT_EQ(ReadFileBytes(file),
              "{QV-K727 receiver}\r\n[DEFAULT]\r\n" + PointLine(kPoint, tenths));

    const Levelcore levelcore;
    ASSERT_TRUE(levelcore.Loaded());
    const CALHandle table = levelcore.Load(file);
    ASSERT_GE(table, 0);
    for (size_t i = 0; i < stored.size(); ++i)
        EXPECT_EQ(levelcore.Level(table, kPoint, stored[i].raw), kLevels[i].dbm)
            << kLevels[i].level;

    // The saved file, opened after an empty table, turns the live reading of each generator
    // level into that level on the gauge.
    ASSERT_TRUE(op.NewTable()) << op.Failure();
    ASSERT_TRUE(op.OpenTable(file)) << op.Failure();
    const HWND gauge = op.Main().Gauge();
    ASSERT_TRUE(gauge);
    for (const Generated& g : kLevels) {
        session.Steer(GeneratorSteering(g.level));
        std::optional<double> shown;
        EXPECT_TRUE(WaitUntil([&] {
            shown = ReadGaugeDbm(CaptureClient(gauge));
            return shown == g.dbm;
        })) << "generator "
            << g.level << " dBm, the gauge shows "
            << (shown ? std::to_string(*shown) + " dBm" : "no level");
    }
    SaveBmp(CaptureClient(op.Form()), ExeFolder() + "\\levelbench-session-corrected.bmp");
    EXPECT_TRUE(op.Exit()) << op.Failure();
}

} // namespace
