#pragma once

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class Object;

enum class LogKind { Warning, Exception };

struct LogEntry {
    LogKind kind = LogKind::Warning;
    std::string message;
    // Name and id of the context object, when one was given (0 otherwise).
    std::string contextName;
    long long contextId = 0;
};

// Warnings and caught exceptions. By default written to standard error; tests capture them.
// The sink is the frame thread's: another thread logs only inside a LogCollector.
class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Exception(const std::exception& error, const Object* context = nullptr);
    // For a caught exception that is not a std::exception.
    static void Exception(std::string_view description, const Object* context = nullptr);

    // Replaces the sink; returns the previous one so a scope can restore it.
    static Sink SetSink(Sink sink);
    static void ResetSink();
    // Hands an entry kept by a LogCollector to the sink.
    static void Write(const LogEntry& entry);

private:
    static void Emit(LogKind kind, std::string_view message, const Object* context);
};

// While it lives, what its own thread logs is kept here instead of being written: a worker
// thread's entries are written later, in order, on the frame thread (Log::Write). Nests.
class LogCollector {
public:
    LogCollector();
    ~LogCollector();
    LogCollector(const LogCollector&) = delete;
    LogCollector& operator=(const LogCollector&) = delete;

    std::vector<LogEntry> Take() { return std::exchange(entries_, {}); }

private:
    friend class Log;
    std::vector<LogEntry> entries_;
    LogCollector* outer_;
};

// The error a call raises when the object is not in a state that allows it.
class InvalidOperationException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace Engine
