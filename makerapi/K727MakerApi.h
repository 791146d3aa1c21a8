#pragma once
// The receiver maker's two libraries as this system calls them: the radio API library
// "QVK7270API.dll" and the demodulator plug-in "K727Demod.zpx". Records, the frequency word,
// entry-point types and message codes, shared by the stand-ins and by levelbench.

#include <cstddef>
#include <cstdint>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#endif

// ---------------------------------------------------------------------------------------------
// Radio API library

inline constexpr const char* kRadioApiLibraryName = "QVK7270API.dll";

#pragma pack(push, 1)
// One receiver as the library lists and describes it.
struct RadioDescriptor {
    uint32_t size;  // the caller sets kRadioDescriptorSize
    char serial[9]; // NUL-terminated; empty for the demonstration device
    char device[9]; // NUL-terminated
    uint32_t lowestHz;
    uint32_t highestHz;
    uint8_t reserved[166];
};

// The receiver's EEPROM image; the level-calibration words sit at its end.
struct EepromBlock {
    uint8_t reserved[240];
    uint16_t agcUpper;
    uint16_t agcKnee;
    uint16_t agcLower;
    int16_t lowerGain;
    uint8_t reserved248[4];
    uint16_t upperGain;
    uint8_t reserved254[2];
};
#pragma pack(pop)

inline constexpr int kRadioDescriptorSize = 196;
inline constexpr int kRadioListCapacity = 64; // descriptors the list buffer holds
inline constexpr int kRadioListBufferSize = 12544;
inline constexpr int kEepromBlockSize = 256;

static_assert(sizeof(RadioDescriptor) == kRadioDescriptorSize);
static_assert(kRadioListBufferSize == kRadioListCapacity * kRadioDescriptorSize);
static_assert(offsetof(RadioDescriptor, serial) == 4);
static_assert(offsetof(RadioDescriptor, device) == 13);
static_assert(offsetof(RadioDescriptor, lowestHz) == 22);
static_assert(offsetof(RadioDescriptor, highestHz) == 26);
static_assert(sizeof(EepromBlock) == kEepromBlockSize);
static_assert(offsetof(EepromBlock, agcUpper) == 240);
static_assert(offsetof(EepromBlock, agcKnee) == 242);
static_assert(offsetof(EepromBlock, agcLower) == 244);
static_assert(offsetof(EepromBlock, lowerGain) == 246);
static_assert(offsetof(EepromBlock, upperGain) == 252);

// The five level-calibration words of the EEPROM, widened to 32 bits (the unsigned ones with
// zeros, lowerGain with its sign). Taken only when plausible; otherwise the defaults apply.
struct LevelCalibration {
    int32_t agcUpper;
    int32_t agcKnee;
    int32_t agcLower;
    int32_t lowerGain;
    int32_t upperGain;
};

inline constexpr LevelCalibration kDefaultLevelCalibration{855, 757, 537, -850, 700};

constexpr bool LevelCalibrationPlausible(const EepromBlock& e) {
    return e.upperGain >= 600 && e.upperGain <= 850 && e.agcLower < e.agcKnee &&
           e.agcKnee < e.agcUpper && e.agcLower >= 300 && e.agcUpper <= 990 &&
           e.lowerGain >= -950 && e.lowerGain <= -700;
}

constexpr LevelCalibration LevelCalibrationOf(const EepromBlock& e) {
    if (!LevelCalibrationPlausible(e)) return kDefaultLevelCalibration;
    return {e.agcUpper, e.agcKnee, e.agcLower, e.lowerGain, e.upperGain};
}

// 32-bit frequency of the radio library and the plug-in: plain hertz up to kPlainFrequencyLimitHz,
// above it units of 10 Hz with bit 31 set.
using FrequencyWord = uint32_t;
inline constexpr int64_t kPlainFrequencyLimitHz = 2147000000;
inline constexpr FrequencyWord kFrequencyWordTensFlag = 0x80000000u;

constexpr FrequencyWord EncodeFrequencyWord(int64_t hz) {
    if (hz <= kPlainFrequencyLimitHz) return static_cast<FrequencyWord>(hz);
    return static_cast<FrequencyWord>(hz / 10) | kFrequencyWordTensFlag;
}

constexpr int64_t DecodeFrequencyWord(FrequencyWord word) {
    if (word & kFrequencyWordTensFlag)
        return static_cast<int64_t>(word & ~kFrequencyWordTensFlag) * 10;
    return word;
}

