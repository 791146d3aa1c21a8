// The radio API stand-in as levelbench uses it: loading and binding, record layout, the
// frequency word, the steering of receivers, EEPROM words, failures and readings, the call log.

#include "K727MakerApi.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <memory>
#include <thread>

using namespace standin_test;

namespace {

std::string RadioPath() {
    return BinFolder() + "\\" + kRadioApiLibraryName;
}

// Owns the loaded library and resolves each entry point by name. The members are initialised in
// declaration order, so `library` must stay declared above the entry pointers or they would be
// looked up in a library not yet loaded.
struct RadioApi {
    explicit RadioApi(const std::string& path) : library(path) {}
    Library library;
    K7GetRadioList2Fn K7GetRadioList2 = library.Entry<K7GetRadioList2Fn>("K7GetRadioList2");
    GetFrequencyFn GetFrequency = library.Entry<GetFrequencyFn>("GetFrequency");
    SetPowerFn SetPower = library.Entry<SetPowerFn>("SetPower");
    CloseRadioDeviceFn CloseRadioDevice = library.Entry<CloseRadioDeviceFn>("CloseRadioDevice");
    SetFrequencyFn SetFrequency = library.Entry<SetFrequencyFn>("SetFrequency");
    K7OpenFn K7Open = library.Entry<K7OpenFn>("K7Open");
    K7GetInfoFn K7GetInfo = library.Entry<K7GetInfoFn>("K7GetInfo");
    K7GetInternalRSSIFn K7GetInternalRSSI = library.Entry<K7GetInternalRSSIFn>("K7GetInternalRSSI");
    K7GetEEPFn K7GetEEP = library.Entry<K7GetEEPFn>("K7GetEEP");
    GetRawSignalStrengthFn GetRawSignalStrength =
        library.Entry<GetRawSignalStrengthFn>("GetRawSignalStrength");
    SetAGCFn SetAGC = library.Entry<SetAGCFn>("SetAGC");
    SetAttenFn SetAtten = library.Entry<SetAttenFn>("SetAtten");

