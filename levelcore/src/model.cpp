#include "model.h"

#include <algorithm>

namespace levelcore {

namespace {

char foldCase(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Position of the first of `count` ascending frequencies above `frequency`, by a bisection
// without branches to mispredict.
std::size_t bisectFirstAbove(const Frequency* first, std::size_t count, Frequency frequency) {
    if (count == 0) return 0;
    const Frequency* base = first;
    for (std::size_t length = count; length > 1; length -= length / 2)
        base = base[length / 2] <= frequency ? base + length / 2 : base;
    return static_cast<std::size_t>(base - first) + (*base <= frequency ? 1 : 0);
}

// b - a for a <= b, exact over the whole range of frequencies.
uint64_t distance(Frequency a, Frequency b) {
    return static_cast<uint64_t>(b) - static_cast<uint64_t>(a);
}

template <typename Match> ReceiverEntry* findReceiverWhere(CalTable& table, Match match) {
    for (auto& receiver : table.receivers)
        if (match(receiver->receiverName)) return receiver.get();
    return nullptr;
}

} // namespace

FrequencyEntry& ModeEntry::append(std::unique_ptr<FrequencyEntry> entry) {
    reserveOneMore();
    bucketStarts_.clear();
    if (!frequencies_.empty() && entry->frequency < frequencies_.back()) ascending_ = false;
    frequencies_.push_back(entry->frequency);
    entries_.push_back(std::move(entry));
    return *entries_.back();
}

void ModeEntry::indexAppended() noexcept {
    buildIndex();
}

void ModeEntry::reserveOneMore() {
    reserveRoom(frequencies_, 1);
    reserveRoom(entries_, 1);
    reserveRoom(bucketStarts_, frequencies_.size() + 3 - bucketStarts_.size());
}

void ModeEntry::insertOrReplace(std::unique_ptr<FrequencyEntry> entry) noexcept {
    const Frequency frequency = entry->frequency;
    const auto at = std::find_if(frequencies_.begin(), frequencies_.end(),
                                 [&](Frequency f) { return f >= frequency; });
    const auto index = at - frequencies_.begin();
    if (at != frequencies_.end() && *at == frequency) {
        entries_[static_cast<std::size_t>(index)] = std::move(entry);
        return;
    }
    // Before an entry not below it and after entries below it: the order is kept when it held.
    // With the room reserved, neither insertion allocates.
    frequencies_.insert(at, frequency);
    entries_.insert(entries_.begin() + index, std::move(entry));
    buildIndex();
}

bool ModeEntry::remove(Frequency frequency) noexcept {
    const auto at = std::find(frequencies_.begin(), frequencies_.end(), frequency);
    if (at == frequencies_.end()) return false;
    entries_.erase(entries_.begin() + (at - frequencies_.begin()));
    frequencies_.erase(at);
    if (!ascending_) ascending_ = std::is_sorted(frequencies_.begin(), frequencies_.end());
    buildIndex(); // fewer entries: fits in the index's present room
    return true;
}

std::size_t ModeEntry::bucketOf(Frequency frequency) const {
    const double b =
        static_cast<double>(distance(frequencies_.front(), frequency)) * bucketsPerHertz_;
    return std::min(static_cast<std::size_t>(b), frequencies_.size());
}

void ModeEntry::buildIndex() noexcept {
    const std::size_t n = frequencies_.size();
    bucketStarts_.clear();
    if (!ascending_ || n < 2 || frequencies_.front() == frequencies_.back()) return;
    bucketsPerHertz_ = static_cast<double>(n) /
                       static_cast<double>(distance(frequencies_.front(), frequencies_.back()));
    bucketStarts_.resize(n + 2);
    std::size_t entry = 0;
    for (std::size_t b = 0; b < bucketStarts_.size(); ++b) {
        while (entry < n && bucketOf(frequencies_[entry]) < b)
            ++entry;
        bucketStarts_[b] = static_cast<uint32_t>(entry);
    }
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return foldCase(x) == foldCase(y); });
}

std::size_t ModeEntry::firstAbove(Frequency frequency) const {
    const std::size_t n = frequencies_.size();
    if (!ascending_) {
        const auto at = std::find_if(frequencies_.begin(), frequencies_.end(),
                                     [&](Frequency f) { return f > frequency; });
        return static_cast<std::size_t>(at - frequencies_.begin());
    }
    if (!indexed()) return bisectFirstAbove(frequencies_.data(), n, frequency);
    if (frequency < frequencies_.front()) return 0;
    if (frequency >= frequencies_.back()) return n;
    // bucketOf never decreases with the frequency: the entries of earlier buckets lie at or below
    // `frequency`, those of later buckets above it.
    const std::size_t b = bucketOf(frequency);
    const std::size_t begin = bucketStarts_[b];
    return begin +
           bisectFirstAbove(frequencies_.data() + begin, bucketStarts_[b + 1] - begin, frequency);
}

int32_t modeKey(int32_t mode) {
    return mode == MODE_DEFAULT ? MODE_DEFAULT : (mode & 0xFF);
}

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
    // On failure to grow, the table is dropped and the list stays as it was.
    reserveRoom(slots_, 1);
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
