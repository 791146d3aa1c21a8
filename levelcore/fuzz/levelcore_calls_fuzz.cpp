// Turns its input into a sequence of calls on the nine exported functions, on a few tables at
// once (new ones and ones read from files the input makes), and checks after every call what the
// header promises: results among the function's documented codes, levels that GetCS gives finite
// and within -140 to 0 dBm, a point just stored listed and found at its frequency, and a saved
// file that loads and saves again as the same bytes.
#include "fuzz_support.h"
#include "model.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

using namespace levelcore;
using namespace levelcore::fuzz;

namespace {

bool oneOf(int32_t result, std::initializer_list<int32_t> codes) {
    return std::find(codes.begin(), codes.end(), result) != codes.end();
}

class Calls {
public:
    Calls(FuzzedDataProvider& input, const WorkFolder& folder) : in_(input), folder_(folder) {}

    void run() {
        while (in_.remaining_bytes() > 0) {
            switch (in_.ConsumeIntegralInRange<int>(0, 10)) {
            case 0:
                newTable();
                break;
            case 1:
                loadFile();
                break;
            case 2:
                unload();
                break;
            case 3:
                getCS();
                break;
            case 4:
            case 5:
                putDBMs();
                break;
            case 6:
                save();
                break;
            case 7:
                getModes();
                break;
            case 8:
                getFrequencies();
                break;
            case 9:
                deleteMode();
                break;
            case 10:
                deleteFrequency();
                break;
            }
        }
    }

private:
    // A handle that names a table, most of the time; else one just outside the list, a negative
    // one or one that was unloaded.
    CALHandle handle() {
        return in_.ConsumeIntegralInRange<CALHandle>(-1, static_cast<CALHandle>(handles_) + 1);
    }

    // Names that collide (letter case aside), an empty one, the longest and one too long, any
    // short text, and none.
    const char* receiver() {
        static const std::string longest(51, 'R'), tooLong(52, 'R');
        switch (in_.ConsumeIntegralInRange<int>(0, 7)) {
        case 0:
            return nullptr;
        case 1:
            return "qv-k727";
        case 2:
            return "QV-K720";
        case 3:
            return "";
        case 4:
            return longest.c_str();
        case 5:
            return tooLong.c_str();
        case 6:
            name_ = in_.ConsumeRandomLengthString(10);
            return name_.c_str();
        default:
            return "QV-K727";
        }
    }

    int32_t mode() {
        static constexpr int32_t Modes[] = {-1, 0, 4, 7, 8, 255, 256, 260, -2};
        if (in_.ConsumeBool()) return in_.PickValueInArray(Modes);
        return in_.ConsumeIntegral<int32_t>();
    }

    // Mostly a few frequencies, so that points repeat and meet; sometimes any.
    Frequency frequency() {
        static constexpr Frequency Frequencies[] = {0,
                                                    7000000,
                                                    8000000,
                                                    9000000,
                                                    -1,
                                                    std::numeric_limits<Frequency>::min(),
                                                    std::numeric_limits<Frequency>::max()};
        if (in_.ConsumeBool()) return in_.PickValueInArray(Frequencies);
        return in_.ConsumeIntegral<Frequency>();
    }

    void newTable() {
        const CALHandle h = LoadCALFile(nullptr);
        check(h >= 0, "LoadCALFile(null) gives a handle");
        noteHandle(h);
    }

    void loadFile() {
        const std::string bytes = in_.ConsumeRandomLengthString(4096);
        const std::string path = folder_.file("input.cal");
        writeFile(path, bytes.data(), bytes.size());
        const CALHandle h = LoadCALFile(path.c_str());
        check(h >= 0 || h == CAL_ERR_LOAD, "LoadCALFile: a handle or CAL_ERR_LOAD");
        if (h >= 0) noteHandle(h);
    }

    void unload() { check(oneOf(Unload(handle()), {CAL_OK, CAL_ERR_HANDLE}), "Unload result"); }

    void getCS() {
        const CALHandle h = handle();
        const char* name = receiver();
        const int32_t m = mode();
        const Frequency f = frequency();
        CalibrationStructure cs{};
        cs.structSize =
            in_.ConsumeProbability<float>() < 0.9f ? 33 : in_.ConsumeIntegral<uint32_t>();
        cs.rawLevel = in_.ConsumeIntegral<uint8_t>();
        const bool record = in_.ConsumeProbability<float>() < 0.95f;
        const int32_t result = GetCS(h, name, m, f, record ? &cs : nullptr);
        check(oneOf(result, {CAL_OK, CAL_ERR_CS_INVALID, CAL_ERR_CS_SIZE, CAL_ERR_HANDLE,
                             CAL_ERR_RECEIVER_NAME, CAL_ERR_RECEIVER_NOT_FOUND,
                             CAL_ERR_MODE_NOT_FOUND, CAL_ERR_NO_FREQUENCIES}),
              "GetCS result");
        if (result == CAL_OK) checkConversion(cs);
    }

