// levelbench's answer to each call the demodulator plug-in can make through its host callback:
// every code, query sub-code and identity variant, calls from a window that is not the plug-in's
// or with none, calls while zpxPluginStart runs, a Start that returns no window, and replacement
// descriptions of every size that matters. levelbench runs as its own process; the plug-in
// stand-in makes the calls (plugin.send_at_start, plugin.send) and logs each with the answer it
// got and every call and notice that ran inside it.
#include "Fixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace e2e;

// Exactly 64 characters: it fills the host's identity buffer without a NUL.
#define IDENTITY_64 "K727Demod 2.0 (simulated receiver) with a 64-character identity."
#define IDENTITY_64_OTHER_CASE "k727dEMOD 2.0 (SIMULATED RECEIVER) WITH A 64-CHARACTER IDENTITY."

// One start of levelbench, with the steering its calls need besides the calls themselves.
struct LevelbenchRun {
    const char* name;
    const char* steering;
};

void PrintTo(const LevelbenchRun& run, std::ostream* out) {
    *out << run.name;
}

const LevelbenchRun kRuns[] = {
    {"panel", "plugin.identity = " IDENTITY_64 "\n"},
    {"start_returns_no_window", "plugin.window = null\n"},
    // The plug-in answers each notice of a replacement with the same replacement again.
    {"replacement_notices_answered", "plugin.answer_radio_info = 1000000\n"},
};

// When the plug-in makes the call: inside zpxPluginStart (where it passes no window), or from its
// panel's first tick after the open.
enum class When { InStart, AfterOpen };

struct CallbackCase {
    const char* run;
    When when;
    const char* call;   // as the stand-in takes it (standins/README.md)
    const char* logged; // as it logs it
    const char* answer; // levelbench's answer; "{block}" is the host's description as last seen
    // Every line logged while the call ran, in order ('*' stands for any text): the notices
    // levelbench sent and the plug-in's calls inside them. None: levelbench did nothing more.
    std::vector<std::string> inside;
};

// A notice of a replacement of `size` bytes, the plug-in's read-back of the host's copy and its
// check of every field.
std::vector<std::string> Replaced(const std::string& size) {
    return {"zpxPluginNotify(0x4005, 0, " + size + ", block 0x*)",
            "callback(0x4002, 0x4005, 0, null)", "callback(0x4002, 0x4005, 0, null) returned 0x*",
            "radio info copy check: 0 mismatches"};
}

