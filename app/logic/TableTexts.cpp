/*
 * Formats frequencies, mode names and levels for display, and fits the window caption to a label
 * by trimming the file name from its left.
 */
#include "TableTexts.h"

#include "Exceptions.h"
#include "NumberText.h"
#include "SysUtils.h"

std::string FormatFrequency(int64_t hz) {
    double v = static_cast<double>(hz);
    for (const char* unit : {"Hz", "kHz", "MHz"}) {
        // 1799 stays in Hz; 1800 becomes 1.8 kHz; 14000000 passes through 14000 kHz and ends as 14
        // MHz.
        if (v < 1800) return FloatToStr(v) + " " + unit;
        v *= 0.001;
    }
    return FloatToStr(v) + " GHz";
}

std::string ModeName(int32_t mode) {
    struct Row {
        int32_t id;
        const char* text;
    };
    // Rows are in display order, not id order; the lookup is a linear search.
    static const Row rows[] = {{-1, "Default mode"},
                               {0, "CW - Continuous Wave"},
                               {4, "LSB - Lower Side Band"},
                               {5, "USB - Upper Side Band"},
                               {1, "AM - Amplitude Modulation"},
                               {2, "FMN - Freq. Modulation,Narrow"},
                               {6, "FMM - Freq. Modulation,Medium"},
                               {3, "FMW - Freq. Modulation,Wide"},
                               {7, "FM6 - Freq. Mod. (6kHz BW)"}};
    for (const Row& row : rows)
        if (row.id == mode) return row.text;
    throw Exception("Unknown mode");
}

std::string LevelText(double dbm) {
    return Format("%.01f", {dbm});
}

std::string BuildCaption(const std::string& title, const std::string& fileName,
                         const std::function<int(const std::string&)>& textWidth, int labelWidth) {
    std::string caption = title + " [" + fileName + "]";
    // Each pass drops one more leading character of the name and measures the caption again. Once
    // every character is gone the loop stops at "title [...]" even if that is still too wide.
    for (size_t dropped = 1; textWidth(caption) >= labelWidth && dropped <= fileName.size();
         ++dropped)
        caption = title + " [..." + fileName.substr(dropped) + "]";
    return caption;
}
