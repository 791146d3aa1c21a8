#include "Steering.h"

#include "CallLog.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <windows.h>

namespace standin {

EepromBlock EepromWith(uint16_t agcUpper, uint16_t agcKnee, uint16_t agcLower, int16_t lowerGain,
                       uint16_t upperGain) {
    EepromBlock block{};
    block.agcUpper = agcUpper;
    block.agcKnee = agcKnee;
    block.agcLower = agcLower;
    block.lowerGain = lowerGain;
    block.upperGain = upperGain;
    return block;
}

ReceiverSettings DefaultReceiver(int index) {
    if (index == 0) return {"", "K727DEMO", 100000, 30000000, EepromWith(860, 760, 540, -845, 705)};
    char serial[16];
    std::snprintf(serial, sizeof serial, "K7A%05d", 1233 + index);
    return {serial, "K727USB", 150000, 30000000, EepromWith(850, 748, 530, -860, 712)};
}

namespace {

struct Line {
    int number;
    std::string key;
    std::string value;
};

std::string Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return std::string(s.substr(first, s.find_last_not_of(" \t\r") - first + 1));
}

std::vector<std::string> SplitList(const std::string& value, char separator) {
    std::vector<std::string> items;
    if (value.empty()) return items;
    std::string item;
    std::istringstream in(value);
    while (std::getline(in, item, separator))
        items.push_back(Trim(item));
    return items;
}

// Thrown with the reason only; the parser adds line and key.
struct BadValue {
    std::string reason;
};

int64_t WholeNumber(const std::string& text, int64_t low, int64_t high) {
    int64_t value = 0;
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const char* begin = text.data() + (hex ? 2 : 0);
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(begin, end, value, hex ? 16 : 10);
    if (text.empty() || ec != std::errc() || ptr != end)
        throw BadValue{"'" + text + "' is not a whole number"};
    if (value < low || value > high)
        throw BadValue{"'" + text + "' is outside " + std::to_string(low) + ".." +
                       std::to_string(high)};
    return value;
}

double RealNumber(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0') throw BadValue{"'" + text + "' is not a number"};
    return value;
}

// A level: a number that is neither infinite nor NaN.
double Level(const std::string& text) {
    const double value = RealNumber(text);
    if (!std::isfinite(value)) throw BadValue{"'" + text + "' is not a finite number"};
    return value;
}

bool Flag(const std::string& text) {
    return WholeNumber(text, 0, 1) == 1;
}

std::string ShortText(const std::string& text, size_t limit) {
    if (text.size() > limit)
        throw BadValue{"'" + text + "' is longer than " + std::to_string(limit) + " characters"};
    return text;
}

void ApplyFailures(const std::string& value, Steering& s) {
    for (const std::string& name : SplitList(value, ',')) {
        if (name == "K7Open")
            s.failOpen = true;
        else if (name == "K7GetEEP")
            s.failEeprom = true;
        else if (name == "zpxPluginInit")
            s.failPluginInit = true;
        else
            throw BadValue{"'" + name + "' is not one of K7Open, K7GetEEP, zpxPluginInit"};
    }
}

EepromBlock EepromWords(const std::string& value) {
    const std::vector<std::string> words = SplitList(value, ',');
    if (words.size() != 5)
        throw BadValue{"expected five words agcUpper, agcKnee, agcLower, lowerGain, upperGain"};
    return EepromWith(
        uint16_t(WholeNumber(words[0], 0, 65535)), uint16_t(WholeNumber(words[1], 0, 65535)),
        uint16_t(WholeNumber(words[2], 0, 65535)), int16_t(WholeNumber(words[3], -32768, 32767)),
        uint16_t(WholeNumber(words[4], 0, 65535)));
}

void ApplyRange(const std::string& value, ReceiverSettings& r) {
    const auto dash = value.find('-');
    if (dash == std::string::npos) throw BadValue{"expected lowest-highest in Hz"};
    r.lowestHz = uint32_t(WholeNumber(Trim(value.substr(0, dash)), 0, 0xFFFFFFFF));
    r.highestHz = uint32_t(WholeNumber(Trim(value.substr(dash + 1)), 0, 0xFFFFFFFF));
}

std::vector<float> Samples(const std::string& value) {
    std::vector<float> samples;
    for (const std::string& item : SplitList(value, ','))
        samples.push_back(static_cast<float>(RealNumber(item)));
    return samples;
}

void ApplyReceiverKey(const std::string& key, const std::string& value, Steering& s) {
    // receiver.<index>.<field>
    const auto dot = key.find('.', 9);
    if (dot == std::string::npos) throw BadValue{"expected receiver.<index>.<field>"};
    const std::string index = key.substr(9, dot - 9);
    const auto number = size_t(WholeNumber(index, 0, 1000));
    if (number >= s.receivers.size())
        throw BadValue{"there is no receiver " + index +
                       " (receivers = " + std::to_string(s.receivers.size()) + ")"};
    ReceiverSettings& r = s.receivers[number];
    const std::string field = key.substr(dot + 1);
    if (field == "serial")
        r.serial = ShortText(value, sizeof RadioDescriptor::serial - 1);
    else if (field == "device")
        r.device = ShortText(value, sizeof RadioDescriptor::device - 1);
    else if (field == "range")
        ApplyRange(value, r);
    else if (field == "eeprom")
        r.eeprom = EepromWords(value);
    else
        throw BadValue{"unknown field; use serial, device, range or eeprom"};
}

void ApplyKey(const std::string& key, const std::string& value, Steering& s) {
    if (key == "receivers") {
        const auto count = size_t(WholeNumber(value, 0, 1000));
        s.receivers.clear();
        for (size_t i = 0; i < count; ++i)
            s.receivers.push_back(DefaultReceiver(int(i)));
    } else if (key.rfind("receiver.", 0) == 0)
        ApplyReceiverKey(key, value, s);
    else if (key == "list.entry_size")
        s.listEntrySize = int(WholeNumber(value, 1, 12544));
    else if (key == "fail")
        ApplyFailures(value, s);
    else if (key == "agc_word")
        s.agcWord = uint16_t(WholeNumber(value, 0, 65535));
    else if (key == "frequency_readback")
        s.frequencyReadback = FrequencyWord(WholeNumber(value, 0, 0xFFFFFFFF));
    else if (key == "generator.level")
        s.generatorDbm = Level(value);
    else if (key == "generator.on")
        s.generatorOn = Flag(value);
    else if (key == "spectrum.span")
        s.spectrumSpan = uint32_t(WholeNumber(value, 0, 0xFFFFFFFF));
    else if (key == "spectrum.values")
        s.spectrumValues = Samples(value);
    else if (key == "plugin.identity")
        s.pluginIdentity = ShortText(value, 63);
    else
        throw BadValue{"unknown key"};
}

} // namespace