const CallbackCase kCases[] = {
    // Inside zpxPluginStart the plug-in has no window yet: calls with none are served.
    {"panel", When::InStart, "query 0x4005", "callback(0x4002, 0x4005, 0, null)", "{block}", {}},
    {"panel",
     When::InStart,
     "query 0x300 identity",
     "callback(0x4002, 0x300, 64, \"" IDENTITY_64 "\")",
     "1",
     {}},
    {"panel", When::InStart, "code 0x4200", "callback(0x4200, 0, 0, 0)", "2147483648", {}},
    {"panel",
     When::InStart,
     "mode 4",
     "callback(0x900, 4, 0, 0)",
     "0",
     {"zpxPluginNotify(0x900, 4, 0, 0)", "callback(0x900, 4, 0, 0)",
      "callback(0x900, 4, 0, 0) returned 0", "callback(0x902, 2400, 0, 0)",
      "zpxPluginNotify(0xD00, 2400, 0, 0)", "callback(0x902, 2400, 0, 0) returned 0",
      "callback(0xF00, 0, 0, 0)", "zpxPluginNotify(0xD03, 0, 0, 0)",
      "callback(0xF00, 0, 0, 0) returned 0"}},
    {"panel",
     When::InStart,
     "other-window query 0x100",
     "callback(0x4002, 0x100, 0, null)",
     "0",
     {}},

    // Queries from the plug-in's window.
    {"panel", When::AfterOpen, "query 0x100", "callback(0x4002, 0x100, 0, null)", "1", {}},
    {"panel",
     When::AfterOpen,
     "query 0x300 identity",
     "callback(0x4002, 0x300, 64, \"" IDENTITY_64 "\")",
     "1",
     {}},
    {"panel",
     When::AfterOpen,
     "query 0x300 identity-case",
     "callback(0x4002, 0x300, 64, \"" IDENTITY_64_OTHER_CASE "\")",
     "0",
     {}},
    {"panel",
     When::AfterOpen,
     "query 0x300 identity-nul",
     "callback(0x4002, 0x300, 65, \"" IDENTITY_64 "\\0\")",
     "0",
     {}},
    {"panel",
     When::AfterOpen,
     "query 0x300 identity-longer",
     "callback(0x4002, 0x300, 65, \"" IDENTITY_64 "X\")",
     "0",
     {}},
    {"panel", When::AfterOpen, "query 0x300 null", "callback(0x4002, 0x300, 64, null)", "0", {}},
    {"panel", When::AfterOpen, "query 0x300", "callback(0x4002, 0x300, 0, null)", "0", {}},
    {"panel", When::AfterOpen, "query 0x301", "callback(0x4002, 0x301, 0, null)", "0", {}},
    {"panel",
     When::AfterOpen,
     "query 0x301 identity",
     "callback(0x4002, 0x301, 64, \"" IDENTITY_64 "\")",
     "0",
     {}},
    {"panel", When::AfterOpen, "query 0x4005", "callback(0x4002, 0x4005, 0, null)", "{block}", {}},
    {"panel",
     When::AfterOpen,
     "query 0x7777 identity",
     "callback(0x4002, 0x7777, 64, \"" IDENTITY_64 "\")",
     "0",
     {}},
    {"panel", When::AfterOpen, "query 0", "callback(0x4002, 0x0, 0, null)", "0", {}},
    {"panel", When::AfterOpen, "query -1", "callback(0x4002, 0xFFFFFFFF, 0, null)", "0", {}},

    // 0x4200, spectrum blocks without samples, and codes the host does not know (among them the
    // codes of its own notices).
    {"panel", When::AfterOpen, "code 0x4200", "callback(0x4200, 0, 0, 0)", "2147483648", {}},
    {"panel", When::AfterOpen, "code 0x4200 1 2 3", "callback(0x4200, 1, 2, 3)", "2147483648", {}},
    {"panel",
     When::AfterOpen,
     "code 0x110B 12000 2048 0",
     "callback(0x110B, 12000, 2048, 0)",
     "0",
     {}},
    {"panel", When::AfterOpen, "code 0x110B 12000 0 0", "callback(0x110B, 12000, 0, 0)", "0", {}},
    {"panel",
     When::AfterOpen,
     "code 0x1234 5 -6 0xFFFFFFFF",
     "callback(0x1234, 5, -6, -1)",
     "0",
     {}},
    {"panel", When::AfterOpen, "code 0", "callback(0x0, 0, 0, 0)", "0", {}},
    {"panel", When::AfterOpen, "code -1 1", "callback(0xFFFFFFFF, 1, 0, 0)", "0", {}},
    {"panel", When::AfterOpen, "code 0x300 1 2 3", "callback(0x300, 1, 2, 3)", "0", {}},
    {"panel", When::AfterOpen, "code 0x4005 0 720 0", "callback(0x4005, 0, 720, 0)", "0", {}},
    {"panel", When::AfterOpen, "code 0x4000", "callback(0x4000, 0, 0, 0)", "0", {}},

    // Reports: a new mode is echoed (and the plug-in reports its bandwidth and shift, each
    // echoed), the current mode is not; bandwidth and shift are always echoed.
    {"panel",
     When::AfterOpen,
     "mode 8",
     "callback(0x900, 8, 0, 0)",
     "0",
     {"zpxPluginNotify(0x900, 8, 0, 0)", "callback(0x900, 8, 0, 0)",
      "callback(0x900, 8, 0, 0) returned 0", "callback(0x902, 4800, 0, 0)",
      "zpxPluginNotify(0xD00, 4800, 0, 0)", "callback(0x902, 4800, 0, 0) returned 0",
      "callback(0xF00, 0, 0, 0)", "zpxPluginNotify(0xD03, 0, 0, 0)",
      "callback(0xF00, 0, 0, 0) returned 0"}},
    {"panel", When::AfterOpen, "mode 8", "callback(0x900, 8, 0, 0)", "0", {}},
    {"panel",
     When::AfterOpen,
     "bandwidth 1800",
     "callback(0x902, 1800, 0, 0)",
     "0",
     {"zpxPluginNotify(0xD00, 1800, 0, 0)"}},
    {"panel",
     When::AfterOpen,
     "shift -250",
     "callback(0xF00, -250, 0, 0)",
     "0",
     {"zpxPluginNotify(0xD03, -250, 0, 0)"}},

    // From a window that is not the plug-in's, or with none: 0, and nothing taken (the mode
    // stays 8, so a report of 8 is still not echoed; the description stays).
    {"panel",
     When::AfterOpen,
     "other-window query 0x100",
     "callback(0x4002, 0x100, 0, null)",
     "0",
     {}},
    {"panel",
     When::AfterOpen,
     "other-window query 0x300 identity",
     "callback(0x4002, 0x300, 64, \"" IDENTITY_64 "\")",
     "0",
     {}},
    {"panel",
     When::AfterOpen,
     "other-window query 0x4005",
     "callback(0x4002, 0x4005, 0, null)",
     "null",
     {}},
    {"panel", When::AfterOpen, "other-window code 0x4200", "callback(0x4200, 0, 0, 0)", "0", {}},
    {"panel", When::AfterOpen, "other-window mode 11", "callback(0x900, 11, 0, 0)", "0", {}},
    {"panel", When::AfterOpen, "other-window bandwidth 500", "callback(0x902, 500, 0, 0)", "0", {}},
    {"panel",
     When::AfterOpen,
     "other-window radio-info",
     "callback(0x4006, 0, 720, block 0x*)",
     "0",
     {}},
    {"panel",
     When::AfterOpen,
     "null-window query 0x100",
     "callback(0x4002, 0x100, 0, null)",
     "0",
     {}},
    {"panel", When::AfterOpen, "null-window code 0x4200", "callback(0x4200, 0, 0, 0)", "0", {}},
    {"panel", When::AfterOpen, "null-window mode 12", "callback(0x900, 12, 0, 0)", "0", {}},
    {"panel", When::AfterOpen, "mode 8", "callback(0x900, 8, 0, 0)", "0", {}},
    {"panel", When::AfterOpen, "query 0x4005", "callback(0x4002, 0x4005, 0, null)", "{block}", {}},

    // Replacement descriptions: every size from 388 bytes (all thirteen address fields) is
    // copied whole, the addresses into the block moved to the copy, one outside it kept; a
    // shorter block, a null one and one that cannot be allocated below 4 GB are refused and the
    // description kept.
    {"panel", When::AfterOpen, "radio-info", "callback(0x4006, 0, 720, block 0x*)", "0",
     Replaced("720")},
    {"panel",
     When::AfterOpen,
     "radio-info size 387",
     "callback(0x4006, 0, 387, block 0x*)",
     "0",
     {}},
    {"panel", When::AfterOpen, "query 0x4005", "callback(0x4002, 0x4005, 0, null)", "{block}", {}},
    {"panel", When::AfterOpen, "radio-info size 388", "callback(0x4006, 0, 388, block 0x*)", "0",
     Replaced("388")},
    {"panel", When::AfterOpen, "radio-info outside size 400", "callback(0x4006, 0, 400, block 0x*)",
     "0", Replaced("400")},
    {"panel", When::AfterOpen, "radio-info size 719", "callback(0x4006, 0, 719, block 0x*)", "0",
     Replaced("719")},
    {"panel", When::AfterOpen, "radio-info outside", "callback(0x4006, 0, 720, block 0x*)", "0",
     Replaced("720")},
    {"panel", When::AfterOpen, "radio-info size 1048576", "callback(0x4006, 0, 1048576, block 0x*)",
     "0", Replaced("1048576")},
    {"panel",
     When::AfterOpen,
     "radio-info claim 4294967295",
     "callback(0x4006, 0, 4294967295, block 0x*)",
     "0",
     {}},
    {"panel", When::AfterOpen, "query 0x4005", "callback(0x4002, 0x4005, 0, null)", "{block}", {}},
    {"panel", When::AfterOpen, "radio-info null", "callback(0x4006, 0, 720, block null)", "0", {}},
    {"panel", When::AfterOpen, "query 0x4005", "callback(0x4002, 0x4005, 0, null)", "{block}", {}},

    // Start returned no window: the plug-in's calls pass none and are served.
    {"start_returns_no_window",
     When::AfterOpen,
     "query 0x100",
     "callback(0x4002, 0x100, 0, null)",
     "1",
     {}},
    {"start_returns_no_window",
     When::AfterOpen,
     "query 0x4005",
     "callback(0x4002, 0x4005, 0, null)",
     "{block}",
     {}},
    {"start_returns_no_window",
     When::AfterOpen,
     "code 0x4200",
     "callback(0x4200, 0, 0, 0)",
     "2147483648",
     {}},
    {"start_returns_no_window",
     When::AfterOpen,
     "bandwidth 1800",
     "callback(0x902, 1800, 0, 0)",
     "0",
     {"zpxPluginNotify(0xD00, 1800, 0, 0)"}},
    {"start_returns_no_window",
     When::AfterOpen,
     "other-window query 0x100",
     "callback(0x4002, 0x100, 0, null)",
     "0",
     {}},

    // A replacement made while the notice of the last one runs is taken without a further
    // notice: the exchange ends after one nested round, and the plug-in finds the nested copy.
    {"replacement_notices_answered",
     When::AfterOpen,
     "radio-info",
     "callback(0x4006, 0, 720, block 0x*)",
     "0",
     {"zpxPluginNotify(0x4005, 0, 720, block 0x*)", "callback(0x4006, 0, 720, block 0x*)",
      "callback(0x4006, 0, 720, block 0x*) returned 0", "callback(0x4002, 0x4005, 0, null)",
      "callback(0x4002, 0x4005, 0, null) returned 0x*", "radio info copy check: 0 mismatches"}},
    {"replacement_notices_answered",
     When::AfterOpen,
     "query 0x4005",
     "callback(0x4002, 0x4005, 0, null)",
     "{block}",
     {}},
};

