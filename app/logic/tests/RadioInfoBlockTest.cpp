// The receiver description handed to the plug-in, byte by byte, and the take-over of a
// replacement block.
#include "RadioInfoBlock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// memcpy reads four bytes at any offset without alignment or aliasing trouble. The word is taken
// in host byte order.
uint32_t WordAt(const void* block, size_t offset) {
    uint32_t w;
    std::memcpy(&w, static_cast<const char*>(block) + offset, sizeof w);
    return w;
}

// strncpy pads each field with NULs but writes no NUL when the text fills the field. The second
// test relies on that.
RadioDescriptor Descriptor(const char* serial, const char* device, uint32_t lo, uint32_t hi) {
    RadioDescriptor d{};
    d.size = kRadioDescriptorSize;
    std::strncpy(d.serial, serial, sizeof d.serial);
    std::strncpy(d.device, device, sizeof d.device);
    d.lowestHz = lo;
    d.highestHz = hi;
    return d;
}

// The block is filled with 0xAB first, so any byte FillPluginRadioInfo leaves unwritten fails the
// final all-zero check.
TEST(FillPluginRadioInfo, WritesTheDescribedBytesAndZeroesTheRest) {
    PluginRadioInfo info;
    std::memset(&info, 0xAB, sizeof info);
    // The base address 0x00500000 reappears in the block as 0x00500190 at offset 224 and
    // 0x0050019C at offset 236. Those are the base plus 400 and plus 412, the offsets where the
    // 150/30000 range words and the mode table sit. The limits 150999 and 30000999 Hz appear as
    // 150 and 30000, cut to whole kHz.
    FillPluginRadioInfo(info, Descriptor("K7A01234", "K727USB", 150999, 30000999), 0x00500000);

    const struct {
        size_t offset;
        uint32_t value;
    } words[] = {
        {0, 720},        {4, 400},   {8, 12},           {156, 0x10000}, {164, 1},
        {192, 0x16005},  {200, 1},   {208, 100},        {220, 1},       {224, 0x00500190},
        {228, 11},       {232, 28},  {236, 0x0050019C}, {240, 1},       {244, 1},
        {248, 1},        {260, 15},  {272, 100},        {276, 31},      {280, 1},
        {388, 0x380160}, {400, 150}, {404, 30000},      {408, 1},
    };
    // described marks every byte whose value the test states. Every other byte must read zero.
    std::vector<bool> described(sizeof info, false);
    for (const auto& w : words) {
        EXPECT_EQ(WordAt(&info, w.offset), w.value) << "offset " << w.offset;
        for (size_t i = 0; i < 4; ++i)
            described[w.offset + i] = true;
    }
    // Eleven mode entries of seven words (28 bytes) each start at 412. Each entry has its mode id
    // followed by the same six words. The last entry ends at 412 + 11 × 28 = 720, the value of the
    // block's first word.
    const uint32_t modeIds[] = {0, 1, 2, 4, 5, 8, 10, 11, 12, 13, 14};
    for (size_t m = 0; m < 11; ++m) {
        const uint32_t entry[7] = {modeIds[m], 100, 0, 11025, 1, 0, 0};
        for (size_t k = 0; k < 7; ++k) {
            const size_t offset = 412 + m * 28 + k * 4;
            EXPECT_EQ(WordAt(&info, offset), entry[k]) << "mode " << m << " word " << k;
            for (size_t i = 0; i < 4; ++i)
                described[offset + i] = true;
        }
    }
    const struct {
        size_t offset, width;
        const char* text;
    } texts[] = {{12, 32, "Quorvane Communications"},
                 {44, 32, "K727USB"},
                 {76, 16, "K7A01234"},
                 {92, 64, "QV-K727"}};
    // Each text field must hold its text followed by NULs across the field's whole width.
    for (const auto& t : texts) {
        std::vector<char> expected(t.width, 0);
        std::memcpy(expected.data(), t.text, std::strlen(t.text));
        EXPECT_EQ(
            std::memcmp(reinterpret_cast<const char*>(&info) + t.offset, expected.data(), t.width),
            0)
            << t.text;
        for (size_t i = 0; i < t.width; ++i)
            described[t.offset + i] = true;
    }
    // Any byte not claimed above must be zero, so leftover 0xAB filler or stray data is caught.
    const auto* bytes = reinterpret_cast<const unsigned char*>(&info);
    for (size_t i = 0; i < sizeof info; ++i)
        if (!described[i]) {
            EXPECT_EQ(bytes[i], 0) << "byte " << i;
        }
}

// Both descriptor texts fill their nine-byte fields. The copy takes exactly those nine bytes and
// zero-fills the remaining 7 of the 16-byte serial and 23 of the 32-byte device name.
TEST(FillPluginRadioInfo, ReadsTheDescriptorsTextsNoFurtherThanTheirFields) {
    RadioDescriptor d = Descriptor("", "", 100000, 30000000);
    std::memset(d.serial, 'S', sizeof d.serial); // nine bytes, no NUL
    std::memset(d.device, 'D', sizeof d.device);
    PluginRadioInfo info;
    FillPluginRadioInfo(info, d, 0x1000);
    EXPECT_EQ(std::string(info.serial, 16), std::string(9, 'S') + std::string(7, '\0'));
    EXPECT_EQ(std::string(info.device, 32), std::string(9, 'D') + std::string(23, '\0'));
}

