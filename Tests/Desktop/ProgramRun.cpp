#include "Tests/Desktop/ProgramRun.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace DesktopTests {

ProgramRun ProgramRun::Of(const std::string& environment, const std::string& arguments) {
    const std::string command = environment + " '" DATAVIZ_DESKTOP_EXE "' " + arguments + " 2>&1";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) run.output += buffer.data();
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace DesktopTests