// The twelve entry points in binding order.
inline constexpr const char* kRadioApiEntryNames[12] = {"K7GetRadioList2", "GetFrequency",
                                                        "SetPower",        "CloseRadioDevice",
                                                        "SetFrequency",    "K7Open",
                                                        "K7GetInfo",       "K7GetInternalRSSI",
                                                        "K7GetEEP",        "GetRawSignalStrength",
                                                        "SetAGC",          "SetAtten"};

// Bits 16 to 31 of K7GetInternalRSSI's result.
constexpr uint16_t AgcWordOf(uint32_t internalRssi) {
    return static_cast<uint16_t>(internalRssi >> 16);
}

// ---------------------------------------------------------------------------------------------
// Demodulator plug-in

inline constexpr const char* kPluginFileName = "K727Demod.zpx";
inline constexpr int kPluginInitHostVersion = 256;
inline constexpr int kPluginIdentitySize = 64;
inline constexpr uint32_t kPluginMinimumVersion = 0x00010005; // 1.5: major high word, minor low
// The entry points; the last, zpxPluginDone, may be missing.
inline constexpr const char* kPluginEntryNames[4] = {"zpxPluginInit", "zpxPluginStart",
                                                     "zpxPluginNotify", "zpxPluginDone"};

// Codes the host sends with zpxPluginNotify.
inline constexpr int ZPX_NOTIFY_IDENTITY = 0x300;
inline constexpr int ZPX_CODE_0100 = 0x100;
inline constexpr int ZPX_CODE_0D05 = 0xD05;
inline constexpr int ZPX_MSG_MODE = 0x900; // also reported through the callback
inline constexpr int ZPX_NOTIFY_FREQUENCY = 0x800;
inline constexpr int ZPX_NOTIFY_BANDWIDTH = 0xD00;
inline constexpr int ZPX_NOTIFY_SHIFT = 0xD03;
inline constexpr int ZPX_NOTIFY_RADIO_INFO_CHANGED = 0x4005;
inline constexpr int ZPX_NOTIFY_RADIO_CLOSING = 0x4000;

// Codes the plug-in reports through the host callback.
inline constexpr int ZPX_MSG_LEVEL_DATA = 0x110B;
inline constexpr int ZPX_MSG_BANDWIDTH = 0x902;
inline constexpr int ZPX_MSG_SHIFT = 0xF00;
inline constexpr int ZPX_MSG_QUERY = 0x4002;
inline constexpr int ZPX_MSG_SET_RADIO_INFO = 0x4006;
inline constexpr int ZPX_CODE_4200 = 0x4200;

// Sub-codes of ZPX_MSG_QUERY.
inline constexpr int ZPX_QUERY_HOST = 0x100;
inline constexpr int ZPX_QUERY_IDENTITY = 0x300;
inline constexpr int ZPX_QUERY_0301 = 0x301;
inline constexpr int ZPX_QUERY_RADIO_INFO = 0x4005;

#pragma pack(push, 1)
struct PluginRadioRange {
    uint32_t lowestKHz;
    uint32_t highestKHz;
    uint32_t one;
};

struct PluginRadioMode {
    uint32_t modeId;
    uint32_t hundred;
    uint32_t zero8;
    uint32_t sampleRate; // 11025
    uint32_t one;
    uint32_t zero20;
    uint32_t zero24;
};

// The 720-byte receiver description handed to the plug-in. Address fields are 32 bits wide in
// every build; a 64-bit host keeps the block in the lowest 4 GB so that they hold real addresses.
// Words without a name of their own are reached by offset (RadioInfoWord, SetRadioInfoWord).
struct PluginRadioInfo {
    uint32_t size;             // 720
    uint32_t rangeTableOffset; // 400
    uint32_t rangeEntrySize;   // 12
    char maker[32];
    char device[32];
    char serial[16];
    char model[64];
    uint32_t words156[16];  // 156..219
    uint32_t rangeCount;    // 220
    uint32_t rangeTable;    // 224, address
    uint32_t modeCount;     // 228
    uint32_t modeEntrySize; // 232
    uint32_t modeTable;     // 236, address
    uint32_t words240[40];  // 240..399
    PluginRadioRange range; // 400
    PluginRadioMode modes[11];
};
#pragma pack(pop)

