#include "model.h"

#include <algorithm>

namespace levelcore {

FrequencyEntry& ModeEntry::append(std::unique_ptr<FrequencyEntry> entry) {
    if (!entries_.empty() && entry->frequency < entries_.back()->frequency) ascending_ = false;
    entries_.push_back(std::move(entry));
    return *entries_.back();
}

void ModeEntry::insertOrReplace(std::unique_ptr<FrequencyEntry> entry) {
    const Frequency frequency = entry->frequency;
    auto at = std::find_if(entries_.begin(), entries_.end(),
                           [&](const auto& e) { return e->frequency >= frequency; });
    if (at != entries_.end() && (*at)->frequency == frequency) {
        *at = std::move(entry);
        return;
    }
    // Before an entry not below it and after entries below it: the order is kept when it held.
    entries_.insert(at, std::move(entry));
}

bool ModeEntry::remove(Frequency frequency) {
    auto at = std::find_if(entries_.begin(), entries_.end(),
                           [&](const auto& e) { return e->frequency == frequency; });
    if (at == entries_.end()) return false;
    entries_.erase(at);
    return true;
}

namespace {

char foldCase(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return foldCase(x) == foldCase(y); });
}

int32_t modeKey(int32_t mode) {
    return mode == MODE_DEFAULT ? MODE_DEFAULT : (mode & 0xFF);
}

namespace {

template <typename Match> ReceiverEntry* findReceiverWhere(CalTable& table, Match match) {
    for (auto& receiver : table.receivers)
        if (match(receiver->receiverName)) return receiver.get();
    return nullptr;
}

} // namespace

ReceiverEntry* findReceiver(CalTable& table, std::string_view name) {
    return findReceiverWhere(table, [&](const std::string& n) { return n == name; });
}

ReceiverEntry* findReceiverIgnoringCase(CalTable& table, std::string_view name) {
    return findReceiverWhere(table,
                             [&](const std::string& n) { return equalIgnoringCase(n, name); });
}

ModeEntry* findMode(ReceiverEntry& receiver, int32_t modeId) {
    for (auto& mode : receiver.modes)
        if (mode->modeId == modeId) return mode.get();
    return nullptr;
}

CALHandle TableList::allocHandle(std::unique_ptr<CalTable> table) {
    auto freeSlot = std::find(slots_.begin(), slots_.end(), nullptr);
    if (freeSlot != slots_.end()) {
        *freeSlot = std::move(table);
        return static_cast<CALHandle>(freeSlot - slots_.begin());
    }
    slots_.push_back(std::move(table));
    return static_cast<CALHandle>(slots_.size() - 1);
}

bool TableList::isValidHandle(CALHandle handle) const {
    return find(handle) != nullptr;
}

CalTable* TableList::find(CALHandle handle) const {
    if (handle < 0 || static_cast<std::size_t>(handle) >= slots_.size()) return nullptr;
    return slots_[static_cast<std::size_t>(handle)].get();
}

void TableList::release(CALHandle handle) {
    if (isValidHandle(handle)) slots_[static_cast<std::size_t>(handle)].reset();
}

void TableList::releaseAll() {
    for (auto& slot : slots_)
        slot.reset();
}

TableList& tableList() {
    // Destroyed when the library is unloaded, which destroys the tables still loaded.
    static TableList list;
    return list;
}

} // namespace levelcore