    static void checkConversion(const CalibrationStructure& cs) {
        const double dbm = cs.dbmLevel, rms = cs.microvoltsRms, pp = cs.microvoltsPeakToPeak;
        check(std::isfinite(dbm) && dbm >= -140.0 && dbm <= 0.0, "GetCS level within -140..0");
        check(std::isfinite(rms) && rms > 0 && std::isfinite(pp) && pp > rms, "GetCS microvolts");
        check(cs.sUnitIndex >= 0 && cs.sUnitIndex <= 16, "GetCS S-unit index within 0..16");
    }

    void putDBMs() {
        const CALHandle h = handle();
        const char* name = receiver();
        const int32_t m = mode();
        const Frequency f = frequency();
        std::array<double, CAL_LEVEL_COUNT> levels;
        for (double& level : levels)
            level = -0.1 * in_.ConsumeIntegralInRange<int>(0, 1400) - 0.01 * in_.ConsumeBool();
        // Now and then a level out of range, not a number or infinite, or no array at all.
        static constexpr double Odd[] = {0.01, -140.01, std::numeric_limits<double>::quiet_NaN(),
                                         std::numeric_limits<double>::infinity(),
                                         -std::numeric_limits<double>::infinity()};
        if (in_.ConsumeProbability<float>() < 0.1f)
            levels[in_.ConsumeIntegral<uint8_t>()] = in_.PickValueInArray(Odd);
        const bool array = in_.ConsumeProbability<float>() < 0.97f;
        const int32_t result = PutDBMs(h, name, m, f, array ? levels.data() : nullptr);
        check(oneOf(result, {CAL_OK, CAL_ERR_HANDLE, CAL_ERR_RECEIVER_NAME, CAL_ERR_FREQUENCY,
                             CAL_ERR_DBM_ARRAY, CAL_ERR_DBM_RANGE}),
              "PutDBMs result");
        if (result == CAL_OK) checkStored(h, name, m, f, levels);
    }

    // The point is listed under its mode and GetCS gives its levels at its frequency, each
    // within half a tenth, under the receiver's name as stored (PutDBMs matches names letter
    // case aside, GetCS exactly).
    void checkStored(CALHandle h, const char* name, int32_t m, Frequency f,
                     const std::array<double, CAL_LEVEL_COUNT>& levels) {
        const ReceiverEntry* stored = findReceiverIgnoringCase(*tableList().find(h), name);
        check(stored != nullptr, "PutDBMs made the receiver");
        const char* storedName = stored->receiverName.c_str();
        const int32_t key = m == MODE_DEFAULT ? MODE_DEFAULT : (m & 0xFF);
        std::vector<Frequency> listed(4096);
        const int32_t bytes =
            GetFrequencies(h, storedName, key, listed.data(),
                           static_cast<uint32_t>(listed.size() * sizeof(Frequency)));
        check(bytes > 0 && bytes % 8 == 0, "GetFrequencies after PutDBMs");
        listed.resize(std::min(listed.size(), static_cast<std::size_t>(bytes) / 8));
        check(bytes / 8 > 4096 || std::count(listed.begin(), listed.end(), f) >= 1,
              "a point just stored is listed");
        for (int raw : {0, 1, 127, 255, static_cast<int>(in_.ConsumeIntegral<uint8_t>())}) {
            CalibrationStructure cs{};
            cs.structSize = sizeof cs;
            cs.rawLevel = static_cast<uint8_t>(raw);
            check(GetCS(h, storedName, m, f, &cs) == CAL_OK, "GetCS of a point just stored");
            check(std::fabs(cs.dbmLevel - levels[static_cast<std::size_t>(raw)]) <= 0.05 + 1e-9,
                  "GetCS finds a point just stored at its frequency");
        }
    }

