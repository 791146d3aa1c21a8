#pragma once
// The callbacks the demodulator stand-in sends to its host on demand (steering keys plugin.send
// and plugin.send_at_start): a list of calls separated by ';', for example
//     query 0x300 identity-case; radio-info outside size 400; other-window mode 4; code 0x4200
//     radio-info claim 4294967295

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace standin {

// Which window the call passes: the one zpxPluginStart returned, none, or a window of the
// plug-in's that the host never saw.
enum class CallWindow { Plugin, Null, Other };

// The text of a query: none (length and text 0), the identity exactly, in the other letter case,
// with its NUL counted as one more byte, with one more character, or a null text of the
// identity's length.
enum class QueryText { None, Identity, OtherCase, WithNul, Longer, Null };

struct HostCall {
    enum class Kind { Plain, Query, RadioInfo };
    Kind kind = Kind::Plain;
    CallWindow window = CallWindow::Plugin;
    int code = 0;
    uint32_t p1 = 0, p2 = 0, p3 = 0; // Plain: as given; Query: p1 the sub-code
    QueryText text = QueryText::None;
    // RadioInfo: the plug-in's own block; one address field pointing outside it; a null block;
    // the size given with it (0 to 1 MB: below 720 a shorter block, above it a longer one).
    bool outside = false;
    bool nullBlock = false;
    uint32_t size = 720;
    // RadioInfo: the size the call states instead (p2 and word 0), larger than the block may be.
    std::optional<uint32_t> claimed;
};

// Throws BadValue naming the call that is wrong.
std::vector<HostCall> ParseHostCalls(const std::string& script);

} // namespace standin
