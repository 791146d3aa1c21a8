#include "RadioInfoCheck.h"

#include "RadioInfoReplacement.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>

namespace standin {

namespace {

enum class Kind { Word, Text, Address };

struct Field {
    size_t offset;
    size_t width;
    std::string name;
    Kind kind;
    bool receiverOwn; // device, serial, range: depends on the receiver
};

constexpr const char* kMaker = "Quorvane Communications";
constexpr const char* kModel = "QV-K727";

// The fixed 32-bit words of the block by offset (every word not named here is 0).
const std::map<size_t, uint32_t>& FixedWords() {
    static const std::map<size_t, uint32_t> words = {{0, kPluginRadioInfoSize},
                                                     {4, kPluginRangeTableOffset},
                                                     {8, 12},
                                                     {156, 0x10000},
                                                     {164, 1},
                                                     {192, 0x16005},
                                                     {200, 1},
                                                     {208, 100},
                                                     {220, 1},
                                                     {228, kPluginModeCount},
                                                     {232, 28},
                                                     {240, 1},
                                                     {244, 1},
                                                     {248, 1},
                                                     {260, 15},
                                                     {272, 100},
                                                     {276, 31},
                                                     {280, 1},
                                                     {388, 0x380160}};
    return words;
}

std::string WordName(size_t offset) {
    static const std::map<size_t, std::string> names = {{0, "size"},
                                                        {4, "range table offset"},
                                                        {8, "range entry size"},
                                                        {220, "range count"},
                                                        {224, "range table"},
                                                        {228, "mode count"},
                                                        {232, "mode entry size"},
                                                        {236, "mode table"},
                                                        {400, "range lowest kHz"},
                                                        {404, "range highest kHz"},
                                                        {408, "range word 408"}};
    if (const auto it = names.find(offset); it != names.end()) return it->second;
    if (offset >= kPluginModeTableOffset) {
        static const char* const parts[] = {"id",      "word 4",  "word 8", "sample rate",
                                            "word 16", "word 20", "word 24"};
        const size_t relative = offset - kPluginModeTableOffset;
        return "mode " + std::to_string(relative / 28) + " " + parts[relative % 28 / 4];
    }
    const auto* end = std::end(kPluginRadioInfoAddressOffsets);
    if (std::find(std::begin(kPluginRadioInfoAddressOffsets), end, offset) != end)
        return "address " + std::to_string(offset);
    return "word " + std::to_string(offset);
}

bool IsAddress(size_t offset) {
    const auto* end = std::end(kPluginRadioInfoAddressOffsets);
    return std::find(std::begin(kPluginRadioInfoAddressOffsets), end, offset) != end;
}

// Every field of the 720 bytes, in order.
const std::vector<Field>& Fields() {
    static const std::vector<Field> fields = [] {
        std::vector<Field> f;
        for (size_t offset = 0; offset < 12; offset += 4)
            f.push_back({offset, 4, WordName(offset), Kind::Word, false});
        f.push_back({12, 32, "maker", Kind::Text, false});
        f.push_back({44, 32, "device", Kind::Text, true});
        f.push_back({76, 16, "serial", Kind::Text, true});
        f.push_back({92, 64, "model", Kind::Text, false});
        for (size_t offset = 156; offset < kPluginRadioInfoSize; offset += 4)
            f.push_back({offset, 4, WordName(offset),
                         IsAddress(offset) ? Kind::Address : Kind::Word,
                         offset == 400 || offset == 404});
        return f;
    }();
    return fields;
}

size_t AddressIndex(size_t offset) {
    return size_t(std::find(std::begin(kPluginRadioInfoAddressOffsets),
                            std::end(kPluginRadioInfoAddressOffsets), offset) -
                  std::begin(kPluginRadioInfoAddressOffsets));
}

uint32_t WordAt(const uint8_t* bytes, size_t offset) {
    uint32_t word;
    std::memcpy(&word, bytes + offset, sizeof word);
    return word;
}

void PutWord(uint8_t* bytes, size_t offset, uint32_t word) {
    std::memcpy(bytes + offset, &word, sizeof word);
}

// strncpy: at most the field's width, the rest zero.
void PutText(uint8_t* bytes, size_t offset, size_t width, const char* text) {
    std::memcpy(bytes + offset, text, strnlen(text, width));
}

// Quoted, trailing NULs left out, other bytes outside printable ASCII as \xNN.
std::string TextOf(const uint8_t* bytes, size_t width) {
    size_t length = width;
    while (length > 0 && bytes[length - 1] == 0)
        --length;
    std::string text = "\"";
    for (size_t i = 0; i < length; ++i) {
        if (bytes[i] >= 0x20 && bytes[i] < 0x7F && bytes[i] != '"' && bytes[i] != '\\') {
            text += char(bytes[i]);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", bytes[i]);
            text += escaped;
        }
    }
    return text + "\"";
}

std::string WordText(uint64_t word, Kind kind) {
    char text[32];
    if (kind == Kind::Address)
        std::snprintf(text, sizeof text, "0x%08llX", static_cast<unsigned long long>(word));
    else
        std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(word));
    return text;
}

} // namespace

