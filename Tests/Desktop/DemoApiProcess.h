#pragma once

#include <sys/types.h>

#include <string>

namespace DesktopTests {

// The real dataviz-demo-api program on a free loopback port for as long as this lives: started with
// --port 0, its base URL read from the line it prints once it listens, stopped (and waited for) on
// destruction.
class DemoApiProcess {
public:
    DemoApiProcess();
    ~DemoApiProcess();
    DemoApiProcess(const DemoApiProcess&) = delete;
    DemoApiProcess& operator=(const DemoApiProcess&) = delete;

    // Empty when it did not start.
    const std::string& BaseUrl() const { return baseUrl_; }

private:
    pid_t pid_ = -1;
    std::string baseUrl_;
};

}  // namespace DesktopTests
