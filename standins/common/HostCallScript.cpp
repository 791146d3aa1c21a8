/*
 * Turns the steering text of host callbacks into HostCall records. ParseHostCalls splits the
 * script at ';' and ParseCall splits each item at whitespace. An item may start with a window
 * word; its verb then picks the kind and code: query, radio-info, mode, bandwidth, shift, or a raw
 * code with up to three parameters. Numbers are read through WholeNumber within fixed ranges. An
 * unknown word or a wrong word count throws BadValue, and the message carries kCallForms so the
 * accepted forms show with the error.
 */
#include "HostCallScript.h"

#include "K727MakerApi.h"
#include "SteeringValues.h"

#include <sstream>

namespace standin {

namespace {

// The largest block size, 1 MB, that a radio-info call may give with "size".
constexpr int64_t kMaxRadioInfoSize = 1 << 20;

constexpr const char* kCallForms =
    "expected [other-window|null-window] query <sub-code> [identity|identity-case|identity-nul|"
    "identity-longer|null], radio-info [outside] [null] [size <bytes>] [claim <bytes>], mode <n>, "
    "bandwidth <n>, shift <n> or code <code> [p1 [p2 [p3]]]";

// Accepts both signed and unsigned 32-bit values; a negative one keeps its two's-complement bits,
// so "-1" becomes 0xFFFFFFFF.
uint32_t Word(const std::string& text) {
    return uint32_t(WholeNumber(text, INT32_MIN, UINT32_MAX));
}

QueryText TextOf(const std::string& word) {
    if (word == "identity") return QueryText::Identity;
    if (word == "identity-case") return QueryText::OtherCase;
    if (word == "identity-nul") return QueryText::WithNul;
    if (word == "identity-longer") return QueryText::Longer;
    if (word == "null") return QueryText::Null;
    throw BadValue{"'" + word + "' is no query text; " + kCallForms};
}

// The words may come in any order and may repeat; a later size or claim replaces an earlier one. A
// trailing "size" or "claim" with no number after it falls through to the throw.
void ReadRadioInfo(const std::vector<std::string>& words, size_t at, HostCall& call) {
    call.kind = HostCall::Kind::RadioInfo;
    call.code = ZPX_MSG_SET_RADIO_INFO;
    for (; at < words.size(); ++at) {
        if (words[at] == "outside")
            call.outside = true;
        else if (words[at] == "null")
            call.nullBlock = true;
        else if (words[at] == "size" && at + 1 < words.size())
            call.size = uint32_t(WholeNumber(words[++at], 0, kMaxRadioInfoSize));
        else if (words[at] == "claim" && at + 1 < words.size())
            call.claimed = uint32_t(WholeNumber(words[++at], 0, UINT32_MAX));
        else
            throw BadValue{"'" + words[at] + "' does not belong to radio-info; " + kCallForms};
    }
}

HostCall ParseCall(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        words.push_back(word);
    HostCall call;
    size_t at = 0;
    // The window words are checked in this order. "other-window null-window" leaves Null set,
    // while "null-window other-window" takes the second word as the verb and throws.
    if (at < words.size() && words[at] == "other-window") call.window = CallWindow::Other, ++at;
    if (at < words.size() && words[at] == "null-window") call.window = CallWindow::Null, ++at;
    // An item that holds only a window word has no verb.
    if (at == words.size()) throw BadValue{"'" + text + "': " + kCallForms};
    const std::string& verb = words[at++];
    const size_t rest = words.size() - at;
    // A query takes its sub-code and, optionally, a text word; without a text word, text stays
    // None.
    if (verb == "query" && (rest == 1 || rest == 2)) {
        call.kind = HostCall::Kind::Query;
        call.code = ZPX_MSG_QUERY;
        call.p1 = Word(words[at]);
        if (rest == 2) call.text = TextOf(words[at + 1]);
    } else if (verb == "radio-info") {
        ReadRadioInfo(words, at, call);
    } else if ((verb == "mode" || verb == "bandwidth" || verb == "shift") && rest == 1) {
        call.code = verb == "mode"        ? ZPX_MSG_MODE
                    : verb == "bandwidth" ? ZPX_MSG_BANDWIDTH
                                          : ZPX_MSG_SHIFT;
        call.p1 = Word(words[at]);
    } else if (verb == "code" && rest >= 1 && rest <= 4) {
        call.code = int(Word(words[at]));
        uint32_t* params[] = {&call.p1, &call.p2, &call.p3};
        for (size_t i = 1; i < rest; ++i)
            *params[i - 1] = Word(words[at + i]);
    } else {
        throw BadValue{"'" + text + "': " + kCallForms};
    }
    return call;
}

} // namespace

std::vector<HostCall> ParseHostCalls(const std::string& script) {
    std::vector<HostCall> calls;
    // Empty items, such as those from ";;" or a trailing ';', are skipped rather than rejected.
    for (const std::string& item : SplitList(script, ';'))
        if (!item.empty()) calls.push_back(ParseCall(item));
    return calls;
}

} // namespace standin