RadioInfoExpectation HostBuiltRadioInfo(const RadioDescriptor* receiver, uint64_t base) {
    RadioInfoExpectation e;
    e.knowsReceiver = receiver != nullptr;
    uint8_t* b = e.bytes.data();
    for (const auto& [offset, word] : FixedWords())
        PutWord(b, offset, word);
    PutText(b, 12, 32, kMaker);
    PutText(b, 92, 64, kModel);
    if (receiver) {
        PutText(b, 44, 32, receiver->device);
        PutText(b, 76, 16, receiver->serial);
        PutWord(b, 400, receiver->lowestHz / 1000);
        PutWord(b, 404, receiver->highestHz / 1000);
    }
    PutWord(b, 408, 1);
    for (int i = 0; i < kPluginModeCount; ++i) {
        const uint32_t mode[7] = {kPluginModeIds[i], 100, 0, 11025, 1, 0, 0};
        std::memcpy(b + kPluginModeTableOffset + 28 * size_t(i), mode, sizeof mode);
    }
    e.addresses[AddressIndex(224)] = base + kPluginRangeTableOffset;
    e.addresses[AddressIndex(236)] = base + kPluginModeTableOffset;
    return e;
}

RadioInfoExpectation RebasedCopy(const uint8_t* sent, size_t size, uint64_t sentBase,
                                 uint64_t copyBase) {
    RadioInfoExpectation e;
    std::memcpy(e.bytes.data(), sent, std::min(size, e.bytes.size()));
    for (size_t i = 0; i < e.addresses.size(); ++i) {
        const size_t offset = kPluginRadioInfoAddressOffsets[i];
        if (offset + 4 > size) continue;
        e.addresses[i] =
            RebasedRadioInfoAddress(WordAt(sent, offset), sentBase, size, uint32_t(copyBase));
    }
    return e;
}

std::vector<std::string> RadioInfoMismatches(const uint8_t* actual, size_t size,
                                             const RadioInfoExpectation& expected) {
    std::vector<std::string> mismatches;
    for (const Field& f : Fields()) {
        if (f.offset + f.width > size || (f.receiverOwn && !expected.knowsReceiver)) continue;
        const uint8_t* want = expected.bytes.data() + f.offset;
        const uint8_t* have = actual + f.offset;
        if (f.kind == Kind::Text) {
            if (std::memcmp(have, want, f.width) != 0)
                mismatches.push_back(f.name + ": " + TextOf(have, f.width) + ", expected " +
                                     TextOf(want, f.width));
            continue;
        }
        const uint64_t wanted =
            f.kind == Kind::Address ? expected.addresses[AddressIndex(f.offset)] : WordAt(want, 0);
        const uint32_t found = WordAt(have, 0);
        if (found != wanted)
            mismatches.push_back(f.name + ": " + WordText(found, f.kind) + ", expected " +
                                 WordText(wanted, f.kind));
    }
    return mismatches;
}

} // namespace standin
