// levelbench's plug-in host against a plug-in that misbehaves: echoes answered without end,
// replacement descriptions that are missing, short or point into themselves, and spectrum
// blocks without samples. levelbench runs as its own process; the plug-in stand-in is steered
// and its call log read.
#include "HostSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace host_test;

TEST(PluginHost, EchoesAnsweredWithNewReportsEndAtTheHostsGuard) {
    Session session("answered-echoes", "plugin.answer_echoes = 1000000\n");
    OpenDemo demo(session);
    ASSERT_TRUE(demo.opened) << "the open did not finish";
    const std::vector<std::string> log = session.Log();
    // Each setting is echoed at most once per report chain, so the exchange stays short.
    EXPECT_LE(Count(log, "zpxPluginNotify(0xD00,"), 4);
    EXPECT_LE(Count(log, "zpxPluginNotify(0xD03,"), 4);
    EXPECT_LE(Count(log, "zpxPluginNotify(0x900,"), 4);
    EXPECT_TRUE(demo.Exit());
}

struct Replacement {
    const char* name;
    const char* send;
    bool taken;
};

class RadioInfoReplacementTest : public ::testing::TestWithParam<Replacement> {};

TEST_P(RadioInfoReplacementTest, IsCopiedAndRebasedOrRefused) {
    const Replacement& c = GetParam();
    Session session(c.name, std::string("plugin.send = ") + c.send + "\n");
    OpenDemo demo(session);
    ASSERT_TRUE(demo.opened);
    ASSERT_TRUE(WaitUntil([&] {
        return Contains(session.Log(), "callback(0x4006,") &&
               Contains(session.Log(), "callback(0x110B,");
    }));
    if (c.taken) {
        // The plug-in reads the host's copy back and checks it field by field.
        ASSERT_TRUE(WaitUntil([&] { return Contains(session.Log(), "radio info copy check: "); }));
        EXPECT_TRUE(Contains(session.Log(), "zpxPluginNotify(0x4005, 0, 720,"));
        EXPECT_TRUE(Contains(session.Log(), "radio info copy check: 0 mismatches"));
    } else {
        Sleep(300);
        EXPECT_FALSE(Contains(session.Log(), "zpxPluginNotify(0x4005,"));
    }
    // The live level goes on and the program closes normally either way.
    const int blocks = Count(session.Log(), "callback(0x110B,");
    EXPECT_TRUE(WaitUntil([&] { return Count(session.Log(), "callback(0x110B,") > blocks; }));
    EXPECT_TRUE(demo.Exit());
}

INSTANTIATE_TEST_SUITE_P(Blocks, RadioInfoReplacementTest,
                         ::testing::Values(Replacement{"own_block", "radio-info", true},
                                           Replacement{"null_block", "radio-info null", false},
                                           Replacement{"short_block", "radio-info size 400",
                                                       false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PluginHost, SpectrumBlocksWithoutSamplesGiveNoReading) {
    Session session("no-samples", "plugin.send = code 0x110B 12000 2048 0; code 0x110B 0 0 0\n");
    OpenDemo demo(session);
    ASSERT_TRUE(demo.opened);
    ASSERT_TRUE(WaitUntil([&] { return Contains(session.Log(), "callback(0x110B, 0, 0, "); }))
        << [&] {
               std::string lines;
               for (const std::string& line : session.Log())
                   if (line.find("samples") == std::string::npos) lines += line + "\n";
               return lines;
           }();
    const int blocks = Count(session.Log(), "callback(0x110B,");
    EXPECT_TRUE(WaitUntil([&] { return Count(session.Log(), "callback(0x110B,") > blocks + 2; }))
        << "the program stopped after a block without samples";
    EXPECT_TRUE(demo.Exit());
}

} // namespace
