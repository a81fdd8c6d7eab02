/*
 * Checks ParseCommandLine and Usage from the outside: the values an accepted argument list leaves
 * in a CommandLine, the message a rejected one gives, and the option names the help text must
 * mention. The first test parses three times into the same object, while the rejection table takes
 * a new one for each case.
 */
#include "platform/app/command_line.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, ReadsEveryOptionInBothForms) {
    hy::CommandLine cl;
    std::string error;
    ASSERT_TRUE(hy::ParseCommandLine({"--headless", "--scene", "1-1", "--replay=r.replay", "--record", "out.replay",
                                      "--screenshot", "s.png", "--frames", "90", "--prefs", "p.json", "--touch",
                                      "--fullscreen", "--max-seconds=12.5", "--trace", "t.log", "--data", "d"},
                                     cl, error))
        << error;
    EXPECT_TRUE(cl.headless && cl.touch && cl.fullscreen);
    EXPECT_FALSE(cl.help || cl.version);
    EXPECT_EQ(cl.scene, "1-1");
    EXPECT_EQ(cl.replay, "r.replay");
    EXPECT_EQ(cl.record, "out.replay");
    EXPECT_EQ(cl.screenshot, "s.png");
    EXPECT_EQ(cl.frames, 90);
    EXPECT_EQ(cl.prefs, "p.json");
    EXPECT_EQ(cl.maxSeconds, 12.5);
    EXPECT_EQ(cl.trace, "t.log");
    EXPECT_EQ(cl.data, "d");

    // The same cl was filled above, so finding defaults here shows that a parse starts afresh
    // instead of adding to old values.
    ASSERT_TRUE(hy::ParseCommandLine({}, cl, error));
    EXPECT_FALSE(cl.headless);
    EXPECT_EQ(cl.scene, "");
    EXPECT_EQ(cl.frames, 0);
    // A repeated option is accepted and its last value wins.
    ASSERT_TRUE(hy::ParseCommandLine({"--scene", "a", "--scene", "b", "--help"}, cl, error));
    EXPECT_EQ(cl.scene, "b");
    EXPECT_TRUE(cl.help);
}

TEST(CommandLine, RejectsBadArgumentsWithAMessage) {
    // A next argument that starts with two dashes counts as a missing value, as in --scene
    // --headless, while -3 is taken as the value of --frames and then refused as a number. The nan
    // and inf rows matter because common number parsers accept both. The control byte in the last
    // row must come back as visible escaped text.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--nope"}, "unknown option '--nope'"},
        {{"-h"}, "unexpected argument '-h'"},
        {{"1-1"}, "unexpected argument '1-1'"},
        {{"--"}, "unexpected argument '--'"},
        {{"--scene"}, "--scene needs a value"},
        {{"--scene", "--headless"}, "--scene needs a value"},
        {{"--scene="}, "--scene needs a value"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--frames", "0"}, "--frames expects a whole number"},
        {{"--frames", "-3"}, "--frames expects a whole number"},
        {{"--frames", "1.5"}, "got '1.5'"},
        {{"--frames", "99999999999"}, "--frames expects"},
        {{"--max-seconds", "0"}, "--max-seconds expects a number of seconds above 0"},
        {{"--max-seconds", "nan"}, "--max-seconds expects"},
        {{"--max-seconds", "inf"}, "--max-seconds expects"},
        {{"--max-seconds", "5s"}, "got '5s'"},
        {{"--scene", "a", "--bad\x01"}, "unknown option '--bad\\x01'"},
    };
    for (const auto& c : cases) {
        hy::CommandLine cl;
        std::string error;
        EXPECT_FALSE(hy::ParseCommandLine(c.args, cl, error)) << c.message;
        EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
    }
}

TEST(CommandLine, UsageNamesEveryOption) {
    const std::string usage = hy::Usage();
    // This list is kept by hand, so a new option has to be added here to be covered.
    for (const char* o : {"--headless", "--scene", "--replay", "--record", "--screenshot", "--frames", "--prefs",
                          "--touch", "--fullscreen", "--max-seconds", "--trace", "--help", "--version", "--data"})
        EXPECT_NE(usage.find(o), std::string::npos) << o;
}

}  // namespace