// Every size that holds the thirteen address fields (the last at 384) and could lie below 4 GB.
TEST(RadioInfoReplacementAcceptable, TakesBlocksFrom388BytesToWhatFitsBelow4GB) {
    // The pointer only needs to be non-null here. Most sizes passed are far larger than this one
    // byte.
    const char block[1] = {};
    const struct {
        int64_t size;
        bool taken;
    } cases[] = {
        {-720, false},      {0, false},         {387, false},       {388, true},
        {400, true},        {719, true},        {720, true},        {65537, true},
        {1 << 20, true},    {0x7FFFFFFF, true}, {0xFFFFFFFF, true}, {0x100000000, false},
        {INT64_MAX, false},
    };
    // Every size goes to RadioInfoReplacementSizeTaken. RadioInfoReplacementAcceptable only gets
    // sizes that survive conversion to intptr_t, so on a 32-bit build the values above INT32_MAX
    // are checked by the first call alone.
    for (const auto& c : cases) {
        EXPECT_EQ(RadioInfoReplacementSizeTaken(c.size), c.taken) << c.size;
        if (c.size == static_cast<intptr_t>(c.size)) {
            EXPECT_EQ(RadioInfoReplacementAcceptable(block, static_cast<intptr_t>(c.size)), c.taken)
                << c.size;
        }
    }
    // A null block is refused even at a size that would otherwise be taken.
    EXPECT_FALSE(RadioInfoReplacementAcceptable(nullptr, 720));
}

// An address field of the copy of a block of 400 bytes at 0x00100000, made at 0x00340000.
TEST(RebasedRadioInfoAddress, MovesAddressesIntoTheBlockAndKeepsAllOthers) {
    // The block spans 0x00100000..0x0010018F. A value inside it moves by 0x00240000 and keeps its
    // offset. The first value past the end, and everything else, is returned unchanged.
    const struct {
        uint32_t field;
        uint32_t copied;
    } cases[] = {
        {0, 0},                   // none
        {0x00100000, 0x00340000}, // the block's first byte
        {0x0010018C, 0x0034018C}, // its last address field
        {0x0010018F, 0x0034018F}, // its last byte
        {0x00100190, 0x00100190}, // just past it: the range table of a short block, kept
        {0x0010019C, 0x0010019C}, // the mode table past a short block
        {0x000FFFFF, 0x000FFFFF}, // just before it
        {0x7FFF0000, 0x7FFF0000}, // the plug-in's own data elsewhere
        {0xFFFFFFFF, 0xFFFFFFFF},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RebasedRadioInfoAddress(c.field, 0x00100000, 400, 0x00340000), c.copied)
            << std::hex << c.field;
    // An old base above 4 GB cannot be reached by any 32-bit field, so the field is kept as it is.
    EXPECT_EQ(RebasedRadioInfoAddress(0x00001190, 0x100001000ULL, 720, 0x2000), 0x00001190u)
        << "a block above 4 GB: no 32-bit address points into it";
    // A block of 0x1000 bytes at 0xFFFFF000 ends exactly at 2^32. Field 0xFFFFF010 is offset 0x10
    // into it, so it becomes 0x00010010.
    EXPECT_EQ(RebasedRadioInfoAddress(0xFFFFF010, 0xFFFFF000, 0x1000, 0x00010000), 0x00010010u)
        << "a block that ends at 4 GB";
}

// Only the word offsets the rebase treats as address fields are rewritten, and only when they
// point into [oldBase, oldBase + size). Offset 8 holds an in-block value but is not such a field,
// so it must stay.
TEST(RebaseRadioInfo, MovesOnlyAddressFieldsThatPointIntoTheOldBlock) {
    const uint32_t oldBase = 0x00100000, newBase = 0x00340000;
    const size_t size = 800;
    std::vector<unsigned char> copy(size, 0);
    auto put = [&](size_t offset, uint32_t v) { std::memcpy(copy.data() + offset, &v, 4); };
    put(172, 0);                  // null stays null
    put(184, oldBase);            // the block's first byte
    put(188, oldBase + size - 1); // its last byte
    put(196, oldBase + size);     // just past it: elsewhere
    put(224, oldBase + 400);      // the range table
    put(236, oldBase + 412);      // the mode table
    put(264, 0x7FFF0000);         // somewhere else
    put(308, oldBase - 1);        // just before it
    put(8, oldBase + 12);         // no address field: untouched
    RebaseRadioInfo(copy.data(), size, oldBase, newBase);
    const struct {
        size_t offset;
        uint32_t value;
    } expected[] = {
        {172, 0},
        {184, newBase},
        {188, newBase + size - 1},
        {196, oldBase + size},
        {224, newBase + 400},
        {236, newBase + 412},
        {264, 0x7FFF0000},
        {308, oldBase - 1},
        {8, oldBase + 12},
    };
    for (const auto& e : expected)
        EXPECT_EQ(WordAt(copy.data(), e.offset), e.value) << e.offset;
}

// With the old block above 4 GB, even a field at an address-field offset is left untouched.
TEST(RebaseRadioInfo, KeepsEverythingWhenTheOldBlockLiesAbove4GB) {
    std::vector<unsigned char> copy(720, 0);
    const uint32_t field = 0x00001190;
    std::memcpy(copy.data() + 224, &field, 4);
    RebaseRadioInfo(copy.data(), copy.size(), 0x100001000ULL, 0x2000);
    EXPECT_EQ(WordAt(copy.data(), 224), field);
}

} // namespace
