#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tools/DemoApi/CommandLine.h"

namespace {

using Tools::DemoApi::CommandLine;

TEST(DemoApiCommandLineTests, DefaultsMatchTheApplicationsBaseUrlAndAreInTheHelp) {
    CommandLine line = CommandLine::Parse({});
    EXPECT_TRUE(line.error.empty());
    EXPECT_EQ(line.options.host, "127.0.0.1");
    EXPECT_EQ(line.options.port, 8765);
    EXPECT_EQ(line.options.user, "demo");
    EXPECT_EQ(line.options.password, "demo");
    EXPECT_EQ(line.options.tokenSeconds, 3600);
    std::string usage = CommandLine::Usage();
    // The help has to quote the same defaults as those asserted above, so changing one without the
    // other fails here.
    for (const char* text : {"--host", "(default 127.0.0.1)", "(default 8765)", "--user", "--password", "(default demo)",
                             "--token-seconds", "(default 3600)"}) {
        EXPECT_NE(usage.find(text), std::string::npos) << text;
    }
}

TEST(DemoApiCommandLineTests, ReadsFlagsWithSeparateOrJoinedValues) {
    CommandLine line = CommandLine::Parse(
        {"--port=0", "--user", "alice", "--password", "s=cret word", "--token-seconds", "0", "--host=0.0.0.0", "--quiet"});
    ASSERT_TRUE(line.error.empty()) << line.error;
    EXPECT_EQ(line.options.port, 0);
    EXPECT_EQ(line.options.user, "alice");
    // An equals sign inside a separate value is kept; it does not split the value.
    EXPECT_EQ(line.options.password, "s=cret word");
    // Zero is accepted for the port and the token lifetime, while the next test shows negative
    // values refused.
    EXPECT_EQ(line.options.tokenSeconds, 0);
    EXPECT_EQ(line.options.host, "0.0.0.0");
    EXPECT_TRUE(line.quiet);
    EXPECT_FALSE(line.help);
    EXPECT_TRUE(CommandLine::Parse({"--help"}).help);
}

TEST(DemoApiCommandLineTests, RefusesUnusableArguments) {
    // Covers a port above 65535, numbers with trailing characters, an unknown flag, a flag without
    // its value, empty credentials and a word that is no flag.
    const std::vector<std::vector<std::string>> cases = {
        {"--port", "70000"}, {"--port", "80x"},          {"--port=-1"},      {"--token-seconds", "-5"},
        {"--token-seconds=1.5"}, {"--bogus"},           {"--user"},         {"--user="},
        {"--password="},     {"serve"},
    };
    for (const auto& arguments : cases) {
        EXPECT_FALSE(CommandLine::Parse(arguments).error.empty()) << arguments.front();
    }
}

}  // namespace
