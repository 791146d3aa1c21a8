// The steering file's keys and its errors, which must name the line and the key.

#include "Steering.h"

#include <gtest/gtest.h>

using standin::ParseSteering;
using standin::Steering;

namespace {

TEST(Steering, EveryKeyTakesEffect) {
    Steering s;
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
    EXPECT_TRUE(s.failOpen && s.failEeprom && s.failPluginInit);
    EXPECT_EQ(s.agcWord, 1000);
    EXPECT_EQ(s.frequencyReadback, 0x80000001u);
    EXPECT_DOUBLE_EQ(s.generatorDbm, -107.5);
    EXPECT_FALSE(s.generatorOn);
    EXPECT_EQ(s.spectrumSpan, 100u);
    EXPECT_EQ(s.spectrumValues, (std::vector<float>{1e-6f, 0.5f}));
    EXPECT_EQ(s.pluginIdentity, "Other demodulator");
}

TEST(Steering, EmptySampleListMeansAnEmptyBlock) {
    Steering s;
    ASSERT_FALSE(ParseSteering("spectrum.values =\n", s));
    ASSERT_TRUE(s.spectrumValues.has_value());
    EXPECT_TRUE(s.spectrumValues->empty());
}

TEST(Steering, MalformedLinesNameLineAndKey) {
    struct Case {
        const char* text;
        const char* error;
    };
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
         "line 1, key 'fail': 'K7Close' is not one of K7Open, K7GetEEP, zpxPluginInit"},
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
    };
    for (const Case& c : cases) {
        Steering s;
        const auto error = ParseSteering(c.text, s);
        ASSERT_TRUE(error) << c.text;
        EXPECT_EQ(*error, c.error);
    }
}

} // namespace