// `line` matches `pattern`, where each '*' stands for any text.
bool Matches(const std::string& line, const std::string& pattern) {
    const size_t star = pattern.find('*');
    if (star == std::string::npos) return line == pattern;
    if (line.compare(0, star, pattern, 0, star) != 0) return false;
    const std::string rest = pattern.substr(star + 1);
    for (size_t at = star; at <= line.size(); ++at)
        if (Matches(line.substr(at), rest)) return true;
    return false;
}

// The text after `marker` in `line`, up to the next ',' or ')' (an address as logged).
std::string FieldAfter(const std::string& line, const std::string& marker) {
    const size_t at = line.find(marker);
    if (at == std::string::npos) return "";
    const size_t from = at + marker.size();
    return line.substr(from, line.find_first_of(",)", from) - from);
}

// The plug-in's read-back of the host's description (query 0x4005), as logged.
const std::string kReadBack = "callback(0x4002, 0x4005, 0, null)";

bool IsCallLine(const std::string& line) {
    return line.rfind("callback(", 0) == 0 && line.find(") returned ") == std::string::npos;
}
bool IsReturnLine(const std::string& line) {
    return line.rfind("callback(", 0) == 0 && line.find(") returned ") != std::string::npos;
}

// The line of the return of the call logged at `call`: the calls made inside it return first.
int ReturnOf(const std::vector<std::string>& log, int call) {
    int depth = 0;
    for (int i = call; i < int(log.size()); ++i) {
        depth += IsCallLine(log[i]) ? 1 : IsReturnLine(log[i]) ? -1 : 0;
        if (depth == 0) return i;
    }
    return -1;
}

