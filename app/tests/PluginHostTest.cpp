// levelbench's plug-in host against a plug-in that misbehaves: echoes answered without end and
// spectrum blocks without samples (its answer to each call: PluginCallbackTest.cpp). levelbench
// runs as its own process; the plug-in stand-in is steered and its call log read.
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
