// The receiver description handed to the plug-in, byte by byte, and the take-over of a
// replacement block.
#include "RadioInfoBlock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Copies the four bytes instead of casting the pointer, so a word is read at any offset whatever
// its alignment.
uint32_t WordAt(const void* block, size_t offset) {
    uint32_t w;
    std::memcpy(&w, static_cast<const char*>(block) + offset, sizeof w);
    return w;
}

// The zero-initialised descriptor means strncpy leaves the rest of each text field as NULs; a text
// that fills the field gets no terminator.
RadioDescriptor Descriptor(const char* serial, const char* device, uint32_t lo, uint32_t hi) {
    RadioDescriptor d{};
    d.size = kRadioDescriptorSize;
    std::strncpy(d.serial, serial, sizeof d.serial);
    std::strncpy(d.device, device, sizeof d.device);
    d.lowestHz = lo;
    d.highestHz = hi;
    return d;
}

TEST(FillPluginRadioInfo, WritesTheDescribedBytesAndZeroesTheRest) {
    PluginRadioInfo info;
    // Every byte starts as 0xAB, so a byte that FillPluginRadioInfo leaves unwritten fails the
    // zero check at the end instead of passing by chance.
    std::memset(&info, 0xAB, sizeof info);
    // The limits 150999 and 30000999 Hz come out as 150 and 30000 at offsets 400 and 404, so the
    // trailing 999 shows they are cut to whole kHz, not rounded. The base 0x00500000 reappears at
    // offsets 224 and 236 as base + 400 and base + 412.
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
    // Marks each byte one of the tables below checks; every byte left unmarked must be zero.
    std::vector<bool> described(sizeof info, false);
    for (const auto& w : words) {
        EXPECT_EQ(WordAt(&info, w.offset), w.value) << "offset " << w.offset;
        for (size_t i = 0; i < 4; ++i)
            described[w.offset + i] = true;
    }
    // Eleven entries of 28 bytes start at offset 412, so the last one ends at 412 + 11 * 28 = 720,
    // the value of the first word.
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
    // Each text is compared over its whole field width, so the NUL padding after it is checked as
    // well.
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
    const auto* bytes = reinterpret_cast<const unsigned char*>(&info);
    for (size_t i = 0; i < sizeof info; ++i)
        if (!described[i]) {
            EXPECT_EQ(bytes[i], 0) << "byte " << i;
        }
}

TEST(FillPluginRadioInfo, ReadsTheDescriptorsTextsNoFurtherThanTheirFields) {
    RadioDescriptor d = Descriptor("", "", 100000, 30000000);
    // With no terminator, the copy must stop at the field's end. The nine bytes become nine
    // characters followed by NULs in the wider plug-in fields, 16 and 32 bytes.
    std::memset(d.serial, 'S', sizeof d.serial); // nine bytes, no NUL
    std::memset(d.device, 'D', sizeof d.device);
    PluginRadioInfo info;
    FillPluginRadioInfo(info, d, 0x1000);
    EXPECT_EQ(std::string(info.serial, 16), std::string(9, 'S') + std::string(7, '\0'));
    EXPECT_EQ(std::string(info.device, 32), std::string(9, 'D') + std::string(23, '\0'));
}

// The size range is inclusive: 720 and 65536 pass, one byte less or more fails. A null block or a
// negative size is refused whatever the other argument is.
TEST(RadioInfoReplacementAcceptable, TakesBlocksOf720BytesTo64KiB) {
    const char block[1] = {};
    EXPECT_FALSE(RadioInfoReplacementAcceptable(nullptr, 720));
    EXPECT_FALSE(RadioInfoReplacementAcceptable(block, 719));
    EXPECT_TRUE(RadioInfoReplacementAcceptable(block, 720));
    EXPECT_TRUE(RadioInfoReplacementAcceptable(block, 65536));
    EXPECT_FALSE(RadioInfoReplacementAcceptable(block, 65537));
    EXPECT_FALSE(RadioInfoReplacementAcceptable(block, -720));
}

// Only words at the address-field offsets are rewritten, and only when they lie in [oldBase,
// oldBase + size). They move by newBase - oldBase, so oldBase + 400 becomes newBase + 400. Offset
// 8 points inside the block too, but it is no address field.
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

// The 32-bit fields cannot point into a block above 4 GB. The field 0x1190 equals the low 32 bits
// of oldBase plus 0x190, so comparing truncated values would move it wrongly.
TEST(RebaseRadioInfo, KeepsEverythingWhenTheOldBlockLiesAbove4GB) {
    std::vector<unsigned char> copy(720, 0);
    const uint32_t field = 0x00001190;
    std::memcpy(copy.data() + 224, &field, 4);
    RebaseRadioInfo(copy.data(), copy.size(), 0x100001000ULL, 0x2000);
    EXPECT_EQ(WordAt(copy.data(), 224), field);
}

} // namespace
