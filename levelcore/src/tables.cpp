// The exports that store, list and delete calibration points, and Unload.
#include "model.h"
#include "nothrow.h"

#include <algorithm>
#include <cstring>

using namespace levelcore;

namespace {

struct Target {
    ReceiverEntry* receiver = nullptr;
    ModeEntry* mode = nullptr;
};

// Handle, receiver name, then the receiver of exactly that name.
CALResult locateReceiver(CALHandle handle, const char* receiverName, Target& target) {
    CalTable* table = tableList().find(handle);
    if (!table) return CAL_ERR_HANDLE;
    if (!receiverName) return CAL_ERR_RECEIVER_NAME;
    target.receiver = findReceiver(*table, receiverName);
    return target.receiver ? CAL_OK : CAL_ERR_RECEIVER_NOT_FOUND;
}

// As locateReceiver, then the mode whose id equals the whole mode argument.
CALResult locateMode(CALHandle handle, const char* receiverName, int32_t mode, Target& target) {
    CALResult result = locateReceiver(handle, receiverName, target);
    if (result != CAL_OK) return result;
    target.mode = findMode(*target.receiver, mode);
    return target.mode ? CAL_OK : CAL_ERR_MODE_NOT_FOUND;
}

bool levelInRange(double dbm) {
    return dbm >= -140.0 && dbm <= 0.0;
} // false for NaN

// Nearest tenth; a level halfway between two tenths goes to the more negative one.
int32_t toTenths(double dbm) {
    return static_cast<int32_t>((dbm - 0.05) * 10.0);
}

// Copies the first items that fit into the caller's buffer; returns the bytes all items need.
template <typename Item, typename Source, typename Project>
int32_t copyToBuffer(const Source& source, Item* buffer, uint32_t bufferSize, Project project) {
    const std::size_t fitting = std::min<std::size_t>(source.size(), bufferSize / sizeof(Item));
    for (std::size_t i = 0; i < fitting; ++i)
        buffer[i] = project(*source[i]);
    return static_cast<int32_t>(source.size() * sizeof(Item));
}

// Stores one point, making its receiver and mode when missing. Everything new is made and every
// list given room first; only then is the table changed, by steps that cannot fail. So when
// memory runs out the table stays exactly as it was.
void storePoint(CalTable& table, const char* receiverName, int32_t key, Frequency frequency,
                const double* dbms) {
    auto entry = std::make_unique<FrequencyEntry>();
    entry->frequency = frequency;
    std::transform(dbms, dbms + CAL_LEVEL_COUNT, entry->dbmTenths.begin(), toTenths);

    ReceiverEntry* receiver = findReceiverIgnoringCase(table, receiverName);
    ModeEntry* modeEntry = receiver ? findMode(*receiver, key) : nullptr;
    std::unique_ptr<ReceiverEntry> newReceiver;
    std::unique_ptr<ModeEntry> newMode;
    if (!modeEntry) {
        newMode = std::make_unique<ModeEntry>(static_cast<int16_t>(key));
        modeEntry = newMode.get();
    }
    modeEntry->reserveOneMore();
    if (!receiver) {
        newReceiver = std::make_unique<ReceiverEntry>();
        newReceiver->receiverName = receiverName;
        receiver = newReceiver.get();
        reserveRoom(table.receivers, 1);
    }
    if (newMode) reserveRoom(receiver->modes, 1);

    modeEntry->insertOrReplace(std::move(entry));
    if (newMode) receiver->modes.push_back(std::move(newMode));
    if (newReceiver) table.receivers.push_back(std::move(newReceiver));
}

} // namespace

extern "C" {

CALResult LEVELCORE_CALL Unload(CALHandle handle) {
    if (!tableList().isValidHandle(handle)) return CAL_ERR_HANDLE;
    tableList().release(handle);
    return CAL_OK;
}

CALResult LEVELCORE_CALL PutDBMs(CALHandle handle, const char* receiverName, int32_t mode,
                                 Frequency frequency, const double* dbms) {
    CalTable* table = tableList().find(handle);
    if (!table) return CAL_ERR_HANDLE;
    if (!receiverName || std::strlen(receiverName) > MaxReceiverNameLength)
        return CAL_ERR_RECEIVER_NAME;
    if (frequency < 0) return CAL_ERR_FREQUENCY;
    if (!dbms) return CAL_ERR_DBM_ARRAY;
    if (!std::all_of(dbms, dbms + CAL_LEVEL_COUNT, levelInRange)) return CAL_ERR_DBM_RANGE;
    return withoutExceptions(CAL_ERR_DBM_ARRAY, [&] {
        storePoint(*table, receiverName, modeKey(mode), frequency, dbms);
        return CAL_OK;
    });
}

int32_t LEVELCORE_CALL GetModes(CALHandle handle, const char* receiverName, int32_t* modes,
                                uint32_t bufferSize) {
    Target target;
    if (CALResult result = locateReceiver(handle, receiverName, target); result != CAL_OK)
        return result;
    const auto& list = target.receiver->modes;
    if (bufferSize == 0) return static_cast<int32_t>(list.size() * sizeof(int32_t));
    if (!modes) return CAL_ERR_BUFFER;
    return copyToBuffer(list, modes, bufferSize,
                        [](const ModeEntry& m) { return static_cast<int32_t>(m.modeId); });
}

int32_t LEVELCORE_CALL GetFrequencies(CALHandle handle, const char* receiverName, int32_t mode,
                                      Frequency* frequencies, uint32_t bufferSize) {
    Target target;
    if (CALResult result = locateMode(handle, receiverName, mode, target); result != CAL_OK)
        return result;
    const auto& list = target.mode->entries();
    if (bufferSize == 0) return static_cast<int32_t>(list.size() * sizeof(Frequency));
    if (!frequencies) return CAL_ERR_BUFFER;
    return copyToBuffer(list, frequencies, bufferSize,
                        [](const FrequencyEntry& e) { return e.frequency; });
}

CALResult LEVELCORE_CALL DeleteMode(CALHandle handle, const char* receiverName, int32_t mode) {
    Target target;
    if (CALResult result = locateMode(handle, receiverName, mode, target); result != CAL_OK)
        return result;
    auto& modes = target.receiver->modes;
    modes.erase(std::find_if(modes.begin(), modes.end(),
                             [&](const auto& m) { return m.get() == target.mode; }));
    return CAL_OK;
}

CALResult LEVELCORE_CALL DeleteFrequency(CALHandle handle, const char* receiverName, int32_t mode,
                                         Frequency frequency) {
    Target target;
    if (CALResult result = locateMode(handle, receiverName, mode, target); result != CAL_OK)
        return result;
    return target.mode->remove(frequency) ? CAL_OK : CAL_ERR_FREQUENCY_NOT_FOUND;
}

} // extern "C"