std::string Joined(When when, const LevelbenchRun& run) {
    std::string calls;
    for (const CallbackCase& c : kCases)
        if (c.run == std::string(run.name) && c.when == when)
            calls += (calls.empty() ? "" : "; ") + std::string(c.call);
    return calls;
}

std::string Excerpt(const std::vector<std::string>& log, int from, int to) {
    std::string text;
    for (int i = std::max(from, 0); i < std::min(to, int(log.size())); ++i)
        text += "  " + log[i] + "\n";
    return text;
}

// Checks the call of `c` found first at or after line `at`: every line logged while it ran and
// its answer. `hostBlock` follows the host's description as the plug-in reads it. Returns the
// line after the call's return, or -1 when the call is missing or never returned.
int ExpectAnswered(const std::vector<std::string>& log, int at, const CallbackCase& c,
                   std::string& hostBlock) {
    const std::string what = std::string(c.call) + (c.when == When::InStart ? " (in Start)" : "");
    int call = at;
    while (call < int(log.size()) && !(IsCallLine(log[call]) && Matches(log[call], c.logged)))
        ++call;
    const int end = call < int(log.size()) ? ReturnOf(log, call) : -1;
    if (end < 0) {
        ADD_FAILURE() << what << ": not logged, or no return, after\n"
                      << Excerpt(log, at - 3, at + 20);
        return -1;
    }
    bool same = end - call - 1 == int(c.inside.size());
    for (size_t k = 0; same && k < c.inside.size(); ++k)
        same = Matches(log[call + 1 + k], c.inside[k]);
    EXPECT_TRUE(same) << what << ": inside the call\n" << Excerpt(log, call, end + 1);
    for (int i = call + 1; i < end; ++i)
        if (const std::string read = FieldAfter(log[i], kReadBack + " returned ");
            !read.empty() && read != "null")
            hostBlock = read;
    const std::string answer = c.answer == std::string("{block}") ? hostBlock : c.answer;
    EXPECT_TRUE(Matches(log[end], std::string(c.logged) + " returned " + answer))
        << what << ": " << log[end] << ", expected the answer " << answer;
    return end + 1;
}

