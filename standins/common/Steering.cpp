/*
 * Parses the steering text into a Steering and serves the latest result through SteeringSource.
 * ParseSteering splits the text into trimmed key = value lines and moves any receivers line to the
 * front. It then hands each line to ApplyKey, which dispatches by key to small readers built on
 * the SteeringValues helpers. A reader throws BadValue, and ParseSteering turns it into an error
 * naming the line and key. SteeringSource::Current stamps the named file with its write time and
 * size, reloads only when that stamp changes, and shares each load as an immutable snapshot.
 */
#include "Steering.h"

#include "CallLog.h"
#include "SteeringValues.h"

#include <algorithm>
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
    // The block is value-initialised, so every byte besides the five calibration words is 0.
    EepromBlock block{};
    block.agcUpper = agcUpper;
    block.agcKnee = agcKnee;
    block.agcLower = agcLower;
    block.lowerGain = lowerGain;
    block.upperGain = upperGain;
    return block;
}

ReceiverSettings DefaultReceiver(int index) {
    // Index 0 has an empty serial; index 1 gets K7A01234, index 2 gets K7A01235, and so on.
    if (index == 0) return {"", "K727DEMO", 100000, 30000000, EepromWith(860, 760, 540, -845, 705)};
    char serial[16];
    // %05d pads to five digits; for any index up to the 1000 receivers ApplyKey allows, the text
    // fits the 16-byte buffer.
    std::snprintf(serial, sizeof serial, "K7A%05d", 1233 + index);
    return {serial, "K727USB", 150000, 30000000, EepromWith(850, 748, 530, -860, 712)};
}