std::optional<std::string> ParseSteering(std::string_view text, Steering& out) {
    std::vector<Line> lines;
    std::istringstream in{std::string(text)};
    std::string raw;
    for (int number = 1; std::getline(in, raw); ++number) {
        const std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        const auto equals = line.find('=');
        if (equals == std::string::npos)
            return "line " + std::to_string(number) + ", key '" + line + "': expected key = value";
        lines.push_back({number, Trim(line.substr(0, equals)), Trim(line.substr(equals + 1))});
    }
    // The receiver count first, so that receiver.<index> keys may come before it.
    std::stable_partition(lines.begin(), lines.end(),
                          [](const Line& l) { return l.key == "receivers"; });
    for (const Line& l : lines) {
        try {
            ApplyKey(l.key, l.value, out);
        } catch (const BadValue& bad) {
            return "line " + std::to_string(l.number) + ", key '" + l.key + "': " + bad.reason;
        }
    }
    return std::nullopt;
}

namespace {

std::string VariableValue(const char* name) {
    char value[2048];
    const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    return length > 0 && length < sizeof value ? std::string(value, length) : std::string();
}

// What identifies one version of the file: its name, time and size.
std::string FileStamp(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (path.empty() || !GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return path;
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "|%lx%08lx|%lx%08lx", data.ftLastWriteTime.dwHighDateTime,
                  data.ftLastWriteTime.dwLowDateTime, data.nFileSizeHigh, data.nFileSizeLow);
    return path + stamp;
}

void ReportError(const std::string& error) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::fflush(stderr);
    LogCall("%s", error.c_str());
}

} // namespace

const Steering& SteeringSource::Current() {
    const std::string path = VariableValue(kSteeringVariable);
    std::string stamp = FileStamp(path);
    if (stamp == stamp_) return steering_;
    stamp_ = std::move(stamp);
    ++generation_;
    steering_ = Steering{};
    error_.clear();
    if (path.empty()) return steering_;

    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    std::optional<std::string> error;
    if (!file.is_open())
        error = "the file cannot be read";
    else {
        text << file.rdbuf();
        Steering parsed;
        error = ParseSteering(text.str(), parsed);
        if (!error) steering_ = std::move(parsed);
    }
    if (error) {
        error_ = "steering file '" + path + "' (" + kSteeringVariable + "): " + *error;
        ReportError(error_);
    }
    return steering_;
}

} // namespace standin
