#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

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
    EXPECT_EQ(line.options.password, "s=cret word");
    EXPECT_EQ(line.options.tokenSeconds, 0);
    EXPECT_EQ(line.options.host, "0.0.0.0");
    EXPECT_TRUE(line.quiet);
    EXPECT_FALSE(line.help);
    EXPECT_TRUE(CommandLine::Parse({"--help"}).help);
}

TEST(DemoApiCommandLineTests, RefusesUnusableArguments) {
    const std::vector<std::vector<std::string>> cases = {
        {"--port", "70000"}, {"--port", "80x"},          {"--port=-1"},      {"--token-seconds", "-5"},
        {"--token-seconds=1.5"}, {"--bogus"},           {"--user"},         {"--user="},
        {"--password="},     {"serve"},
    };
    for (const auto& arguments : cases) {
        EXPECT_FALSE(CommandLine::Parse(arguments).error.empty()) << arguments.front();
    }
}

// A file under the temporary directory, removed with this.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& text)
        : path_(std::filesystem::temp_directory_path() / ("dataviz-password-" + std::to_string(::getpid()) + "-" +
                                                         std::to_string(next_++))) {
        std::ofstream(path_, std::ios::binary) << text;
    }
    ~TemporaryFile() { std::filesystem::remove(path_); }
    std::string Path() const { return path_.string(); }

private:
    static inline int next_ = 0;
    std::filesystem::path path_;
};

TEST(DemoApiCommandLineTests, ThePasswordComesFromAFileOrTheEnvironmentAsWell) {
    const TemporaryFile file("from the file\n");
    const TemporaryFile windowsFile("crlf line\r\n");
    const TemporaryFile empty("");
    const std::map<std::string, std::string> variables = {{CommandLine::PasswordVariable, "from the environment"}};
    const CommandLine::Environment environment = [&](const std::string& name) -> std::optional<std::string> {
        const auto found = variables.find(name);
        return found == variables.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
    struct Case {
        std::vector<std::string> arguments;
        bool withEnvironment;
        std::string password;  // empty: an error
        bool onCommandLine;
    };
    const std::vector<Case> cases = {
        {{}, false, "demo", false},
        {{}, true, "from the environment", false},
        {{"--password-file", file.Path()}, true, "from the file", false},
        {{"--password-file=" + windowsFile.Path()}, false, "crlf line", false},
        {{"--password", "typed"}, true, "typed", true},
        {{"--password", "typed", "--password-file", file.Path()}, false, "", false},
        {{"--password-file", empty.Path()}, false, "", false},
        {{"--password-file", file.Path() + ".missing"}, false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.empty() ? "no flags" : c.arguments.back());
        const CommandLine line = CommandLine::Parse(c.arguments, c.withEnvironment ? environment : nullptr);
        if (c.password.empty()) {
            EXPECT_FALSE(line.error.empty());
            EXPECT_EQ(line.error.find("typed"), std::string::npos) << line.error;
        } else {
            EXPECT_EQ(line.error, "");
            EXPECT_EQ(line.options.password, c.password);
            EXPECT_EQ(line.passwordOnCommandLine, c.onCommandLine);
        }
    }
    EXPECT_NE(CommandLine::Usage().find("--password-file"), std::string::npos);
    EXPECT_NE(CommandLine::Usage().find(CommandLine::PasswordVariable), std::string::npos);
}

}  // namespace