namespace {

struct Line {
    int number;
    std::string key;
    std::string value;
};

// A level: a number that is neither infinite nor NaN.
double Level(const std::string& text) {
    // strtod also parses texts such as inf and nan, which RealNumber passes through; the
    // finiteness check refuses them here.
    const double value = RealNumber(text);
    if (!std::isfinite(value)) throw BadValue{"'" + text + "' is not a finite number"};
    return value;
}

bool Flag(const std::string& text) {
    // Only 0 or 1 is accepted; any other text throws from WholeNumber.
    return WholeNumber(text, 0, 1) == 1;
}

std::string ShortText(const std::string& text, size_t limit) {
    // limit counts characters only; callers pass a record field's size minus one, so a NUL still
    // fits.
    if (text.size() > limit)
        throw BadValue{"'" + text + "' is longer than " + std::to_string(limit) + " characters"};
    return text;
}

void ApplyFailures(const std::string& value, Steering& s) {
    // Failure flags only accumulate: a later fail line never clears flags an earlier one set, and
    // an empty value changes nothing.
    for (const std::string& name : SplitList(value, ',')) {
        if (name == "K7Open")
            s.failOpen = true;
        else if (name == "K7GetEEP")
            s.failEeprom = true;
        else if (name == "K7GetInfo")
            s.failInfo = true;
        else if (name == "zpxPluginInit")
            s.failPluginInit = true;
        else
            throw BadValue{"'" + name +
                           "' is not one of K7Open, K7GetEEP, K7GetInfo, zpxPluginInit"};
    }
}

EepromBlock EepromWords(const std::string& value) {
    const std::vector<std::string> words = SplitList(value, ',');
    // Exactly five words are required, in EepromWith's order; only lowerGain may be negative.
    if (words.size() != 5)
        throw BadValue{"expected five words agcUpper, agcKnee, agcLower, lowerGain, upperGain"};
    return EepromWith(
        uint16_t(WholeNumber(words[0], 0, 65535)), uint16_t(WholeNumber(words[1], 0, 65535)),
        uint16_t(WholeNumber(words[2], 0, 65535)), int16_t(WholeNumber(words[3], -32768, 32767)),
        uint16_t(WholeNumber(words[4], 0, 65535)));
}

void ApplyRange(const std::string& value, ReceiverSettings& r) {
    // The value splits at the first '-', and each side is trimmed and checked against
    // 0..4294967295.
    const auto dash = value.find('-');
    if (dash == std::string::npos) throw BadValue{"expected lowest-highest in Hz"};
    r.lowestHz = uint32_t(WholeNumber(Trim(value.substr(0, dash)), 0, 0xFFFFFFFF));
    r.highestHz = uint32_t(WholeNumber(Trim(value.substr(dash + 1)), 0, 0xFFFFFFFF));
}

std::vector<float> Samples(const std::string& value) {
    std::vector<float> samples;
    // Any number of samples is accepted, including none for an empty value; each is parsed as a
    // real and narrowed to float.
    for (const std::string& item : SplitList(value, ','))
        samples.push_back(static_cast<float>(RealNumber(item)));
    return samples;
}

StartWindow StartWindowOf(const std::string& value) {
    if (value == "panel") return StartWindow::Panel;
    if (value == "null") return StartWindow::Null;
    if (value == "not-a-window") return StartWindow::NotAWindow;
    if (value == "host") return StartWindow::Host;
    if (value == "host-child") return StartWindow::HostChild;
    if (value == "desktop") return StartWindow::Desktop;
    throw BadValue{"'" + value +
                   "' is not one of panel, null, not-a-window, host, host-child, desktop"};
}

// The calls of the message_box key, a notice's code written as the log writes it (0x and upper
// case hex).
std::vector<std::string> MessageBoxCalls(const std::string& value) {
    std::vector<std::string> calls;
    for (const std::string& call : SplitList(value, ',')) {
        const auto space = call.find(' ');
        const std::string name = call.substr(0, space);
        // A notice needs its code after a space, and the code is reprinted in the log's form, so
        // 'zpxPluginNotify 2048' and 'zpxPluginNotify 0x800' both become 'zpxPluginNotify 0x800'.
        if (name == "zpxPluginNotify" && space != std::string::npos) {
            char text[32];
            std::snprintf(text, sizeof text, "zpxPluginNotify 0x%llX",
                          static_cast<unsigned long long>(
                              WholeNumber(Trim(call.substr(space)), 0, 0xFFFFFFFF)));
            calls.push_back(text);
        } else if (space == std::string::npos &&
                   (name == "K7Open" || name == "zpxPluginInit" || name == "zpxPluginStart")) {
            // The other three calls must stand alone; a trailing argument makes the item fall
            // through to the error.
            calls.push_back(name);
        } else {
            throw BadValue{"'" + call +
                           "' is not one of K7Open, zpxPluginInit, zpxPluginStart, "
                           "zpxPluginNotify <code>"};
        }
    }
    return calls;
}

std::optional<uint32_t> GeneratorFrequency(const std::string& value) {
    // 'tuned' leaves the generator following the receiver's tuning; any number fixes its frequency
    // instead.
    if (value == "tuned") return std::nullopt;
    return uint32_t(WholeNumber(value, 0, UINT32_MAX));
}

void ApplyReceiverKey(const std::string& key, const std::string& value, Steering& s) {
    // receiver.<index>.<field>
    const auto dot = key.find('.', 9);
    if (dot == std::string::npos) throw BadValue{"expected receiver.<index>.<field>"};
    const std::string index = key.substr(9, dot - 9);
    const auto number = size_t(WholeNumber(index, 0, 1000));
    // The index must name a receiver that already exists, which is why ParseSteering applies the
    // receivers key first.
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

// Each key replaces its field, so a repeated key takes its last value, except fail, whose flags
// add up. A receivers line rebuilds the list from the defaults, discarding earlier per-receiver
// edits; 0 leaves the list empty.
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
        s.pluginIdentity = ShortText(value, kPluginIdentitySize);
    else if (key == "plugin.window")
        s.startWindow = StartWindowOf(value);
    else if (key == "plugin.send")
        s.sendOnce = ParseHostCalls(value);
    else if (key == "plugin.send_at_start")
        s.sendAtStart = ParseHostCalls(value);
    else if (key == "plugin.answer_echoes")
        s.answerEchoes = int(WholeNumber(value, 0, 1000000));
    else if (key == "plugin.answer_radio_info")
        s.answerRadioInfo = int(WholeNumber(value, 0, 1000000));
    else if (key == "open.result")
        s.openResult = int32_t(WholeNumber(value, INT32_MIN, INT32_MAX));
    else if (key == "info.result")
        s.infoResult = int32_t(WholeNumber(value, INT32_MIN, INT32_MAX));
    else if (key == "info.fill")
        s.infoFills = Flag(value);
    else if (key == "generator.frequency")
        s.generatorHz = GeneratorFrequency(value);
    else if (key == "message_box")
        s.messageBoxIn = MessageBoxCalls(value);
    else
        throw BadValue{"unknown key"};
}

} // namespace

