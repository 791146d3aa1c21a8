/*
 * Reads the library's RadioDescriptor records into device-list rows. Helpers read the fixed-width
 * text fields, pick the bus type and give the demonstration device's serial text.
 */
#include "RadioList.h"

#include <algorithm>
#include <cctype>
#include <cstring>

std::string FieldText(const char* field, size_t width) {
    const void* nul = std::memchr(field, 0, width);
    // Without a NUL the field's full width is taken, so an unterminated field is never read past
    // its end.
    return std::string(field, nul ? static_cast<const char*>(nul) - field : width);
}

std::string BusTypeOf(const std::string& deviceText) {
    std::string upper = deviceText;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper.find("USB") != std::string::npos ? "USB" : "PCI";
}

std::vector<TRadioInfo> ParseRadioList(const void* buffer, size_t bufferSize, int count,
                                       int entrySize) {
    std::vector<TRadioInfo> rows;
    if (entrySize != kRadioDescriptorSize || count <= 0) return rows;
    // The record count is the smallest of count, the whole records in the buffer and the list's
    // capacity: 10 claimed in a 3.5-record buffer give 3.
    const size_t fits = std::min<size_t>(bufferSize / kRadioDescriptorSize, kRadioListCapacity);
    const size_t records = std::min<size_t>(static_cast<size_t>(count), fits);
    const char* bytes = static_cast<const char*>(buffer);
    for (size_t i = 0; i < records; ++i) {
        RadioDescriptor d;
        // Copied into a local, so a record at any byte offset in the buffer can be read.
        std::memcpy(&d, bytes + i * kRadioDescriptorSize, sizeof d);
        TRadioInfo row;
        row.Model = "QV-K727";
        row.BusType = BusTypeOf(FieldText(d.device, sizeof d.device));
        row.Serial = FieldText(d.serial, sizeof d.serial);
        rows.push_back(std::move(row));
    }
    return rows;
}

bool DescribesListedReceiver(const RadioDescriptor& d, const std::string& listedSerial) {
    return d.lowestHz < d.highestHz && FieldText(d.serial, sizeof d.serial) == listedSerial;
}

std::string SerialDisplayText(const std::string& serial) {
    return serial.empty() ? "**DEMO**" : serial;
}
