#pragma once

#include <string>
#include <vector>

#include "Engine/Platform/Log.h"

namespace TestSupport {

// Captures every log entry while it lives, then restores the previous sink.
class CapturedLog {
public:
    CapturedLog();
    ~CapturedLog();
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    const std::vector<Engine::LogEntry>& Entries() const { return entries_; }
    std::vector<std::string> Warnings() const;
    std::vector<std::string> Exceptions() const;
    // Every message, warnings and exceptions, in the order logged.
    std::string AllText() const;
    void Clear() { entries_.clear(); }

private:
    std::vector<Engine::LogEntry> entries_;
    Engine::Log::Sink previous_;
};

}  // namespace TestSupport
