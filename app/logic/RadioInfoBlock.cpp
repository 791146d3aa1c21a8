/*
 * Builds the 720-byte PluginRadioInfo the plug-in reads: zeroed, then fixed words, the receiver's
 * texts, one frequency range and the mode table. The range and mode table addresses are made from
 * where the block lies. A replacement block from the plug-in is checked with
 * RadioInfoReplacementAcceptable. Once it is copied, RebaseRadioInfo moves its internal addresses.
 */
#include "RadioInfoBlock.h"

#include "RadioList.h"

#include <cstring>

namespace {

// Copies like strncpy: at most the field's width, the rest zero (the block is zeroed already).
void CopyText(char* field, size_t width, const std::string& text) {
    // A text as long as the field leaves no terminating zero; shorter texts rely on the zeroed
    // block.
    std::memcpy(field, text.data(), text.size() < width ? text.size() : width);
}

} // namespace

void FillPluginRadioInfo(PluginRadioInfo& info, const RadioDescriptor& d, uint32_t blockAddress) {
    // CopyText and every word not set below rely on this zeroing.
    std::memset(&info, 0, sizeof info);
    info.size = kPluginRadioInfoSize;
    info.rangeTableOffset = kPluginRangeTableOffset;
    info.rangeEntrySize = sizeof(PluginRadioRange);
    CopyText(info.maker, sizeof info.maker, "Quorvane Communications");
    CopyText(info.device, sizeof info.device, FieldText(d.device, sizeof d.device));
    CopyText(info.serial, sizeof info.serial, FieldText(d.serial, sizeof d.serial));
    CopyText(info.model, sizeof info.model, "QV-K727");
    SetRadioInfoWord(info, 156, 0x10000);
    SetRadioInfoWord(info, 164, 1);
    SetRadioInfoWord(info, 192, 0x16005);
    SetRadioInfoWord(info, 200, 1);
    SetRadioInfoWord(info, 208, 100);
    info.rangeCount = 1;
    info.rangeTable = blockAddress + kPluginRangeTableOffset;
    info.modeCount = kPluginModeCount;
    info.modeEntrySize = sizeof(PluginRadioMode);
    // The mode table follows the range entries: with one range it starts sizeof(PluginRadioRange)
    // bytes after the range table.
    info.modeTable = info.rangeTable + info.rangeCount * sizeof(PluginRadioRange);
    SetRadioInfoWord(info, 240, 1);
    SetRadioInfoWord(info, 244, 1);
    SetRadioInfoWord(info, 248, 1);
    SetRadioInfoWord(info, 260, 15);
    SetRadioInfoWord(info, 272, 100);
    SetRadioInfoWord(info, 276, 31);
    SetRadioInfoWord(info, 280, 1);
    SetRadioInfoWord(info, 388, 0x380160);
    // Frequencies are given in kHz, truncated: 9999 Hz gives 9.
    info.range = {d.lowestHz / 1000, d.highestHz / 1000, 1};
    for (int i = 0; i < kPluginModeCount; ++i)
        info.modes[i] = {kPluginModeIds[i], 100, 0, 11025, 1, 0, 0};
}

bool RadioInfoReplacementAcceptable(const void* block, intptr_t size) {
    return block && RadioInfoReplacementSizeTaken(size);
}

void RebaseRadioInfo(unsigned char* copy, size_t size, uint64_t oldBase, uint32_t newBase) {
    for (size_t offset : kPluginRadioInfoAddressOffsets) {
        // A replacement may be shorter than the full block; address fields that would run past its
        // end are not touched.
        if (offset + sizeof(uint32_t) > size) continue;
        uint32_t field;
        std::memcpy(&field, copy + offset, sizeof field);
        field = RebasedRadioInfoAddress(field, oldBase, size, newBase);
        std::memcpy(copy + offset, &field, sizeof field);
    }
}