std::optional<std::string> ParseSteering(std::string_view text, Steering& out) {
    std::vector<Line> lines;
    std::istringstream in{std::string(text)};
    std::string raw;
    // Blank and comment lines are counted too, so an error names the line as numbered in the file.
    for (int number = 1; std::getline(in, raw); ++number) {
        const std::string line = Trim(raw);
        // Only a leading '#' after trimming starts a comment; a '#' later in a line belongs to the
        // value.
        if (line.empty() || line[0] == '#') continue;
        const auto equals = line.find('=');
        if (equals == std::string::npos)
            return "line " + std::to_string(number) + ", key '" + line + "': expected key = value";
        // The key ends at the first '='; any later '=' belongs to the value.
        lines.push_back({number, Trim(line.substr(0, equals)), Trim(line.substr(equals + 1))});
    }
    // The receiver count first, so that receiver.<index> keys may come before it.
    std::stable_partition(lines.begin(), lines.end(),
                          [](const Line& l) { return l.key == "receivers"; });
    // The first bad value stops parsing and leaves out partly applied, which is why Current parses
    // into a scratch Steering.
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
    // An unset variable returns 0, and a value too long for the buffer returns the needed size;
    // both yield an empty path, so defaults apply.
    const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    return length > 0 && length < sizeof value ? std::string(value, length) : std::string();
}

// What identifies one version of the file: its name, time and size.
std::string FileStamp(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    // Without attributes, the bare path serves as the stamp, so a file that appears later changes
    // the stamp and forces a load.
    if (path.empty() || !GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return path;
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "|%lx%08lx|%lx%08lx", data.ftLastWriteTime.dwHighDateTime,
                  data.ftLastWriteTime.dwLowDateTime, data.nFileSizeHigh, data.nFileSizeLow);
    return path + stamp;
}

// A file that another process is just moving into place can be missing or locked for a moment:
// tried again for up to two seconds before it counts as unreadable. The limit is a time, not a
// number of tries, so that a loaded machine, where each pause lasts longer, gets the same chance.
void OpenWhileReplaced(const std::string& path, std::ifstream& file) {
    const ULONGLONG deadline = GetTickCount64() + 2000;
    for (;;) {
        file.open(path, std::ios::binary);
        if (file.is_open() || GetTickCount64() >= deadline) return;
        // A failed open sets failbit; clearing it lets the next attempt be judged on its own.
        file.clear();
        Sleep(2);
    }
}

void ReportError(const std::string& error) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::fflush(stderr);
    // The message is passed as an argument to "%s", so a '%' in the path or reason is not read as
    // a format directive.
    LogCall("%s", error.c_str());
}

} // namespace

SteeringSnapshot SteeringSource::Current() {
    // Variable and stamp are read before taking the lock, so the file-system query does not hold
    // the mutex.
    const std::string path = VariableValue(kSteeringVariable);
    std::string stamp = FileStamp(path);
    const std::lock_guard<std::mutex> lock(mutex_);
    // While the variable and the stamp are unchanged, every caller shares the same snapshot and
    // generation.
    if (steering_ && stamp == stamp_) return steering_;
    // The stamp is stored even if the load below fails, so a broken file is reported once and not
    // reread until it changes.
    stamp_ = std::move(stamp);
    auto loaded = std::make_shared<Steering>();
    // Every load, a failed one included, gets the next generation number, which the demodulator
    // compares to notice a new file.
    loaded->generation = ++generation_;
    if (!path.empty()) {
        std::ifstream file;
        OpenWhileReplaced(path, file);
        std::stringstream text;
        std::optional<std::string> error;
        if (!file.is_open())
            error = "the file cannot be read";
        else {
            text << file.rdbuf();
            Steering parsed;
            error = ParseSteering(text.str(), parsed);
            // Only a clean parse replaces the defaults; after a failure, *loaded keeps the
            // defaults and gains the error.
            if (!error) *loaded = std::move(parsed);
            // Moving parsed in overwrote the generation with parsed's 0, so it is set again.
            loaded->generation = generation_;
        }
        if (error) {
            loaded->error = "steering file '" + path + "' (" + kSteeringVariable + "): " + *error;
            ReportError(loaded->error);
        }
    }
    // Older snapshots stay valid for whoever still holds them; only the source's own reference
    // moves to the new load.
    steering_ = std::move(loaded);
    return steering_;
}

} // namespace standin
