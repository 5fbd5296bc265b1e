#include "Tests/Desktop/DemoApiProcess.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <string_view>

extern char** environ;

namespace DesktopTests {

DemoApiProcess::DemoApiProcess() {
    std::array<int, 2> pipeEnds{};
    if (pipe(pipeEnds.data()) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::string program = DATAVIZ_DEMO_API_EXE;
    // Quiet: it logs no requests into the pipe, which is closed once the address is read.
    std::array<std::string, 6> words{program, "--host", "127.0.0.1", "--port", "0", "--quiet"};
    std::array<char*, 7> argv{words[0].data(), words[1].data(), words[2].data(), words[3].data(),
                              words[4].data(), words[5].data(), nullptr};
    const int spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        pid_ = -1;
        close(pipeEnds[0]);
        return;
    }
    // "Demo web API on http://127.0.0.1:PORT (...)": read until that line, for at most ten seconds.
    std::string output;
    constexpr std::string_view prefix = "Demo web API on ";
    const auto address = [&output, prefix]() -> std::string {
        const std::size_t start = output.find(prefix);
        if (start == std::string::npos) return {};
        const std::size_t from = start + prefix.size();
        const std::size_t end = output.find(' ', from);
        return end == std::string::npos ? std::string() : output.substr(from, end - from);
    };
    pollfd readable{pipeEnds[0], POLLIN, 0};
    for (int waited = 0; waited < 100 && address().empty(); ++waited) {
        if (poll(&readable, 1, 100) <= 0) continue;
        std::array<char, 256> buffer{};
        const ssize_t count = read(pipeEnds[0], buffer.data(), buffer.size());
        if (count <= 0) break;
        output.append(buffer.data(), static_cast<std::size_t>(count));
    }
    close(pipeEnds[0]);
    baseUrl_ = address();
}

DemoApiProcess::~DemoApiProcess() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
}

}  // namespace DesktopTests
