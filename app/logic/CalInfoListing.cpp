/*
 * Builds the table-information rows by asking a TCalInfoSource, whose callbacks may be TableModes
 * and TableFrequencies over levelcore's two-call entry points (size first, then fill).
 * ListCalibration walks ReceiverModels in order, then each receiver's modes, then each mode's
 * frequencies. It leaves the receiver and mode texts empty on their repeated rows.
 */
#include "CalInfoListing.h"

#include "ReceiverModels.h"

std::vector<TCalInfoRow> ListCalibration(const TCalInfoSource& source) {
    std::vector<TCalInfoRow> rows;
    for (const char* receiver : ReceiverModels) {
        std::string receiverText = receiver; // on the receiver's first row only
        for (int32_t mode : source.Modes(receiver)) {
            const std::vector<int64_t> frequencies = source.Frequencies(receiver, mode);
            rows.push_back({receiverText, source.ModeText(mode),
                            frequencies.empty() ? "" : source.FrequencyText(frequencies[0])});
            // Cleared after the receiver's first mode row, so its later modes leave the receiver
            // column empty.
            receiverText.clear();
            for (size_t t = 1; t < frequencies.size(); ++t)
                rows.push_back({"", "", source.FrequencyText(frequencies[t])});
        }
    }
    return rows;
}

std::vector<int32_t> TableModes(GetModesProc getModes, CALHandle handle, const char* receiver) {
    const int32_t bytes = getModes(handle, receiver, nullptr, 0);
    if (bytes <= 0) return {};
    // A byte count that is not a whole number of ids is cut down: 10 bytes give 2 modes.
    std::vector<int32_t> modes(uint32_t(bytes) / sizeof(int32_t));
    getModes(handle, receiver, modes.data(), uint32_t(modes.size() * sizeof(int32_t)));
    return modes;
}

std::vector<int64_t> TableFrequencies(GetFrequenciesProc getFrequencies, CALHandle handle,
                                      const char* receiver, int32_t mode, int32_t* sizeResult) {
    const int32_t bytes = getFrequencies(handle, receiver, mode, nullptr, 0);
    // Written before the size check, so the caller also sees 0 and error codes.
    if (sizeResult) *sizeResult = bytes;
    if (bytes <= 0) return {};
    std::vector<int64_t> frequencies(uint32_t(bytes) / sizeof(int64_t));
    getFrequencies(handle, receiver, mode, frequencies.data(),
                   uint32_t(frequencies.size() * sizeof(int64_t)));
    return frequencies;
}
