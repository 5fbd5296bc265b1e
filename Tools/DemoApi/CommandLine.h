#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Tools/DemoApi/DemoApiOptions.h"

namespace Tools::DemoApi {

// The flags of the dataviz-demo-api program.
struct CommandLine {
    // Looks up an environment variable; none when it is not set.
    using Environment = std::function<std::optional<std::string>(const std::string& name)>;

    // The password when no flag gives one: the process list does not show it.
    static constexpr const char* PasswordVariable = "DATAVIZ_DEMO_PASSWORD";

    DemoApiOptions options;
    bool help = false;
    bool quiet = false;
    // The password came with --password, where other users can see it.
    bool passwordOnCommandLine = false;
    std::string error;  // set when the arguments cannot be used

    // The arguments after the program name; the environment may give the password.
    static CommandLine Parse(const std::vector<std::string>& arguments, const Environment& environment = {});
    static std::string Usage();
};

}  // namespace Tools::DemoApi
