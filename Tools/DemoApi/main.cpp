/*
 * Runs the demo API server with settings from the command line and environment until SIGINT or
 * SIGTERM arrives. The main thread only sets up, waits and stops the server. The exit code is 2
 * for a bad command line, 1 when the server cannot start, and 0 after help or a normal stop.
 */
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <pthread.h>

#include "Tools/DemoApi/CommandLine.h"
#include "Tools/DemoApi/DemoApiServer.h"

using namespace Tools::DemoApi;

int main(int argc, char** argv) {
    CommandLine line = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc),
                                          [](const std::string& name) -> std::optional<std::string> {
                                              // An unset variable gives a null pointer, from which
                                              // no string may be built. Returning nullopt also
                                              // keeps unset apart from set but empty.
                                              const char* value = std::getenv(name.c_str());
                                              if (value == nullptr) return std::nullopt;
                                              return std::string(value);
                                          });
    if (!line.error.empty()) {
        std::fprintf(stderr, "dataviz-demo-api: %s\n\n%s", line.error.c_str(), CommandLine::Usage().c_str());
        return 2;
    }
    if (line.help) {
        std::fputs(CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (line.passwordOnCommandLine) {
        std::fprintf(stderr, "dataviz-demo-api: other users can see --password in the process list; "
                             "--password-file or %s keeps it out of it.\n", CommandLine::PasswordVariable);
    }

    // Blocked before the server's threads exist, so they inherit the mask and only sigwait sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    if (!line.quiet) {
        // Set before the server is constructed, since the options are handed over there. The flush
        // makes each line appear at once even when stdout is a pipe or file.
        line.options.log = [](const std::string& text) {
            std::fprintf(stdout, "%s\n", text.c_str());
            std::fflush(stdout);
        };
    }
    DemoApiServer server(line.options);
    if (!server.Start()) {
        std::fprintf(stderr, "dataviz-demo-api: %s\n", server.Error().c_str());
        return 1;
    }
    std::fprintf(stdout, "Demo web API on http://%s:%d (user '%s', tokens last %d s). Ctrl+C stops it.\n",
                 line.options.host.c_str(), server.Port(), line.options.user.c_str(), line.options.tokenSeconds);
    std::fflush(stdout);

    int signal = 0;
    // A stop signal that arrived during start-up stays pending and is picked up here. Being
    // blocked, it does not kill the process, so Stop still runs.
    sigwait(&stopSignals, &signal);
    std::fprintf(stdout, "Stopping.\n");
    server.Stop();
    return 0;
}