class PluginCallbackTest : public ::testing::TestWithParam<LevelbenchRun> {};

TEST_P(PluginCallbackTest, EachCallIsAnsweredAsTheInterfaceSays) {
    const LevelbenchRun& run = GetParam();
    std::string steering = run.steering;
    if (const std::string calls = Joined(When::InStart, run); !calls.empty())
        steering += "plugin.send_at_start = " + calls + "\n";
    steering += "plugin.send = " + Joined(When::AfterOpen, run) + "\n";
    Session session(std::string("callbacks-") + run.name, steering);
    const Running demo = StartWithDemoDevice(session);
    ASSERT_TRUE(demo.form) << "the open did not finish";
    // The calls go out on the panel's first tick after the open, before its spectrum block.
    const std::string block = "callback(0x110B, 12000, 2048, samples) returned 0";
    ASSERT_TRUE(WaitUntil([&] { return CountLines(session.Log(), block) >= 2; }))
        << "levelbench stopped serving the plug-in";

    const std::vector<std::string> log = session.Log();
    int at = FindLine(log, "zpxPluginStart(host, block, callback, 0), host window ");
    ASSERT_GE(at, 0);
    std::string hostBlock = FieldAfter(log[at], ", block "); // the one Start was given
    for (const CallbackCase& c : kCases)
        if (c.run == std::string(run.name) && at >= 0) at = ExpectAnswered(log, at, c, hostBlock);
    // levelbench goes on serving the plug-in and closes normally.
    const int blocks = CountLines(session.Log(), block);
    EXPECT_TRUE(WaitUntil([&] { return CountLines(session.Log(), block) > blocks; }));
    EXPECT_EQ(demo.Exit(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Runs, PluginCallbackTest, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
