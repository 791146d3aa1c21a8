// The device list read from the radio library's buffer.
#include "RadioList.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Returns a zeroed buffer of kRadioListBufferSize with `records` descriptors placed back to back.
// Record 0 has an empty serial, the others "K7A0123". Odd records name device "usb2", even ones
// "K727PCI".
std::vector<char> ListBuffer(int records) {
    std::vector<char> buffer(kRadioListBufferSize, 0);
    for (int i = 0; i < records; ++i) {
        RadioDescriptor d{};
        d.size = kRadioDescriptorSize;
        std::strncpy(d.serial, i == 0 ? "" : "K7A0123", sizeof d.serial);
        std::strncpy(d.device, i % 2 ? "usb2" : "K727PCI", sizeof d.device);
        std::memcpy(buffer.data() + i * kRadioDescriptorSize, &d, sizeof d);
    }
    return buffer;
}

// Each record becomes one row. The model is the fixed "QV-K727", an empty serial stays empty, the
// bus type comes from the device name, and a fresh row is not marked opened.
TEST(ParseRadioList, MakesOneRowPerRecord) {
    const std::vector<char> buffer = ListBuffer(2);
    const std::vector<TRadioInfo> rows =
        ParseRadioList(buffer.data(), buffer.size(), 2, kRadioDescriptorSize);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Model, "QV-K727");
    EXPECT_EQ(rows[0].Serial, "");
    EXPECT_EQ(rows[0].BusType, "PCI");
    EXPECT_EQ(rows[1].Serial, "K7A0123");
    EXPECT_EQ(rows[1].BusType, "USB");
    EXPECT_FALSE(rows[1].Opened);
}

// An entry size other than kRadioDescriptorSize, or a count of zero or below, gives an empty list
// rather than a partial one.
TEST(ParseRadioList, IsEmptyForAnotherEntrySizeOrNoRecords) {
    const std::vector<char> buffer = ListBuffer(2);
    EXPECT_TRUE(ParseRadioList(buffer.data(), buffer.size(), 2, 195).empty());
    EXPECT_TRUE(ParseRadioList(buffer.data(), buffer.size(), 2, 0).empty());
    EXPECT_TRUE(ParseRadioList(buffer.data(), buffer.size(), 0, kRadioDescriptorSize).empty());
    EXPECT_TRUE(ParseRadioList(buffer.data(), buffer.size(), -5, kRadioDescriptorSize).empty());
}

// The count is capped by the number of whole records that fit in the given length. Asking for 1000
// yields the 64 written. A length of three records plus 10 bytes yields 3, and the partial fourth
// record is not read.
TEST(ParseRadioList, NeverReadsPastTheBuffer) {
    const std::vector<char> buffer = ListBuffer(64);
    EXPECT_EQ(ParseRadioList(buffer.data(), buffer.size(), 1000, kRadioDescriptorSize).size(), 64u);
    EXPECT_EQ(ParseRadioList(buffer.data(), 3 * kRadioDescriptorSize + 10, 64, kRadioDescriptorSize)
                  .size(),
              3u);
}

// The length bounds the read, so a field with no NUL gives all nine characters. An embedded NUL
// ends the text early.
TEST(FieldText, StopsAtTheFirstNulOrTheFieldsEnd) {
    const char full[9] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I'}; // no NUL
    EXPECT_EQ(FieldText(full, sizeof full), "ABCDEFGHI");
    EXPECT_EQ(FieldText("AB\0CD", 5), "AB");
}

// "USB" found anywhere, in any letter case, gives "USB". Anything else, including an empty name or
// "US-B", gives "PCI".
TEST(BusTypeOf, FindsUsbInAnyLetterCase) {
    EXPECT_EQ(BusTypeOf("usb2"), "USB");
    EXPECT_EQ(BusTypeOf("xUsBx"), "USB");
    EXPECT_EQ(BusTypeOf("US-B"), "PCI");
    EXPECT_EQ(BusTypeOf(""), "PCI");
}

// A record describes the row only when lowestHz is strictly below highestHz and the serials are
// equal byte for byte. 0..1 is the smallest accepted range. An all-zero record, an empty range, a
// reversed range, a shorter serial or a serial in another letter case are all refused.
TEST(DescribesListedReceiver, NeedsARangeAndTheRowsSerial) {
    struct Case {
        const char* serial; // the record's
        uint32_t lowestHz, highestHz;
        const char* listedSerial;
        bool describes;
    };
    const Case cases[] = {
        {"", 100000, 30000000, "", true},
        {"K7A01234", 150000, 30000000, "K7A01234", true},
        {"", 0, 1, "", true},
        {"", 0, 0, "", false}, // a record left zeroed
        {"", 7000000, 7000000, "", false},
        {"", 30000000, 100000, "", false},
        {"", 0xFFFFFFFF, 1, "", false}, // unsigned: not a range that wraps
        {"K7A09999", 150000, 30000000, "K7A01234", false},
        {"", 150000, 30000000, "K7A01234", false},
        {"K7A01234", 100000, 30000000, "", false},
        {"K7A0123", 150000, 30000000, "K7A01234", false},
        {"k7a01234", 150000, 30000000, "K7A01234", false},
    };
    for (const Case& c : cases) {
        RadioDescriptor d{};
        d.size = kRadioDescriptorSize;
        std::memcpy(d.serial, c.serial, std::strlen(c.serial));
        d.lowestHz = c.lowestHz;
        d.highestHz = c.highestHz;
        EXPECT_EQ(DescribesListedReceiver(d, c.listedSerial), c.describes)
            << '"' << c.serial << "\" " << c.lowestHz << "-" << c.highestHz << " for row \""
            << c.listedSerial << '"';
    }
}

// A serial filling all nine bytes is compared in full. It matches itself but not its
// eight-character prefix.
TEST(DescribesListedReceiver, ReadsASerialThatFillsItsField) {
    RadioDescriptor d{};
    std::memcpy(d.serial, "K7A012345", sizeof d.serial); // no NUL within the field
    d.lowestHz = 150000;
    d.highestHz = 30000000;
    EXPECT_TRUE(DescribesListedReceiver(d, "K7A012345"));
    EXPECT_FALSE(DescribesListedReceiver(d, "K7A01234"));
}

// Only the empty serial is replaced, by "**DEMO**". Any other serial is shown unchanged.
TEST(SerialDisplayText, ShowsTheDemonstrationDeviceAsDemo) {
    EXPECT_EQ(SerialDisplayText(""), "**DEMO**");
    EXPECT_EQ(SerialDisplayText("K7A01234"), "K7A01234");
}

} // namespace
