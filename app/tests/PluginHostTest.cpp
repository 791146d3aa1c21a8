// levelbench's plug-in host against a plug-in that misbehaves: echoes answered without end and
// spectrum blocks without samples (its answer to each call: PluginCallbackTest.cpp). levelbench
// runs as its own process; the plug-in stand-in is steered and its call log read.
#include "Fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace e2e;

TEST(PluginHost, EchoesAnsweredWithNewReportsEndAtTheHostsGuard) {
    Session session("answered-echoes", "plugin.answer_echoes = 1000000\n");
    const Running demo = StartWithDemoDevice(session);
    ASSERT_TRUE(demo.form) << "the open did not finish";
    const std::vector<std::string> log = session.Log();
    // Each setting is echoed at most once per report chain, so the exchange stays short.
    EXPECT_LE(CountLines(log, "zpxPluginNotify(0xD00,"), 4);
    EXPECT_LE(CountLines(log, "zpxPluginNotify(0xD03,"), 4);
    EXPECT_LE(CountLines(log, "zpxPluginNotify(0x900,"), 4);
    EXPECT_EQ(demo.Exit(), 0u);
}

TEST(PluginHost, SpectrumBlocksWithoutSamplesGiveNoReading) {
    Session session("no-samples", "plugin.send = code 0x110B 12000 2048 0; code 0x110B 0 0 0\n");
    const Running demo = StartWithDemoDevice(session);
    ASSERT_TRUE(demo.form);
    ASSERT_TRUE(WaitUntil([&] { return HasLine(session.Log(), "callback(0x110B, 0, 0, "); }))
        << [&] {
               std::string lines;
               for (const std::string& line : session.Log())
                   if (line.find("samples") == std::string::npos) lines += line + "\n";
               return lines;
           }();
    const int blocks = CountLines(session.Log(), "callback(0x110B,");
    EXPECT_TRUE(WaitUntil([&] {
        return CountLines(session.Log(), "callback(0x110B,") > blocks + 2;
    })) << "the program stopped after a block without samples";
    EXPECT_EQ(demo.Exit(), 0u);
}

} // namespace