    // The list as levelbench reads it: a zeroed 12544-byte buffer, the entry size preset to 0.
    int List(std::vector<char>& buffer, int& entrySize) {
        buffer.assign(kRadioListBufferSize, 0);
        entrySize = 0;
        // Returns the receiver count; the library writes the size of one record into `entrySize`,
        // which the caller steps by.
        return K7GetRadioList2(buffer.data(), kRadioListBufferSize, &entrySize);
    }
};

// Joins two bytes little-endian, low byte first: bytes 0xDE, 0x03 give 0x03DE = 990.
uint16_t Word16(const uint8_t* bytes, size_t offset) {
    return uint16_t(bytes[offset] | bytes[offset + 1] << 8);
}
// The low 16-bit word comes first: 123456 = 0x0001E240 sits as the bytes 40 E2 01 00.
uint32_t Word32(const uint8_t* bytes, size_t offset) {
    return uint32_t(Word16(bytes, offset)) | uint32_t(Word16(bytes, offset + 2)) << 16;
}

TEST(RadioApiLoading, LoadsByBareNameAndByPathWithEveryEntryPoint) {
    // Hands the folder, the library name and every listed entry name to the shared loading check.
    ExpectLoadsByNameAndPath(BinFolder(), kRadioApiLibraryName,
                             {std::begin(kRadioApiEntryNames), std::end(kRadioApiEntryNames)});
}

TEST(RadioApiLoading, VariantLacksSetAttenOnly) {
    Library variant(VariantFolder("radio-no-SetAtten") + "\\" + kRadioApiLibraryName);
    ASSERT_NE(variant.Module(), nullptr);
    // Compares two truths: an entry is missing exactly when it is SetAtten. A missing other entry
    // and a present SetAtten both fail.
    for (const char* name : kRadioApiEntryNames)
        EXPECT_EQ(variant.Entry<FARPROC>(name) == nullptr, std::strcmp(name, "SetAtten") == 0)
            << name;
}

TEST(LevelCalibration, WordsAreTakenOnlyWhenPlausibleBoundsIncluded) {
    struct Case {
        uint16_t agcUpper, agcKnee, agcLower;
        int16_t lowerGain;
        uint16_t upperGain;
        bool taken;
    };
    // The first three rows are taken. Each later row moves one word just past a bound of a taken
    // row: agcUpper 991, agcLower 299, lowerGain -951 or -699, upperGain 599 or 851. A knee equal
    // to agcLower or agcUpper, an agcUpper below agcLower, a positive lowerGain and all zeros are
    // refused as well.
    const Case cases[] = {
        {990, 757, 300, -950, 600, true},  {990, 757, 300, -700, 850, true},
        {855, 757, 537, -850, 700, true},  {991, 757, 300, -950, 600, false},
        {990, 757, 299, -950, 600, false}, {990, 757, 300, -951, 600, false},
        {990, 757, 300, -699, 600, false}, {990, 757, 300, -950, 599, false},
        {990, 757, 300, -950, 851, false}, {855, 537, 537, -850, 700, false},
        {855, 855, 537, -850, 700, false}, {537, 757, 855, -850, 700, false},
        {855, 757, 537, 850, 700, false},  {0, 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        EepromBlock eeprom{};
        eeprom.agcUpper = c.agcUpper;
        eeprom.agcKnee = c.agcKnee;
        eeprom.agcLower = c.agcLower;
        eeprom.lowerGain = c.lowerGain;
        eeprom.upperGain = c.upperGain;
        const LevelCalibration taken = LevelCalibrationOf(eeprom);
        const LevelCalibration expected =
            c.taken ? LevelCalibration{c.agcUpper, c.agcKnee, c.agcLower, c.lowerGain, c.upperGain}
                    : LevelCalibration{855, 757, 537, -850, 700};
        // Printed with each failed expectation so the failing row can be told apart.
        const std::string label = std::to_string(c.agcUpper) + ", " + std::to_string(c.agcKnee) +
                                  ", " + std::to_string(c.agcLower) + ", " +
                                  std::to_string(c.lowerGain) + ", " + std::to_string(c.upperGain);
        EXPECT_EQ(LevelCalibrationPlausible(eeprom), c.taken) << label;
        EXPECT_EQ(taken.agcUpper, expected.agcUpper) << label;
        EXPECT_EQ(taken.agcKnee, expected.agcKnee) << label;
        EXPECT_EQ(taken.agcLower, expected.agcLower) << label;
        EXPECT_EQ(taken.lowerGain, expected.lowerGain) << label;
        EXPECT_EQ(taken.upperGain, expected.upperGain) << label;
    }
}

TEST(FrequencyWord, RoundTripsAroundTheLimitOfPlainHertz) {
    struct Case {
        int64_t hz;
        FrequencyWord word;
        int64_t decoded;
    };
    // Up to 2147000000 the word is plain hertz. Above that the top bit is set and the low 31 bits
    // hold hertz / 10, so 2147000001 becomes 214700000 and decodes to 2147000000, losing its last
    // digit. The largest word, 0xFFFFFFFF, holds 0x7FFFFFFF x 10 = 21474836470.
    const Case cases[] = {
        {0, 0, 0},
        {7100000, 7100000, 7100000},
        {2146999999, 2146999999u, 2146999999},
        {2147000000, 2147000000u, 2147000000},
        {2147000001, 0x80000000u | 214700000u, 2147000000},
        {2147000010, 0x80000000u | 214700001u, 2147000010},
        {21474836470, 0xFFFFFFFFu, 21474836470},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeFrequencyWord(c.hz), c.word) << c.hz;
        EXPECT_EQ(DecodeFrequencyWord(c.word), c.decoded) << c.hz;
    }
}

class RadioApiTest : public ::testing::Test {
protected:
    // Each test loads the library afresh, so that handles start at 1.
    std::unique_ptr<Simulation> sim;
    std::unique_ptr<RadioApi> api;
    // The old library is released before its simulation, and the new simulation exists before the
    // library is loaded again. A loaded library is thus always paired with a live simulation.
    void Start(const std::string& steering = "") {
        api.reset();
        sim.reset();
        sim = std::make_unique<Simulation>(steering);
        api = std::make_unique<RadioApi>(RadioPath());
        ASSERT_NE(api->library.Module(), nullptr);
    }
    // Every test begins without steering text; tests that need keys call Start again.
    void SetUp() override { Start(); }
    // Opens the receiver listed at `index` by its serial.
    int OpenListed(size_t index) {
        std::vector<char> list;
        int entrySize = 0;
        api->List(list, entrySize);
        // The buffer is read as an array of descriptors. Index 0 is the demonstration entry, whose
        // serial is empty, so tests pass 1 to reach the USB receiver.
        return api->K7Open(reinterpret_cast<RadioDescriptor*>(list.data())[index].serial);
    }
    void TearDown() override {
        // The same release order as Start: library first, then simulation.
        api.reset();
        sim.reset();
    }
};

TEST_F(RadioApiTest, DefaultListHoldsTheDemonstrationDeviceAndOneUsbReceiver) {
    std::vector<char> buffer;
    int entrySize = 0;
    ASSERT_EQ(api->List(buffer, entrySize), 2);
    ASSERT_EQ(entrySize, kRadioDescriptorSize);
    const auto* demo = reinterpret_cast<const RadioDescriptor*>(buffer.data());
    const auto* usb = demo + 1;
    EXPECT_STREQ(demo->serial, "");
    EXPECT_EQ(std::strstr(demo->device, "USB"), nullptr);
    EXPECT_STRNE(usb->serial, "");
    EXPECT_NE(std::strstr(usb->device, "USB"), nullptr);
    for (const RadioDescriptor* r : {demo, usb}) {
        EXPECT_LE(r->lowestHz, 200000u);
        EXPECT_GE(r->highestHz, 30000000u);
        // The demonstration device's serial is empty, so it is opened with null rather than an
        // empty string.
        const int handle = api->K7Open(r->serial[0] ? r->serial : nullptr);
        ASSERT_GT(handle, 0);
        EepromBlock eeprom{};
        ASSERT_NE(api->K7GetEEP(handle, &eeprom), 0);
        // The built-in EEPROM words of both devices must pass the same bounds LevelCalibration
        // checks.
        EXPECT_TRUE(LevelCalibrationPlausible(eeprom)) << r->serial;
        api->CloseRadioDevice(handle);
    }
}

TEST_F(RadioApiTest, DescriptorBytesSitWhereLevelbenchReadsThem) {
    // The steered serial fills all 8 characters, so the record's terminating NUL has no room to
    // spare.
    Start("receiver.1.serial = ABCDEFGH\nreceiver.1.device = usb2\n"
          "receiver.1.range = 123456-29999999\n");
    // A record the caller did not clear: every text must still end within its field.
    uint8_t record[kRadioDescriptorSize];
    // Any byte the library leaves unwritten keeps 0xA5 and shows up in a text read.
    std::memset(record, 0xA5, sizeof record);
    const uint32_t size = kRadioDescriptorSize;
    // Only the size word at offset 0 is set, as a caller would before K7GetInfo.
    std::memcpy(record, &size, sizeof size);
    const int handle = api->K7Open("ABCDEFGH");
    ASSERT_GT(handle, 0);
    api->K7GetInfo(handle, reinterpret_cast<RadioDescriptor*>(record));
    const auto text = [&record](size_t offset) {
        const char* field = reinterpret_cast<const char*>(record + offset);
        // Reads at most 9 bytes, so a field left without its NUL shows as 0xA5 bytes instead of
        // running into the next field.
        return std::string(field, strnlen(field, 9));
    };
    // Layout as read here: serial at 4 with its NUL at 12, device text at 13, lowest hertz at 22
    // and highest hertz at 26.
    EXPECT_EQ(text(4), "ABCDEFGH");
    EXPECT_EQ(record[12], 0) << "the serial's NUL";
    EXPECT_EQ(text(13), "usb2");
    EXPECT_EQ(Word32(record, 22), 123456u);
    EXPECT_EQ(Word32(record, 26), 29999999u);
}

TEST_F(RadioApiTest, OpenTuneMeasureCloseSequenceIsLogged) {
    std::vector<char> buffer;
    int entrySize = 0;
    api->List(buffer, entrySize);
    const int h = api->K7Open(nullptr);
    Sleep(1);
    uint8_t eeprom[kEepromBlockSize];
    api->K7GetEEP(h, eeprom);
    RadioDescriptor info{};
    info.size = kRadioDescriptorSize;
    api->K7GetInfo(h, &info);
    api->SetPower(h, 1);
    api->SetAGC(h, 2);
    api->SetAtten(h, 0);
    api->SetFrequency(h, 7100000);
    api->GetFrequency(h);
    api->GetRawSignalStrength(h);
    api->K7GetInternalRSSI(h);
    api->GetFrequency(h);
    api->SetPower(h, 0);
    api->CloseRadioDevice(h);
    // Every call is logged with its arguments and result. The handle is 1 because SetUp loaded the
    // library afresh. Worked raw strength: (-73 + 140) x 255 / 120 = 142.375, kept as 142, which
    // is 0x8e.
    const std::vector<std::string> expected = {
        "K7GetRadioList2(buffer, 12544, 0) = 2, entry size 196",
        "K7Open(null) = 1",
        "K7GetEEP(1, buffer) = 1",
        "K7GetInfo(1, size 196) = 1",
        "SetPower(1, 1) = 1",
        "SetAGC(1, 2) = 1",
        "SetAtten(1, 0) = 1",
        "SetFrequency(1, 7100000) = 1",
        "GetFrequency(1) = 7100000",
        "GetRawSignalStrength(1) = 142",     // the default generator: -73 dBm
        "K7GetInternalRSSI(1) = 0x0320008e", // AGC word 800, raw strength 142
        "GetFrequency(1) = 7100000",
        "SetPower(1, 0) = 1",
        "CloseRadioDevice(1) = 1",
    };
    EXPECT_EQ(sim->Log(), expected);
}

TEST_F(RadioApiTest, HandleZeroUnknownAndClosedHandlesAreAnsweredWithZero) {
    const int open = api->K7Open(nullptr);
    // Closing once succeeds, so `open` then stands for a handle that is no longer valid.
    ASSERT_EQ(api->CloseRadioDevice(open), 1);
    // Covers zero, a negative value, a handle never given out and the one just closed.
    for (int handle : {0, -5, 99, open}) {
        uint8_t untouched[kRadioDescriptorSize];
        std::memset(untouched, 0xA5, sizeof untouched);
        // The record carries a valid size, so a refusal can only come from the handle. The memcmp
        // below then proves that neither K7GetInfo nor K7GetEEP wrote any byte.
        untouched[0] = kRadioDescriptorSize;
        untouched[1] = untouched[2] = untouched[3] = 0;
        uint8_t copy[sizeof untouched];
        std::memcpy(copy, untouched, sizeof copy);
        EXPECT_EQ(api->K7GetInfo(handle, reinterpret_cast<RadioDescriptor*>(untouched)), 0);
        EXPECT_EQ(api->K7GetEEP(handle, untouched), 0);
        EXPECT_EQ(std::memcmp(copy, untouched, sizeof copy), 0);
        EXPECT_EQ(api->GetFrequency(handle), 0u);
        EXPECT_EQ(api->K7GetInternalRSSI(handle), 0u);
        EXPECT_EQ(api->GetRawSignalStrength(handle), 0);
        EXPECT_EQ(api->SetFrequency(handle, 1000000), 0);
        EXPECT_EQ(api->SetPower(handle, 0), 0);
        EXPECT_EQ(api->SetAGC(handle, 2), 0);
        EXPECT_EQ(api->SetAtten(handle, 0), 0);
        EXPECT_EQ(api->CloseRadioDevice(handle), 0);
    }
}

TEST_F(RadioApiTest, ReceiverListFollowsTheSteering) {
    struct Case {
        const char* steering;
        int count;
        int entrySize;
        int written; // descriptors with a device text in the buffer
    };
    // 12544 / 196 = 64 records fit, so 70 receivers are counted but only 64 are written. An entry
    // size of 200 leaves both default receivers written.
    const Case cases[] = {
        {"receivers = 0\n", 0, 196, 0},         {"receivers = 1\n", 1, 196, 1},
        {"receivers = 64\n", 64, 196, 64},      {"receivers = 70\n", 70, 196, 64},
        {"list.entry_size = 200\n", 2, 200, 2},
    };
    for (const Case& c : cases) {
        Start(c.steering);
        // The buffer is followed by guard bytes that must stay untouched.
        std::vector<char> buffer(kRadioListBufferSize + 512, 0x5A);
        std::memset(buffer.data(), 0, kRadioListBufferSize);
        int entrySize = 0;
        EXPECT_EQ(api->K7GetRadioList2(buffer.data(), kRadioListBufferSize, &entrySize), c.count)
            << c.steering;
        EXPECT_EQ(entrySize, c.entrySize) << c.steering;
        int written = 0;
        // Steps by the expected entry size over as many whole records as fit, counting those whose
        // first device byte, at offset 13, is not zero.
        for (int i = 0; (i + 1) * c.entrySize <= kRadioListBufferSize; ++i)
            written += buffer[size_t(i * c.entrySize + 13)] != 0;
        EXPECT_EQ(written, c.written) << c.steering;
        for (size_t i = kRadioListBufferSize; i < buffer.size(); ++i)
            ASSERT_EQ(buffer[i], 0x5A) << c.steering;
    }
}

TEST_F(RadioApiTest, SteeredEepromWordsAreReadBackLittleEndian) {
    // The five words are agcUpper, agcKnee, agcLower, lowerGain and upperGain, in the order the
    // steering key takes them.
    Start("receiver.1.eeprom = 990, 757, 300, -950, 850\n");
    const int handle = OpenListed(1);
    uint8_t eeprom[kEepromBlockSize] = {};
    ASSERT_EQ(api->K7GetEEP(handle, eeprom), 1);
    // The first four words lie in consecutive 16-bit slots from byte 240; upperGain sits at 252,
    // past the bytes 248 to 251, which are not checked.
    EXPECT_EQ(Word16(eeprom, 240), 990);
    EXPECT_EQ(Word16(eeprom, 242), 757);
    EXPECT_EQ(Word16(eeprom, 244), 300);
    // lowerGain is stored as two's complement and must be read back signed.
    EXPECT_EQ(int16_t(Word16(eeprom, 246)), -950);
    EXPECT_EQ(Word16(eeprom, 252), 850);
}

TEST_F(RadioApiTest, SteeredFailuresOfOpenAndEeprom) {
    Start("fail = K7Open\n");
    // With K7Open failing, open answers 0.
    EXPECT_EQ(api->K7Open(nullptr), 0);
    Start("fail = K7GetEEP\n");
    const int handle = api->K7Open(nullptr);
    ASSERT_GT(handle, 0);
    uint8_t eeprom[kEepromBlockSize] = {};
    // With K7GetEEP failing, open still succeeds, but the read answers 0 and the zeroed buffer
    // must stay all zeros.
    EXPECT_EQ(api->K7GetEEP(handle, eeprom), 0);
    EXPECT_TRUE(std::all_of(eeprom, eeprom + sizeof eeprom, [](uint8_t b) { return b == 0; }));
}

TEST_F(RadioApiTest, SteeredAgcWordAndFrequencyReadBack) {
    // agc_word overrides the AGC half of K7GetInternalRSSI, and frequency_readback overrides what
    // GetFrequency answers.
    Start("agc_word = 0x1234\nfrequency_readback = 2147483648\n");
    const int handle = OpenListed(1);
    api->SetPower(handle, 1);
    api->SetFrequency(handle, 7000000);
    EXPECT_EQ(AgcWordOf(api->K7GetInternalRSSI(handle)), 0x1234);
    // The tuned 7000000 Hz is ignored: the steered word is returned as given, even with only the
    // top bit set.
    EXPECT_EQ(api->GetFrequency(handle), 2147483648u);
}

TEST_F(RadioApiTest, ReceiverKeepsTheFrequencyWordAsSet) {
    const int handle = api->K7Open(nullptr);
    EXPECT_EQ(api->GetFrequency(handle), 100000u) << "tuned to its lowest frequency when opened";
    // A word above the plain-hertz range is stored and returned unchanged; only decoding drops the
    // last digit.
    const FrequencyWord above = EncodeFrequencyWord(2147000001);
    api->SetFrequency(handle, above);
    EXPECT_EQ(api->GetFrequency(handle), above);
    EXPECT_EQ(DecodeFrequencyWord(api->GetFrequency(handle)), 2147000000);
}

TEST_F(RadioApiTest, UsbReceiverAgcFallsAsTheGeneratorRises) {
    std::vector<uint16_t> words;
    // Each level restarts the simulation, so every reading comes from a freshly opened and powered
    // receiver.
    for (const char* level : {"-120", "-90", "-60", "-30"}) {
        Start(std::string("generator.level = ") + level + "\n");
        const int handle = OpenListed(1);
        api->SetPower(handle, 1);
        words.push_back(AgcWordOf(api->K7GetInternalRSSI(handle)));
    }
    // The two weakest levels need only lie above -60 dBm, not apart from each other; -60 must lie
    // above -30.
    EXPECT_GT(words[0], words[2]);
    EXPECT_GT(words[1], words[2]);
    EXPECT_GT(words[2], words[3]);
}

TEST_F(RadioApiTest, MalformedSteeringNamesLineAndKeyAndListsNoReceiver) {
    Start("receivers = 2\n\n# comment\nreceivers = two\n");
    std::vector<char> list;
    int entrySize;
    EXPECT_EQ(api->List(list, entrySize), 0);
    EXPECT_EQ(api->K7Open(nullptr), 0);
    EXPECT_TRUE(sim->LogContains("line 4, key 'receivers': 'two' is not a whole number"));
}

TEST_F(RadioApiTest, ChangedSteeringFileIsReadAgain) {
    std::vector<char> list;
    int entrySize;
    EXPECT_EQ(api->List(list, entrySize), 2);
    // Another Simulation with new steering is made while the library stays loaded; the next List
    // call must pick up 5 receivers.
    Simulation other("receivers = 5\n");
    EXPECT_EQ(api->List(list, entrySize), 5);
}

TEST_F(RadioApiTest, SteeredOpenResultAndInfoFailure) {
    Start("open.result = -1\n");
    EXPECT_EQ(api->K7Open(nullptr), -1);
    EXPECT_TRUE(sim->LogContains("K7Open(null) = -1"));
    Start("open.result = 77\n");
    // An answer the library never handed out, so calls with it are refused.
    EXPECT_EQ(api->K7Open(nullptr), 77) << "a handle the library never gave";
    EXPECT_EQ(api->GetFrequency(77), 0u);

    Start("fail = K7GetInfo\n");
    const int handle = api->K7Open(nullptr);
    ASSERT_GT(handle, 0);
    RadioDescriptor record{};
    record.size = kRadioDescriptorSize;
    std::memset(record.serial, 0x5A, sizeof record.serial);
    EXPECT_EQ(api->K7GetInfo(handle, &record), 0);
    EXPECT_EQ(record.serial[0], 0x5A) << "the record is left as it was";
    // lowestHz stays 0 from the record's value-initialisation, which shows that no field was
    // written.
    EXPECT_EQ(record.lowestHz, 0u);
    EXPECT_TRUE(sim->LogContains("K7Open(null) = 1"));
    EXPECT_TRUE(sim->LogContains("K7GetInfo(1, size 196) = 0"));
}

// K7GetInfo's result and whether it fills the record are steered apart; a steered failure
// answers 0 and leaves the record whatever the other keys say.
TEST_F(RadioApiTest, SteeredInfoResultAndFilling) {
    struct Case {
        const char* steering;
        int result;
        bool filled;
    };
    const Case cases[] = {
        {"", 1, true},
        {"info.result = 0\n", 0, true},
        {"info.fill = 0\n", 1, false},
        {"info.result = -9\ninfo.fill = 0\n", -9, false},
        {"fail = K7GetInfo\ninfo.result = 5\n", 0, false},
    };
    for (const Case& c : cases) {
        // The steered range is added to every case, so a filled record can be told apart by its
        // hertz values.
        Start(std::string(c.steering) + "receiver.1.range = 9000-31000000\n");
        const int handle = OpenListed(1);
        ASSERT_GT(handle, 0) << c.steering;
        RadioDescriptor record{};
        record.size = kRadioDescriptorSize;
        std::memset(record.serial, 0x5A, sizeof record.serial);
        EXPECT_EQ(api->K7GetInfo(handle, &record), c.result) << c.steering;
        const std::string serial(record.serial, strnlen(record.serial, sizeof record.serial));
        // An unfilled serial keeps its nine 0x5A bytes, which read as 'Z' with no NUL among them.
        EXPECT_EQ(serial, c.filled ? "K7A01234" : std::string(9, 'Z')) << c.steering;
        EXPECT_EQ(record.lowestHz, c.filled ? 9000u : 0u) << c.steering;
        EXPECT_EQ(record.highestHz, c.filled ? 31000000u : 0u) << c.steering;
        // The log line shows the result actually returned, including a steered one.
        EXPECT_TRUE(sim->LogContains("K7GetInfo(1, size 196) = " + std::to_string(c.result)))
            << c.steering;
    }
}

// The raw strength follows the receiver's state: nothing while powered off, the noise floor when
// tuned away from a generator on a fixed frequency, the attenuator lowering the input. Raw
// strength is (level + 140) x 255 / 120, the noise floor -135 dBm.
TEST_F(RadioApiTest, RawStrengthFollowsPowerTuningAndAttenuator) {
    Start("generator.level = -60\ngenerator.frequency = 7100000\n");
    const int handle = OpenListed(1);
    api->SetFrequency(handle, 7100000);
    EXPECT_EQ(api->GetRawSignalStrength(handle), 0) << "powered off";
    // While powered off, the raw strength is 0 and the AGC word, in the upper 16 bits, is 850 +
    // 30.
    EXPECT_EQ(api->K7GetInternalRSSI(handle), (850u + 30) << 16) << "powered off: full gain";
    api->SetPower(handle, 1);
    // (-60 + 140) x 255 / 120 = 170.
    EXPECT_EQ(api->GetRawSignalStrength(handle), 170); // -60 dBm
    const uint16_t carrierAgc = AgcWordOf(api->K7GetInternalRSSI(handle));
    api->SetFrequency(handle, 7100000 + 6000);
    EXPECT_EQ(api->GetRawSignalStrength(handle), 170) << "6 kHz away: still within the span";
    api->SetFrequency(handle, 7100000 + 6001);
    // (-135 + 140) x 255 / 120 = 10.6, kept as 10.
    EXPECT_EQ(api->GetRawSignalStrength(handle), 10) << "the noise floor";
    EXPECT_EQ(AgcWordOf(api->K7GetInternalRSSI(handle)), 850 + 30) << "full gain";
    api->SetFrequency(handle, 7100000);
    EXPECT_EQ(api->SetAtten(handle, 20), 1);
    // 20 dB of attenuation moves -60 to -80 dBm: 60 x 255 / 120 = 127.5, kept as 127. The AGC word
    // rises because the input is weaker.
    EXPECT_EQ(api->GetRawSignalStrength(handle), 127); // -80 dBm
    EXPECT_GT(AgcWordOf(api->K7GetInternalRSSI(handle)), carrierAgc);
    // 61 and -1 are refused, and the 20 dB setting stays, as the unchanged 127 below shows.
    EXPECT_EQ(api->SetAtten(handle, 61), 0) << "beyond the attenuator";
    EXPECT_EQ(api->SetAtten(handle, -1), 0);
    EXPECT_EQ(api->GetRawSignalStrength(handle), 127);
    api->SetPower(handle, 0);
    EXPECT_EQ(api->GetRawSignalStrength(handle), 0);
}

// Writes the file next to it and moves it over, so that a reader finds either version whole.
void ReplaceFile(const std::string& path, const std::string& text) {
    const std::string next = path + ".next";
    std::ofstream(next, std::ios::binary) << text;
    // The move can fail while a reader holds the target open; the loop yields and retries until it
    // succeeds.
    while (!MoveFileExA(next.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING))
        Sleep(0);
}

// Another thread rewrites the steering file all the time, with lists of other lengths, while
// the EEPROM is read: every read must give one file's words whole, never freed memory.
TEST_F(RadioApiTest, EepromReadsStayWholeWhileTheFileIsRewritten) {
    const char* versions[] = {"receivers = 2\nreceiver.1.eeprom = 990, 757, 300, -950, 850\n",
                              "receivers = 9\nreceiver.1.eeprom = 900, 700, 400, -800, 650\n"
                              "# a longer file, so that its stamp differs\n"};
    const TempFolder folder("standin-race");
    const std::string path = folder.File("steering.txt");
    ReplaceFile(path, versions[0]);
    // Both variables are set for the test's lifetime, before the receiver is opened.
    ScopedVariable steering("K7SIM_STEERING", path);
    ScopedVariable noLog("K7SIM_LOG", "");
    const int handle = OpenListed(1);
    ASSERT_GT(handle, 0);

    std::atomic<bool> stop{false};
    std::thread writer([&] {
        // Alternates the two versions until told to stop, starting with the second, since the
        // first is already in place.
        for (int i = 1; !stop; ++i)
            ReplaceFile(path, versions[i % 2]);
    });
    int mixed = 0;
    for (int call = 0; call < 3000; ++call) {
        EepromBlock eeprom{};
        std::memset(&eeprom, 0xEE, sizeof eeprom);
        // A read that fails is not judged; only successful reads must match one version.
        if (api->K7GetEEP(handle, &eeprom) != 1) continue;
        const bool first = eeprom.agcUpper == 990 && eeprom.agcLower == 300 &&
                           eeprom.lowerGain == -950 && eeprom.upperGain == 850;
        const bool second = eeprom.agcUpper == 900 && eeprom.agcLower == 400 &&
                            eeprom.lowerGain == -800 && eeprom.upperGain == 650;
        // Every mixed read is counted, but only the first one is reported, so one race does not
        // flood the output.
        if (!first && !second && mixed++ == 0)
            ADD_FAILURE() << "words " << eeprom.agcUpper << ", " << eeprom.agcKnee << ", "
                          << eeprom.agcLower << ", " << eeprom.lowerGain << ", "
                          << eeprom.upperGain;
    }
    // The writer must stop before the join, or the join would never return.
    stop = true;
    writer.join();
    EXPECT_EQ(mixed, 0);
}

} // namespace
