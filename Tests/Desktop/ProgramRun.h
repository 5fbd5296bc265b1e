#pragma once

#include <string>

namespace DesktopTests {

// The host program run to its end: its exit code (-1 when it did not exit) and its standard output
// and error together.
struct ProgramRun {
    int exitCode = -1;
    std::string output;

    // Runs dataviz-desktop with the arguments, after the environment assignments or env options;
    // both are the test's own, never outside input.
    static ProgramRun Of(const std::string& environment, const std::string& arguments);
};

}  // namespace DesktopTests