inline constexpr int kPluginRadioInfoSize = 720;
inline constexpr int kPluginRangeTableOffset = 400;
inline constexpr int kPluginModeTableOffset = 412;
inline constexpr int kPluginModeCount = 11;
inline constexpr uint32_t kPluginModeIds[kPluginModeCount] = {0, 1, 2, 4, 5, 8, 10, 11, 12, 13, 14};
// The thirteen address fields, re-based when the plug-in replaces the block.
inline constexpr size_t kPluginRadioInfoAddressOffsets[13] = {172, 184, 188, 196, 224, 236, 264,
                                                              308, 316, 324, 336, 360, 384};

static_assert(sizeof(PluginRadioInfo) == kPluginRadioInfoSize);
static_assert(offsetof(PluginRadioInfo, maker) == 12);
static_assert(offsetof(PluginRadioInfo, device) == 44);
static_assert(offsetof(PluginRadioInfo, serial) == 76);
static_assert(offsetof(PluginRadioInfo, model) == 92);
static_assert(offsetof(PluginRadioInfo, words156) == 156);
static_assert(offsetof(PluginRadioInfo, rangeCount) == 220);
static_assert(offsetof(PluginRadioInfo, rangeTable) == 224);
static_assert(offsetof(PluginRadioInfo, modeCount) == 228);
static_assert(offsetof(PluginRadioInfo, modeEntrySize) == 232);
static_assert(offsetof(PluginRadioInfo, modeTable) == 236);
static_assert(offsetof(PluginRadioInfo, words240) == 240);
static_assert(offsetof(PluginRadioInfo, range) == kPluginRangeTableOffset);
static_assert(offsetof(PluginRadioInfo, modes) == kPluginModeTableOffset);
static_assert(sizeof(PluginRadioMode) == 28 && sizeof(PluginRadioRange) == 12);

// The little-endian word at a byte offset of the block (offset a multiple of 4, below 720).
inline uint32_t RadioInfoWord(const PluginRadioInfo& info, size_t offset) {
    uint32_t word;
    std::memcpy(&word, reinterpret_cast<const char*>(&info) + offset, sizeof word);
    return word;
}
inline void SetRadioInfoWord(PluginRadioInfo& info, size_t offset, uint32_t value) {
    std::memcpy(reinterpret_cast<char*>(&info) + offset, &value, sizeof value);
}

#ifdef _WIN32
// Entry points of the radio API library; the handle comes from K7Open.
using K7GetRadioList2Fn = int(__stdcall*)(void* buffer, int bufferSize, int* entrySize);
using GetFrequencyFn = FrequencyWord(__stdcall*)(int handle);
using SetPowerFn = int(__stdcall*)(int handle, int on);
using CloseRadioDeviceFn = int(__stdcall*)(int handle);
using SetFrequencyFn = int(__stdcall*)(int handle, FrequencyWord frequency);
using K7OpenFn = int(__stdcall*)(const char* serial);
using K7GetInfoFn = int(__stdcall*)(int handle, RadioDescriptor* descriptor);
using K7GetInternalRSSIFn = uint32_t(__stdcall*)(int handle);
using K7GetEEPFn = int(__stdcall*)(int handle, void* buffer);
using GetRawSignalStrengthFn = int(__stdcall*)(int handle);
using SetAGCFn = int(__stdcall*)(int handle, int mode);
using SetAttenFn = int(__stdcall*)(int handle, int attenuation);

// p1 to p3 and the callback's result carry addresses: 32-bit in the 32-bit build,
// pointer-sized in the 64-bit build.
using ZpxParam = INT_PTR;
using ZpxHostCallback = ZpxParam(__stdcall*)(HWND window, int code, ZpxParam p1, ZpxParam p2,
                                             ZpxParam p3);
using ZpxPluginInitFn = int(__stdcall*)(int hostVersion, const char* hostText, char* identity,
                                        int identitySize);
using ZpxPluginStartFn = HWND(__stdcall*)(HWND host, PluginRadioInfo* radioInfo,
                                          ZpxHostCallback callback, int* startValue);
using ZpxPluginNotifyFn = int(__stdcall*)(HWND host, int code, ZpxParam p1, ZpxParam p2,
                                          ZpxParam p3);
using ZpxPluginDoneFn = int(__stdcall*)();
#endif
