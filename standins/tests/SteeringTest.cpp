// The steering file's keys and its errors, which must name the line and the key.

#include "Steering.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>

using standin::CallWindow;
using standin::HostCall;
using standin::ParseSteering;
using standin::QueryText;
using standin::StartWindow;
using standin::Steering;

namespace {

TEST(Steering, EveryKeyTakesEffect) {
    Steering s;
    // A receiver key may come before the count: receiver 2 exists only once receivers = 3 is set,
    // which comes later, and the key is still kept. Spaces around the range dash and around commas
    // are allowed, and the trailing carriage return is stripped from the identity.
    const auto error = ParseSteering("# a comment\n"
                                     "receiver.2.serial = K7B00001\n" // before the count
                                     "receivers = 3\n"
                                     "receiver.0.device = PCI-D\n"
                                     "receiver.1.range = 9000 - 32000000\n"
                                     "receiver.1.eeprom = 855,757,537,-850,700\n"
                                     "list.entry_size = 190\n"
                                     "fail = K7Open, K7GetEEP,zpxPluginInit\n"
                                     "agc_word = 0x03E8\n"
                                     "frequency_readback = 0x80000001\n"
                                     "generator.level = -107.5\n"
                                     "generator.on = 0\n"
                                     "spectrum.span = 100\n"
                                     "spectrum.values = 1e-6, 0.5\n"
                                     "plugin.identity = Other demodulator\r\n",
                                     s);
    ASSERT_FALSE(error) << *error;
    ASSERT_EQ(s.receivers.size(), 3u);
    EXPECT_EQ(s.receivers[2].serial, "K7B00001");
    EXPECT_EQ(s.receivers[0].serial, "");
    EXPECT_EQ(s.receivers[0].device, "PCI-D");
    EXPECT_EQ(s.receivers[1].lowestHz, 9000u);
    EXPECT_EQ(s.receivers[1].highestHz, 32000000u);
    EXPECT_EQ(int(s.receivers[1].eeprom.lowerGain), -850);
    EXPECT_EQ(s.listEntrySize, 190);
    // One fail line can name several calls, each setting its own flag.
    EXPECT_TRUE(s.failOpen && s.failEeprom && s.failPluginInit);
    // The hex value 0x03E8 is read as 1000.
    EXPECT_EQ(s.agcWord, 1000);
    EXPECT_EQ(s.frequencyReadback, 0x80000001u);
    EXPECT_DOUBLE_EQ(s.generatorDbm, -107.5);
    EXPECT_FALSE(s.generatorOn);
    EXPECT_EQ(s.spectrumSpan, 100u);
    EXPECT_EQ(s.spectrumValues, (std::vector<float>{1e-6f, 0.5f}));
    EXPECT_EQ(s.pluginIdentity, "Other demodulator");
}

TEST(Steering, PluginAndFailureKeysTakeEffect) {
    Steering s;
    const auto error =
        ParseSteering("fail = K7GetInfo\n"
                      "open.result = -7\n"
                      "info.result = -3\n"
                      "info.fill = 0\n"
                      "generator.frequency = 7100000\n"
                      "plugin.identity = "
                      "0123456789012345678901234567890123456789012345678901234567890123\n"
                      "plugin.window = not-a-window\n"
                      "plugin.send = query 0x300 identity-case; code 0x4200\n"
                      "plugin.send_at_start = null-window mode 4\n"
                      "plugin.answer_echoes = 5\n"
                      "plugin.answer_radio_info = 6\n",
                      s);
    ASSERT_FALSE(error) << *error;
    EXPECT_TRUE(s.failInfo);
    EXPECT_FALSE(s.failOpen);
    EXPECT_EQ(s.openResult, -7);
    EXPECT_EQ(s.infoResult, -3);
    EXPECT_FALSE(s.infoFills);
    EXPECT_EQ(s.generatorHz, 7100000u);
    // Exactly 64 characters are accepted; the malformed cases refuse 65.
    EXPECT_EQ(s.pluginIdentity.size(), 64u);
    EXPECT_EQ(s.startWindow, StartWindow::NotAWindow);
    // The script is split at ';' into two calls.
    ASSERT_EQ(s.sendOnce.size(), 2u);
    EXPECT_EQ(s.sendAtStart.size(), 1u);
    EXPECT_EQ(s.answerEchoes, 5);
    EXPECT_EQ(s.answerRadioInfo, 6);

    Steering tuned;
    // A later `tuned` replaces the earlier frequency and leaves the generator without a fixed
    // frequency.
    ASSERT_FALSE(ParseSteering("generator.frequency = 1000\ngenerator.frequency = tuned\n", tuned));
    EXPECT_FALSE(tuned.generatorHz.has_value());
}

TEST(Steering, MessageBoxCallsAndStartWindowsTakeEffect) {
    Steering s;
    const auto error = ParseSteering(
        "message_box = K7Open, zpxPluginStart,zpxPluginNotify 3328, zpxPluginNotify 0x4000\n"
        "plugin.window = host-child\n",
        s);
    ASSERT_FALSE(error) << *error;
    // A decimal code is kept in hex form: 3328 becomes 0xD00.
    EXPECT_EQ(s.messageBoxIn,
              (std::vector<std::string>{"K7Open", "zpxPluginStart", "zpxPluginNotify 0xD00",
                                        "zpxPluginNotify 0x4000"}));
    EXPECT_EQ(s.startWindow, StartWindow::HostChild);
    for (const auto& [text, window] :
         {std::pair{"host", StartWindow::Host}, std::pair{"desktop", StartWindow::Desktop}}) {
        Steering w;
        ASSERT_FALSE(ParseSteering(std::string("plugin.window = ") + text + "\n", w));
        EXPECT_EQ(w.startWindow, window) << text;
    }
    const std::string expected = "is not one of K7Open, zpxPluginInit, zpxPluginStart, "
                                 "zpxPluginNotify <code>";
    // Refused: a name outside the list, a code after zpxPluginStart, and zpxPluginNotify without a
    // code.
    for (const char* bad : {"message_box = K7Close\n", "message_box = zpxPluginStart 1\n",
                            "message_box = zpxPluginNotify\n"}) {
        Steering b;
        const auto refused = ParseSteering(bad, b);
        ASSERT_TRUE(refused) << bad;
        EXPECT_NE(refused->find(expected), std::string::npos) << *refused;
    }
    Steering b;
    // A code must fit 32 bits; 0x1FFFFFFFF does not.
    EXPECT_EQ(ParseSteering("message_box = zpxPluginNotify 0x1FFFFFFFF\n", b),
              "line 1, key 'message_box': '0x1FFFFFFFF' is outside 0..4294967295");
}

TEST(HostCallScript, EachFormBecomesItsCall) {
    struct Case {
        const char* text;
        HostCall::Kind kind;
        CallWindow window;
        int code;
        uint32_t p1, p2, p3;
        QueryText query;
        bool outside, nullBlock;
        uint32_t size;
    };
    using K = HostCall::Kind;
    // The keyword fixes the code: query 0x4002, radio-info 0x4006, mode 0x900, bandwidth 0x902,
    // shift 0xF00, and code takes it verbatim. The window is the plugin's unless other-window or
    // null-window precedes. Size defaults to 720, and a negative shift is kept as its 32-bit two's
    // complement.
    const Case cases[] = {
        {"query 0x100", K::Query, CallWindow::Plugin, 0x4002, 0x100, 0, 0, QueryText::None, false,
         false, 720},
        {"query 0x300 identity", K::Query, CallWindow::Plugin, 0x4002, 0x300, 0, 0,
         QueryText::Identity, false, false, 720},
        {"query 0x300 identity-case", K::Query, CallWindow::Plugin, 0x4002, 0x300, 0, 0,
         QueryText::OtherCase, false, false, 720},
        {"query 0x300 identity-nul", K::Query, CallWindow::Plugin, 0x4002, 0x300, 0, 0,
         QueryText::WithNul, false, false, 720},
        {"query 0x300 identity-longer", K::Query, CallWindow::Plugin, 0x4002, 0x300, 0, 0,
         QueryText::Longer, false, false, 720},
        {"query 0x300 null", K::Query, CallWindow::Plugin, 0x4002, 0x300, 0, 0, QueryText::Null,
         false, false, 720},
        {"radio-info", K::RadioInfo, CallWindow::Plugin, 0x4006, 0, 0, 0, QueryText::None, false,
         false, 720},
        {"radio-info outside size 400", K::RadioInfo, CallWindow::Plugin, 0x4006, 0, 0, 0,
         QueryText::None, true, false, 400},
        {"radio-info null", K::RadioInfo, CallWindow::Plugin, 0x4006, 0, 0, 0, QueryText::None,
         false, true, 720},
        {"other-window mode 4", K::Plain, CallWindow::Other, 0x900, 4, 0, 0, QueryText::None, false,
         false, 720},
        {"null-window bandwidth 0", K::Plain, CallWindow::Null, 0x902, 0, 0, 0, QueryText::None,
         false, false, 720},
        {"shift -250", K::Plain, CallWindow::Plugin, 0xF00, uint32_t(-250), 0, 0, QueryText::None,
         false, false, 720},
        {"code 0x110B 12000 2048 0", K::Plain, CallWindow::Plugin, 0x110B, 12000, 2048, 0,
         QueryText::None, false, false, 720},
        {"code 0x1234", K::Plain, CallWindow::Plugin, 0x1234, 0, 0, 0, QueryText::None, false,
         false, 720},
    };
    for (const Case& c : cases) {
        const std::vector<HostCall> calls = standin::ParseHostCalls(c.text);
        ASSERT_EQ(calls.size(), 1u) << c.text;
        const HostCall& call = calls[0];
        EXPECT_EQ(call.kind, c.kind) << c.text;
        EXPECT_EQ(call.window, c.window) << c.text;
        EXPECT_EQ(call.code, c.code) << c.text;
        EXPECT_EQ(call.p1, c.p1) << c.text;
        EXPECT_EQ(call.p2, c.p2) << c.text;
        EXPECT_EQ(call.p3, c.p3) << c.text;
        EXPECT_EQ(call.text, c.query) << c.text;
        EXPECT_EQ(call.outside, c.outside) << c.text;
        EXPECT_EQ(call.nullBlock, c.nullBlock) << c.text;
        EXPECT_EQ(call.size, c.size) << c.text;
    }
    // Empty segments between or after semicolons are skipped, leaving two calls.
    EXPECT_EQ(standin::ParseHostCalls("mode 1; ; code 0x4200;").size(), 2u);
    // A claim is kept apart from the size; without a claim the field stays empty rather than zero.
    const HostCall claimed = standin::ParseHostCalls("radio-info size 400 claim 4294967295")[0];
    EXPECT_EQ(claimed.size, 400u);
    EXPECT_EQ(claimed.claimed, 0xFFFFFFFFu);
    EXPECT_FALSE(standin::ParseHostCalls("radio-info size 400")[0].claimed.has_value());
}

TEST(Steering, EmptySampleListMeansAnEmptyBlock) {
    Steering s;
    // An empty value sets the list to present but empty, which is distinct from leaving it unset.
    ASSERT_FALSE(ParseSteering("spectrum.values =\n", s));
    ASSERT_TRUE(s.spectrumValues.has_value());
    EXPECT_TRUE(s.spectrumValues->empty());
}

TEST(Steering, MalformedLinesNameLineAndKey) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Line numbers count blank lines. Without a count, receivers defaults to 2, so receiver 2 does
    // not exist. A radio-info size may be at most 1048576. Serials are limited to 8 characters and
    // identities to 64.
    const Case cases[] = {
        {"receivers = 2\nreceivers\n", "line 2, key 'receivers': expected key = value"},
        {"\n\nspeed = 3\n", "line 3, key 'speed': unknown key"},
        {"receivers = -1\n", "line 1, key 'receivers': '-1' is outside 0..1000"},
        {"agc_word = 65536\n", "line 1, key 'agc_word': '65536' is outside 0..65535"},
        {"agc_word = 12ab\n", "line 1, key 'agc_word': '12ab' is not a whole number"},
        {"generator.level = loud\n", "line 1, key 'generator.level': 'loud' is not a number"},
        {"generator.level = nan\n", "line 1, key 'generator.level': 'nan' is not a finite number"},
        {"generator.level = -inf\n",
         "line 1, key 'generator.level': '-inf' is not a finite number"},
        {"generator.on = yes\n", "line 1, key 'generator.on': 'yes' is not a whole number"},
        {"fail = K7Close\n",
         "line 1, key 'fail': 'K7Close' is not one of K7Open, K7GetEEP, K7GetInfo, zpxPluginInit"},
        {"receiver.2.serial = X\n",
         "line 1, key 'receiver.2.serial': there is no receiver 2 (receivers = 2)"},
        {"receivers = 0\nreceiver.0.device = X\n",
         "line 2, key 'receiver.0.device': there is no receiver 0 (receivers = 0)"},
        {"receiver.1.serial = K7A123456\n",
         "line 1, key 'receiver.1.serial': 'K7A123456' is longer than 8 characters"},
        {"receiver.1.colour = red\n",
         "line 1, key 'receiver.1.colour': unknown field; use serial, device, range or eeprom"},
        {"receiver.1.eeprom = 1,2,3\n",
         "line 1, key 'receiver.1.eeprom': expected five words agcUpper, agcKnee, agcLower, "
         "lowerGain, upperGain"},
        {"receiver.1.eeprom = 1,2,3,-40000,5\n",
         "line 1, key 'receiver.1.eeprom': '-40000' is outside -32768..32767"},
        {"receiver.0.range = 100000\n",
         "line 1, key 'receiver.0.range': expected lowest-highest in Hz"},
        {"spectrum.values = 1e-6, x\n", "line 1, key 'spectrum.values': 'x' is not a number"},
        {"plugin.identity = "
         "01234567890123456789012345678901234567890123456789012345678901234\n",
         "line 1, key 'plugin.identity': "
         "'01234567890123456789012345678901234567890123456789012345678901234' is longer than 64 "
         "characters"},
        {"plugin.window = hidden\n",
         "line 1, key 'plugin.window': 'hidden' is not one of panel, null, not-a-window, host, "
         "host-child, desktop"},
        {"open.result = 0x80000000\n",
         "line 1, key 'open.result': '0x80000000' is outside -2147483648..2147483647"},
        {"info.fill = 2\n", "line 1, key 'info.fill': '2' is outside 0..1"},
        {"info.result = 0x80000000\n",
         "line 1, key 'info.result': '0x80000000' is outside -2147483648..2147483647"},
        {"generator.frequency = 7 MHz\n",
         "line 1, key 'generator.frequency': '7 MHz' is not a whole number"},
        {"plugin.send = mode 1; query 0x300 upper\n",
         "line 1, key 'plugin.send': 'upper' is no query text; expected [other-window|null-window] "
         "query <sub-code> [identity|identity-case|identity-nul|identity-longer|null], radio-info "
         "[outside] [null] [size <bytes>] [claim <bytes>], mode <n>, bandwidth <n>, shift <n> or "
         "code <code> [p1 [p2 [p3]]]"},
        {"plugin.send_at_start = radio-info size 1048577\n",
         "line 1, key 'plugin.send_at_start': '1048577' is outside 0..1048576"},
        {"plugin.send = mode\n", "line 1, key 'plugin.send': 'mode': expected [other-window|"
                                 "null-window] query <sub-code> [identity|identity-case|"
                                 "identity-nul|identity-longer|null], radio-info [outside] [null] "
                                 "[size <bytes>] [claim <bytes>], mode <n>, bandwidth <n>, shift "
                                 "<n> or code <code> [p1 [p2 [p3]]]"},
    };
    for (const Case& c : cases) {
        Steering s;
        const auto error = ParseSteering(c.text, s);
        // Every case must be refused, with exactly the expected text.
        ASSERT_TRUE(error) << c.text;
        EXPECT_EQ(*error, c.error);
    }
}

