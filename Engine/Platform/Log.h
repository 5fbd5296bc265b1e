#pragma once

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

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
};

// The error a call raises when the object is not in a state that allows it.
class InvalidOperationException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace Engine
