#pragma once

#include <string>
#include <vector>

#include "Tools/DemoApi/DemoApiOptions.h"

namespace Tools::DemoApi {

// The flags of the dataviz-demo-api program.
struct CommandLine {
    DemoApiOptions options;
    bool help = false;
    bool quiet = false;
    std::string error;  // set when the arguments cannot be used

    // The arguments after the program name.
    static CommandLine Parse(const std::vector<std::string>& arguments);
    static std::string Usage();
};

}  // namespace Tools::DemoApi
