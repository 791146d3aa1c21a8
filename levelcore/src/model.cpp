#include "model.h"

#include <algorithm>
#include <numeric>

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
    const bool ascending =
        ascending_ && (frequencies_.empty() || entry->frequency >= frequencies_.back());
    reserveFor(frequencies_.size() + 1, ascending);
    ascending_ = ascending;
    bucketStarts_.clear();
    frequencies_.push_back(entry->frequency);
    entries_.push_back(std::move(entry));
    return *entries_.back();
}

void ModeEntry::indexAppended() noexcept {
    buildIndex();
}

void ModeEntry::reserveOneMore() {
    reserveFor(frequencies_.size() + 1, ascending_);
}

void ModeEntry::reserveFor(std::size_t count, bool ascending) {
    reserveRoom(frequencies_, count - frequencies_.size());
    reserveRoom(entries_, count - entries_.size());
    if (!ascending) {
        reserveRoom(sorted_, count - sorted_.size());
        reserveRoom(order_, count - order_.size());
    }
    reserveRoom(bucketStarts_, count + 2 - bucketStarts_.size());
}

void ModeEntry::insertOrReplace(std::unique_ptr<FrequencyEntry> entry) noexcept {
    const Frequency frequency = entry->frequency;
    const std::size_t listed = find(frequency);
    if (listed < entries_.size()) {
        entries_[listed] = std::move(entry);
        return;
    }
    // Before the first entry above it, after those below it: the order is kept when it held.
    // With the room reserved, neither insertion allocates.
    const auto at = std::find_if(frequencies_.begin(), frequencies_.end(),
                                 [&](Frequency f) { return f > frequency; });
    const auto index = at - frequencies_.begin();
    frequencies_.insert(at, frequency);
    entries_.insert(entries_.begin() + index, std::move(entry));
    buildIndex();
}

bool ModeEntry::remove(Frequency frequency) noexcept {
    const std::size_t at = find(frequency);
    if (at == entries_.size()) return false;
    const auto index = static_cast<std::ptrdiff_t>(at);
    entries_.erase(entries_.begin() + index);
    frequencies_.erase(frequencies_.begin() + index);
    if (!ascending_) ascending_ = std::is_sorted(frequencies_.begin(), frequencies_.end());
    buildIndex(); // fewer entries: fits in the present room
    return true;
}

std::size_t ModeEntry::bucketOf(Frequency frequency) const {
    const double b = static_cast<double>(distance(sorted().front(), frequency)) * bucketsPerHertz_;
    return std::min(static_cast<std::size_t>(b), frequencies_.size());
}

void ModeEntry::buildIndex() noexcept {
    const std::size_t n = frequencies_.size();
    sorted_.clear();
    order_.clear();
    bucketStarts_.clear();
    if (!ascending_) {
        // Sorted by frequency, equal ones by list position: no two positions compare equal, so
        // the order is the same on every build. Within the reserved room: allocates nothing.
        order_.resize(n);
        std::iota(order_.begin(), order_.end(), uint32_t{0});
        std::sort(order_.begin(), order_.end(), [this](uint32_t a, uint32_t b) {
            return frequencies_[a] != frequencies_[b] ? frequencies_[a] < frequencies_[b] : a < b;
        });
        sorted_.resize(n);
        for (std::size_t k = 0; k < n; ++k)
            sorted_[k] = frequencies_[order_[k]];
    }
    const std::vector<Frequency>& ascending = sorted();
    if (n < 2 || ascending.front() == ascending.back()) return;
    bucketsPerHertz_ =
        static_cast<double>(n) / static_cast<double>(distance(ascending.front(), ascending.back()));
    bucketStarts_.resize(n + 2);
    std::size_t entry = 0;
    for (std::size_t b = 0; b < bucketStarts_.size(); ++b) {
        while (entry < n && bucketOf(ascending[entry]) < b)
            ++entry;
        bucketStarts_[b] = static_cast<uint32_t>(entry);
    }
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return foldCase(x) == foldCase(y); });
}

std::size_t ModeEntry::firstAbove(Frequency frequency) const {
    const std::vector<Frequency>& ascending = sorted();
    const std::size_t n = ascending.size();
    if (!indexed()) return bisectFirstAbove(ascending.data(), n, frequency);
    if (frequency < ascending.front()) return 0;
    if (frequency >= ascending.back()) return n;
    // bucketOf never decreases with the frequency: the entries of earlier buckets lie at or below
    // `frequency`, those of later buckets above it.
    const std::size_t b = bucketOf(frequency);
    const std::size_t begin = bucketStarts_[b];
    return begin +
           bisectFirstAbove(ascending.data() + begin, bucketStarts_[b + 1] - begin, frequency);
}

std::size_t ModeEntry::firstOfEqual(std::size_t sortedPosition) const {
    const std::vector<Frequency>& ascending = sorted();
    const auto begin = ascending.begin();
    const auto at = begin + static_cast<std::ptrdiff_t>(sortedPosition);
    // Repeated frequencies are rare: one comparison settles the usual case.
    if (sortedPosition == 0 || at[-1] != *at) return sortedPosition;
    return static_cast<std::size_t>(std::lower_bound(begin, at, *at) - begin);
}

std::size_t ModeEntry::find(Frequency frequency) const {
    const std::size_t above = firstAbove(frequency);
    if (above == 0 || sorted()[above - 1] != frequency) return entries_.size();
    return listPosition(firstOfEqual(above - 1));
}

ModeEntry::Span ModeEntry::around(Frequency frequency) const {
    const std::vector<Frequency>& ascending = sorted();
    const std::size_t n = ascending.size();
    const std::size_t above = firstAbove(frequency);
    std::size_t one = n; // the sorted position of the one entry that gives the level, if any
    if (above > 0 && ascending[above - 1] == frequency)
        one = firstOfEqual(above - 1);
    else if (above == 0)
        one = 0;
    else if (above == n)
        one = n - 1;
    if (one < n) return {listPosition(one), listPosition(one)};
    return {listPosition(above - 1), listPosition(above)};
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