    void save() {
        const CALHandle h = handle();
        const std::string path = folder_.file("saved.cal");
        const bool named = in_.ConsumeProbability<float>() < 0.97f;
        const int32_t result = SaveCALFile(h, named ? path.c_str() : nullptr);
        check(oneOf(result, {CAL_OK, CAL_ERR_HANDLE, CAL_ERR_FILE_NAME}), "SaveCALFile result");
        if (result == CAL_OK) checkReload(h, path);
    }

    // Saved, loaded and saved again: the same bytes, where the file can hold the table (names
    // of 7 characters, which a file keeps; modes with a name; lines that the reader takes whole).
    void checkReload(CALHandle h, const std::string& path) {
        const std::string saved = readFile(path);
        const CALHandle loaded = LoadCALFile(path.c_str());
        check(loaded >= 0 || (loaded == CAL_ERR_LOAD && saved.empty()), "a saved file loads");
        if (loaded < 0) return;
        const std::string again = folder_.file("again.cal");
        check(SaveCALFile(loaded, again.c_str()) == CAL_OK, "a loaded table saves");
        if (holdsWhole(*tableList().find(h)) && linesFitOnePiece(saved))
            check(readFile(again) == saved, "save, load, save gives the same bytes");
        Unload(loaded);
    }

    static bool holdsWhole(const CalTable& table) {
        for (const auto& receiver : table.receivers) {
            const std::string& name = receiver->receiverName;
            if (name.size() != 7 || name.find_first_of("}\n") != std::string::npos) return false;
            for (const auto& mode : receiver->modes)
                if (mode->modeId < MODE_DEFAULT || mode->modeId > MODE_FM6) return false;
        }
        return true;
    }

    void getModes() {
        const CALHandle h = handle();
        const char* name = receiver();
        std::array<int32_t, 16> ids;
        const uint32_t size = in_.ConsumeIntegralInRange<uint32_t>(0, sizeof ids);
        const bool buffer = in_.ConsumeProbability<float>() < 0.9f;
        const int32_t result = GetModes(h, name, buffer ? ids.data() : nullptr, size);
        check(result >= 0 ? result % 4 == 0
                          : oneOf(result, {CAL_ERR_HANDLE, CAL_ERR_RECEIVER_NAME,
                                           CAL_ERR_RECEIVER_NOT_FOUND, CAL_ERR_BUFFER}),
              "GetModes result");
        if (result > 0 && buffer && size >= 4)
            check(ids[0] >= -1 && ids[0] <= 255, "GetModes gives mode ids -1 to 255");
    }

    void getFrequencies() {
        const CALHandle h = handle();
        const char* name = receiver();
        const int32_t m = mode();
        std::array<Frequency, 16> list;
        const uint32_t size = in_.ConsumeIntegralInRange<uint32_t>(0, sizeof list);
        const bool buffer = in_.ConsumeProbability<float>() < 0.9f;
        const int32_t result = GetFrequencies(h, name, m, buffer ? list.data() : nullptr, size);
        check(result >= 0 ? result % 8 == 0
                          : oneOf(result, {CAL_ERR_HANDLE, CAL_ERR_RECEIVER_NAME,
                                           CAL_ERR_RECEIVER_NOT_FOUND, CAL_ERR_MODE_NOT_FOUND,
                                           CAL_ERR_BUFFER}),
              "GetFrequencies result");
    }

    void deleteMode() {
        const int32_t result = DeleteMode(handle(), receiver(), mode());
        check(oneOf(result, {CAL_OK, CAL_ERR_HANDLE, CAL_ERR_RECEIVER_NAME,
                             CAL_ERR_RECEIVER_NOT_FOUND, CAL_ERR_MODE_NOT_FOUND}),
              "DeleteMode result");
    }

    void deleteFrequency() {
        const int32_t result = DeleteFrequency(handle(), receiver(), mode(), frequency());
        check(oneOf(result,
                    {CAL_OK, CAL_ERR_HANDLE, CAL_ERR_RECEIVER_NAME, CAL_ERR_RECEIVER_NOT_FOUND,
                     CAL_ERR_MODE_NOT_FOUND, CAL_ERR_FREQUENCY_NOT_FOUND}),
              "DeleteFrequency result");
    }

    void noteHandle(CALHandle h) { handles_ = std::max(handles_, static_cast<std::size_t>(h) + 1); }

    FuzzedDataProvider& in_;
    const WorkFolder& folder_;
    std::size_t handles_ = 0; // the number of slots ever used in this run
    std::string name_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const WorkFolder folder;
    FuzzedDataProvider input(data, size);
    Calls(input, folder).run();
    tableList().releaseAll(); // every input starts with no table loaded
    return 0;
}