// A snapshot stays whole while the file is rewritten and read again: an entry that took it
// before the rewrite finishes on the old values, the next one sees the new.
TEST(SteeringSource, SnapshotOutlivesARewriteOfTheFile) {
    const TempFolder folder("steering-snapshot");
    const std::string path = folder.File("steering.txt");
    std::ofstream(path) << "receivers = 2\nreceiver.1.serial = OLD00001\n";
    // The variable is set before the source is made, so the source reads this file.
    SetEnvironmentVariableA("K7SIM_STEERING", path.c_str());
    standin::SteeringSource source;
    const standin::SteeringSnapshot before = source.Current();
    ASSERT_EQ(before->receivers.size(), 2u);

    // The new text is longer, so the file's stamp differs from the old one.
    std::ofstream(path) << "receivers = 5\nreceiver.1.serial = NEW00001\n# longer than before\n";
    const standin::SteeringSnapshot after = source.Current();
    EXPECT_EQ(after->receivers.size(), 5u);
    EXPECT_EQ(after->receivers[1].serial, "NEW00001");
    EXPECT_GT(after->generation, before->generation);
    // The earlier snapshot still holds the old values after the rewrite.
    ASSERT_EQ(before->receivers.size(), 2u);
    EXPECT_EQ(before->receivers[1].serial, "OLD00001");
    // Asking again with the file unchanged gives the very same snapshot.
    EXPECT_EQ(source.Current(), after) << "an unchanged file is not read again";

    // Passing null removes the variable, so later tests do not read this file.
    SetEnvironmentVariableA("K7SIM_STEERING", nullptr);
}

} // namespace
