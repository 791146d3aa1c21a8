// The in-memory calibration tables and the global list of handles.
#pragma once

#include "levelcore.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Levels are computed in double precision throughout: with wider intermediate results (x87
// arithmetic) halfway levels would round differently from one build to another.
static_assert(FLT_EVAL_METHOD == 0, "levelcore needs SSE2 floating-point arithmetic");

namespace levelcore {

// Longest receiver name that PutDBMs accepts.
inline constexpr std::size_t MaxReceiverNameLength = 51;

using Levels = std::array<int32_t, CAL_LEVEL_COUNT>; // tenths of a dBm, by raw reading

struct FrequencyEntry {
    Frequency frequency = 0;
    Levels dbmTenths{};
    uint8_t entryFlag = 0;
};

// Makes room for `extra` more items without changing the vector, so that the insertions that
// follow cannot fail; grows geometrically, as push_back would.
template <typename T> void reserveRoom(std::vector<T>& v, std::size_t extra) {
    if (v.capacity() - v.size() >= extra) return;
    v.reserve(std::max(v.size() + extra, 2 * v.capacity()));
}

// One mode's calibration points, in list order, which may be any order (a file is kept as it
// was read). Lookups go by value: a frequency means the first entry of that frequency in list
// order, and the points around a frequency are the nearest below and above it by value. The
// frequencies are also kept in one array of their own, which a lookup scans without touching the
// entries. A lookup only reads: whatever it relies on is brought up to date by the change that
// makes it stale.
class ModeEntry {
public:
    explicit ModeEntry(int16_t id) : modeId(id) {}

    const int16_t modeId;

    const std::vector<std::unique_ptr<FrequencyEntry>>& entries() const { return entries_; }
    // The frequency of each entry, in the same order: a lookup reads them without touching the
    // entries.
    const std::vector<Frequency>& frequencies() const { return frequencies_; }

    // The entries whose levels give the level at a frequency, as list positions: `below` and
    // `above` around it, or both the same entry when one alone gives it (a stored frequency,
    // or one outside the stored range).
    struct Span {
        std::size_t below;
        std::size_t above;
    };
    // The first entry of exactly that frequency; else the nearest below by value (the last
    // listed of equal ones) and the nearest above (the first listed); below the lowest frequency
    // the first listed lowest entry, above the highest the last listed highest one. For a list in
    // ascending order these are the entries before and at firstAbove. Needs at least one entry.
    Span around(Frequency frequency) const;
    // Position in ascending order of frequency (equal ones in list order) of the first entry
    // whose frequency is above `frequency`; the number of entries when there is none.
    std::size_t firstAbove(Frequency frequency) const;
    // List position of the first entry of exactly that frequency; the number of entries when
    // there is none.
    std::size_t find(Frequency frequency) const;

    // Appends at the end, as a file lists them. On failure (out of memory) nothing is changed.
    // No lookup may be made until indexAppended has brought the index up to date.
    FrequencyEntry& append(std::unique_ptr<FrequencyEntry> entry);
    // Brings the lookup index up to date after appending.
    void indexAppended() noexcept;
    // Makes room for one more entry: the insertOrReplace that follows cannot fail.
    void reserveOneMore();
    // Replaces the first entry of equal frequency, wherever it stands; without one, puts the
    // entry before the first one whose frequency is above it. Needs the room that reserveOneMore
    // made.
    void insertOrReplace(std::unique_ptr<FrequencyEntry> entry) noexcept;
    // Removes the first entry of exactly that frequency; false when there is none.
    bool remove(Frequency frequency) noexcept;

private:
    // The frequencies in ascending order, equal ones in list order, and the list position of
    // each: the list itself while it is in ascending order.
    const std::vector<Frequency>& sorted() const { return ascending_ ? frequencies_ : sorted_; }
    std::size_t listPosition(std::size_t sortedPosition) const {
        return ascending_ ? sortedPosition : order_[sortedPosition];
    }
    // The sorted position of the first of the frequencies equal to the one at `sortedPosition`.
    std::size_t firstOfEqual(std::size_t sortedPosition) const;
    // Room for `count` entries, and for sorting them unless they are in ascending order.
    void reserveFor(std::size_t count, bool ascending);
    bool indexed() const { return bucketStarts_.size() == frequencies_.size() + 2; }
    std::size_t bucketOf(Frequency frequency) const;
    // Sorts an unordered list and builds the index in the room that reserveOneMore made:
    // allocates nothing.
    void buildIndex() noexcept;

    std::vector<std::unique_ptr<FrequencyEntry>> entries_;
    // The frequency of each entry, in the same order.
    std::vector<Frequency> frequencies_;
    // True while the frequencies never decrease along the list: a lookup may then bisect it.
    bool ascending_ = true;
    // For a list out of order: its frequencies in ascending order (equal ones in list order) and
    // the list position of each. Empty while the list is in ascending order.
    std::vector<Frequency> sorted_;
    std::vector<uint32_t> order_;
    // Index of the frequencies in ascending order, made by every change: the span from the
    // lowest to the highest frequency cut into as many equal buckets as there are entries;
    // bucketStarts_[b] counts the entries of the buckets before b. A lookup then bisects only
    // the entries of one bucket. Empty (and a lookup bisects all entries) for a single frequency.
    std::vector<uint32_t> bucketStarts_;
    double bucketsPerHertz_ = 0;
};

struct ReceiverEntry {
    std::string receiverName;
    std::vector<std::unique_ptr<ModeEntry>> modes;
};

struct CalTable {
    std::string fileName; // empty for a table created empty
    std::vector<std::unique_ptr<ReceiverEntry>> receivers;
};

// Comparison of 8-bit texts in which A-Z and a-z are the same letters.
bool equalIgnoringCase(std::string_view a, std::string_view b);

// Mode key of the lookups that mask the mode: -1 stays -1, anything else keeps its low 8 bits.
int32_t modeKey(int32_t mode);

ReceiverEntry* findReceiver(CalTable& table, std::string_view name);
ReceiverEntry* findReceiverIgnoringCase(CalTable& table, std::string_view name);
ModeEntry* findMode(ReceiverEntry& receiver, int32_t modeId);

// Loaded tables by handle. A freed handle leaves an empty slot, which the next table takes,
// the lowest first.
class TableList {
public:
    CALHandle allocHandle(std::unique_ptr<CalTable> table);
    bool isValidHandle(CALHandle handle) const;
    // The table of a valid handle, else null.
    CalTable* find(CALHandle handle) const;
    void release(CALHandle handle);
    // Destroys every table still loaded; called when the library leaves the process.
    void releaseAll();

private:
    std::vector<std::unique_ptr<CalTable>> slots_;
};

TableList& tableList();

} // namespace levelcore
